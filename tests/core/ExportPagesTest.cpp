// The page files of an export before it writes: how many it writes, which
// exist already, the leftovers of an earlier, longer export, and the
// question that names them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/ExportPages.h"
#include "platform/files.h"
#include "tests/support/TestSupport.h"

using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

using Names = std::vector<std::string>;

TEST(ExportPages, TheCountFollowsTheFilmsPerFile)
{
    // A last page that is only partly filled counts, so 25 films at 10 per file make 10 + 10 + 5,
    // three pages, while 30 make exactly three with no empty fourth. A per-file number of zero or
    // below puts every film on one page, and an export of no films still writes one.
    struct Case {
        size_t films;
        int32_t perFile;
        int32_t pages;
    } cases[] = {{25, 10, 3}, {25, 25, 1}, {25, 100, 1}, {25, 0, 1}, {25, -4, 1}, {1, 1, 1}, {30, 10, 3}, {0, 10, 1}};
    for (const Case& c : cases) EXPECT_EQ(c.pages, ExportPageCount(c.films, c.perFile)) << c.films << "/" << c.perFile;
}

TEST(ExportPages, ThePagesOfTheOutputNameAreFoundBesideIt)
{
    TempFolder out;
    // An earlier export of five pages, and files that are no pages of it.
    for (const char* name :
         {"films_0.html", "films_1.html", "FILMS_2.HTML", "films_3.html", "films_4.html", "films_01.html",
          "films_x.html", "films.html", "films_5.htm", "other_6.html", "films_12.html"})
        WriteFile(out / name, "old");
    // A folder may carry a page's name; it must be neither listed nor deleted.
    files::MakeFolder(out / "films_7.html");
    ExportNames names = SplitOutputPath(out / "films.html", false);

    // Three pages take the numbers 0 to 2, so existing ones there are replaced and any from 3 up
    // are left over. Letter case is ignored, 01 is no page number, and 12 sorts after 4 by value.
    ExistingPages three = FindExistingPages(names, 3);
    EXPECT_EQ((Names{"films_0.html", "films_1.html", "FILMS_2.HTML"}), three.replaced);
    EXPECT_EQ((Names{"films_3.html", "films_4.html", "films_12.html"}), three.leftover);
    EXPECT_EQ("films_0.html, films_1.html and FILMS_2.HTML already exist.\n"
              "films_3.html, films_4.html and films_12.html, left by an earlier export of more pages, will be "
              "deleted.\nDo you want to replace them?",
              ReplacePagesQuestion(three));

    // Numbers 0 to 19 cover all six existing pages, so nothing is left over. The question names
    // two and counts the other four. This look-up must come before the deletion below, which
    // removes three of the six.
    ExistingPages twenty = FindExistingPages(names, 20);
    EXPECT_TRUE(twenty.leftover.empty());
    EXPECT_EQ("films_0.html, films_1.html and 4 more pages already exist.\nDo you want to replace them?",
              ReplacePagesQuestion(twenty));

    DeleteLeftoverPages(names, three);
    for (const char* gone : {"films_3.html", "films_4.html", "films_12.html"}) EXPECT_FALSE(files::Exists(out / gone));
    for (const char* kept :
         {"films_0.html", "FILMS_2.HTML", "films_01.html", "films_x.html", "films.html", "films_5.htm", "other_6.html"})
        EXPECT_TRUE(files::Exists(out / kept)) << kept;
    EXPECT_TRUE(files::IsFolder(out / "films_7.html"));

    // A name without pages and a folder that does not exist both give an empty result.
    EXPECT_FALSE(FindExistingPages(SplitOutputPath(out / "new.html", false), 3).Any());
    EXPECT_FALSE(FindExistingPages(SplitOutputPath(out / "Missing\\films.html", false), 3).Any());
}

TEST(ExportPages, TheQuestionNamesOnePageOrOnlyLeftovers)
{
    ExistingPages one;
    one.replaced = {"films_0.csv"};
    EXPECT_EQ("films_0.csv already exists.\nDo you want to replace it?", ReplacePagesQuestion(one));
    // With nothing to replace, the question asks whether to continue.
    ExistingPages leftover;
    leftover.leftover = {"films_4.csv"};
    EXPECT_EQ("films_4.csv, left by an earlier export of more pages, will be deleted.\nDo you want to continue?",
              ReplacePagesQuestion(leftover));
}

}  // namespace
