// The file seam: whole reads, checked replacing writes, folder listings.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/files.h"
#include "tests/support/TestSupport.h"

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Checks the file functions against real files, mostly in a TempFolder of the test's own, where
// each path is built with dir / name. Failures that are hard to bring about on disk come from
// SetReadFault and SetWriteFault, which take a predicate over the path. Such a hook stays in force
// until it is set to nullptr, so a test that installs one has to clear it before it ends.
TEST(PlatformFiles, ReadsBytesAsTheyAre)
{
    TempFolder dir;
    // The explicit length keeps the zero byte and what follows it; built from the bare literal,
    // the string would end after "b". The CR LF pair would show a read that translates line ends.
    std::string bytes("a\r\nb\0c\n", 7);
    WriteFile(dir / "x.dat", bytes);
    std::string read;
    ASSERT_TRUE(files::ReadWholeFile(dir / "x.dat", read));
    EXPECT_EQ(bytes, read);
    EXPECT_FALSE(files::ReadWholeFile(dir / "missing.dat", read));
}

TEST(PlatformFiles, ADataFileIsReadMissingOrThereButUnreadable)
{
    TempFolder dir;
    files::FileText text;
    std::string data("a\0b\x1e\xff", 5);
    WriteFile(dir / "f.dat", data);
    EXPECT_EQ(files::ReadResult::kRead, files::ReadDataFile(dir / "f.dat", text));
    EXPECT_EQ(data, std::string(text.view()));
    WriteFile(dir / "empty.dat", "");
    EXPECT_EQ(files::ReadResult::kRead, files::ReadDataFile(dir / "empty.dat", text));
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(files::ReadResult::kMissing, files::ReadDataFile(dir / "none.dat", text));
    // A missing folder on the way to the file counts as a missing file, not as an unreadable one.
    EXPECT_EQ(files::ReadResult::kMissing, files::ReadDataFile(dir / "no folder\\none.dat", text));
    // A folder under the file's name is there but has no contents to read, which gives kUnreadable
    // and an error text.
    ASSERT_TRUE(files::MakeFolder(dir / "folder.dat"));
    EXPECT_EQ(files::ReadResult::kUnreadable, files::ReadDataFile(dir / "folder.dat", text));
    EXPECT_FALSE(files::LastErrorText().empty());
    // A file the user may not read (the tests run with every right).
    files::SetReadFault([](const std::string& path) { return path.find("f.dat") != std::string::npos; });
    EXPECT_EQ(files::ReadResult::kUnreadable, files::ReadDataFile(dir / "f.dat", text));
    EXPECT_TRUE(text.empty());
    // The predicate matches "gone-f.dat" too, yet the answer stays kMissing: a fault does not make
    // an absent file look present.
    EXPECT_EQ(files::ReadResult::kMissing, files::ReadDataFile(dir / "gone-f.dat", text));
    files::SetReadFault(nullptr);
}

TEST(PlatformFiles, ReplacingWriteSwapsInTheFinishedFile)
{
    TempFolder dir;
    WriteFile(dir / "List.dat", "old");
    ASSERT_TRUE(files::WriteFileReplacing(dir / "List.dat", dir / "Temp.dat", "new"));
    EXPECT_EQ("new", ReadFile(dir / "List.dat"));
    EXPECT_FALSE(files::Exists(dir / "Temp.dat"));
}

TEST(PlatformFiles, FailedWriteLeavesThePreviousFileWhole)
{
    TempFolder dir;
    WriteFile(dir / "List.dat", "old contents");
    // The two rounds fail the write at either end: on the temporary file, then on the destination.
    // Both must leave the old contents and no Temp.dat behind.
    for (const char* failing : {"Temp.dat", "List.dat"}) {
        std::string target = dir / failing;
        files::SetWriteFault([target](const std::string& path) { return path == target; });
        EXPECT_FALSE(files::WriteFileReplacing(dir / "List.dat", dir / "Temp.dat", "new")) << failing;
        files::SetWriteFault(nullptr);
        EXPECT_EQ("old contents", ReadFile(dir / "List.dat")) << failing;
        EXPECT_FALSE(files::Exists(dir / "Temp.dat")) << failing;
    }
}

TEST(PlatformFiles, ReadOnlyDestinationIsNeverReplaced)
{
    TempFolder dir;
    WriteFile(dir / "List.dat", "old contents");
    testing_support::SetReadOnly(dir / "List.dat", true);
    EXPECT_FALSE(files::WriteFileReplacing(dir / "List.dat", dir / "Temp.dat", "new"));
    EXPECT_FALSE(files::WriteWholeFile(dir / "List.dat", "new"));
    // Windows refuses to delete a read-only file, so the attribute must not outlast the checks.
    testing_support::SetReadOnly(dir / "List.dat", false);
    EXPECT_EQ("old contents", ReadFile(dir / "List.dat"));
    EXPECT_FALSE(files::Exists(dir / "Temp.dat"));
}

TEST(PlatformFiles, ListingSkipsDotEntriesAndTellsFoldersApart)
{
    TempFolder dir;
    WriteFile(dir / "a.txt", "1234");
    ASSERT_TRUE(files::MakeFolder(dir / "Sub"));
    std::vector<files::FolderEntry> entries;
    ASSERT_TRUE(files::ListFolder(dir.Path(), entries));
    // The listing promises no order, so the test makes its own. Names compare by byte, which puts
    // "Sub" before "a.txt".
    std::sort(entries.begin(), entries.end(),
              [](const files::FolderEntry& a, const files::FolderEntry& b) { return a.name < b.name; });
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("Sub", entries[0].name);
    EXPECT_TRUE(entries[0].isFolder);
    EXPECT_EQ("a.txt", entries[1].name);
    EXPECT_FALSE(entries[1].isFolder);
    EXPECT_EQ(4u, entries[1].size);
    EXPECT_FALSE(files::ListFolder(dir / "none", entries));
}

TEST(PlatformFiles, CopyMoveDeleteAndFolders)
{
    TempFolder dir;
    WriteFile(dir / "a", "x");
    EXPECT_TRUE(files::Copy(dir / "a", dir / "b", true));
    // With true as the last argument an existing target is not overwritten, so the same copy fails
    // the second time.
    EXPECT_FALSE(files::Copy(dir / "a", dir / "b", true));
    EXPECT_TRUE(files::Move(dir / "b", dir / "c"));
    EXPECT_FALSE(files::Exists(dir / "b"));
    EXPECT_EQ("x", ReadFile(dir / "c"));
    EXPECT_TRUE(files::Delete(dir / "c"));
    EXPECT_TRUE(files::MakeFolder(dir / "F"));
    EXPECT_TRUE(files::IsFolder(dir / "F"));
    EXPECT_FALSE(files::IsFolder(dir / "a"));
    EXPECT_TRUE(files::RemoveFolder(dir / "F"));
    EXPECT_FALSE(files::Exists(dir / "F"));
}

TEST(PlatformFiles, ModulePathAndJoin)
{
    std::string path;
    ASSERT_TRUE(files::ModulePath(path));
    // Ties the test to the executable's name: renaming the test program breaks it.
    EXPECT_NE(std::string::npos, path.find("core_tests"));
    EXPECT_EQ(std::string::npos, path.find('/'));
    EXPECT_EQ("C:\\a\\b", files::JoinPath("C:\\a", "b"));
    // A folder that already ends in a backslash gets no second one.
    EXPECT_EQ("C:\\a\\b", files::JoinPath("C:\\a\\", "b"));
}
