// Config.ini: the tokenizer, the blocks and their failures, the program
// folder, and the shipped file against every rule a layout must meet.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "store/DataConfig.h"
#include "tests/support/TestSupport.h"

using testing_support::SourcePath;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Feeds Config.ini text to `DataConfig` and checks the layouts it yields, the message boxes it
// shows and where its cursor stops. Parsing writes into format objects shared by the whole
// program, such as `HistoryFormat`, and not into the `DataConfig` that ran it. Fields pile up
// there until `ClearFormats` is called, so a test that parses twice either clears in between or is
// about that piling up. Boxes reach the fixture's recorder from whichever `DataConfig` is parsing,
// local ones included. The later tests hold the shipped file and deliberately broken layouts
// against the layout rules, and end with the exchange port.
const std::string kStatementError = "Unable to read Config.ini; There is an error surrounding this statement: ";
const std::string kCorrupt = "File parameters corrupt in Config.ini";
const std::string kCountMismatch = "Field number does not match number of fields in Config.ini";

// A valid History.dat block with the given FieldNumber and field lines.
std::string HistoryBlock(const std::string& number, const std::string& fieldLines)
{
    // The number is passed as text so that a test can write forms such as "002" or "-2". It isn't
    // matched against the field lines here, which lets the mismatch cases use the same helper.
    // Each field line must bring its own line end.
    return "<IfFile/History.dat/>\nRowDelimit=^;\nFieldDelimit=|;\nFieldSubDelimit=<;\nFieldNumber=" + number + ";\n" +
           fieldLines + "<EndFile>\n";
}

// Exactly two fields, so a block that uses them passes the count check with FieldNumber=2 and
// fails it with 1 or 3.
const char* const kTwoHistoryFields = "FieldName=MovieName|Order=0|Default=NOTNULL;\n"
                                      "FieldName=EntryDate|Order=1|Default=NULL;\n";

// Clears both format sets around each test, since the layouts outlive the `DataConfig` that filled
// them.
class ConfigIni : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 0 is the current set and 1 the older one. Fields left by an earlier test in the same
        // program would otherwise add to the counts checked here.
        ClearFormats(0);
        ClearFormats(1);
    }
    void TearDown() override
    {
        // Clearing again at the end keeps these made-up layouts away from tests of other suites
        // that run later in the same process.
        ClearFormats(0);
        ClearFormats(1);
    }

    // Replaces the text of the shared `config` and parses it from the start. The formats are left
    // alone, so fields from an earlier call stay unless the test clears them first. The result is
    // 0 on success and 1 on a reported failure.
    int Parse(const std::string& text, int useOlderFormats = 0)
    {
        config.Reset();  // the cursor belongs to the previous text
        config.SetConfigText(text);
        return config.ParseConfigIni(useOlderFormats);
    }

    // Declared before `config`, so it is constructed first and destroyed last, and covers the
    // whole life of the object whose boxes it records.
    ui::Recorder recorder;
    DataConfig config;
};

}  // namespace

TEST_F(ConfigIni, ConstructorNamesTheElevenFilesInIndexOrder)
{
    // The position in this list is the index that the file constants stand for: the shipped-file
    // test looks names up with `dataFileNames[index]`, using the same constants.
    const std::vector<std::string> expected = {"Frameshelf.dat", "Upcoming.dat", "BrokenLink.dat",     "IMDb.dat",
                                               "History.dat",    "Media.dat",    "Quarantine.dat",     "Gimme.dat",
                                               "Trailer.dat",    "Settings.dat", "ExportTemplates.dat"};
    ASSERT_EQ(expected.size(), config.dataFileNames.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], config.dataFileNames[i]);
    // Compares addresses, not contents: `FormatOf` must hand out the shared object itself, or the
    // parser would fill one layout while the lists read another.
    EXPECT_EQ(&HistoryFormat, &FormatOf(kHistoryFile));
    EXPECT_EQ(&OldHistoryFormat, &FormatOf(kHistoryFile, 1));
    EXPECT_EQ(&ExportTemplatesFormat, &FormatOf(kExportTemplatesFile));
    EXPECT_EQ(0, config.ListExchangeProtocol);
    EXPECT_EQ(0, config.cursor);
}

TEST_F(ConfigIni, MalformedTextIsReportedWordForWord)
{
    struct Case {
        const char* name;
        std::string text;
        int result;
        std::string message;  // empty: no box
    };
    // The quoted statement is what the tokenizer had gathered, with blanks and comments already
    // dropped, so "Hist ory" is reported as "History". A header takes four statements: RowDelimit
    // given twice uses up the place of FieldDelimit, which stays unset and makes the block
    // corrupt. The field count is checked at the end tag, so one field against FieldNumber=4
    // passes when the text simply ends, while two against 3 before the end tag fail.
    const std::vector<Case> cases = {
        {"tag closed by ';'", "<IfFile/History.dat/;", 1, kStatementError + "\"<IfFile/History.dat/\""},
        {"tag cut by the end", "ListExchangeProtocol=2;\n<IfFile/Hist ory", 1, kStatementError + "\"<IfFile/History\""},
        {"statement stopped by '>'", "RowDelimit=^>FieldNumber=2;", 1, kStatementError + "\"RowDelimit=^\""},
        {"text left after the last ';'", "ListExchangeProtocol=2;\nRow Delimit=^\n# comment\n", 1,
         kStatementError + "\"RowDelimit=^\""},
        {"opener without second slash", "<IfFile/History.dat>\n", 1, kStatementError + "\"<IfFile/History.dat>\""},
        {"unknown header statement", "<IfFile/History.dat/>\nRowDelimit=^;\nFieldCount=2;\n", 1,
         kStatementError + "\"FieldCount=2;\""},
        {"header delimiter missing its character", "<IfFile/History.dat/>\nRowDelimit= ;\n", 1,
         kStatementError + "\"RowDelimit=;\""},
        {"FieldNumber with three digits", HistoryBlock("002", kTwoHistoryFields), 1,
         kStatementError + "\"FieldNumber=002;\""},
        {"FieldNumber with a sign", HistoryBlock("-2", kTwoHistoryFields), 1, kStatementError + "\"FieldNumber=-2;\""},
        {"FieldNumber zero", HistoryBlock("0", kTwoHistoryFields), 1, kCorrupt},
        {"key given twice leaves another unset",
         "<IfFile/History.dat/>\nRowDelimit=^;\nRowDelimit=~;\nFieldSubDelimit=<;\nFieldNumber=2;\n" +
             std::string(kTwoHistoryFields) + "<EndFile>",
         1, kCorrupt},
        {"text ends inside the header", "<IfFile/History.dat/>\nRowDelimit=^;\n", 1, kCorrupt},
        {"fewer fields than FieldNumber", HistoryBlock("3", kTwoHistoryFields), 1, kCountMismatch},
        {"more fields than FieldNumber", HistoryBlock("1", kTwoHistoryFields), 1, kCountMismatch},
        {"tag inside the fields not closed",
         "<IfFile/History.dat/>\nRowDelimit=^;\nFieldDelimit=|;\nFieldSubDelimit=<;\nFieldNumber=1;\n<EndFile;", 1,
         kStatementError + "\"<EndFile\""},
        {"field without Order", HistoryBlock("1", "FieldName=MovieName|Default=NOTNULL;\n"), 1,
         kStatementError + "\"FieldName=MovieName|Default=NOTNULL;\""},
        {"field without Default", HistoryBlock("1", "FieldName=MovieName|Order=0;\n"), 1,
         kStatementError + "\"FieldName=MovieName|Order=0;\""},
        {"field without name", HistoryBlock("1", "FieldName=Order=0|Default=NULL;\n"), 1,
         kStatementError + "\"FieldName=Order=0|Default=NULL;\""},
        {"header keys in any letter case and order",
         "<iffile/History.dat/x>\nfieldnumber=2;\nFIELDSUBDELIMIT=<;\nrowdelimit=^;\nFieldDelimit=|;\n"
         "fieldname=MovieName|order=0|default=NOTNULL;\nFieldName=EntryDate|ORDER=1|DEFAULT=NULL;\n<endfile>",
         0, ""},
        {"last block ended by the text",
         "<IfFile/History.dat/>\nRowDelimit=^;\nFieldDelimit=|;\n"
         "FieldSubDelimit=<;\nFieldNumber=4;\nFieldName=MovieName|Order=0|Default=NOTNULL;\n",
         0, ""},
        {"lone ';' and stray statements", ";;FieldName=X|Order=0|Default=NULL;<EndFile>RowDelimit=^;", 0, ""},
        {"empty text", "", 0, ""},
        {"only blanks and comments", "  \n\t\n# nothing; here>\n", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three things would carry over from the previous case: fields in the shared formats,
        // recorded boxes and the cursor. The first two are cleared, and a new `DataConfig` takes
        // care of the third.
        ClearFormats(0);
        recorder.Clear();
        DataConfig fresh;
        fresh.SetConfigText(c.text);
        EXPECT_EQ(c.result, fresh.ParseConfigIni(0));
        // Holds for failing texts too: a tag or statement cut off by the end must not push the
        // cursor past the text.
        EXPECT_LE(fresh.cursor, fresh.textLength);
        if (c.message.empty()) {
            EXPECT_EQ(0u, recorder.Count());
        } else {
            // Stops the test if there is no box, because the next line takes the first one.
            // Exactly one also means that parsing ends at the first fault and doesn't report what
            // follows from it.
            ASSERT_EQ(1u, recorder.Count());
            ui::RecordedBox box = recorder.Boxes()[0];
            EXPECT_EQ(c.message, box.text);
            EXPECT_FALSE(box.hasCaption);
            EXPECT_EQ(nullptr, box.owner);
            EXPECT_EQ(ui::kIconError, box.flags);
        }
    }
}

TEST_F(ConfigIni, TokenizerDropsBlanksAndWholeCommentLinesOnly)
{
    // The comment in the middle of the first field line contains both ';' and '>', and neither may
    // end the statement around it. Once the comment and the blanks are gone, the pieces join into
    // "FieldName=MovieName|Order=0|Default=NOTNULL;".
    std::string text = "# a comment; with <stops>\r\n"
                       "<IfFile/History.dat/>\n"
                       "  RowDelimit = ^ ;\n"
                       "\tFieldDelimit=\t|;\n"
                       "FieldSubDelimit=<;FieldNumber=2;\r\n"
                       "FieldName=Movie Name\n"
                       "# the Order follows; it is 0>\n"
                       "   |Order=0\n"
                       "   |Default=NOT NULL;\n"
                       "FieldName=EntryDate|Order=1|Default=\n"
                       " #x;\n"
                       "<EndFile>";
    ASSERT_EQ(0, Parse(text));
    EXPECT_EQ(0u, recorder.Count()) << recorder.LastText();
    EXPECT_EQ('^', HistoryFormat.RowDelimit);
    EXPECT_EQ('|', HistoryFormat.FieldDelimit);
    EXPECT_EQ('<', HistoryFormat.FieldSubDelimit);
    EXPECT_EQ(2, HistoryFormat.FieldNumber);
    ASSERT_EQ(2u, HistoryFormat.fields.size());
    // Blanks vanish inside values as well as around them: "Movie Name" is stored as "MovieName",
    // and "NOT NULL" becomes the marker "NOTNULL".
    EXPECT_EQ("MovieName", HistoryFormat.fields[0].name);
    EXPECT_EQ("NOTNULL", HistoryFormat.fields[0].defaultText);
    // A '#' after a blank at the start of a line is no comment.
    EXPECT_EQ("#x", HistoryFormat.fields[1].defaultText);
}

TEST_F(ConfigIni, TokenizerResultsAndCursor)
{
    std::string statement;
    int32_t cursor = 0;
    // The positions matter below: the first ';' is at 3, the tag runs from 4 to 10, the line ends
    // are at 12 and 16, 'x' is at 17 and the length is 19.
    std::string text = "a b;<T a g>;\n#c;\nx>";
    int32_t length = static_cast<int32_t>(text.size());
    // Each call returns one statement with its closing character and leaves the cursor behind it,
    // so the calls have to run in this order.
    EXPECT_EQ(0, ReadConfigStatement(statement, text, length, cursor));
    EXPECT_EQ("ab;", statement);
    EXPECT_EQ(0, ReadConfigStatement(statement, text, length, cursor));
    EXPECT_EQ("<Tag>", statement);
    EXPECT_EQ(0, ReadConfigStatement(statement, text, length, cursor));
    // A ';' with nothing before it is a statement of its own and no failure. The parser passes
    // over it.
    EXPECT_EQ(";", statement);
    // A stop that ends no statement is a failure, and the cursor moves past it.
    EXPECT_EQ(1, ReadConfigStatement(statement, text, length, cursor));
    EXPECT_EQ("x", statement);
    EXPECT_EQ(length, cursor);
    // At the end of the text the result is 0 with an empty statement. That is how a caller tells
    // the end from a failure, which returns 1.
    EXPECT_EQ(0, ReadConfigStatement(statement, text, length, cursor));
    EXPECT_EQ("", statement);

    // The skip stops on the line end and not behind it: from 2 it goes to the '\n' at 12. From 17
    // no line end follows, so it stops at the length, 19.
    cursor = 2;
    SkipConfigComment(text, length, cursor);
    EXPECT_EQ(12, cursor);
    cursor = 17;
    SkipConfigComment(text, length, cursor);
    EXPECT_EQ(length, cursor);
}

TEST_F(ConfigIni, TextIsReadAsBytesWithLineEndsFolded)
{
    TempFolder dir;
    std::string bytes = "ListExchangeProtocol=7;\r\n#c\r\n" + HistoryBlock("2", kTwoHistoryFields);
    // The explicit length of 20 is needed because a plain literal would end at its leading NUL and
    // add nothing. The count covers the NUL and the 19 characters of the unclosed opener after it.
    bytes += std::string("\0<IfFile/Gimme.dat/;", 20);
    WriteFile(dir / "Config.ini", bytes);
    ASSERT_EQ(0, config.LoadConfigIni(dir.Path()));
    // "\r\n" has become "\n" by the time the text is stored, and `textLength` counts the stored
    // text, not the bytes of the file. The cursor and the tokenizer work with that shorter length.
    EXPECT_EQ(std::string::npos, config.configText.find('\r'));
    EXPECT_EQ(std::string::npos, config.configText.find('\0'));
    EXPECT_EQ(static_cast<int32_t>(config.configText.size()), config.textLength);
    EXPECT_EQ(0, config.cursor);
    // The NUL ends the text: the broken opener after it is never seen.
    EXPECT_EQ(0, config.ParseConfigIni(0));
    EXPECT_EQ(0u, recorder.Count());
    EXPECT_EQ(7, config.ListExchangeProtocol);
    EXPECT_EQ(2u, HistoryFormat.fields.size());

    // Drops the text along with the values read from it. The formats aren't part of this, as they
    // don't belong to the object.
    config.Reset();
    EXPECT_EQ(0, config.ListExchangeProtocol);
    EXPECT_EQ(0, config.cursor);
    EXPECT_TRUE(config.configText.empty());

    DataConfig other;
    // A missing file is reported by loading itself, with a box and the result 1, before any
    // parsing.
    EXPECT_EQ(1, other.LoadConfigIni(dir / "missing"));
    EXPECT_EQ("Unable to locate \"Config.ini\"", recorder.LastText());
}

TEST_F(ConfigIni, ProtocolAndHeaderValues)
{
    EXPECT_EQ(0, Parse(HistoryBlock("2", kTwoHistoryFields)));
    EXPECT_EQ(0, config.ListExchangeProtocol);
    DataConfig second;
    // Keys match in any letter case and with blanks around the '='.
    second.SetConfigText("listexchangeprotocol = 2 ;");
    EXPECT_EQ(0, second.ParseConfigIni(0));
    EXPECT_EQ(2, second.ListExchangeProtocol);

    // A later header key wins; a value of several characters gives its first.
    // The second block keeps the FieldNumber of the first.
    ClearFormats(0);
    // The second block spends its four header statements on RowDelimit twice, FieldDelimit and
    // FieldSubDelimit. It has no FieldNumber of its own, so the 2 stored by the first block still
    // applies and matches its two fields.
    EXPECT_EQ(0, Parse(HistoryBlock("2", kTwoHistoryFields) +
                       "<IfFile/History.dat/>RowDelimit=^;RowDelimit=~~;FieldDelimit=|;FieldSubDelimit=<;" +
                       kTwoHistoryFields + "<EndFile>"));
    EXPECT_EQ(0u, recorder.Count()) << recorder.LastText();
    EXPECT_EQ('~', HistoryFormat.RowDelimit);
    // Two fields from each block: the count check looks at what one block adds, not at the total.
    EXPECT_EQ(4u, HistoryFormat.fields.size());
    ClearFormats(0);
    recorder.Clear();
    DataConfig third;
    // Here the fourth statement is the second RowDelimit, so FieldSubDelimit is never set and the
    // header fails.
    third.SetConfigText("<IfFile/History.dat/>FieldNumber=2;RowDelimit=^;FieldDelimit=|;RowDelimit=~~;"
                        "<IfFile/Gimme.dat/>");
    EXPECT_EQ(1, third.ParseConfigIni(0));
    EXPECT_EQ(kCorrupt, recorder.LastText());
    // Values stored before the failure stay: a failed parse leaves the format partly filled, and a
    // caller must not use it.
    EXPECT_EQ('~', HistoryFormat.RowDelimit);
}

TEST_F(ConfigIni, FieldNumberWithTwoDigitsAndOrdersInAnyOrder)
{
    std::string lines;
    // Written from 11 down to 0, so the expected sequence can come only from sorting. The sort has
    // to be by number, since as text "10" would come before "2". Default stands before Order here
    // to show that the parts of a field line may change places.
    for (int order = 11; order >= 0; --order)
        lines += "FieldName=F" + std::to_string(order) + "|Default=D|Order=" + std::to_string(order) + ";\n";
    ASSERT_EQ(0, Parse(HistoryBlock("12", lines)));
    ASSERT_EQ(12u, HistoryFormat.fields.size());
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(i, HistoryFormat.fields[i].order);
        EXPECT_EQ("F" + std::to_string(i), HistoryFormat.fields[i].name);
    }
}

TEST_F(ConfigIni, EqualOrdersKeepTheirOrderAndLaterPartsWin)
{
    // A part without a key replaces the name, so "Old|New" gives "New", and the later Order=1 and
    // Default=b replace 9 and "a". Three fields then share Order 1 and must keep the sequence of
    // the text, which needs a stable sort: Z, B, A, New.
    ASSERT_EQ(0, Parse(HistoryBlock("4", "FieldName=B|Order=1|Default=x;\n"
                                         "FieldName=A|Order=1|Default=y;\n"
                                         "FieldName=Z|Order=0|Default=;\n"
                                         "FieldName=Old|New|Order=9|Order=1|Default=a|Default=b;\n")));
    ASSERT_EQ(4u, HistoryFormat.fields.size());
    EXPECT_EQ("Z", HistoryFormat.fields[0].name);
    EXPECT_EQ("", HistoryFormat.fields[0].defaultText);
    EXPECT_EQ("B", HistoryFormat.fields[1].name);
    EXPECT_EQ("A", HistoryFormat.fields[2].name);
    EXPECT_EQ("New", HistoryFormat.fields[3].name);
    EXPECT_EQ("b", HistoryFormat.fields[3].defaultText);
    EXPECT_EQ(1, HistoryFormat.fields[3].order);
    // Field names are looked up in exact letter case, and a name that isn't there gives null.
    EXPECT_NE(nullptr, HistoryFormat.FindField("A"));
    EXPECT_EQ(nullptr, HistoryFormat.FindField("a"));
}

TEST_F(ConfigIni, OrdersBeyondSixteenBitsSaturateInsteadOfWrapping)
{
    // 3000000000 wraps negative in a 32-bit long; it must still sort last.
    ASSERT_EQ(0, Parse(HistoryBlock("3", "FieldName=Far|Order=3000000000|Default=;\n"
                                         "FieldName=Near|Order=1|Default=;\n"
                                         "FieldName=Below|Order=-99999999999|Default=;\n")));
    ASSERT_EQ(3u, HistoryFormat.fields.size());
    EXPECT_EQ("Below", HistoryFormat.fields[0].name);
    // Orders are held to the 16-bit range: -99999999999 becomes -32768 and 3000000000 becomes
    // 32767. Clamping keeps each one on its own side of Order 1, which cutting off the upper bits
    // wouldn't guarantee.
    EXPECT_EQ(INT16_MIN, HistoryFormat.fields[0].order);
    EXPECT_EQ("Near", HistoryFormat.fields[1].name);
    EXPECT_EQ("Far", HistoryFormat.fields[2].name);
    EXPECT_EQ(INT16_MAX, HistoryFormat.fields[2].order);
}

TEST_F(ConfigIni, OpenerNamesAreExactAndChooseTheSet)
{
    std::string block = HistoryBlock("2", kTwoHistoryFields);
    std::string wrongCase = block;
    // 11 is the length of "History.dat". Unlike the keys, the file name must match in letter case.
    // A block with an unknown name is passed over without a box, so a misspelt name shows up only
    // later, as a layout that is still empty.
    wrongCase.replace(wrongCase.find("History.dat"), 11, "history.dat");
    EXPECT_EQ(0, Parse(wrongCase));
    EXPECT_EQ(0u, recorder.Count());
    EXPECT_EQ(0, HistoryFormat.FieldNumber);
    EXPECT_TRUE(HistoryFormat.fields.empty());

    DataConfig older;
    older.SetConfigText(block);
    // With 1 the same text fills the older set and leaves the current one empty. This is how two
    // Config.ini files can be held in memory side by side.
    EXPECT_EQ(0, older.ParseConfigIni(1));
    EXPECT_TRUE(HistoryFormat.fields.empty());
    EXPECT_EQ(2u, OldHistoryFormat.fields.size());

    DataConfig neither;
    neither.SetConfigText(block);
    // Any set but 0 and 1 is parsed without being stored. The two older fields checked below are
    // still those of the parse before.
    EXPECT_EQ(0, neither.ParseConfigIni(2));
    EXPECT_TRUE(HistoryFormat.fields.empty());
    EXPECT_EQ(2u, OldHistoryFormat.fields.size());
    EXPECT_EQ(0u, recorder.Count());
}

TEST_F(ConfigIni, BlockWithoutEndTakesTheNextBlocksFields)
{
    // The first block wants three fields and has two before the next opener. As no end tag comes
    // between, the field X counts as its third, and the FieldNumber=1 in the skipped header
    // doesn't replace the 3.
    std::string text = "<IfFile/History.dat/>\nRowDelimit=^;\nFieldDelimit=|;\nFieldSubDelimit=<;\nFieldNumber=3;\n" +
                       std::string(kTwoHistoryFields) + HistoryBlock("1", "FieldName=X|Order=2|Default=NULL;\n");
    // The second opener and its header are ignored inside the first block.
    EXPECT_EQ(0, Parse(text));
    EXPECT_EQ(0u, recorder.Count());
    EXPECT_EQ(3u, HistoryFormat.fields.size());
    EXPECT_EQ(3, HistoryFormat.FieldNumber);

    // A second whole block adds its fields to those already there.
    DataConfig again;
    // The new header overwrites FieldNumber with 1 while the fields grow from three to four. The
    // two no longer agree although the parse succeeds, so clear the formats before reading a
    // layout again.
    again.SetConfigText(HistoryBlock("1", "FieldName=Y|Order=3|Default=NULL;\n"));
    EXPECT_EQ(0, again.ParseConfigIni(0));
    EXPECT_EQ(4u, HistoryFormat.fields.size());
    EXPECT_EQ(1, HistoryFormat.FieldNumber);
}

TEST_F(ConfigIni, ProgramFolderKeepsItsTrailingBackslash)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\Program Files\\Frameshelf\\Frameshelf.exe", "C:\\Program Files\\Frameshelf\\"},
        {"C:\\Films\\fs.exe", "C:\\Films\\"},
        {"D:\\A Much Longer Program Name Than Usual.exe", "D:\\"},
        {"\\\\server\\share\\x.exe", "\\\\server\\share\\"},
    };
    for (const auto& c : cases) {
        DataConfig local;
        // Keeps everything up to and including the last backslash. `DataPath` and `DataFilePath`
        // then append the file name without adding a separator, so losing that backslash would
        // give "C:\FilmsIMDb.dat".
        EXPECT_EQ(0, local.SetProgramFolder(c.first)) << c.first;
        EXPECT_EQ(c.second, local.dataFolder);
        EXPECT_EQ(c.second + "IMDb.dat", local.DataFilePath(kIMDbFile));
        EXPECT_EQ(c.second + "Temp.dat", local.DataPath("Temp.dat"));
    }
    DataConfig local;
    local.dataFolder = "kept";
    // A path without a backslash names no folder: the call fails and the folder set before stays
    // as it was.
    EXPECT_EQ(1, local.SetProgramFolder("Frameshelf.exe"));
    EXPECT_EQ("kept", local.dataFolder);
    // The count is one past the last valid index and gives an empty path.
    EXPECT_EQ("", local.DataFilePath(kDataFileCount));

    // The running test program itself.
    ASSERT_EQ(0, local.FindProgramFolder());
    ASSERT_FALSE(local.dataFolder.empty());
    EXPECT_EQ('\\', local.dataFolder.back());
    std::string module;
    ASSERT_TRUE(files::ModulePath(module));
    // The folder must be the start of the program's own path, with no further backslash after it.
    // Together the two checks mean it is the innermost folder.
    EXPECT_EQ(0u, module.find(local.dataFolder));
    EXPECT_EQ(std::string::npos, module.find('\\', local.dataFolder.size()));
}

TEST_F(ConfigIni, ShippedFileHoldsEveryLayoutAndMeetsTheRules)
{
    ASSERT_EQ(0, config.LoadConfigIni(SourcePath("dist")));
    ASSERT_EQ(0, config.ParseConfigIni(0));
    EXPECT_EQ(0u, recorder.Count()) << recorder.LastText();
    EXPECT_EQ(2, config.ListExchangeProtocol);

    using Fields = std::vector<std::pair<std::string, std::string>>;
    // Gives a run of field names the same default, in the order listed. That order is checked,
    // since a field's position must equal its Order.
    auto nulls = [](std::initializer_list<const char*> names, const char* value) {
        Fields out;
        for (const char* name : names) out.emplace_back(name, value);
        return out;
    };
    auto join = [](Fields a, const Fields& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::map<int, Fields> expected;
    expected[kMainListFile] = join(join({{"MovieName", "NOTNULL"}, {"SubEntry", "SINGLE"}},
                                        nulls({"Location", "Genre", "Presence", "Medium", "Rating", "FilePath",
                                               "Barcode", "AKA", "Comments"},
                                              "NULL")),
                                   {{"AGN", "0"}, {"UGN", "NULL"}});
    expected[kUpcomingFile] = {{"MovieName", "NOTNULL"}, {"Location", "NULL"}};
    expected[kQuarantineFile] = {{"MovieName", "NOTNULL"}};
    expected[kGimmeFile] = {{"MovieName", "NOTNULL"}};
    expected[kIMDbFile] = join(join({{"MovieName", "NOTNULL"}},
                                    nulls({"AGN", "Title", "AKA", "Year", "Director", "Tagline", "Summary", "Genre",
                                           "Actors", "MPAA", "Language", "Runtime", "Rating", "VoteCount", "URL"},
                                          "NULL")),
                               {{"Exclude", "0"}});
    expected[kHistoryFile] = {{"MovieName", "NOTNULL"},
                              {"EntryDate", "NULL"},
                              {"ViewNumber", "0"},
                              {"LoanHistory", "NULL"}};
    expected[kMediaFile] = join({{"MovieName", "NOTNULL"}},
                                nulls({"Format", "Disc", "Time", "Width", "Height", "FrameRate", "VBitRate", "VCodec",
                                       "ABitRate", "ACodec", "Channels", "Frequency"},
                                      ""));
    expected[kBrokenLinkFile] = {{"MovieNumber", "NOTNULL"}};
    expected[kTrailerFile] = {{"TrailerID", "NOTNULL"}, {"TrailerPath", "NULL"}};
    expected[kExportTemplatesFile] = {{"TemplateGroup", "NOTNULL"}, {"TemplatePath", "NULL"}};
    expected[kSettingsFile] = {{"NumberSystem", "DECIMAL_BASED"},
                               {"NumberCode", "NULL"},
                               {"AssignMovieNumber", "NUMBER_BYID"},
                               {"AutoConvert", "1"},
                               {"AutoSave", "1"},
                               {"AutoIMDb", "1"},
                               {"IMDbSearch", "URL"},
                               {"IMDbSubdomain", "NULL"},
                               {"IMDbTitleCorrection", "1"},
                               {"IMDbGenreCorrection", "1"},
                               {"IMDbAKACorrection", "1"},
                               {"GUITextColor", "16777215"},
                               {"GUIBackgroundColor", "0"}};
    // Makes sure no data file was left out of the table, because the loop below visits only what
    // the table holds.
    ASSERT_EQ(static_cast<size_t>(kDataFileCount), expected.size());

    for (const auto& [index, fields] : expected) {
        const FileFormat& format = FormatOf(index);
        SCOPED_TRACE(config.dataFileNames[index]);
        // The ASCII record, unit and group separators: no keyboard types them.
        EXPECT_EQ('\x1e', format.RowDelimit);
        EXPECT_EQ('\x1f', format.FieldDelimit);
        EXPECT_EQ('\x1d', format.FieldSubDelimit);
        EXPECT_EQ(fields.size(), format.FieldNumber);
        // Must stop the test on a difference, as the loop indexes both lists by the same number.
        ASSERT_EQ(fields.size(), format.fields.size());
        for (size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i].first, format.fields[i].name);
            EXPECT_EQ(fields[i].second, format.fields[i].defaultText) << fields[i].first;
            EXPECT_EQ(static_cast<int>(i), format.fields[i].order);
        }
        // The same checker that start-up relies on. Each problem it finds becomes a failure of its
        // own, so one run shows them all.
        for (const std::string& problem : LayoutProblems(index, format)) ADD_FAILURE() << problem;
        // In the other files the first field is the required key, and a record that lacks it is
        // dropped on loading. Settings are values with fallbacks, so none of their fields may be
        // required.
        if (index != kSettingsFile) {
            EXPECT_EQ("NOTNULL", format.fields[0].defaultText);
        } else {
            for (const FieldDef& field : format.fields) EXPECT_NE("NOTNULL", field.defaultText) << field.name;
        }
    }
}

TEST_F(ConfigIni, AByteOrderMarkBeforeTheFirstStatementIsSkipped)
{
    // Saved as UTF-8 by an editor: the mark would turn the first comment and
    // the first block opener into faulty statements.
    for (const std::string& first : {std::string("# Layouts; saved as UTF-8 > here\n"), std::string()}) {
        SCOPED_TRACE(first);
        ClearFormats(0);
        recorder.Clear();
        EXPECT_EQ(0, Parse("\xEF\xBB\xBF" + first + HistoryBlock("2", kTwoHistoryFields)));
        EXPECT_EQ(0u, recorder.Count()) << recorder.LastText();
        EXPECT_EQ(2u, HistoryFormat.fields.size());
        EXPECT_EQ('^', HistoryFormat.RowDelimit);
    }
    // Only at the very start: elsewhere those bytes are text.
    ClearFormats(0);
    // After the last ';' the three bytes are text that no stop character ends, which fails like
    // any other leftover.
    EXPECT_EQ(1, Parse("ListExchangeProtocol=2;\xEF\xBB\xBF"));
    EXPECT_EQ(1u, recorder.Count());
}

TEST_F(ConfigIni, StartUpRefusesLayoutsThatLoseRecordsNamingEachBlock)
{
    std::string shipped = testing_support::ReadFile(SourcePath("dist\\Config.ini"));
    ASSERT_EQ(0, Parse(shipped));
    EXPECT_EQ(0, CheckLayouts(config));
    EXPECT_EQ(0u, recorder.Count());

    // History.dat with a gap in its Orders, Media.dat without a block.
    std::string broken = shipped;
    size_t at = broken.find("FieldName=EntryDate|Order=1|");
    ASSERT_NE(std::string::npos, at);
    // The Orders are now 0, 5, 2 and 3, while FieldNumber still says 4 and four fields are
    // present. The parser has no objection to that.
    broken.replace(at, std::string("FieldName=EntryDate|Order=1|").size(), "FieldName=EntryDate|Order=5|");
    // If the opener isn't found, the search for the end tag starts past the text and finds nothing
    // either, so the one check below covers both. The 9 added further down is the length of the
    // end tag.
    size_t media = broken.find("<IfFile/Media.dat/>");
    size_t mediaEnd = broken.find("<EndFile>", media);
    ASSERT_NE(std::string::npos, mediaEnd);
    broken.erase(media, mediaEnd + 9 - media);
    ClearFormats(0);
    // Parsing still succeeds: gaps in the Orders and missing blocks are found by `CheckLayouts`
    // alone, which therefore has to run after the parse and before any data file is read.
    ASSERT_EQ(0, Parse(broken));
    EXPECT_EQ(1, CheckLayouts(config));
    // All faulty blocks share a single box, one line each, in the order of the file indexes.
    ASSERT_EQ(1u, recorder.Count());
    EXPECT_EQ(std::string(kFaultyLayoutText) + "\n\"History.dat\": the Orders of its fields are not 0 to 3, each once."
                                               "\n\"Media.dat\": it has no block.",
              recorder.LastText());
    EXPECT_EQ(unsigned(ui::kIconError), recorder.Boxes()[0].flags);
}

TEST_F(ConfigIni, LayoutCheckerCatchesEachBrokenRule)
{
    // A sound two-field layout, broken one way per case.
    auto sound = [](FileFormat& format) {
        format.Clear();
        format.RowDelimit = '^';
        format.FieldDelimit = '|';
        format.FieldSubDelimit = '<';
        format.FieldNumber = 2;
        format.fields = {{"MovieName", "NOTNULL", 0}, {"Location", "NULL", 1}};
    };
    struct Case {
        const char* name;
        int index;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*breakIt)(FileFormat&);
    };
    // Some delimiters can't work because of how Config.ini is read: blanks are dropped and ';'
    // ends a statement. Likewise a '|' in a Default would split the field line. A '0' is refused
    // too; the conversion tests show '0' taking the place of delimiters found in values, so it
    // can't be one itself. Names must differ even when letter case is ignored, stricter than
    // `FindField`. The Frameshelf.dat case changes nothing: two sound fields are simply too few
    // for that file.
    const std::vector<Case> cases = {
        {"orders with a gap", kHistoryFile, [](FileFormat& f) { f.fields[1].order = 2; }},
        {"order twice", kHistoryFile, [](FileFormat& f) { f.fields[1].order = 0; }},
        {"equal delimiters", kHistoryFile, [](FileFormat& f) { f.FieldSubDelimit = '^'; }},
        {"delimiter '0'", kHistoryFile, [](FileFormat& f) { f.RowDelimit = '0'; }},
        {"delimiter ';'", kHistoryFile, [](FileFormat& f) { f.FieldDelimit = ';'; }},
        {"blank delimiter", kHistoryFile, [](FileFormat& f) { f.FieldSubDelimit = ' '; }},
        {"blank in a name", kHistoryFile, [](FileFormat& f) { f.fields[0].name = "Movie Name"; }},
        {"'|' in a Default", kHistoryFile, [](FileFormat& f) { f.fields[1].defaultText = "a|b"; }},
        {"fewer fields than FieldNumber", kHistoryFile, [](FileFormat& f) { f.fields.pop_back(); }},
        {"FieldNumber of three digits", kHistoryFile, [](FileFormat& f) { f.FieldNumber = 100; }},
        {"Upcoming.dat with one field", kUpcomingFile,
         [](FileFormat& f) {
             // FieldNumber is lowered together with the fields. Otherwise the count mismatch would
             // be caught and the minimum for this file would go untested.
             f.fields.pop_back();
             f.FieldNumber = 1;
         }},
        {"Frameshelf.dat with two fields", kMainListFile, [](FileFormat&) {}},
        {"a name twice", kHistoryFile, [](FileFormat& f) { f.fields[1].name = "MovieName"; }},
        {"a name twice in another case", kUpcomingFile, [](FileFormat& f) { f.fields[1].name = "MOVIENAME"; }},
    };
    FileFormat format;
    sound(format);
    // The unbroken layout has to pass first, or a checker that refuses everything would satisfy
    // the cases below.
    EXPECT_TRUE(LayoutProblems(kUpcomingFile, format).empty());
    for (const Case& c : cases) {
        sound(format);
        c.breakIt(format);
        EXPECT_FALSE(LayoutProblems(c.index, format).empty()) << c.name;
    }
}

TEST(ConfigIniExchangePort, TakesAPortOrKeepsTheUsualOne)
{
    struct Case {
        const char* text;
        uint16_t port;
    };
    // Ports from 1 to 65535 are taken. Anything else keeps 2000 without a box or a failed parse.
    // The range has to be checked before the value is narrowed to 16 bits, where 70000 would turn
    // into 4464.
    const Case cases[] = {{"", 2000},
                          {"ExchangePort=2101;", 2101},
                          {"exchangeport = 65535 ;", 65535},
                          {"ExchangePort=0;", 2000},
                          {"ExchangePort=70000;", 2000},
                          {"ExchangePort=x;", 2000}};
    for (const Case& c : cases) {
        DataConfig config;
        config.SetConfigText(c.text);
        EXPECT_EQ(0, config.ParseConfigIni(0)) << c.text;
        EXPECT_EQ(c.port, config.ExchangePort) << c.text;
        // Reset brings back the usual port, not 0, so a later text without the statement doesn't
        // inherit the port of an earlier one.
        config.Reset();
        EXPECT_EQ(2000, config.ExchangePort);
    }
}
