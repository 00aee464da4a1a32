// The settings record: defaults, the words of each key, the rules that stop
// or keep a value, the colours through the hooks and the base address.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "store/Settings.h"
#include "tests/core/SideListSupport.h"

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// One record of the shipped layout, every key given.
std::string Record(const std::string& numberSystem = "DECIMAL_BASED", const std::string& assign = "NUMBER_BYID",
                   const std::string& autoSave = "1", const std::string& search = "URL",
                   const std::string& subdomain = "https://example.test/", const std::string& text = "16777215")
{
    return "^|" + numberSystem + "||ABC||" + assign + "||0||" + autoSave + "||1||" + search + "||" + subdomain +
           "||1||0||1||" + text + "||0|^\r\n";
}

int16_t LoadInto(Settings& s, const std::string& text)
{
    TempFolder folder;
    WriteFile(folder / "Settings.dat", text);
    return static_cast<int16_t>(s.Load(folder / "Settings.dat", SettingsFormat));
}

}  // namespace

TEST(Settings, DefaultsBeforeAnyFile)
{
    Settings s;
    EXPECT_EQ(kDecimalBased, s.NumberSystem);
    EXPECT_EQ(kNumberById, s.AssignMovieNumber);
    EXPECT_EQ(1, s.AutoConvert);
    EXPECT_EQ(1, s.AutoSave);
    EXPECT_EQ(kSearchByURL, s.IMDbSearch);
    EXPECT_EQ(kDefaultIMDbSubdomain, s.IMDbSubdomain);
    EXPECT_EQ("", s.NumberCode);
    EXPECT_EQ(16777215u, s.TextColor());
    EXPECT_EQ(0u, s.BackgroundColor());
}

TEST(Settings, BadWordsStopTheRecordOrKeepTheValue)
{
    side_test::LoadLayouts(side_test::CaretFolder());
    {
        // A lower-case word in the first field stops at once: nothing changes.
        Settings s;
        s.AutoSave = 0;
        EXPECT_EQ(0, LoadInto(s, Record("decimal_based", "NUMBER_MANUALLY", "2")));
        EXPECT_EQ(kNumberById, s.AssignMovieNumber);
        EXPECT_EQ(0, s.AutoSave);
        EXPECT_EQ("", s.NumberCode);
    }
    {
        // An unknown IMDbSearch word stops there: the keys before it are read.
        Settings s;
        LoadInto(s, Record("CHARACTER_BASED", "NUMBER_MANUALLY", "0", "title"));
        EXPECT_EQ(kCharacterBased, s.NumberSystem);
        EXPECT_EQ(kNumberManually, s.AssignMovieNumber);
        EXPECT_EQ(0, s.AutoSave);
        EXPECT_EQ(kDefaultIMDbSubdomain, s.IMDbSubdomain);  // after the stop: kept
    }
    {
        // An unknown AssignMovieNumber word keeps its value, the rest is read.
        Settings s;
        s.AssignMovieNumber = kNumberByAlphabet;
        LoadInto(s, Record("DECIMAL_BASED", "BY_MAGIC", "2"));
        EXPECT_EQ(kNumberByAlphabet, s.AssignMovieNumber);
        EXPECT_EQ(2, s.AutoSave);  // kept as 2: it counts as off, and is written back as 2
        EXPECT_EQ("https://example.test/", s.IMDbSubdomain);
    }
    {
        // "NULL" keeps the current base address.
        Settings s;
        LoadInto(s, Record("DECIMAL_BASED", "NUMBER_BYID", "1", "URL", "null"));
        EXPECT_EQ(kDefaultIMDbSubdomain, s.IMDbSubdomain);
        // An empty value takes its Default text, even the word NULL (the
        // shipped layout's); no address is ever built from that word.
        LoadInto(s, Record("DECIMAL_BASED", "NUMBER_BYID", "1", "URL", ""));
        EXPECT_EQ("NULL", s.IMDbSubdomain);
        EXPECT_EQ(kDefaultIMDbSubdomain, s.SubdomainOrDefault());
    }
    {
        // A Default of NULL is a word like any other: for NumberSystem it
        // stops the record, for a flag it reads as 0.
        FileFormat layout;
        layout.RowDelimit = '^';
        layout.FieldDelimit = '|';
        layout.FieldSubDelimit = '<';
        layout.AddFieldDef("FieldName=AutoSave|Order=0|Default=NULL;");
        layout.AddFieldDef("FieldName=NumberSystem|Order=1|Default=NULL;");
        layout.AddFieldDef("FieldName=AutoIMDb|Order=2|Default=1;");
        TempFolder folder;
        WriteFile(folder / "Settings.dat", "^||||||0|^");
        Settings s;
        s.NumberSystem = kCharacterBased;
        EXPECT_EQ(0, s.Load(folder / "Settings.dat", layout));
        EXPECT_EQ(0, s.AutoSave);
        EXPECT_EQ(kCharacterBased, s.NumberSystem);
        EXPECT_EQ(1, s.AutoIMDb);  // after the stop: kept
    }
}

TEST(Settings, WritesWordsNumbersAndColoursBack)
{
    side_test::LoadLayouts(side_test::CaretFolder());
    TempFolder folder;
    side_test::DataFolderScope scope(folder.Path());
    Settings s;
    LoadInto(s, Record("DECIMAL_BASED", "BY_MAGIC", "2", "TITLE", "https://example.test/", "255"));
    EXPECT_EQ(255u, s.TextColor());
    s.AssignMovieNumber = 7;  // outside the three words: written as nothing
    ASSERT_EQ(0, s.Save(Config.DataFilePath(kSettingsFile), SettingsFormat));
    EXPECT_EQ("^|DECIMAL_BASED||ABC||||0||2||1||TITLE||https://example.test/||1||0||1||255||0|^\r\n",
              ReadFile(folder / "Settings.dat"));
}

TEST(Settings, ColoursGoThroughTheWindowLayersHooks)
{
    side_test::LoadLayouts(side_test::CaretFolder());
    uint32_t text = 1, background = 2;
    int brushes = 0;
    Settings s;
    ColourHooks hooks;
    hooks.textColor = [&] { return text; };
    hooks.backgroundColor = [&] { return background; };
    hooks.setTextColor = [&](uint32_t c) { text = c; };
    hooks.setBackgroundColor = [&](uint32_t c) {
        background = c;
        ++brushes;  // the window layer remakes its brush here
    };
    s.SetColourHooks(hooks);
    LoadInto(s, "^|DECIMAL_BASED||||NUMBER_BYID||1||1||1||URL||||1||1||1||255||4294967295|^");
    EXPECT_EQ(255u, text);
    EXPECT_EQ(4294967295u, background);
    EXPECT_EQ(1, brushes);
    text = 65280;  // the settings dialog sets App's colour directly
    std::string out;
    ASSERT_EQ(0, s.BuildText(SettingsFormat, out));
    EXPECT_NE(std::string::npos, out.find("||65280||4294967295|"));
}

TEST(Settings, BaseAddressFallsBackToTheDefaultAfterClear)
{
    side_test::LoadLayouts(side_test::CaretFolder());
    Settings s;
    s.AutoSave = 0;
    s.Clear();
    EXPECT_EQ("", s.IMDbSubdomain);
    EXPECT_EQ(kDefaultIMDbSubdomain, s.SubdomainOrDefault());
    EXPECT_EQ(0, s.AutoSave);  // flags survive Clear

    // A file that sets only AutoSave keeps every other value as it was.
    FileFormat only;
    only.RowDelimit = '^';
    only.FieldDelimit = '|';
    only.FieldSubDelimit = '<';
    only.AddFieldDef("FieldName=AutoSave|Order=0|Default=1;");
    TempFolder folder;
    WriteFile(folder / "Settings.dat", "^|1|^");
    s.AutoConvert = 0;
    s.Load(folder / "Settings.dat", only);
    EXPECT_EQ(1, s.AutoSave);
    EXPECT_EQ(0, s.AutoConvert);
    EXPECT_EQ(kDefaultIMDbSubdomain, s.SubdomainOrDefault());

    // An empty value whose Default is the word NULL stores that word; it is
    // no address either.
    s.IMDbSubdomain = "NULL";
    EXPECT_EQ(kDefaultIMDbSubdomain, s.SubdomainOrDefault());
}
