// The list-file engine: splitting, locating fields by Order, the value rules,
// the writer and the checked save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "store/ListFile.h"
#include "tests/core/ListTestFormats.h"
#include "tests/support/TestSupport.h"

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

std::vector<std::string> Split(const std::string& text, char row = '#')
{
    std::vector<std::string> records;
    listfile::SplitRecords(text, row, [&](std::string_view r) { records.emplace_back(r); });
    return records;
}

}  // namespace

TEST(ListFile, SplitsRecordsBetweenDelimiterPairs)
{
    struct Case {
        std::string text;
        std::vector<std::string> records;
    } cases[] = {
        {"", {}},
        {"#a#\r\n#b#\r\n", {"a", "b"}},
        {"junk#a#between\r\n#b#tail", {"a", "b"}},  // text outside the frames is skipped
        {"#a#\r\n#incomplete", {"a"}},               // an opening delimiter nothing closes
        {"##", {""}},
        {std::string("#a#\r\n#b\0c#\r\n#d#", 15), {"a"}},  // a NUL ends the text
    };
    for (const Case& c : cases) EXPECT_EQ(c.records, Split(c.text)) << c.text;
}

TEST(ListFile, LocatesFieldsByOrderAsTheDelimiterCountSays)
{
    // Orders asked in ascending order; equal Orders read the same field; a
    // field beyond the record's delimiters is empty.
    listfile::FieldLocator locator("|a||bb||c|", '|');
    EXPECT_EQ("a", locator.Value(0));
    EXPECT_EQ("a", locator.Value(0));
    EXPECT_EQ("c", locator.Value(2));
    EXPECT_EQ("", locator.Value(3));

    listfile::FieldLocator skipping("|a||bb||c|", '|');
    EXPECT_EQ("bb", skipping.Value(1));
    EXPECT_EQ("c", skipping.Value(2));

    listfile::FieldLocator negative("|a||b|", '|');
    EXPECT_EQ("", negative.Value(-1));
    EXPECT_EQ("a", negative.Value(0));

    listfile::FieldLocator unclosed("|a||b", '|');
    EXPECT_EQ("a", unclosed.Value(0));
    EXPECT_EQ("", unclosed.Value(1));
}

TEST(ListFile, ExtractFieldAppliesTheNullAndDefaultRules)
{
    FieldDef required{"MovieName", "NOTNULL", 0};
    FieldDef nullDefault{"Location", "NULL", 1};
    FieldDef plain{"Genre", "Unknown", 2};
    struct Case {
        std::string value;
        const FieldDef* def;
        listfile::NullRule rule;
        int result;
        std::string slot;
    } cases[] = {
        {"Heat", &required, listfile::kNullMarksEmpty, 0, "Heat"},
        {"", &required, listfile::kNullMarksEmpty, 1, "untouched"},
        {"null", &plain, listfile::kNullMarksEmpty, 0, ""},
        {"NuLl", &plain, listfile::kNullMarksEmpty, 0, ""},
        {"Null Hypothesis", &plain, listfile::kNullMarksEmpty, 0, "Null Hypothesis"},
        {"NULL", &plain, listfile::kKeepNullText, 0, "NULL"},
        {"", &plain, listfile::kNullMarksEmpty, 0, "Unknown"},
        {"", &nullDefault, listfile::kNullMarksEmpty, 0, "NULL"},  // a Default NULL is text
    };
    for (const Case& c : cases) {
        std::string slot = "untouched";
        EXPECT_EQ(c.result, listfile::ExtractField(slot, c.value, *c.def, c.rule)) << c.value;
        EXPECT_EQ(c.slot, slot) << c.value;
    }
    FieldDef notnullLower{"X", "notnull", 0};
    std::string slot;
    EXPECT_EQ(0, listfile::ExtractField(slot, "", notnullLower, listfile::kNullMarksEmpty));
    EXPECT_EQ("notnull", slot);
}

TEST(ListFile, ParseDecimalReadsLeadingDigitsSafely)
{
    EXPECT_EQ(42, listfile::ParseDecimal("42"));
    EXPECT_EQ(-7, listfile::ParseDecimal("-7x"));
    EXPECT_EQ(0, listfile::ParseDecimal(""));
    EXPECT_EQ(0, listfile::ParseDecimal("NULL"));
    EXPECT_EQ(INT32_MAX, listfile::ParseDecimal("99999999999999999999"));
    EXPECT_EQ(INT32_MIN, listfile::ParseDecimal("-99999999999999999999"));
}

TEST(ListFile, ForEachFieldSkipsUnknownNamesAndStopsAtARequiredGap)
{
    FileFormat format;
    list_test::SetFormat(format, '#', '|', '^',
                         {"Name|Order=0|Default=NOTNULL;", "Extra|Order=1|Default=x;", "Size|Order=2|Default=NOTNULL;"});
    listfile::NameTable table = {"Size", "Name"};
    listfile::SlotMap slots = listfile::MapReaderSlots(format, table, listfile::kExactNames);
    EXPECT_EQ((listfile::SlotMap{1, -1, 0}), slots);

    std::vector<std::string> got(2);
    auto fill = [&](int slot, std::string_view value, const FieldDef& def) {
        return listfile::ExtractField(got[slot], value, def, listfile::kKeepNullText);
    };
    EXPECT_EQ(0, listfile::ForEachField("|a||b||c|", format, slots, fill));
    EXPECT_EQ((std::vector<std::string>{"c", "a"}), got);
    EXPECT_EQ(1, listfile::ForEachField("|a||b|", format, slots, fill));  // Size missing, required

    EXPECT_EQ((listfile::SlotMap{-1, -1, -1}),
              listfile::MapReaderSlots(format, {"name", "extra", "size"}, listfile::kExactNames));
    EXPECT_EQ((listfile::SlotMap{0, 1, 2}),
              listfile::MapReaderSlots(format, {"name", "extra", "size"}, listfile::kAnyCaseNames));
}

TEST(ListFile, WriterFramesRecordsAndAppliesTheEmptySlotRules)
{
    FileFormat format;
    list_test::SetFormat(format, '#', '|', '^',
                         {"Name|Order=0|Default=NOTNULL;", "Where|Order=1|Default=Here;", "Items|Order=2|Default=x;"});
    listfile::Writer writer(format, {"NAME", "where", "items"});
    EXPECT_TRUE(writer.NamesKnown());
    writer.BeginRecord();
    writer.FieldAsStored("", 0);
    writer.FieldAsStored("", 1);
    writer.FieldItems({"a", "", "b"});
    writer.EndRecord();
    writer.BeginRecord();
    writer.FieldWithDefault("", 0);
    writer.FieldWithDefault("v", 1);
    writer.FieldItems({});
    writer.EndRecord();
    EXPECT_EQ("#|||Here||^a^^^^b^|#\r\n#|NOTNULL||v|||#\r\n", writer.Text());

    listfile::Writer unknown(format, {"Name", "Where"});
    EXPECT_FALSE(unknown.NamesKnown());
    EXPECT_EQ(-1, unknown.Slot(2));
}

TEST(ListFile, CommitReplacesTheFileOnlyWhenEverythingWasWritten)
{
    TempFolder dir;
    std::string saved = Config.dataFolder;
    Config.dataFolder = dir.Path();
    std::string path = dir / "List.dat";
    WriteFile(path, "old");
    {
        ui::Recorder recorder;
        EXPECT_EQ(0, listfile::Commit(path, "new"));
        EXPECT_EQ("new", ReadFile(path));
        EXPECT_EQ(0u, recorder.Count());
    }
    for (const char* failing : {"Temp.dat", "List.dat"}) {
        ui::Recorder recorder;
        std::string target = dir / failing;
        files::SetWriteFault([target](const std::string& p) { return p == target; });
        EXPECT_EQ(1, listfile::Commit(path, "truncated"));
        files::SetWriteFault(nullptr);
        EXPECT_EQ("new", ReadFile(path)) << failing;
        EXPECT_FALSE(files::Exists(dir / "Temp.dat")) << failing;
        EXPECT_EQ((std::vector<std::string>{listfile::kSaveFailedText}), recorder.Texts());
    }
    {
        ui::Recorder recorder;
        EXPECT_EQ(1, listfile::FailUnknownFieldName());
        ASSERT_EQ(1u, recorder.Count());
        EXPECT_EQ(listfile::kInvalidFieldNameText, recorder.Boxes()[0].text);
        EXPECT_FALSE(recorder.Boxes()[0].hasCaption);
        EXPECT_EQ(static_cast<unsigned>(ui::kIconError), recorder.Boxes()[0].flags);
    }
    Config.dataFolder = saved;
}

TEST(ListFile, LoadRecordsTreatsMissingAndEmptyFilesAsEmptyLists)
{
    TempFolder dir;
    FileFormat format;
    list_test::SetFormat(format, '#', '|', '^', {"Name|Order=0|Default=NOTNULL;"});
    int count = 0;
    auto count_records = [&](std::string_view) { ++count; };
    EXPECT_EQ(0, listfile::LoadRecords(dir / "missing.dat", format, count_records));
    WriteFile(dir / "empty.dat", "");
    EXPECT_EQ(0, listfile::LoadRecords(dir / "empty.dat", format, count_records));
    EXPECT_EQ(0, count);
    WriteFile(dir / "two.dat", "#|a|#\r\n#|b|#\r\n");
    EXPECT_EQ(0, listfile::LoadRecords(dir / "two.dat", format, count_records));
    EXPECT_EQ(2, count);
}
