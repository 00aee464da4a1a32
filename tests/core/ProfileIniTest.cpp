// The main ini and the profile ini: their forms, readers and writers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "store/ProfileIni.h"
#include "tests/support/TestSupport.h"

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// The main ini's forms, as the start-up and the profile dialogs take them.
TEST(ProfileIni, MainIniForms)
{
    struct Case {
        std::string text;
        MainIniKind kind;
        std::string name;
    } cases[] = {
        {"FSP: Anna", MainIniKind::Default, "Anna"},
        {"FSP: NODEFAULT", MainIniKind::NoDefault, ""},
        {"fsp: Anna", MainIniKind::NoProfiles, ""},
        {"Anna", MainIniKind::NoProfiles, ""},
        {"", MainIniKind::NoProfiles, ""},
        {"FSP", MainIniKind::NoProfiles, ""},
        {"FSP:", MainIniKind::Default, ""},
        // Five characters always go: a missing blank costs the name's first.
        {"FSP:Anna", MainIniKind::Default, "nna"},
        // Only the first line counts: the line end an editor adds is no part
        // of the name.
        {"FSP: NODEFAULT\r\n", MainIniKind::NoDefault, ""},
        {"FSP: Anna\r\n", MainIniKind::Default, "Anna"},
        {"FSP: Anna\n", MainIniKind::Default, "Anna"},
        {"FSP: Anna\r\nFSP: Bea", MainIniKind::Default, "Anna"},
        {"\r\nFSP: Anna", MainIniKind::NoProfiles, ""},
    };
    for (const Case& c : cases) {
        MainIni ini = ParseMainIni(c.text);
        EXPECT_EQ(c.kind, ini.kind) << c.text;
        EXPECT_EQ(c.name, ini.profileName) << c.text;
    }
}

TEST(ProfileIni, DefaultMatchesOnlyTheWholeNameIgnoringCase)
{
    EXPECT_TRUE(MainIniNamesProfile("FSP: Anna", "Anna"));
    EXPECT_TRUE(MainIniNamesProfile("FSP: Anna", "ANNA"));
    EXPECT_TRUE(MainIniNamesProfile("FSP: \xC9mile", "\xE9mile"));  // E acute, as the file system folds it
    EXPECT_FALSE(MainIniNamesProfile("FSP: Anna", "Ann"));          // a prefix is another profile
    EXPECT_FALSE(MainIniNamesProfile("FSP: Anna", "Bob"));
    EXPECT_FALSE(MainIniNamesProfile("FSP: NODEFAULT", "NODEFAULT"));
    EXPECT_FALSE(MainIniNamesProfile("FSP", "FSP"));
}

TEST(ProfileIni, FilesAreOneTextWithoutLineEnd)
{
    TempFolder program;
    std::string p = program.Path() + "\\";
    MainIni ini;
    EXPECT_FALSE(ReadMainIni(p, ini));
    EXPECT_EQ(MainIniKind::NoProfiles, ini.kind);

    ASSERT_TRUE(WriteMainIniDefault(p, "Anna"));
    EXPECT_EQ("FSP: Anna", ReadFile(program / "Frameshelf.ini"));
    ASSERT_TRUE(ReadMainIni(p, ini));
    EXPECT_EQ("Anna", ini.profileName);
    EXPECT_FALSE(WriteMainIniDefault(p, "..\\x"));  // never a name that is no folder name
    EXPECT_EQ("FSP: Anna", ReadFile(program / "Frameshelf.ini"));
    ASSERT_TRUE(WriteMainIniNoDefault(p));
    EXPECT_EQ("FSP: NODEFAULT", ReadFile(program / "Frameshelf.ini"));

    EXPECT_EQ(p + "Profiles\\Anna", ProfileFolderPath(p, "Anna"));
    EXPECT_EQ(p + "Skins\\Blue\\Blue.fsk", SkinScriptPath(p, "Blue"));
    ASSERT_TRUE(files::MakeFolder(program / "Profiles"));
    ASSERT_TRUE(files::MakeFolder(program / "Profiles\\Anna"));
    std::string iniPath = ProfileIniPath(ProfileFolderPath(p, "Anna"), "Anna");
    ASSERT_TRUE(WriteProfileSkin(iniPath, "Blue"));
    EXPECT_EQ("Blue", ReadFile(program / "Profiles\\Anna\\Anna.ini"));

    std::string skin;
    WriteFile(iniPath, "Midnight Blue\r\nsecond line");
    ASSERT_TRUE(ReadProfileSkinOf(p, "Anna", skin));
    EXPECT_EQ("Midnight Blue", skin);
    ASSERT_TRUE(ReadProfileSkin(iniPath, skin, 8));
    EXPECT_EQ("Midnight", skin);
    EXPECT_FALSE(ReadProfileSkinOf(p, "Nobody", skin));
    EXPECT_EQ("", skin);
    EXPECT_FALSE(ReadProfileSkinOf(p, "..", skin));
}

TEST(ProfileIni, ProfilesAreTheFoldersUnderProfiles)
{
    TempFolder program;
    std::string p = program.Path() + "\\";
    EXPECT_TRUE(ProfileNames(p).empty());  // no "Profiles" folder at all
    ASSERT_TRUE(files::MakeFolder(program / "Profiles"));
    EXPECT_TRUE(ProfileNames(p).empty());
    ASSERT_TRUE(files::MakeFolder(program / "Profiles\\Anna"));
    WriteFile(program / "Profiles\\notes.txt", "not a profile");
    EXPECT_EQ(std::vector<std::string>{"Anna"}, ProfileNames(p));
    EXPECT_TRUE(ProfileFolderExists(p, "Anna"));
    EXPECT_FALSE(ProfileFolderExists(p, "Gone"));
    EXPECT_FALSE(ProfileFolderExists(p, "notes.txt"));
    EXPECT_FALSE(ProfileFolderExists(p, ".."));
    EXPECT_FALSE(ProfileFolderExists(p, ""));
}
