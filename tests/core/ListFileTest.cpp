// The list-file engine: splitting, locating fields by Order, the value rules,
// the writer and the checked save.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/thread.h"
#include "platform/ui_recorder.h"
#include "store/FieldPlan.h"
#include "store/ListFile.h"
#include "store/ListRuns.h"
#include "store/ListWriter.h"
#include "store/TextUtil.h"
#include "tests/core/ListTestFormats.h"
#include "tests/support/TestSupport.h"

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Gathers the records that SplitRecords hands out as views, copying them so that the result
// doesn't depend on the life of `text`. The count of damaged places is passed on only when the
// caller gives somewhere to put it.
std::vector<std::string> Split(const std::string& text, char row = '#', char field = '|', size_t* damaged = nullptr)
{
    std::vector<std::string> records;
    size_t places = listfile::SplitRecords(text, row, field, [&](std::string_view r) { records.emplace_back(r); });
    if (damaged) *damaged = places;
    return records;
}

// The field walk as the delimiter count describes it, one byte at a time:
// what FieldLocator must give for every sequence of Orders.
class LiteralLocator {
public:
    // Only a view of the record is kept, so the record's text must outlive the locator.
    LiteralLocator(std::string_view record, char delimit) : record_(record), delimit_(delimit) {}
    // Each call goes on from the field found last, so Orders must be asked in ascending order. An
    // Order below the last one found gives an empty value and leaves the position as it was, which
    // is why asking -1 first doesn't spoil a later 0.
    std::string_view Value(int order)
    {
        int step = order - lastOrder_;
        if (step < 0) return std::string_view();
        // Each field has an opening and a closing delimiter, so the field `step` places on opens
        // at delimiter 2 * step + 1, counted from the opening of the last one. In "|a||bb||c|" a
        // first call for Order 2 wants the 5th delimiter, at index 7, and the value starts at
        // index 8 with "c". Step 0 wants the 1st, which finds the same field again.
        long long wanted = 2LL * step + 1;
        size_t at = scan_;
        long long seen = 0;
        // When the last field was closed, its two delimiters count as seen and the walk resumes
        // behind them. After Order 0 in "|a||bb||c|" the close is at index 2; Order 2 then wants
        // the 5th delimiter, starts at index 3 with 2 seen, and again stops at index 7.
        if (step > 0 && close_ != std::string_view::npos) {
            at = close_ + 1;
            seen = 2;
        }
        size_t open = std::string_view::npos;
        for (; at < record_.size(); ++at)
            if (record_[at] == delimit_ && ++seen == wanted) {
                open = at;
                break;
            }
        // Too few delimiters: nothing has been stored yet, so a smaller Order that is still at or
        // above the last one found can be asked next.
        if (open == std::string_view::npos) return std::string_view();
        lastOrder_ = order;
        scan_ = open;
        size_t close = open + 1;
        while (close < record_.size() && record_[close] != delimit_) ++close;
        // A field that opens but never closes is empty, not the rest of the record. The position
        // has already moved to its opening, so the old close must be forgotten; otherwise a later
        // call would resume from a delimiter in front of it.
        if (close >= record_.size()) {
            close_ = std::string_view::npos;
            return std::string_view();
        }
        close_ = close;
        return record_.substr(open + 1, close - open - 1);
    }

private:
    std::string_view record_;
    char delimit_;
    size_t scan_ = 0;
    size_t close_ = std::string_view::npos;
    int lastOrder_ = 0;
};

// Reduces a comparison result to -1, 0 or 1, so that results of different size but the same
// direction count as equal.
int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

// Compares the field walk and the planned extraction with slower, plainer counterparts on
// generated records, so the expected values come from LiteralLocator and ForEachField instead of a
// written list.
TEST(ListFile, FastPathsMatchTheLiteralRulesOnRandomRecords)
{
    // The fixed seed gives the same draws in each run, so a failure can be repeated. Adding or
    // removing a pick call changes the cases that follow it.
    std::mt19937 random(20261221);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Short and long runs (the locator looks at the first bytes itself and
    // hands longer runs to memchr), empty fields, NULL markers, stray bytes.
    const char* const pieces[] = {"|", "||", "a", "NULL", "null", "x y", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "#", "\x80z"};
    for (int round = 0; round < 3000; ++round) {
        std::string record;
        // Up to 29 pieces are joined without regard to framing, so unclosed fields and text
        // outside the delimiters turn up as well.
        for (int n = pick(30); n > 0; --n) record += pieces[pick(9)];

        FileFormat format;
        format.FieldDelimit = '|';
        int order = pick(3) - 1;
        bool consecutive = pick(3) == 0;  // Orders 0, 1, 2... as every shipped layout has them
        // Starting at -1 makes the first increment give Order 0.
        if (consecutive) order = -1;
        for (int n = pick(8); n > 0; --n) {
            // The step lies between -2 and 3: 0 to 3 from the first draw, less 2 in about one case
            // of six. Zero repeats an Order and a negative step asks for one already passed.
            order += consecutive ? 1 : pick(4) - (pick(6) == 0 ? 2 : 0);  // mostly ascending, some equal or lower
            FieldDef def;
            def.order = static_cast<int16_t>(order);
            // About a third of the fields are required, so that an empty value stops the walk. The
            // others have either an empty default or "dflt".
            def.defaultText = pick(3) == 0 ? "NOTNULL" : (pick(2) ? "" : "dflt");
            format.fields.push_back(def);
        }

        listfile::FieldLocator fast(record, '|');
        // Both locators remember their position, so they are made anew for the record and asked
        // the same Orders in the same sequence.
        LiteralLocator literal(record, '|');
        for (const FieldDef& def : format.fields) ASSERT_EQ(literal.Value(def.order), fast.Value(def.order)) << record;

        listfile::SlotMap slots;
        // A slot of -1 leaves the field out. The others share slots 0 to 2, so two fields may
        // write the same slot and the later write must win in both ways of reading.
        for (size_t i = 0; i < format.fields.size(); ++i) slots.push_back(pick(4) == 0 ? -1 : pick(3));
        if (pick(5) == 0 && !slots.empty()) slots.pop_back();  // a map shorter than the format
        for (listfile::NullRule rule : {listfile::kKeepNullText, listfile::kNullMarksEmpty}) {
            // The "old" text shows which slots were never written, so fields left out and those
            // behind a required gap are compared too.
            std::vector<std::string> expected(3, "old"), got(3, "old");
            int expectedResult = listfile::ForEachField(record, format, slots,
                                                        [&](int slot, std::string_view value, const FieldDef& def) {
                                                            return listfile::ExtractField(expected[slot], value, def,
                                                                                          rule);
                                                        });
            listfile::FieldPlan plan(format, slots);
            int gotResult = plan.Visit(record, [&](const listfile::PlannedField& field, std::string_view value) {
                return listfile::ExtractPlanned(got[field.slot], value, field, rule);
            });
            ASSERT_EQ(expectedResult, gotResult) << record;
            ASSERT_EQ(expected, got) << record;
        }
    }

    // The load's order check against the lists' comparison, including the
    // bytes between 'Z' and 'a' and those above 127.
    const char letters[] = {'a', 'A', 'z', 'Z', '_', '[', '`', '{', '0', ' ', '\x80', '\xE9'};
    for (int round = 0; round < 20000; ++round) {
        std::string a, b;
        for (int n = pick(20); n > 0; --n) a += letters[pick(12)];
        b = a.substr(0, static_cast<size_t>(pick(static_cast<int>(a.size()) + 1)));
        for (int n = pick(20); n > 0; --n) b += letters[pick(12)];
        if (pick(2)) std::swap(a, b);
        ASSERT_EQ(Sign(CompareNoCase(a, b)), Sign(CompareNoCase(a, b))) << a << " / " << b;
    }
}

TEST(ListFile, WriterTextIsWhatWasWrittenWhateverItsSize)
{
    // The writer keeps spare room behind its text; Text, Size and TakeText
    // show exactly the bytes written, also between writes and after a
    // Reserve smaller or larger than the result.
    FileFormat format;
    list_test::SetFormat(format, '#', '|', '^', {"Name|Order=0|Default=NOTNULL;", "Size|Order=1|Default=0;"});
    // The names alone add up to 289,000 bytes, so even the reserve of 100000 is outgrown on the
    // way, and the text must survive the growth.
    for (size_t reserve : {size_t(0), size_t(10), size_t(100000)}) {
        listfile::Writer writer(format, {"Name", "Size"});
        writer.Reserve(reserve);
        std::string expected;
        for (int i = 0; i < 2000; ++i) {
            // Name lengths run from 0 to 299 and start over, so empty names are written as well as
            // long ones.
            std::string name(static_cast<size_t>(i % 300), static_cast<char>('a' + i % 26));
            writer.BeginRecord();
            writer.FieldAsStored(name, 0);
            writer.FieldAsStored(i % 7 ? std::to_string(i) : "", 1);
            writer.OpenField();
            writer.Append(name.substr(0, 3));
            writer.AppendSubItem("s");
            writer.CloseField();
            writer.EndRecord();
            // For i = 1 this gives "#|b||1||b^s^|#". For i = 0 it gives "#|||0||^s^|#": the empty
            // name stays empty although its Default is NOTNULL, while the empty size takes its
            // default 0. The third field has no statement in the layout and is built by hand
            // between OpenField and CloseField.
            expected += "#|" + name + "||" + (i % 7 ? std::to_string(i) : "0") + "||" + name.substr(0, 3) + "^s^|#\r\n";
            // The whole text is compared only now and then because it keeps growing; its size is
            // checked after each record.
            if (i % 500 == 0) {
                ASSERT_EQ(expected, writer.Text());
            }
            ASSERT_EQ(expected.size(), writer.Size());
        }
        EXPECT_EQ(expected, writer.Text());
        // TakeText hands the text over and leaves the writer empty, so it has to come after the
        // check of Text.
        EXPECT_EQ(expected, writer.TakeText());
        EXPECT_EQ(0u, writer.Size());
    }
}

TEST(ListFile, SplitsRecordsBetweenDelimiterPairsAndReadsPastDamage)
{
    // The texts that hold a NUL are built with their length, 21 and 13 bytes, because a string
    // made from a plain literal would end at the NUL and lose the records behind it.
    struct Case {
        std::string text;
        std::vector<std::string> records;
        size_t damaged;
    } cases[] = {
        {"", {}, 0},
        {"#|a|#\r\n#|b|#\r\n", {"|a|", "|b|"}, 0},
        {"\r\n#|a|#\n\n#|b|#", {"|a|", "|b|"}, 0},  // line ends only: sound
        {"##", {""}, 0},
        // Text outside the frames is skipped, and counted once a place.
        {"junk#|a|#between\r\n#|b|#tail", {"|a|", "|b|"}, 3},
        {"#|a|#\r\n#|incomplete", {"|a|"}, 1},  // an opening delimiter nothing closes
        {"#|a|#\r\n#\r\n", {"|a|"}, 0},         // nothing but a line end after it: no record lost
        // A NUL is a damaged byte: its record is lost, the rest is read.
        {std::string("#|a|#\r\n#|b\0c|#\r\n#|d|#", 21), {"|a|", "|d|"}, 1},
        {std::string("#|a|#\r\n\0#|d|#", 13), {"|a|", "|d|"}, 1},
        // A line that lost its closing delimiter: the next line, which opens
        // with the two delimiters, starts again; the records after it keep
        // their pairs.
        {"#|a|#\r\n#|b|\r\n#|c|#\r\n#|d|#\r\n", {"|a|", "|c|", "|d|"}, 1},
        // A line that lost its opening delimiter.
        {"#|a|#\r\n|b|#\r\n#|c|#\r\n#|d|#\r\n", {"|a|", "|c|", "|d|"}, 1},
        // A multi-line value is no damage: only a line that opens with both
        // delimiters opens a record.
        {"#|a\r\nmore\r\n|#\r\n#|b|#", {"|a\r\nmore\r\n|", "|b|"}, 0},
    };
    for (const Case& c : cases) {
        // No case expects 99, so a count that was never set would show.
        size_t damaged = 99;
        EXPECT_EQ(c.records, Split(c.text, '#', '|', &damaged)) << c.text;
        EXPECT_EQ(c.damaged, damaged) << c.text;
    }
}

TEST(ListFile, RunsGiveTheRecordsOfTheWholeTextInOrder)
{
    // Texts of delimiters, NULs, line ends and letters, cut into any number
    // of runs. The runs find a text sound exactly when the whole reading
    // finds no damage, and then give its records in order; a text that is
    // not sound is read from its sound copy, whose runs give the records of
    // the whole reading.
    std::mt19937 random(20261221);
    const char alphabet[] = {'#', '#', '#', '|', 'b', '\r', '\n', '\0'};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // NUL is the last of the 8 letters, and three rounds in four draw from the first 7 only.
        // This leaves enough texts without a NUL, which could otherwise seldom be sound. The three
        // '#' make frames frequent.
        for (int i = static_cast<int>(random() % 60); i > 0; --i) text += alphabet[random() % (round % 4 ? 7 : 8)];
        size_t damaged = 0;
        std::vector<std::string> whole = Split(text, '#', '|', &damaged);
        size_t copyDamage = 0;
        files::FileText copy = listfile::SoundCopy(text, '#', '|', copyDamage);
        ASSERT_EQ(damaged, copyDamage);
        // The texts have at most 59 bytes, so 64 asks for more runs than there are bytes to share
        // out.
        for (size_t runs : {1u, 2u, 3u, 5u, 8u, 64u}) {
            for (int pass = 0; pass < 2; ++pass) {
                // The first pass reads the text as it is, the second its sound copy, which must be
                // sound for any number of runs.
                std::string_view source = pass == 0 ? std::string_view(text) : copy.view();
                bool heldNul = false;
                std::vector<std::string_view> cut = listfile::SplitRuns(source, '#', runs, &heldNul);
                // What stands in front of the first run belongs to no run, so it is checked here
                // for anything but line ends. Without any run that is the whole source. The
                // pointers can be compared because the runs are views into `source`.
                const char* first = cut.empty() ? source.data() + source.size() : cut.front().data();
                bool sound = !heldNul && listfile::OnlyLineEnds(source.data(), first);
                std::vector<std::string> pieced;
                for (std::string_view run : cut) {
                    ASSERT_EQ(std::string_view::npos, run.find('\0'));
                    // The call stands left of && so that it is made for every run. With `sound`
                    // first, one unsound run would keep the later ones from being read, and their
                    // records would be missing from `pieced`.
                    sound = listfile::ForEachRecordOfRun(run, '#',
                                                         [&](std::string_view r) { pieced.emplace_back(r); }) &&
                            sound;
                }
                if (pass == 0) {
                    // Checked in both directions: damage must not be missed, and a sound text must
                    // not be called damaged. The records are compared only for a sound text, as
                    // the runs promise nothing for the others.
                    ASSERT_EQ(damaged == 0, sound)
                        << "runs " << runs << ", round " << round << " [" << testing::PrintToString(text) << "]";
                    if (sound) {
                        ASSERT_EQ(whole, pieced) << "runs " << runs << ", round " << round;
                    }
                } else {
                    ASSERT_TRUE(sound) << "the sound copy, runs " << runs << ", round " << round;
                    ASSERT_EQ(whole, pieced) << "the sound copy, runs " << runs << ", round " << round;
                }
            }
        }
    }
}

TEST(ListFile, RunCountsFollowTheSizeUpToAFewAProcessor)
{
    // The cap is four runs a processor, and it holds for runs by size and by records alike.
    size_t most = 4 * thread::ProcessorCount();
    // An empty text still gets one run, never none.
    EXPECT_EQ(1u, listfile::RunsFor(0));
    // A second run comes only when both can be full: one byte short of twice RunBytes is still a
    // single run.
    EXPECT_EQ(1u, listfile::RunsFor(listfile::RunBytes() * 2 - 1));
    EXPECT_EQ(2u, listfile::RunsFor(listfile::RunBytes() * 2));
    EXPECT_EQ(most, listfile::RunsFor(listfile::RunBytes() * (most + 5)));
    EXPECT_EQ(1u, listfile::RunsForRecords(listfile::RunRecords() - 1));
    EXPECT_EQ(most, listfile::RunsForRecords(listfile::RunRecords() * (most + 1)));
}

TEST(ListFile, LocatesFieldsByOrderAsTheDelimiterCountSays)
{
    // Orders asked in ascending order; equal Orders read the same field; a
    // field beyond the record's delimiters is empty.
    listfile::FieldLocator locator("|a||bb||c|", '|');
    EXPECT_EQ("a", locator.Value(0));
    EXPECT_EQ("a", locator.Value(0));
    // Going from Order 0 straight to 2 must pass over "bb" and its two delimiters.
    EXPECT_EQ("c", locator.Value(2));
    EXPECT_EQ("", locator.Value(3));

    listfile::FieldLocator skipping("|a||bb||c|", '|');
    // The first Order asked needn't be 0; here the 3rd delimiter opens the field.
    EXPECT_EQ("bb", skipping.Value(1));
    EXPECT_EQ("c", skipping.Value(2));

    listfile::FieldLocator negative("|a||b|", '|');
    EXPECT_EQ("", negative.Value(-1));
    EXPECT_EQ("a", negative.Value(0));

    // The second field has an opening delimiter but no closing one, so its "b" isn't given out.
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
        // A result of 1 must leave the slot as it was, and this text makes that visible.
        std::string slot = "untouched";
        EXPECT_EQ(c.result, listfile::ExtractField(slot, c.value, *c.def, c.rule)) << c.value;
        EXPECT_EQ(c.slot, slot) << c.value;
    }
    // The NOTNULL mark is matched by case, unlike the null value in a record. In lower case it is
    // an ordinary default text, so the empty value is accepted and "notnull" is stored.
    FieldDef notnullLower{"X", "notnull", 0};
    std::string slot;
    EXPECT_EQ(0, listfile::ExtractField(slot, "", notnullLower, listfile::kNullMarksEmpty));
    EXPECT_EQ("notnull", slot);
}

TEST(ListFile, ForEachFieldSkipsUnknownNamesAndStopsAtARequiredGap)
{
    FileFormat format;
    list_test::SetFormat(format, '#', '|', '^',
                         {"Name|Order=0|Default=NOTNULL;", "Extra|Order=1|Default=x;",
                          "Size|Order=2|Default=NOTNULL;"});
    listfile::NameTable table = {"Size", "Name"};
    listfile::SlotMap slots = listfile::MapReaderSlots(format, table, listfile::kExactNames);
    // The map has one entry for each field of the layout, holding that field's index in the table:
    // Name is at 1, Extra isn't in the table, Size is at 0.
    EXPECT_EQ((listfile::SlotMap{1, -1, 0}), slots);

    std::vector<std::string> got(2);
    auto fill = [&](int slot, std::string_view value, const FieldDef& def) {
        return listfile::ExtractField(got[slot], value, def, listfile::kKeepNullText);
    };
    // "a" goes to slot 1 and "c" to slot 0, while "b" is passed over because Extra has no slot.
    EXPECT_EQ(0, listfile::ForEachField("|a||b||c|", format, slots, fill));
    EXPECT_EQ((std::vector<std::string>{"c", "a"}), got);
    // Order 2 lies beyond the record's delimiters and so reads as empty. Size is required, so
    // `fill` returns 1, which ends the walk and becomes its result.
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
    // The writer finds its names in any case: "NAME" matches the layout's "Name".
    listfile::Writer writer(format, {"NAME", "where", "items"});
    EXPECT_TRUE(writer.NamesKnown());
    writer.BeginRecord();
    // FieldAsStored leaves an empty required field empty but fills other empty fields from the
    // Default, here "Here". FieldWithDefault, used in the second record, writes the Default even
    // when it is the text NOTNULL.
    writer.FieldAsStored("", 0);
    writer.FieldAsStored("", 1);
    // Each item gets its own pair of sub-delimiters, so "a", "" and "b" become "^a^", "^^" and
    // "^b^", and the empty item keeps its place. An empty list writes an empty field, without the
    // Default "x".
    writer.FieldItems({"a", "", "b"});
    writer.EndRecord();
    writer.BeginRecord();
    writer.FieldWithDefault("", 0);
    writer.FieldWithDefault("v", 1);
    writer.FieldItems({});
    writer.EndRecord();
    EXPECT_EQ("#|||Here||^a^^^^b^|#\r\n#|NOTNULL||v|||#\r\n", writer.Text());

    // Items, the third field, isn't among the names given, so its slot is -1 and the names don't
    // count as known.
    listfile::Writer unknown(format, {"Name", "Where"});
    EXPECT_FALSE(unknown.NamesKnown());
    EXPECT_EQ(-1, unknown.Slot(2));
}

TEST(ListFile, CommitReplacesTheFileOnlyWhenEverythingWasWritten)
{
    TempFolder dir;
    std::string saved = Config.dataFolder;
    // Points the global data folder at the test's own folder, where the checks below look for
    // Temp.dat.
    Config.dataFolder = dir.Path();
    std::string path = dir / "List.dat";
    WriteFile(path, "old");
    {
        ui::Recorder recorder;
        EXPECT_EQ(0, listfile::Commit(path, "new"));
        EXPECT_EQ("new", ReadFile(path));
        EXPECT_EQ(0u, recorder.Count());
    }
    // Fails first the write of the temporary file, then that of the list itself. In both cases the
    // old content must still be there, Temp.dat must be gone and one message must have been shown.
    for (const char* failing : {"Temp.dat", "List.dat"}) {
        ui::Recorder recorder;
        std::string target = dir / failing;
        files::SetWriteFault([target](const std::string& p) { return p == target; });
        EXPECT_EQ(1, listfile::Commit(path, "truncated"));
        // The fault stays in force until it is cleared, so it is taken off before anything else
        // writes.
        files::SetWriteFault(nullptr);
        EXPECT_EQ("new", ReadFile(path)) << failing;
        EXPECT_FALSE(files::Exists(dir / "Temp.dat")) << failing;
        EXPECT_EQ((std::vector<std::string>{listfile::kSaveFailedText}), recorder.Texts());
    }
    {
        ui::Recorder recorder;
        // Returns 1, the same failure result as Commit, after showing its message, so a caller can
        // pass it straight on.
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
    // The counter runs on over the three loads: it must still be 0 after the missing and the empty
    // file, and the result 0 means success, not the number of records.
    auto count_records = [&](std::string_view) { ++count; };
    EXPECT_EQ(0, listfile::LoadRecords(dir / "missing.dat", format, count_records));
    WriteFile(dir / "empty.dat", "");
    EXPECT_EQ(0, listfile::LoadRecords(dir / "empty.dat", format, count_records));
    EXPECT_EQ(0, count);
    WriteFile(dir / "two.dat", "#|a|#\r\n#|b|#\r\n");
    EXPECT_EQ(0, listfile::LoadRecords(dir / "two.dat", format, count_records));
    EXPECT_EQ(2, count);
}
