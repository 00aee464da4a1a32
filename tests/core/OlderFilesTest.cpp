// The readers of the version 3.2 line files and of the older settings line
// format: what each keeps, the limits of the old buffers, the cleaning of
// the new layout's delimiters, and where each stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/BrokenLinkList.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/KeyValueList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/OlderFiles.h"
#include "store/Settings.h"
#include "tests/core/ListTestFormats.h"

namespace {

// A new layout whose delimiters a 3.2 file may hold in its values.
FileFormat& NewLayout()
{
    // One static object serves all tests, so the returned reference stays valid. Its delimiters
    // are set again on each call. The '|' that separates fields in a 3.2 line is not among them,
    // so the tests can tell cleaning apart from splitting.
    static FileFormat format;
    list_test::SetFormat(format, '^', '#', '<', {"MovieName|Order=0|Default=NOTNULL;"});
    return format;
}

// Ends each line with a carriage return and line feed, the last one too. Texts with bare line
// feeds or an unfinished last line are therefore written out by hand in the tests.
std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Returns the names in the list's own order, so comparing with a vector checks the sorting as
// well.
std::vector<std::string> NamesOf(const MovieList& list)
{
    std::vector<std::string> names;
    for (const auto& r : list.Items()) names.push_back(r->MovieName.str());
    return names;
}

// Bundles the lists that the main file's reader works with. Comments is an input: it must be
// filled before Read, because the reader looks up a film's comment there by title. The other three
// receive what the file holds.
struct MainFile {
    KeyValueList comments;
    MovieList main, upcoming;
    BrokenLinkList numbers;
    int Read(const std::string& text)
    {
        // The same layout object is passed for both layout parameters, so films and upcoming films
        // are cleaned of the same delimiters.
        return ReadV32MainFile(text, comments, main, upcoming, numbers, NewLayout(), NewLayout());
    }
};

}  // namespace

// The file has a version line and then three parts, each closed by an "end" line: films, upcoming
// films and free numbers. The line that closes the films also carries the list's short text after
// its '|'.
TEST(V32MainFile, FilmsUpcomingFilmsAndFreeNumbers)
{
    MainFile f;
    f.comments.Set("Alien", "Seen # twice");
    // "end|other|Shop" has a full set of fields, so it is a film, while "end|" closes the upcoming
    // part. The 99 stands after the last "end" and is not read.
    ASSERT_EQ(0, f.Read(Lines({"Frameshelf v3.2", "Brazil|Shelf^A|Comedy|Absent|VHS|7/10|12",
                               "Alien|Shelf A|Horror, Sci-Fi|Present|DVD|8/10|3", "end|Films#1", "", "end|other|Shop",
                               "Heat|not kept|Video Store", "end|", "7", "2", "end", "99"})));
    // The file has Brazil first; the list holds the films sorted by name.
    ASSERT_EQ((std::vector<std::string>{"Alien", "Brazil"}), NamesOf(f.main));
    const MovieRecord& alien = *f.main.Items()[0];
    EXPECT_EQ("SINGLE", alien.SubEntry);
    EXPECT_EQ("Horror, Sci-Fi", alien.Genre);
    EXPECT_EQ("8/10", alien.Rating);
    // The one number in the line fills both fields, here as an integer and below as text.
    EXPECT_EQ(3, alien.AGN);
    EXPECT_EQ("3", alien.UGN);
    EXPECT_EQ("Seen 0 twice", alien.Comments);  // a delimiter of the new layout becomes '0'
    EXPECT_TRUE(alien.FilePath.empty() && alien.Barcode.empty() && alien.AKA.empty());
    EXPECT_EQ("Shelf0A", f.main.Items()[1]->Location);
    EXPECT_TRUE(f.main.Items()[1]->Comments.empty());
    EXPECT_EQ("Films01", f.main.shortText);
    // An upcoming film called "end" has all its fields; the second field is
    // not kept.
    ASSERT_EQ((std::vector<std::string>{"end", "Heat"}), NamesOf(f.upcoming));
    EXPECT_EQ("Video Store", f.upcoming.Items()[1]->Location);
    // Sorted as numbers, although the file has 7 before 2.
    EXPECT_EQ((std::vector<int32_t>{2, 7}), f.numbers.Numbers());
}

// Anything but the exact version line, case included, gives 1 and reads no film. After that line
// the reader is lenient: bare line feeds, an unfinished last line and absent "end" lines are all
// accepted.
TEST(V32MainFile, OtherVersionsLongLinesAndShortFiles)
{
    struct Case {
        std::string text;
        int result;
        size_t films;
    };
    // In the last case the titles differ in case alone and count as the same film, so the list
    // stays at one.
    const Case cases[] = {
        {Lines({"Frameshelf v3.1", "Alien|A|B|C|D|E|1"}), 1, 0},
        {Lines({"frameshelf v3.2", "Alien|A|B|C|D|E|1"}), 1, 0},
        {"", 1, 0},
        {Lines({"Frameshelf v3.2", "Alien|A|B|C|D|E|1"}), 0, 1},  // ends without any "end"
        {"Frameshelf v3.2\nAlien|A|B|C|D|E|1\nBrazil|A|B|C|D|E|2", 0, 2},
        {Lines({"Frameshelf v3.2", "Alien|A|B|C|D|E|1", "alien|A|B|C|D|E|2", "end|"}), 0, 1},  // same title
    };
    for (const Case& c : cases) {
        MainFile f;
        EXPECT_EQ(c.result, f.Read(c.text)) << c.text;
        EXPECT_EQ(c.films, f.main.Count()) << c.text;
    }
    MainFile f;
    // Each field is longer than its old buffer. It is cut to 109, 30 and 9 characters, and the
    // rest is skipped up to the next '|', so the fields behind it keep their places. Nine digits
    // also fit in a 32-bit integer, where all thirteen would not.
    ASSERT_EQ(0, f.Read(Lines({"Frameshelf v3.2",
                               std::string(120, 'T') + "|" + std::string(40, 'L') + "|G|P|M|R|1234567890123"})));
    const MovieRecord& film = *f.main.Items()[0];
    EXPECT_EQ(std::string(109, 'T'), film.MovieName);
    EXPECT_EQ(std::string(30, 'L'), film.Location);
    EXPECT_EQ("123456789", film.UGN);
    EXPECT_EQ(123456789, film.AGN);
}

// A record is eleven lines: the name line, then number, title, year, director, tagline, summary,
// genre, actors, language and runtime. A "NO..." placeholder is stored as the text "NULL".
TEST(V32IMDbFile, RecordsPlaceholdersAndDroppedRecords)
{
    IMDbList list;
    std::string text = Lines({"Frameshelf: Alien", "1", "Alien", "1979", "Ridley Scott", "NOTAGLINE", "NOSUMMARY",
                              "Horror", "NOACTORS", "NOLANGUAGE", "NORUNTIME",
                              // No year: dropped; the next record is found by its name line.
                              "Frameshelf: Brazil", "2", "Brazil", "", "Terry Gilliam", "x", "y", "z", "a", "b", "c",
                              "Frameshelf: Heat", "4", "Heat", "1995", "Michael Mann", "Tag # line", ">"}) +
                       "<br>\r\n" + Lines({"Crime", "Al Pacino", "English", "170"});
    // Losing Brazil is not an error for the whole file: the result is still 0 and the scan goes on
    // to Heat.
    ASSERT_EQ(0, ReadV32IMDbFile(text, list, NewLayout()));
    ASSERT_EQ(2u, list.Count());
    IMDbRecord r;
    ASSERT_EQ(1, list.Get("Alien", r));
    EXPECT_EQ("1", r.AGN);
    EXPECT_EQ("Ridley Scott", r.Director);
    for (const RecordText* placeholder : {&r.Tagline, &r.Summary, &r.Actors, &r.Language, &r.Runtime})
        EXPECT_EQ("NULL", *placeholder);
    EXPECT_EQ("Horror", r.Genre);
    // These fields have no line in a 3.2 record, so they stay empty and do not become "NULL".
    EXPECT_TRUE(r.AKA.empty() && r.MPAA.empty() && r.Rating.empty() && r.URL.empty());
    // Get returns 0 for a title that is not in the list, which proves the record without a year
    // was left out.
    EXPECT_EQ(0, list.Get("Brazil", r));
    ASSERT_EQ(1, list.Get("Heat", r));
    EXPECT_EQ("Tag 0 line", r.Tagline);
    EXPECT_EQ("NULL", r.Summary);  // ">" and the six characters after its line end
    EXPECT_EQ("Crime", r.Genre);
    EXPECT_EQ("170", r.Runtime);
}

TEST(V32IMDbFile, WhereTheScanEnds)
{
    // One complete record, used as the start of several cases to show that it is kept whatever
    // follows it.
    const std::string alien = Lines({"Frameshelf: Alien", "1", "Alien", "1979", "R", "t", "s", "g", "a", "l", "r"});
    struct Case {
        std::string text;
        int result;
        size_t records;
    };
    // The result and the record count are separate matters: in the fourth case the scan ends with
    // 1, but the record read before it stays in the list.
    const Case cases[] = {
        {"", 0, 0},
        {alien, 0, 1},
        {alien + "\r\n", 0, 1},                                    // a last empty line
        {alien + Lines({"", "Frameshelf: Heat"}), 1, 1},           // a name line too short, text after it
        {alien + Lines({"Frameshelf: Heat", "4", "Heat"}), 0, 1},  // cut short: dropped
        {Lines({"Frameshelf: Brazil", "2", ""}), 1, 0},            // dropped, and no record after it
        // Only a carriage return is dropped before a line feed.
        {"Frameshelf: Alien\n1\nAlien\n1979x\nR\nt\ns\ng\na\nl\nr\n", 0, 1},
    };
    for (const Case& c : cases) {
        IMDbList list;
        EXPECT_EQ(c.result, ReadV32IMDbFile(c.text, list, NewLayout())) << c.text;
        EXPECT_EQ(c.records, list.Count()) << c.text;
    }
    IMDbList list;
    // Index 6 is the last case, the one with bare line feeds; the index has to follow if rows are
    // added before it. The "x" must survive, because a cut of one character before the line feed
    // would lose it.
    ReadV32IMDbFile(cases[6].text, list, NewLayout());
    IMDbRecord r;
    list.Get("Alien", r);
    EXPECT_EQ("1979x", r.Year);
}

// Four readers with simple layouts. Three of them are checked for where they stop, and three for
// turning '#' into '0'.
TEST(V32SideFiles, HistoryMediaQuarantineAndGimme)
{
    HistoryList history;
    // A history record is title, date and view count, then loan lines up to "end". Brazil has no
    // loans, so its "end" follows at once. An empty line where a title is expected ends the
    // reading.
    ReadV32HistoryFile(Lines({"Alien", "2003/1/5", "2", "2003/2/1: Loaned to B#b", "end", "Brazil", "2003/1/6", "0",
                              "end", "", "Ignored", "2003/1/7", "1", "end"}),
                       history, NewLayout());
    std::string date, views;
    ASSERT_TRUE(history.Get("Alien", date, views));
    EXPECT_EQ("2003/1/5", date);
    EXPECT_EQ("2", views);
    EXPECT_EQ((std::vector<std::string>{"2003/2/1: Loaned to B0b"}), history.FillLoanList("Alien"));
    EXPECT_TRUE(history.FillLoanList("Brazil").empty());
    EXPECT_FALSE(history.Get("Ignored", date, views));  // after the empty name line

    MediaList media;
    // A media record is thirteen lines, the title first and the frequency last. Heat has two of
    // them and is not stored.
    ReadV32MediaFile(Lines({"Alien", "AVIFORMATS", "12", "720", "576", "117", "25", "1500", "DivX", "128", "MP3", "2",
                            "48000", "Heat", "MPEG"}),
                     media, NewLayout());
    ASSERT_EQ(1u, media.Count());  // Heat is cut short
    MediaInfo info;
    media.GetInfo("Alien", info);
    // The old buffers cut these values: "AVIFORMATS" loses its last letter here and disc "12"
    // becomes "1" below.
    EXPECT_EQ("AVIFORMAT", info.Format);  // 9 characters
    EXPECT_EQ("1", info.Disc);            // 1 character
    EXPECT_EQ("720", info.Width);
    EXPECT_EQ("117", info.Time);
    EXPECT_EQ("25", info.FrameRate);
    EXPECT_EQ("1500", info.VBitRate);
    EXPECT_EQ("48000", info.Frequency);

    MovieList quarantine, gimme;
    ReadV32QuarantineFile(Lines({"Zulu", "Bad#Copy", "", "end", "After"}), quarantine, NewLayout());
    // Nothing from the empty line on becomes a title, neither "end" nor "After".
    EXPECT_EQ((std::vector<std::string>{"Bad0Copy", "Zulu"}), NamesOf(quarantine));
    // The last title has no line end and must still be read.
    ReadV32GimmeFile("Solaris\r\nStalker", gimme, NewLayout());
    EXPECT_EQ((std::vector<std::string>{"Solaris", "Stalker"}), NamesOf(gimme));
    EXPECT_TRUE(gimme.Items()[0]->Location.empty());
}

// The format has no names: a value's line number alone decides which setting it fills. A changed
// order would therefore load without any error and fill the wrong settings.
TEST(SettingsLineFormat, TwelveLinesAndShorterFiles)
{
    Settings settings;
    ASSERT_EQ(0, settings.LoadLineFormat(Lines({"1", "0", "12", "1", "0", "0", "1", "https://films.example/#x/", "255",
                                                "65280", "0", "0"}),
                                         NewLayout()));
    EXPECT_EQ(1, settings.NumberSystem);
    EXPECT_EQ(0, settings.AutoConvert);
    EXPECT_EQ(1, settings.AutoSave);  // a flag line holds one character
    EXPECT_EQ(1, settings.UnusedFlag);
    EXPECT_EQ(0, settings.AutoIMDb);
    EXPECT_EQ(0, settings.IMDbTitleCorrection);
    EXPECT_EQ(1, settings.IMDbGenreCorrection);
    // The address goes through the same cleaning as other texts, so its '#' becomes '0'.
    EXPECT_EQ("https://films.example/0x/", settings.IMDbSubdomain);
    // Colours are stored as decimal numbers, 65280 being 0x00FF00.
    EXPECT_EQ(255u, settings.TextColor());
    EXPECT_EQ(65280u, settings.BackgroundColor());
    EXPECT_EQ(0, settings.IMDbSearch);
    EXPECT_EQ(0, settings.IMDbAKACorrection);
    // The settings after the last line keep their values; AssignMovieNumber
    // and NumberCode are not in this format.
    Settings partial;
    // Set to something known before loading, to show that a field outside this format is not
    // reset.
    partial.AssignMovieNumber = kNumberManually;
    partial.LoadLineFormat(Lines({"0", "0"}), NewLayout());
    EXPECT_EQ(0, partial.AutoConvert);
    // The file has two lines and AutoSave is the third, so its default of 1 remains.
    EXPECT_EQ(1, partial.AutoSave);
    EXPECT_EQ(kNumberManually, partial.AssignMovieNumber);
    EXPECT_EQ(kDefaultIMDbSubdomain, partial.IMDbSubdomain);
}
