// The history list: Set and look-ups by exact title, loan lines, the
// entry-date filter against a fixed clock, and its file's odd values.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "store/HistoryList.h"
#include "store/ListFile.h"
#include "store/TextUtil.h"
#include "tests/core/ListTestFormats.h"
#include "tests/core/SideListSupport.h"

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Gives the titles in the order the list stores its records, so a comparison with the result
// checks placement as well as content.
std::vector<std::string> Names(const HistoryList& list)
{
    std::vector<std::string> names;
    for (const auto& r : list.Records()) names.push_back(r->MovieName);
    return names;
}

// Holds the program's clock at one date for as long as the object lives. The closure copies the
// three numbers, since it is called long after the constructor's arguments are gone. The
// destructor takes the test clock away and does not bring back an earlier one, so two of these
// must not be nested.
class FixedClock {
public:
    FixedClock(int year, int month, int day)
    {
        clk::SetClockForTests([=](bool) {
            clk::DateTime t;
            t.year = year;
            t.month = month;
            t.day = day;
            return t;
        });
    }
    ~FixedClock() { clk::SetClockForTests(nullptr); }
};

}  // namespace

TEST(HistoryList, SetReplacesInPlaceOrAppendsAndLoadSortsAgain)
{
    side_test::LoadLayouts(side_test::CaretFolder());
    TempFolder folder;
    side_test::DataFolderScope scope(folder.Path());
    HistoryList list;
    // An unknown title goes to the end whatever its name, so Alien stands after Brazil here. A
    // known title keeps its position and its loan lines; its date and view number are overwritten.
    list.Set("Brazil", "2004/1/1", "0");
    list.Set("Alien", "2001/3/7", "1");  // sorts earlier, still goes to the end
    list.AddLoan("Brazil", "2004/2/1: Loaned to Bob");
    list.Set("Brazil", "2005/5/5", "3");  // keeps its place and its loan line
    EXPECT_EQ((std::vector<std::string>{"Brazil", "Alien"}), Names(list));
    std::string date, views;
    ASSERT_TRUE(list.Get("Brazil", date, views));
    EXPECT_EQ("2005/5/5", date);
    EXPECT_EQ("3", views);
    EXPECT_EQ((std::vector<std::string>{"2004/2/1: Loaned to Bob"}), list.FillLoanList("Brazil"));

    ASSERT_EQ(0, list.Save(Config.DataFilePath(kHistoryFile), HistoryFormat));
    HistoryList again;
    // The scope makes the data folder the temporary one, so the file saved through Config is the
    // same History.dat that is read here. Reading it puts the records in name order, which Set had
    // not kept.
    again.Load(folder / "History.dat", HistoryFormat);
    EXPECT_EQ((std::vector<std::string>{"Alien", "Brazil"}), Names(again));
}

TEST(HistoryList, NamesDifferingInCaseAreSeparateRecords)
{
    side_test::LoadLayouts(side_test::DistFolder());
    HistoryList list;
    list.Load(side_test::GoldenPath("dist", "History.dat"), HistoryFormat);
    EXPECT_EQ((std::vector<std::string>{"Alien", "alien", "Brazil"}), Names(list));
    std::string date, views;
    ASSERT_TRUE(list.Get("alien", date, views));
    EXPECT_EQ("NULL", date);  // the history reader keeps the word as text
    // Two spellings of the name are in the list, yet a third finds neither: a look-up compares
    // letter case too.
    EXPECT_FALSE(list.Get("ALIEN", date, views));

    // Rename and Remove match the exact spelling as well. Only the second record becomes Aliens,
    // and removing Alien then takes the first, so Aliens moves up ahead of Brazil.
    list.Rename("alien", "Aliens");
    list.Remove("Alien");
    EXPECT_EQ((std::vector<std::string>{"Aliens", "Brazil"}), Names(list));
    EXPECT_TRUE(list.Get("Aliens", date, views));
    EXPECT_FALSE(list.Get("Alien", date, views));
    // A title that is not in the list makes both calls do nothing, so the two records stay.
    list.Remove("Nothing");
    list.Rename("Nothing", "Else");
    EXPECT_EQ(2u, list.Count());
}

TEST(HistoryList, LoanFieldSplitsIntoFramedLines)
{
    FileFormat format;
    list_test::SetFormat(format, '^', '|', '<',
                         {"MovieName|Order=0|Default=NOTNULL;", "LoanHistory|Order=1|Default=X;"});
    // Each loan line stands between its own pair of sub-delimiters, so a double one closes a line
    // and opens the next: "<a<<b<<c<" reads as a, b, c. A pair with nothing between it is one
    // empty line, while an empty field is no line at all.
    struct Case {
        std::string value;
        std::vector<std::string> lines;
    } cases[] = {
        {"<a<<b<<c<", {"a", "b", "c"}},
        {"", {}},          // the Default is never used for loans
        {"<a<<b", {"a"}},  // an unclosed last line is lost
        {"<<", {""}},
    };
    for (const Case& c : cases) {
        HistoryList list;
        ASSERT_EQ(0, list.ParseRecord("|Film||" + c.value + "|", format));
        EXPECT_EQ(c.lines, list.FillLoanList("Film")) << c.value;
    }
}

TEST(HistoryList, FillLoanListAreCleanedOfBothFilesDelimiters)
{
    // The layouts are globals shared by the tests. This case changes one of them, so the layouts
    // are loaded again at its end; without that, later cases in the same run would see '#' as the
    // history file's sub-delimiter.
    side_test::LoadLayouts(side_test::CaretFolder());
    // The history file may use delimiters the main list does not.
    HistoryFormat.FieldSubDelimit = '#';
    // Each delimiter character in the borrower's name becomes a 0, whichever of the two files uses
    // it: "B|o#b<" turns into "B0o0b0". Left in, it would split the field or the record when the
    // file is read again.
    std::string line = FormatLoanLine("2004/3/7", "B|o#b<", false);
    EXPECT_EQ("2004/3/7: Loaned to B0o0b0", line);
    EXPECT_EQ("2004/3/7: Returned to Default", FormatLoanLine("2004/3/7", "Default", true));

    HistoryList list;
    list.Set("Film", "2004/3/7", "0");
    // AddLoan cleans the line itself, so text that never went through FormatLoanLine cannot break
    // the file either.
    list.AddLoan("Film", "x#y");
    EXPECT_EQ((std::vector<std::string>{"x0y"}), list.FillLoanList("Film"));
    side_test::LoadLayouts(side_test::CaretFolder());
}

// Dates are compared by a day number that counts every year as 365 days and every month as 30. The
// clock's date is 733650 + 180 + 15 = 733845. 2010/5/15 gives 733815, which is 30 back and still
// in the past month; 2009/6/15 gives 733480, which is 365 back and still in the past year. One day
// earlier falls under over one year.
TEST(HistoryList, EntryDateFilterModesAgainstAFixedClock)
{
    FixedClock clock(2010, 6, 15);  // day number 2010*365 + 6*30 + 15
    HistoryList list;
    list.Set("Today", "2010/6/15", "0");
    list.Set("Week", "2010/6/8", "0");  // exactly 7 days back
    list.Set("EightDays", "2010/6/7", "0");
    list.Set("Month", "2010/5/15", "0");  // 30 days back
    list.Set("Year", "2009/6/15", "0");   // 365 days back
    list.Set("Older", "2009/6/14", "0");  // 366 days back
    list.Set("Future", "2011/1/1", "0");
    list.Set("Jan31", "2001/1/31", "0");
    list.Set("Feb1", "2001/2/1", "0");  // same day number as 2001/1/31

    using V = std::vector<std::string>;
    // A date after today has a negative distance, which is below each upper limit, so Future turns
    // up in the week, month and year filters. The results keep the list's order.
    EXPECT_EQ((V{"Today", "Week", "Future"}), list.FilterByEntryDate(kPastWeek, "", "", ""));
    EXPECT_EQ((V{"Today", "Week", "EightDays", "Month", "Future"}), list.FilterByEntryDate(kPastMonth, "", "", ""));
    EXPECT_EQ((V{"Today", "Week", "EightDays", "Month", "Year", "Future"}),
              list.FilterByEntryDate(kPastYear, "", "", ""));
    EXPECT_EQ((V{"Older", "Jan31", "Feb1"}), list.FilterByEntryDate(kOverOneYear, "", "", ""));
    // 2001/1/31 and 2001/2/1 both come to 730365 + 61 = 730426, so asking for one exact date finds
    // both.
    EXPECT_EQ((V{"Jan31", "Feb1"}), list.FilterByEntryDate(kExactDate, "2001/2/1", "", ""));
    EXPECT_EQ((V{"Week", "EightDays", "Month"}), list.FilterByEntryDate(kDateRange, "", "2010/5/1", "2010/6/10"));
    // Limits given in the wrong order are not swapped, and a mode outside the known ones matches
    // nothing.
    EXPECT_EQ(V{}, list.FilterByEntryDate(kDateRange, "", "2010/6/10", "2010/5/1"));
    EXPECT_EQ(V{}, list.FilterByEntryDate(9, "", "", ""));
    EXPECT_EQ(V{}, list.FilterByEntryDate(-1, "", "", ""));

    // "Past Year" and "Over 1 Year" split the list between them.
    size_t both = list.FilterByEntryDate(kPastYear, "", "", "").size() +
                  list.FilterByEntryDate(kOverOneYear, "", "", "").size();
    EXPECT_EQ(list.Count(), both);
}

TEST(HistoryList, EmptyValuesOfALayoutWithoutThemAreWrittenEmpty)
{
    // A layout with no EntryDate or ViewNumber loads records without them;
    // a layout that has both then writes them as empty values.
    FileFormat reduced;
    list_test::SetFormat(reduced, '^', '|', '<', {"MovieName|Order=0|Default=NOTNULL;"});
    FileFormat full;
    list_test::SetFormat(full, '^', '|', '<',
                         {"MovieName|Order=0|Default=NOTNULL;", "EntryDate|Order=1|Default=;",
                          "ViewNumber|Order=2|Default=;", "LoanHistory|Order=3|Default=;"});
    HistoryList list;
    ASSERT_EQ(0, list.ParseRecord("|Film|", reduced));
    std::string text;
    ASSERT_EQ(0, list.BuildText(full, text));
    // Each field has a delimiter on both sides, so an empty one is written as two bars. After Film
    // come its own closing bar and three empty pairs, seven bars in a row.
    EXPECT_EQ("^|Film|||||||^\r\n", text);
}

TEST(HistoryList, RequiredFieldDropsOnlyThatRecordAndUnknownNamesFailTheSave)
{
    side_test::LoadLayouts(side_test::CaretFolder());
    TempFolder folder;
    side_test::DataFolderScope scope(folder.Path());
    // The first record has an empty title, and the title is required. It is dropped alone: the
    // load still returns 0 and the record after it is kept.
    WriteFile(folder / "in.dat", "^||2001/1/1|1||^\r\n^|Kept|2001/1/1|1||^\r\n");
    HistoryList list;
    EXPECT_EQ(0, list.Load(folder / "in.dat", HistoryFormat));
    EXPECT_EQ((std::vector<std::string>{"Kept"}), Names(list));

    // The old content shows whether a refused save touched the file. The unknown field name must
    // be noticed before the file is replaced.
    WriteFile(folder / "History.dat", "old");
    FileFormat bad;
    list_test::SetFormat(bad, '^', '|', '<', {"MovieName|Order=0|Default=NOTNULL;", "Bogus|Order=1|Default=;"});
    ui::Recorder recorder;
    EXPECT_EQ(1, list.Save(Config.DataFilePath(kHistoryFile), bad));
    EXPECT_EQ(listfile::kInvalidFieldNameText, recorder.LastText());
    EXPECT_EQ("old", ReadFile(folder / "History.dat"));

    // A list without records is a valid save: it succeeds and leaves an empty file in place of the
    // old text.
    HistoryList empty;
    ASSERT_EQ(0, empty.Save(Config.DataFilePath(kHistoryFile), HistoryFormat));
    EXPECT_EQ("", ReadFile(folder / "History.dat"));
}

TEST(HistoryList, AFailingWriteLeavesTheOldFileWhole)
{
    side_test::LoadLayouts(side_test::CaretFolder());
    TempFolder folder;
    side_test::DataFolderScope scope(folder.Path());
    WriteFile(folder / "History.dat", "^|Old|2001/1/1|1||^\r\n");
    HistoryList list;
    list.Set("New", "2002/2/2", "0");
    ui::Recorder recorder;
    // Save writes to Temp.dat before it replaces the real file, so failing that path alone stops
    // it halfway. The fault is global and is cleared straight after the call, ahead of the checks,
    // so it cannot reach later writes.
    files::SetWriteFault([](const std::string& path) { return path.find("Temp.dat") != std::string::npos; });
    EXPECT_EQ(1, list.Save(Config.DataFilePath(kHistoryFile), HistoryFormat));
    files::SetWriteFault(nullptr);
    EXPECT_EQ(1u, recorder.Count());
    EXPECT_EQ("^|Old|2001/1/1|1||^\r\n", ReadFile(folder / "History.dat"));
    EXPECT_FALSE(files::Exists(folder / "Temp.dat"));
}

TEST(HistoryList, ADamagedFileIsToldCopiedAndReadPastInBothLayouts)
{
    for (const std::string& layout : {side_test::DistFolder(), side_test::Layout2Folder()}) {
        side_test::LoadLayouts(layout);
        TempFolder folder;
        side_test::DataFolderScope scope(folder.Path());
        HistoryList list;
        // The three-digit numbers make name order the same as the order of insertion, so record k
        // of the file is the film numbered 100 + k.
        for (int i = 0; i < 35; ++i) list.Set("Film " + std::to_string(100 + i), "2020/1/2", std::to_string(i));
        std::string path = Config.DataFilePath(kHistoryFile);
        ASSERT_EQ(0, list.Save(path, HistoryFormat));
        const std::string sound = ReadFile(path);
        const std::string ending = std::string(1, HistoryFormat.RowDelimit) + "\r\n";
        // Record k's closing delimiter lost, or a NUL in it, at the start,
        // in the middle and at the end of the file.
        for (int kind = 0; kind < 2; ++kind) {
            for (int k : {0, 17, 34}) {
                SCOPED_TRACE(layout + (kind ? ": a NUL in record " : ": no closing delimiter in record ") +
                             std::to_string(k));
                size_t at = 0;
                // Steps over k record endings to reach the start of record k; for k = 0 that is
                // the start of the file.
                for (int n = 0; n < k; ++n) at = sound.find(ending, at) + ending.size();
                size_t close = sound.find(ending, at);
                // The NUL goes in three bytes after the record's start. The other kind cuts out
                // just the closing delimiter and leaves the line break behind it.
                std::string broken = kind ? sound.substr(0, at + 3) + std::string(1, '\0') + sound.substr(at + 3)
                                          : sound.substr(0, close) + sound.substr(close + 1);
                WriteFile(path, broken);
                // The copy from the turn before must go first, or a load that made none could
                // still find a file there.
                files::Delete(folder / "Backup\\History.dat.damaged");
                ui::Recorder recorder;
                HistoryList again;
                ASSERT_EQ(0, again.Load(path, HistoryFormat));
                EXPECT_EQ(34u, again.Count());
                ASSERT_EQ(1u, recorder.Count());
                EXPECT_NE(std::string::npos, recorder.LastText().find("1 record could not be read"));
                EXPECT_EQ(broken, ReadFile(folder / "Backup\\History.dat.damaged"));
                std::string date, views;
                // Only the damaged record may be missing. With k = 0 that is Film 100, with k = 34
                // it is Film 134, and with k = 17 both ends must still be found.
                EXPECT_EQ(k != 0, again.Get("Film 100", date, views));
                EXPECT_EQ(k != 34, again.Get("Film 134", date, views));
            }
        }
    }
}

TEST(HistoryList, ALoadPlacesEveryRecordAsInsertingEachInTurnWould)
{
    // Shuffled files, with names in several letter cases and repeated,
    // loaded into an empty list, a list in order and a list with films
    // appended since: the same list as parsing the records one by one.
    side_test::LoadLayouts(side_test::CaretFolder());
    // A fixed seed gives the same numbers on each run, so the round printed by a failure can be
    // repeated.
    std::mt19937 random(11);
    const char* const names[] = {"Alien", "alien", "ALIEN", "Brazil", "Cube", "cube", "Dune", "Eraserhead", "Fargo"};
    for (int round = 0; round < 60; ++round) {
        std::string text;
        std::vector<std::string> records;
        for (int i = static_cast<int>(random() % 40); i > 0; --i) {
            std::string record = std::string("|") + names[random() % 9] + "||2020/1/" +
                                 std::to_string(1 + random() % 28) + "||" + std::to_string(random() % 9) + "|||";
            records.push_back(record);
            text += "^" + record + "^\r\n";
        }
        for (int before = 0; before < 3; ++before) {
            HistoryList loaded, oneByOne;
            // Both lists get the same start, so a difference later can come only from the way the
            // new records were added. LoadText adds to what a list already holds.
            for (HistoryList* list : {&loaded, &oneByOne}) {
                if (before >= 1)
                    list->LoadText("^|Brazil||2001/1/1||1|||^\r\n^|Dune||2001/1/1||1|||^\r\n", HistoryFormat);
                if (before == 2) list->Set("Aardvark", "2001/1/2", "3");  // appended: out of order
            }
            loaded.LoadText(text, HistoryFormat);
            for (const std::string& record : records) oneByOne.ParseRecord(record, HistoryFormat);
            ASSERT_EQ(Names(oneByOne), Names(loaded)) << round << " " << before;
            for (size_t i = 0; i < loaded.Count(); ++i) {
                // Names alone cannot tell repeated titles apart; the dates show that equal names
                // also stand in the same order.
                ASSERT_EQ(oneByOne.Records()[i]->EntryDate, loaded.Records()[i]->EntryDate) << round << " " << i;
            }
            std::string date, views;
            for (const char* name : names) {
                std::string a, b;
                ASSERT_EQ(oneByOne.Get(name, date, views), loaded.Get(name, a, b)) << name;
            }
        }
    }
}

TEST(HistoryList, EntryDatesOfAWholeListAreThoseOfEachLookUp)
{
    // Lists loaded in order, with films appended since, renamed and
    // removed, names in several letter cases and repeated; titles asked in
    // name order, in none, repeated and absent: each title's date is that
    // of its first record, as a look-up of that title alone finds.
    side_test::LoadLayouts(side_test::CaretFolder());
    std::mt19937 random(5);
    const char* const names[] = {"Alien", "alien", "ALIEN", "Brazil", "Cube", "cube", "Dune", "Fargo", "Zulu"};
    for (int round = 0; round < 80; ++round) {
        HistoryList list;
        std::string text;
        for (int i = static_cast<int>(random() % 30); i > 0; --i)
            text += std::string("^|") + names[random() % 9] + "||2020/1/" + std::to_string(1 + random() % 28) +
                    "||0|||^\r\n";
        list.LoadText(text, HistoryFormat);
        int change = round % 4;  // none, appended, renamed, removed
        if (change == 1) list.Set("Aardvark", "2001/1/2", "3");
        if (change == 2) list.Rename(names[random() % 9], names[random() % 9]);
        if (change == 3) list.Remove(names[random() % 9]);
        std::vector<std::string> asked;
        // About one title in five is Aardvark, which is in the list only in the rounds that append
        // it; in the others it stands for an absent film.
        for (int i = static_cast<int>(random() % 20); i > 0; --i)
            asked.push_back(random() % 5 ? names[random() % 9] : "Aardvark");
        // Spellings that differ only in case count as equal here, so they may end up in any order
        // among themselves.
        if (round % 2)
            std::sort(asked.begin(), asked.end(),
                      [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
        // The views point into the strings of asked, which must stay unchanged until the last
        // comparison.
        std::vector<std::string_view> titles(asked.begin(), asked.end());
        std::vector<const std::string*> dates;
        list.EntryDatesIn(titles, dates);
        ASSERT_EQ(titles.size(), dates.size());
        // These are pointers, so both ways must arrive at the same stored string. An equal date in
        // another record of that name would not pass.
        for (size_t i = 0; i < titles.size(); ++i)
            ASSERT_EQ(list.EntryDateIn(titles[i]), dates[i]) << round << " " << asked[i];
    }
}
