// Template groups: built-in and user groups, their folders, the template
// listing and the resolving of a template to its folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files.h"
#include "store/ExportTemplateList.h"
#include "tests/core/SideListSupport.h"

using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Keeps the list's order, which the tests compare as well.
std::vector<std::string> GroupNames(const ExportTemplateList& list)
{
    std::vector<std::string> names;
    for (const auto& g : list.Groups()) names.push_back(g.name);
    return names;
}

}  // namespace

TEST(ExportTemplateList, BuiltInGroupsThenUserGroupsAndTheirFolders)
{
    ExportTemplateList list;
    list.Clear();
    // The program folder is passed with its closing backslash, and the built-in template folders
    // lie below it.
    list.AddBuiltInGroups("C:\\Prog\\");
    EXPECT_EQ((std::vector<std::string>{"HTML", "XML", "CSV", "Print"}), GroupNames(list));
    // The second argument selects what is listed: 0 gives the group's folders and 1 the templates
    // found in them. Another value such as 2 gives nothing, as checked below.
    EXPECT_EQ(std::vector<std::string>{"C:\\Prog\\Export Templates\\Print Templates"}, list.FillList("Print", 0));

    EXPECT_EQ(0, list.AddGroup("html"));  // names compare exactly
    // A result of 1 marks a duplicate. "html" above was new next to "HTML", so both groups now
    // exist side by side.
    EXPECT_EQ(1, list.AddGroup("HTML"));
    EXPECT_EQ(0, list.AddPath("html", "A"));
    EXPECT_EQ(0, list.AddPath("html", "B"));
    EXPECT_EQ(0, list.AddPath("html", "C"));
    EXPECT_EQ(1, list.AddPath("html", "B"));
    // A path for an unknown group also returns 0, so this result alone does not tell that a path
    // was stored.
    EXPECT_EQ(0, list.AddPath("missing", "B"));
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), list.FillList("html", 0));
    // Only groups added by the user are offered here; the four built-in ones are left out.
    EXPECT_EQ(std::vector<std::string>{"html"}, list.FillUserGroupCombo());
    EXPECT_TRUE(list.FillList("html", 2).empty());
    // Removing from the middle keeps the order of the rest, and a built-in group such as XML can
    // be removed too.
    list.RemovePath("html", "B");
    list.RemoveGroup("XML");
    EXPECT_EQ((std::vector<std::string>{"A", "C"}), list.FillList("html", 0));
    EXPECT_EQ((std::vector<std::string>{"HTML", "CSV", "Print", "html"}), GroupNames(list));
}

TEST(ExportTemplateList, StartUpLoadKeepsBuiltInFoldersRestoreTakesTheFile)
{
    side_test::LoadLayouts(side_test::DistFolder());
    std::string file = side_test::GoldenPath("dist", "ExportTemplates.dat");
    ExportTemplateList startUp;
    startUp.Clear();
    startUp.AddBuiltInGroups("C:\\Prog\\");
    // HTML already exists at this point, so its folders from the file are ignored and it keeps the
    // built-in one. Only Mine and Empty are new and go to the end.
    startUp.Load(file, ExportTemplatesFormat);
    EXPECT_EQ((std::vector<std::string>{"HTML", "XML", "CSV", "Print", "Mine", "Empty"}), GroupNames(startUp));
    EXPECT_EQ(std::vector<std::string>{"C:\\Prog\\Export Templates\\HTML Templates"}, startUp.FillList("HTML", 0));

    ExportTemplateList restored;
    restored.Clear();
    // Without built-in groups the file alone decides. HTML now has the two folders stored there,
    // and XML, CSV and Print are absent because the file does not hold them.
    restored.Load(file, ExportTemplatesFormat);
    EXPECT_EQ((std::vector<std::string>{"HTML", "Mine", "Empty"}), GroupNames(restored));
    EXPECT_EQ(2u, restored.FillList("HTML", 0).size());
}

TEST(ExportTemplateList, ListingAndResolvingSkipFoldersThatCannotBeEntered)
{
    TempFolder root;
    // Resolving a template changes the process's current folder, so the old one is kept and set
    // again at the end.
    std::string before = files::CurrentFolder();
    std::string first = root / "first", second = root / "second";
    ASSERT_TRUE(files::MakeFolder(second));
    ASSERT_TRUE(files::MakeFolder(second + "\\Plain"));
    ASSERT_TRUE(files::MakeFolder(second + "\\Fancy"));
    WriteFile(second + "\\readme.txt", "not a template");
    ASSERT_TRUE(files::MakeFolder(root / "files"));
    // A folder with nothing but a file in it. Templates are folders, so neither this file nor
    // readme.txt may be listed.
    WriteFile(root / "files\\only.txt", "x");

    ExportTemplateList list;
    list.AddGroup("Mine");
    list.AddPath("Mine", first);  // does not exist
    list.AddPath("Mine", second);
    list.AddPath("Mine", root / "files");
    std::vector<std::string> templates = list.FillList("Mine", 1);
    // The order in which a file system returns folder entries is not fixed.
    std::sort(templates.begin(), templates.end());
    EXPECT_EQ((std::vector<std::string>{"Fancy", "Plain"}), templates);

    // Every template the listing shows resolves, even behind a missing folder.
    EXPECT_EQ(second + "\\Plain", list.FindTemplate("Mine", "Plain"));
    // A successful lookup leaves the process in the folder that contains the template.
    EXPECT_EQ(second, files::CurrentFolder());
    // Names are compared by the list itself, so this fails even where the file system ignores
    // letter case.
    EXPECT_EQ("", list.FindTemplate("Mine", "plain"));  // letter case counts
    EXPECT_EQ("", list.FindTemplate("Nobody", "Plain"));
    // Must happen before root is destroyed, because Windows does not remove a folder that is a
    // process's current one.
    files::SetCurrentFolder(before);
}
