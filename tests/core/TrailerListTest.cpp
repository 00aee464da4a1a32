// The trailer list: paths per movie number, the combo items of the trailer
// page and the export links, from the list and from the film's folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "store/TrailerList.h"
#include "tests/core/SideListSupport.h"

using testing_support::TempFolder;
using testing_support::WriteFile;

// AddPath works only on an entry that AddMovie has made, and it compares paths without regard to
// letter case.
TEST(TrailerList, PathsPerMovieIgnoreLetterCase)
{
    TrailerList list;
    list.AddPath(4, "C:\\x.avi");  // no entry yet: nothing
    list.AddMovie(4);
    // A second AddMovie for the same number changes nothing, which the count of 1 below confirms.
    list.AddMovie(4);
    list.AddPath(4, "C:\\x.avi");
    // This differs from the path before it only in letter case, so it is dropped and the first
    // spelling stays: three calls leave two paths.
    list.AddPath(4, "c:\\X.AVI");
    list.AddPath(4, "http://example.test/t.mov");
    ASSERT_EQ(1u, list.Count());
    EXPECT_EQ((std::vector<std::string>{"C:\\x.avi", "http://example.test/t.mov"}), list.Find(4)->paths);
    list.RemovePath(4, "C:\\X.avi");
    EXPECT_EQ(1u, list.Find(4)->paths.size());
    // Movie 8 has no entry, so both removals do nothing and movie 4 is still found.
    list.RemoveMovie(8);
    list.RemovePath(8, "any");
    EXPECT_EQ(4, list.HasMovie(4));
    list.RemoveMovie(4);
    EXPECT_EQ(0, list.HasMovie(4));
}

TEST(TrailerList, LoadKeepsTwoRecordsOfOneNumberAndFindsTheFirst)
{
    side_test::LoadLayouts(side_test::CaretFolder());
    TempFolder folder;
    // The third field holds the paths, each between two < marks, so <a<<b<<c< reads as a, b and c.
    // Record 4 has that field empty and loads as a movie without paths.
    WriteFile(folder / "t.dat", "^|3||<a<<b<<c<|^\r\n^|3||<d<|^\r\n^|4|||^\r\n");
    TrailerList list;
    list.Load(folder / "t.dat", TrailerFormat);
    ASSERT_EQ(3u, list.Count());
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), list.Find(3)->paths);
    EXPECT_TRUE(list.Find(4)->paths.empty());
    // Only the first record of number 3 goes, so Find now reaches the second one, whose single
    // path is d.
    list.RemoveMovie(3);
    EXPECT_EQ((std::vector<std::string>{"d"}), list.Find(3)->paths);
}

TEST(TrailerList, FillComboJoinTheFolderAndTheRecordedPaths)
{
    TempFolder profile;
    // A successful FillCombo moves the whole process into the film's folder, so the starting
    // folder is kept here and put back at the end.
    std::string before = files::CurrentFolder();
    TrailerList list;
    list.AddMovie(7);
    list.AddPath(7, "D:\\clips\\extra.mpg");
    std::vector<std::string> items = {"previous"};
    EXPECT_FALSE(list.FillCombo(7, items, profile.Path()));  // no folder: the box stays
    EXPECT_EQ(std::vector<std::string>{"previous"}, items);

    ASSERT_TRUE(files::MakeFolder(profile / "Trailers"));
    std::string folder = profile / "Trailers\\7";
    ASSERT_TRUE(files::MakeFolder(folder));
    WriteFile(folder + "\\TEASER.AVI", "x");
    WriteFile(folder + "\\notes.txt", "x");
    WriteFile(folder + "\\Thumbs.db", "x");
    // A successful fill replaces the old items, so "previous" goes. The folder's files come first
    // and the recorded paths after them; notes.txt and Thumbs.db are left out.
    ASSERT_TRUE(list.FillCombo(7, items, profile.Path()));
    EXPECT_EQ((std::vector<std::string>{"TEASER.AVI", "D:\\clips\\extra.mpg"}), items);
    EXPECT_EQ(folder, files::CurrentFolder());  // the player opens files by bare name
    files::SetCurrentFolder(before);
}

TEST(TrailerList, TheLinkedPathsAreTheRecordedOnesThenTheFolders)
{
    TempFolder profile;
    std::string before = files::CurrentFolder();
    TrailerList list;
    list.AddMovie(2);
    list.AddPath(2, "C:\\Clips\\a.avi");
    list.AddPath(2, "http://example.test/b.mov");
    ASSERT_TRUE(files::MakeFolder(profile / "Trailers"));
    ASSERT_TRUE(files::MakeFolder(profile / "Trailers\\2"));
    WriteFile(profile / "Trailers\\2\\c.mpg", "x");
    WriteFile(profile / "Trailers\\2\\Thumbs.db", "x");

    EXPECT_EQ((std::vector<std::string>{"C:\\Clips\\a.avi", "http://example.test/b.mov",
                                        profile / "Trailers\\2\\c.mpg"}),
              list.LinkPaths(2, profile.Path()));
    EXPECT_EQ(before, files::CurrentFolder());
    EXPECT_TRUE(list.LinkPaths(99, profile.Path()).empty());
}
