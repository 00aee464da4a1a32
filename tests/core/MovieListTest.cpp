// The movie lists: their files in both layouts, the reading rules, the
// writers, and the operations with their exact and any-case look-ups. A
// literal linked-list model of the insertion walks checks the fast paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <forward_list>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "store/BrokenLinkList.h"
#include "store/CurrentMovie.h"
#include "store/KeyValueList.h"
#include "store/ListFile.h"
#include "store/ListRuns.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/ProfileLists.h"
#include "store/StringList.h"
#include "store/TextUtil.h"
#include "tests/core/ListTestFormats.h"
#include "tests/support/FilmRecords.h"
#include "tests/support/TestSupport.h"

using testing_support::Film;
using testing_support::FixturePath;
using testing_support::ReadFile;
using testing_support::SourcePath;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Empties the global lists that the tests share, since a load adds to what a list already holds
// and leftovers would show up in the next test. FreeMovieNumbers and OldComments are not covered
// here; a test that fills them has to empty them itself.
void EmptyEverything()
{
    for (MovieList* list : {&MainMovieList, &UpcomingList, &QuarantineList, &GimmeList, &ImportedGimmeList,
                            &MassImportList, &ExportSelection, &SortedView, &ExchangeScratchList})
        list->FreeNodes();
    MediaRecords.FreeNodes();
    ReceivedList.FreeNodes();
    for (StringList* names : {&LocationNames, &UpcomingLocationNames, &GenreNames, &MediumNames}) names->FreeNodes();
    CurrentMovie.Clear();
    CurrentMovie.AGN = 0;
}

std::vector<std::string> NamesOf(const MovieList& list) { return list.Names(); }

// A profile folder as the data folder, with the lists emptied around each test.
class MovieListTest : public ::testing::Test {
protected:
    // Points the global configuration at a temporary folder and starts from empty lists, so that
    // no test reads or writes real data.
    void SetUp() override
    {
        saved_ = Config.dataFolder;
        Config.dataFolder = dir_.Path();
        EmptyEverything();
        freed_.clear();
        // The hooks catch the ids that the lists give back in freed_ instead of the global
        // FreeMovieNumbers. They capture this fixture, so they must be taken out before it goes
        // away.
        FreeNumberHooks hooks;
        hooks.insert = [this](int32_t n) { freed_.insert(n); };
        hooks.contains = [this](int32_t n) { return freed_.count(n) != 0; };
        SetFreeNumberHooks(hooks);
        // The format most tests use: '^' closes a record on both sides, '|' a field, and '<' a
        // series member. Printable delimiters keep the expected texts readable.
        list_test::SetFormat(main_, '^', '|', '<',
                             {"MovieName|Order=0|Default=NOTNULL;", "SubEntry|Order=1|Default=SINGLE;",
                              "Location|Order=2|Default=NULL;", "Genre|Order=3|Default=NULL;",
                              "Presence|Order=4|Default=NULL;", "Medium|Order=5|Default=NULL;",
                              "Rating|Order=6|Default=NULL;", "FilePath|Order=7|Default=NULL;",
                              "Barcode|Order=8|Default=NULL;", "AKA|Order=9|Default=NULL;",
                              "Comments|Order=10|Default=NULL;", "AGN|Order=11|Default=0;",
                              "UGN|Order=12|Default=NULL;"});
    }
    void TearDown() override
    {
        // This runs even when an assertion ended the test early, so a write fault set there cannot
        // make the saves of later tests fail.
        files::SetWriteFault(nullptr);
        // Empty hooks send freed ids to FreeMovieNumbers again and drop the pointer to this
        // fixture.
        SetFreeNumberHooks(FreeNumberHooks());
        EmptyEverything();
        Config.dataFolder = saved_;
    }

    // Loads `text` as "Frameshelf.dat" with `format` into MainMovieList.
    void LoadMain(const std::string& text, const FileFormat& format)
    {
        WriteFile(dir_ / "Frameshelf.dat", text);
        // The list is not emptied first, so calling this twice loads the second text onto the
        // first. A failed assertion here leaves only this helper, not the calling test.
        ASSERT_EQ(0, MainMovieList.Load(dir_ / "Frameshelf.dat", format));
    }

    TempFolder dir_;
    std::string saved_;
    // Ids given back during the test; a test may fill it beforehand to play ids that are already
    // free.
    std::set<int32_t> freed_;
    FileFormat main_;
};

// ---------------------------------------------------------------------------
// Files in the shipped layout and in a second one

struct LayoutFile {
    // The index picks both the format and the target path from the configuration; the name finds
    // the matching fixture file.
    int index;
    const char* name;
};
const LayoutFile kLayoutFiles[] = {{kMainListFile, "Frameshelf.dat"},
                                   {kUpcomingFile, "Upcoming.dat"},
                                   {kQuarantineFile, "Quarantine.dat"},
                                   {kGimmeFile, "Gimme.dat"},
                                   {kMediaFile, "Media.dat"}};

TEST_F(MovieListTest, EveryFileRoundTripsByteForByteInBothLayouts)
{
    // A layout needs two folders: one with the configuration that defines the delimiters and field
    // order, and one with data files written in it.
    struct Layout {
        std::string config;
        std::string data;
    } layouts[] = {{SourcePath("dist"), FixturePath("layouts/shipped")},
                   {FixturePath("layouts/alt"), FixturePath("layouts/alt")}};
    for (const Layout& layout : layouts) {
        ASSERT_TRUE(list_test::UseLayouts(layout.config)) << layout.config;
        // Set again after UseLayouts here and in the other tests, so that the saves below land in
        // the temporary folder whatever the layout's configuration names.
        Config.dataFolder = dir_.Path();
        EmptyEverything();
        ui::Recorder recorder;
        for (const LayoutFile& file : kLayoutFiles) {
            std::string original = ReadFile(files::JoinPath(layout.data, file.name));
            // Loading an empty file succeeds and leaves the list as it is, so an empty fixture has
            // to be caught here rather than by the load.
            ASSERT_FALSE(original.empty()) << file.name;
            ASSERT_EQ(0, LoadProfileList(file.index, files::JoinPath(layout.data, file.name)));
            ASSERT_EQ(0, SaveProfileList(file.index, Config.DataFilePath(file.index))) << file.name;
            EXPECT_EQ(original, ReadFile(dir_ / file.name)) << layout.config << " " << file.name;
        }
        // Temp.dat is the scratch file that a save writes first; it must not stay behind after a
        // good save.
        EXPECT_FALSE(files::Exists(dir_ / "Temp.dat"));
        EXPECT_EQ(0u, recorder.Count());
    }
}

TEST_F(MovieListTest, AFilmCalledNullSurvivesEverySaveAndLoadOfEveryList)
{
    // The NULL marker empties a field on reading; a title is required, and
    // its text is the title whatever it spells.
    ASSERT_TRUE(list_test::UseLayouts(SourcePath("dist")));
    Config.dataFolder = dir_.Path();
    // The marker is recognised in any letter case, so every kind of spelling is tried as a title.
    const char* const kTitles[] = {"Null", "NULL", "null", "nUlL"};
    for (const char* title : kTitles) {
        SCOPED_TRACE(title);
        EmptyEverything();
        MainMovieList.Insert(Film(title)
                                 .SubEntry("SINGLE")
                                 .Location("Shelf")
                                 .Genre("Drama")
                                 .Presence("Present")
                                 .Medium("DVD")
                                 .Rating("7/10")
                                 .Id(4)
                                 .Number("4"));
        // This title only begins with the marker's letters. It also sorts after the other film,
        // which fixes the expected order below.
        MainMovieList.Insert(Film("Nullah").SubEntry("SINGLE").Id(5).Number("5"));
        UpcomingList.AddSorted(title, "Shop");
        QuarantineList.AddSortedName(title);
        GimmeList.PrependRequest(title, "");
        // The second round saves what the first one loaded, so a title that changes only on its
        // way through a load and another save is caught as well.
        for (int round = 0; round < 2; ++round) {
            for (const LayoutFile& file : kLayoutFiles)
                ASSERT_EQ(0, SaveProfileList(file.index, Config.DataFilePath(file.index)));
            // All five files are written before the lists are emptied; emptying them inside the
            // save loop would write empty files for the later ones.
            EmptyEverything();
            for (const LayoutFile& file : kLayoutFiles)
                ASSERT_EQ(0, LoadProfileList(file.index, Config.DataFilePath(file.index)));
            EXPECT_EQ((std::vector<std::string>{title, "Nullah"}), MainMovieList.Names());
            // FindExact needs the same letter case, so this also shows that the spelling of the
            // title was not changed.
            ASSERT_NE(nullptr, MainMovieList.FindExact(title));
            EXPECT_EQ(4, MainMovieList.FindExact(title)->AGN);
            EXPECT_EQ("Shelf", MainMovieList.FindExact(title)->Location);
            EXPECT_EQ(std::vector<std::string>{title}, UpcomingList.Names());
            EXPECT_EQ(std::vector<std::string>{title}, QuarantineList.Names());
            EXPECT_EQ(std::vector<std::string>{title}, GimmeList.Names());
        }
    }
}

// One record of a file broken the ways a disk, an editor or a crash breaks
// it; the number of records that survive it.
struct Damage {
    const char* what;
    int lost;
    // Gets one record from its opening to its closing delimiter, without the line end, and returns
    // the damaged text to put in its place.
    std::string (*apply)(const std::string& line, char row, char field);
};
// The first three kinds of damage cost the record itself. Stray text costs none, since the record
// after it is whole, yet the load still has to report the file as damaged.
const Damage kDamages[] = {
    {"closing delimiter lost", 1, [](const std::string& l, char, char) { return l.substr(0, l.size() - 1); }},
    {"opening delimiter lost", 1, [](const std::string& l, char, char) { return l.substr(1); }},
    {"a NUL in the record", 1,
     [](const std::string& l, char, char) { return l.substr(0, 5) + std::string(1, '\0') + l.substr(5); }},
    {"stray text before it", 0, [](const std::string& l, char, char) { return "Notes: see below\r\n" + l; }},
};

// `text` of records each ended by RowDelimit and a line end (a record may
// span lines), with record `k` damaged.
std::string Damaged(const std::string& text, size_t k, const Damage& damage, char row, char field)
{
    std::string out;
    // A record ends at a RowDelimit followed by a line end. Looking for a line end alone would cut
    // a record whose comment holds one, such as "two", line end, "lines".
    const std::string ending = std::string(1, row) + "\r\n";
    size_t record = 0;
    for (size_t at = 0; at < text.size(); ++record) {
        // The position is used unchecked, so each record of the text must be closed this way, as
        // saved files are.
        size_t end = text.find(ending, at) + 1;  // just after the closing RowDelimit
        std::string r = text.substr(at, end - at);
        out += (record == k ? damage.apply(r, row, field) : r) + "\r\n";
        // Steps over the two characters of the line end, which were already added to the output.
        at = end + 2;
    }
    return out;
}

TEST_F(MovieListTest, DamagedRecordsAreToldCopiedAndReadPastInBothLayouts)
{
    const std::string layouts[] = {SourcePath("dist"), FixturePath("layouts/alt")};
    for (const std::string& layout : layouts) {
        ASSERT_TRUE(list_test::UseLayouts(layout));
        Config.dataFolder = dir_.Path();
        EmptyEverything();
        // The numbers run from 100 to 134, all with three digits, so name order equals the order
        // of creation and record k in the file is film k. Every fifth film has a comment over two
        // lines.
        for (int i = 0; i < 35; ++i)
            MainMovieList.Insert(Film("Film " + std::to_string(100 + i))
                                     .SubEntry("SINGLE")
                                     .Location("Shelf")
                                     .Genre("Drama")
                                     .Presence("Present")
                                     .Medium("DVD")
                                     .Rating("7/10")
                                     .Comments(i % 5 ? "" : "two\r\nlines")
                                     .Id(i + 1)
                                     .Number(std::to_string(i + 1)));
        std::string path = Config.DataFilePath(kMainListFile);
        ASSERT_EQ(0, MainMovieList.Save(path, MainListFormat));
        const std::string sound = ReadFile(path);
        char row = MainListFormat.RowDelimit, field = MainListFormat.FieldDelimit;
        for (const Damage& damage : kDamages) {
            // The first, a middle and the last record, since the reader finds its way back
            // differently at the ends of the file.
            for (size_t k : {0u, 17u, 34u}) {
                SCOPED_TRACE(layout + ": " + damage.what + " in record " + std::to_string(k));
                std::string broken = Damaged(sound, k, damage, row, field);
                // Guards the test itself: damage that changes nothing would make the checks below
                // meaningless.
                ASSERT_NE(sound, broken);
                // An older copy would push the new one to a numbered name, and the checks below
                // expect the plain one.
                files::Delete(dir_ / "Backup\\Frameshelf.dat.damaged");
                WriteFile(path, broken);
                // Load adds to the list, so the 35 films still in memory have to go first.
                MainMovieList.FreeNodes();
                ui::Recorder recorder;
                ASSERT_EQ(0, MainMovieList.Load(path, MainListFormat));
                EXPECT_EQ(35u - damage.lost, MainMovieList.Count());
                ASSERT_EQ(1u, recorder.Count());
                std::string copy = dir_ / "Backup\\Frameshelf.dat.damaged";
                // The message counts one damaged place even for stray text, where no film is lost,
                // and it names the copy so that the user can find it.
                EXPECT_EQ("\"" + path +
                              "\" is damaged: 1 record could not be read; every other record is loaded."
                              "\n\nThe file as it was is kept as \"" +
                              copy + "\".",
                          recorder.LastText());
                // The copy must hold the bytes as they were before the next save replaces the
                // file; the lost record survives only there.
                EXPECT_EQ(broken, ReadFile(copy));
                // Saved and read again: sound, nothing lost further.
                ASSERT_EQ(0, MainMovieList.Save(path, MainListFormat));
                MainMovieList.FreeNodes();
                ASSERT_EQ(0, MainMovieList.Load(path, MainListFormat));
                EXPECT_EQ(35u - damage.lost, MainMovieList.Count());
                // Still the one message from the first load: the saved file is sound again and
                // reads without a word.
                EXPECT_EQ(1u, recorder.Count());
            }
        }
        // A file cut off in its last record.
        WriteFile(path, sound.substr(0, sound.size() - 20));
        MainMovieList.FreeNodes();
        ui::Recorder recorder;
        ASSERT_EQ(0, MainMovieList.Load(path, MainListFormat));
        EXPECT_EQ(34u, MainMovieList.Count());
        EXPECT_EQ(1u, recorder.Count());
        // An earlier copy stays; the next one gets a number.
        EXPECT_TRUE(files::Exists(dir_ / "Backup\\Frameshelf.dat.2.damaged"));
    }
}

TEST_F(MovieListTest, ADamagedFileWithoutACopyIsNotSavedOver)
{
    ASSERT_TRUE(list_test::UseLayouts(SourcePath("dist")));
    Config.dataFolder = dir_.Path();
    std::string path = Config.DataFilePath(kMainListFile);
    // Brazil lacks its closing delimiters, and reading goes on at Casablanca. The literals are
    // broken after \x1f because A, B and C are hexadecimal digits and would otherwise be taken
    // into the escape.
    WriteFile(path, "\x1e\x1f"
                    "Alien\x1f\x1e\r\n\x1e\x1f"
                    "Brazil\r\n\x1e\x1f"
                    "Casablanca\x1f\x1e\r\n");
    // The Backup folder cannot be made: a file of that name is in the way.
    WriteFile(dir_ / "Backup", "in the way");
    ui::Recorder recorder;
    ASSERT_EQ(0, MainMovieList.Load(path, MainListFormat));
    EXPECT_EQ((std::vector<std::string>{"Alien", "Casablanca"}), MainMovieList.Names());
    ASSERT_EQ(1u, recorder.Count());
    EXPECT_NE(std::string::npos, recorder.LastText().find("No copy of it could be made"));
    std::string before = ReadFile(path);
    // With no copy made, the file on disk is the only place that still holds the lost record, so
    // the save is refused with a second message and the file stays byte for byte.
    EXPECT_EQ(1, MainMovieList.Save(path, MainListFormat));
    EXPECT_EQ(before, ReadFile(path));
    EXPECT_EQ(2u, recorder.Count());
    // Read again once it is sound, it is saved as usual.
    WriteFile(path, "\x1e\x1f"
                    "Alien\x1f\x1e\r\n");
    MainMovieList.FreeNodes();
    // A clean load of the same path lifts the refusal, so the next save goes through.
    ASSERT_EQ(0, MainMovieList.Load(path, MainListFormat));
    EXPECT_EQ(0, MainMovieList.Save(path, MainListFormat));
    // The refusal is kept by path, outside the list, so emptying the lists does not clear it; this
    // leaves nothing behind for later tests.
    listfile::Unguard(path);
}

TEST_F(MovieListTest, ShippedFilesConvertToTheSecondLayout)
{
    // Read with one layout, written with another: the same films, in the
    // other frame, with the second layout's Defaults for the empty slots.
    ASSERT_TRUE(list_test::UseLayouts(SourcePath("dist")));
    Config.dataFolder = dir_.Path();
    for (const LayoutFile& file : kLayoutFiles)
        ASSERT_EQ(0, LoadProfileList(file.index, FixturePath("layouts/shipped/" + std::string(file.name))));
    // Changing the layout leaves the loaded lists alone; only the formats used by the saves below
    // are different.
    ASSERT_TRUE(list_test::UseLayouts(FixturePath("layouts/alt")));
    Config.dataFolder = dir_.Path();
    for (const LayoutFile& file : kLayoutFiles) {
        ASSERT_EQ(0, SaveProfileList(file.index, Config.DataFilePath(file.index)));
        std::string expected = ReadFile(FixturePath("layouts/alt/" + std::string(file.name)));
        // Values travel byte for byte: the series members keep the
        // sub-delimiter they were written with.
        size_t at = expected.find("$Godfather, The$$Godfather Part II, The$");
        // The first member has 14 characters and the second 22, which with four delimiters makes
        // the 40 that are replaced. Only this field keeps the delimiter it was read with.
        if (at != std::string::npos) expected.replace(at, 40, "\x1dGodfather, The\x1d\x1dGodfather Part II, The\x1d");
        EXPECT_EQ(expected, ReadFile(dir_ / file.name)) << file.name;
    }
}

TEST_F(MovieListTest, LoadFillsTheNameListsAsAddingEveryValueInFileOrderWould)
{
    // More distinct locations and genres than a load keeps at hand, values
    // that come back after many others, the genre split's edge cases (empty
    // parts, a part over 99 characters, more than four parts), NULL and
    // empty values, and a record dropped after its Location was read.
    std::mt19937 random(7);
    // Gives 0 to n - 1, so pick(10) is zero about once in ten times.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::string longGenre(120, 'g');
    // These five and the thirty added below make the 35 entries that pick(35) chooses from; the
    // two numbers must stay in step.
    std::vector<std::string> genres = {"Drama", "Action", "", longGenre, "NULL"};
    for (int i = 0; i < 30; ++i) genres.push_back("G" + std::to_string(i));
    FileFormat format;
    // Location stands before the title and the others after it. A record without a title therefore
    // still gives its Location, but neither its Genre nor its Medium.
    list_test::SetFormat(format, '^', '|', '<',
                         {"Location|Order=0|Default=;", "MovieName|Order=1|Default=NOTNULL;",
                          "Genre|Order=2|Default=Unknown;", "Medium|Order=3|Default=;"});
    StringList locations, genreNames, media;
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        // The first half draws on 40 shelves and the second on only 5, so early values return long
        // after others have pushed them out of whatever the load keeps at hand.
        std::string location = pick(10) ? "Shelf " + std::to_string(pick(i < 1500 ? 40 : 5)) : "";
        std::string genre;
        // Joins up to six parts, mostly with ", " and now and then with a bare comma, so that
        // splitting meets both forms, empty parts and too many parts.
        for (int n = pick(7); n > 0; --n) genre += (genre.empty() ? "" : (pick(8) ? ", " : ",")) + genres[pick(35)];
        std::string medium = pick(4) ? "M" + std::to_string(pick(20)) : "null";
        std::string name = pick(50) ? "Film " + std::to_string(i) : "";
        text += "^|" + location + "||" + name + "||" + genre + "||" + medium + "|^\r\n";
        // What the reader does, field by field, with the list's own rules.
        if (!location.empty()) locations.AddUnique(location);
        // An empty title ends the reading of this record, so its genre and medium must not reach
        // the lists. The location was added just above, as the reader does.
        if (name.empty()) continue;
        MultiValue parts;
        SplitMultiValue(parts, genre.empty() ? std::string("Unknown") : genre);
        // A genre that is the marker as a whole counts as absent and adds nothing. The same word
        // as one part among others is treated like any other part.
        if (genre != "NULL" && genre != "null")
            for (const std::string& part : parts) genreNames.AddUnique(part);
        if (medium != "null") media.AddUnique(medium);
    }
    LoadMain(text, format);
    // Compared in order as well as content, because the name lists keep the order in which values
    // were first read.
    EXPECT_EQ(locations.Names(), LocationNames.Names());
    EXPECT_EQ(genreNames.Names(), GenreNames.Names());
    EXPECT_EQ(media.Names(), MediumNames.Names());
}

TEST_F(MovieListTest, LoadedRecordsCarryEveryFieldIntoItsSlot)
{
    ASSERT_TRUE(list_test::UseLayouts(FixturePath("layouts/alt")));
    Config.dataFolder = dir_.Path();
    ASSERT_EQ(0, MainMovieList.Load(FixturePath("layouts/alt/Frameshelf.dat"), MainListFormat));
    ASSERT_EQ(5u, MainMovieList.Count());
    const MovieRecord& godfather = *MainMovieList.Items()[2];
    EXPECT_EQ("Godfather, The", godfather.MovieName);
    // The series text stays as it is in the file, with its delimiters; it is taken apart only when
    // someone asks for the members.
    EXPECT_EQ("$Godfather, The$$Godfather Part II, The$", godfather.SubEntry);
    EXPECT_EQ("Shelf B", godfather.Location);
    EXPECT_EQ("Crime, Drama", godfather.Genre);
    EXPECT_EQ("Absent", godfather.Presence);
    EXPECT_EQ("VHS", godfather.Medium);
    EXPECT_EQ("10/10", godfather.Rating);
    EXPECT_EQ("Lent to Sam", godfather.Comments);
    EXPECT_EQ("", godfather.FilePath);
    EXPECT_EQ(2, godfather.AGN);
    EXPECT_EQ("2", godfather.UGN);
    const MovieRecord& alien = *MainMovieList.Items()[0];
    // The leading zero shows that the barcode is kept as text and not as a number.
    EXPECT_EQ("012345", alien.Barcode);
    EXPECT_EQ("C:\\Movies\\Alien.avi", alien.FilePath);
    EXPECT_EQ("Le huiti\xe8me passager", alien.AKA);
    // First-read order and not alphabetical: "Nowhere" stands before "Shelf B" and "Box" comes
    // last. Each value appears once.
    EXPECT_EQ((std::vector<std::string>{"Shelf A", "Nowhere", "Shelf B", "Box"}), LocationNames.Names());
    EXPECT_EQ((std::vector<std::string>{"Horror", "Sci-Fi", "Unknown", "Crime", "Drama"}), GenreNames.Names());
    EXPECT_EQ((std::vector<std::string>{"DVD", "VHS"}), MediumNames.Names());
}

TEST_F(MovieListTest, ReadingRulesForOddFiles)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {"incomplete last record", "^|A|^\r\n^|B|", {"A"}},
        {"text between records", "junk^|A|^xx\r\n\r\n^|B|^tail", {"A", "B"}},
        {"a NUL is a damaged byte, not the end", std::string("^|A|^\r\n\0^|B|^\r\n", 16), {"A", "B"}},
        {"required field empty drops that record", "^||^\r\n^|C|^\r\n", {"C"}},
        {"missing required field drops it too", "^^\r\n^|D|^", {"D"}},
        {"equal names keep file order", "^|b||1|^^|B||2|^^|a||3|^", {"a", "b", "B"}},
        // A required field never reads the marker as absent: a film may be
        // called Null; only an empty value meets NOTNULL.
        {"null in small letters is a title", "^|null|^^|Null Hypothesis|^", {"null", "Null Hypothesis"}},
    };
    FileFormat format;
    // The second field numbers the records, so that films with equal names can be told apart.
    list_test::SetFormat(format, '^', '|', '<', {"MovieName|Order=0|Default=NOTNULL;", "UGN|Order=1|Default=x;"});
    ui::Recorder recorder;  // the damaged ones are told
    for (const Case& c : cases) {
        // Each case has to start from an empty list, or the films of the case before would be
        // counted too.
        MainMovieList.FreeNodes();
        LoadMain(c.text, format);
        EXPECT_EQ(c.names, NamesOf(MainMovieList)) << c.what;
    }
    // Equal names keep the file order: b (UGN 1) before B (UGN 2).
    MainMovieList.FreeNodes();
    LoadMain("^|b||1|^^|B||2|^", format);
    // b and B compare as equal, so only their place in the file decides. A load that put an equal
    // name in front of the earlier one would give 2 here.
    EXPECT_EQ("1", MainMovieList.Items()[0]->UGN);
}

// A value can be absent in three ways: the field is missing, it holds the marker, or it is empty.
// A text field then takes its Default or becomes empty where the Default is NULL, and an AGN
// becomes 0.
TEST_F(MovieListTest, MissingFieldsAndNullValuesTakeTheDefaultRules)
{
    FileFormat format;
    list_test::SetFormat(format, '^', '|', '<',
                         {"MovieName|Order=0|Default=NOTNULL;", "Location|Order=1|Default=NULL;",
                          "Genre|Order=2|Default=Drama;", "AGN|Order=3|Default=NULL;", "UGN|Order=4|Default=;"});
    // A: every field there; B: the record stops after Location; C: AGN is
    // the marker; D: Location holds NuLl, Genre an empty value.
    LoadMain("^|A||Here||Comedy||5||u|^\r\n^|B||There|^\r\n^|C||x||y||NULL||z|^\r\n^|D||NuLl||||7||w|^", format);
    ASSERT_EQ(4u, MainMovieList.Count());
    const auto& r = MainMovieList.Items();
    // The complete record is the control: with every field present, no Default may step in.
    EXPECT_EQ(5, r[0]->AGN);
    EXPECT_EQ("There", r[1]->Location);
    EXPECT_EQ("Drama", r[1]->Genre);  // missing field: empty, then the Default
    EXPECT_EQ(0, r[1]->AGN);          // missing AGN, Default "NULL": no number
    EXPECT_EQ("", r[1]->UGN);
    EXPECT_EQ(0, r[2]->AGN);
    EXPECT_EQ("", r[3]->Location);
    EXPECT_EQ("Drama", r[3]->Genre);

    // A block without AGN: every id 0.
    FileFormat noId;
    list_test::SetFormat(noId, '^', '|', '<', {"MovieName|Order=0|Default=NOTNULL;"});
    MainMovieList.FreeNodes();
    LoadMain("^|E|^", noId);
    EXPECT_EQ(0, MainMovieList.Items()[0]->AGN);
}

TEST_F(MovieListTest, EqualOrdersReadTheSameFieldAndUnknownNamesAreSkipped)
{
    FileFormat format;
    // Order is the place in the record, not an identity, so MovieName and AKA both read field 0.
    // Bogus is no known name but still stands for place 1, which keeps "words" at place 2.
    // COMMENTS shows that names match in any letter case.
    list_test::SetFormat(format, '^', '|', '<',
                         {"MovieName|Order=0|Default=NOTNULL;", "AKA|Order=0|Default=NULL;", "Bogus|Order=1|Default=x;",
                          "COMMENTS|Order=2|Default=NULL;"});
    LoadMain("^|Heat||skip me||words|^", format);
    ASSERT_EQ(1u, MainMovieList.Count());
    EXPECT_EQ("Heat", MainMovieList.Items()[0]->AKA);
    EXPECT_EQ("words", MainMovieList.Items()[0]->Comments);
}

TEST_F(MovieListTest, UpcomingLocationsFeedTheirOwnNameList)
{
    FileFormat upcoming;
    list_test::SetFormat(upcoming, '^', '|', '<',
                         {"MovieName|Order=0|Default=NOTNULL;", "Location|Order=1|Default=NULL;"});
    // Store comes twice and must be listed once; the marker is no location and must not be listed
    // at all.
    WriteFile(dir_ / "Upcoming.dat", "^|A||Store|^^|B||NULL|^^|C||Store|^");
    ASSERT_EQ(0, UpcomingList.Load(dir_ / "Upcoming.dat", upcoming));
    EXPECT_EQ((std::vector<std::string>{"Store"}), UpcomingLocationNames.Names());
    EXPECT_EQ(0u, LocationNames.Count());
    // Names are gathered as fields are read, even from a dropped record.
    FileFormat format;
    list_test::SetFormat(format, '^', '|', '<',
                         {"Location|Order=0|Default=NULL;", "Genre|Order=1|Default=NULL;",
                          "MovieName|Order=2|Default=NOTNULL;"});
    // The title is empty, so the film is dropped, but both fields before it have been read by
    // then. The genre text also has an empty part and a repeated one, and neither adds a name.
    LoadMain("^|Attic||War, Drama, , Drama|||^", format);
    EXPECT_EQ(0u, MainMovieList.Count());
    EXPECT_EQ((std::vector<std::string>{"Attic"}), LocationNames.Names());
    EXPECT_EQ((std::vector<std::string>{"War", "Drama"}), GenreNames.Names());
}

TEST_F(MovieListTest, WritersUseTheirRulesForEmptySlots)
{
    MainMovieList.Insert(Film("Heat").Id(4));
    FileFormat format;
    // Presence and Medium are both empty with Default NOTNULL, yet follow different rules:
    // Presence is written as nothing, while Medium gets the word NOTNULL itself.
    list_test::SetFormat(format, '^', '|', '<',
                         {"MovieName|Order=0|Default=NOTNULL;", "SubEntry|Order=1|Default=SINGLE;",
                          "Presence|Order=2|Default=NOTNULL;", "Location|Order=3|Default=NULL;",
                          "Medium|Order=4|Default=NOTNULL;", "AGN|Order=5|Default=0;"});
    std::string text;
    ASSERT_EQ(0, MainMovieList.BuildText(MovieList::kMainWriter, format, text));
    // As stored: the Default, nothing for NOTNULL. Or the Default: always it.
    EXPECT_EQ("^|Heat||SINGLE||||NULL||NOTNULL||4|^\r\n", text);

    UpcomingList.AddSorted("Ran", "");
    list_test::SetFormat(format, '^', '|', '<',
                         {"MovieName|Order=0|Default=NOTNULL;", "Location|Order=1|Default=NULL;"});
    ASSERT_EQ(0, UpcomingList.BuildText(MovieList::kUpcomingWriter, format, text));
    EXPECT_EQ("^|Ran||NULL|^\r\n", text);
}

TEST_F(MovieListTest, UnknownFieldNameFailsTheSaveAndKeepsTheFile)
{
    // Known old content makes it visible whether a failed save touched the file.
    WriteFile(dir_ / "Frameshelf.dat", "previous");
    WriteFile(dir_ / "Gimme.dat", "previous");
    MainMovieList.Insert(Film("Heat").SubEntry("SINGLE").Id(1).Number("1"));
    GimmeList.AddSortedName("Ran");
    FileFormat format;
    list_test::SetFormat(format, '^', '|', '<', {"MovieName|Order=0|Default=NOTNULL;", "Director|Order=1|Default=x;"});
    FileFormat gimme;
    // Location is a valid name for the main list's writer, so this shows that each writer checks
    // against its own set of names.
    list_test::SetFormat(gimme, '^', '|', '<', {"MovieName|Order=0|Default=NOTNULL;", "Location|Order=1|Default=x;"});
    ui::Recorder recorder;
    EXPECT_EQ(1, MainMovieList.Save(Config.DataFilePath(kMainListFile), format));
    EXPECT_EQ(1, GimmeList.SaveGimme(Config.DataFilePath(kGimmeFile), gimme));  // the Gimme writer knows MovieName only
    EXPECT_EQ("previous", ReadFile(dir_ / "Frameshelf.dat"));
    EXPECT_EQ("previous", ReadFile(dir_ / "Gimme.dat"));
    EXPECT_FALSE(files::Exists(dir_ / "Temp.dat"));
    // One message for each failed save, and nothing else shown.
    EXPECT_EQ((std::vector<std::string>{listfile::kInvalidFieldNameText, listfile::kInvalidFieldNameText}),
              recorder.Texts());
    // Names in other letter case are the writer's own.
    list_test::SetFormat(format, '^', '|', '<', {"moviename|Order=0|Default=NOTNULL;", "ugn|Order=1|Default=x;"});
    EXPECT_EQ(0, MainMovieList.Save(Config.DataFilePath(kMainListFile), format));
    EXPECT_EQ("^|Heat||1|^\r\n", ReadFile(dir_ / "Frameshelf.dat"));
}

TEST_F(MovieListTest, FailedWriteReportsAndKeepsThePreviousFile)
{
    WriteFile(dir_ / "Frameshelf.dat", "previous");
    MainMovieList.Insert(Film("Heat").SubEntry("SINGLE").Id(1).Number("1"));
    std::string scratch = dir_ / "Temp.dat";
    // Only the scratch file fails. A save writes there first and replaces the real file
    // afterwards, so a failure at this point must leave the old file whole.
    files::SetWriteFault([scratch](const std::string& path) { return path == scratch; });
    ui::Recorder recorder;
    EXPECT_EQ(1, MainMovieList.Save(Config.DataFilePath(kMainListFile), main_));
    EXPECT_EQ("previous", ReadFile(dir_ / "Frameshelf.dat"));
    EXPECT_EQ((std::vector<std::string>{listfile::kSaveFailedText}), recorder.Texts());
    files::SetWriteFault(nullptr);
    // The same save works once the fault is gone, so the failed attempt left nothing that blocks
    // the next one.
    EXPECT_EQ(0, MainMovieList.Save(Config.DataFilePath(kMainListFile), main_));
    EXPECT_NE("previous", ReadFile(dir_ / "Frameshelf.dat"));
}

TEST_F(MovieListTest, MissingOrEmptyFileLeavesTheListAsItWas)
{
    MainMovieList.AddSortedName("Kept");
    // A missing file is no error: the result is 0 and the film in the list stays.
    EXPECT_EQ(0, MainMovieList.Load(dir_ / "none.dat", main_));
    WriteFile(dir_ / "empty.dat", "");
    EXPECT_EQ(0, MainMovieList.Load(dir_ / "empty.dat", main_));
    EXPECT_EQ((std::vector<std::string>{"Kept"}), NamesOf(MainMovieList));
    // A load adds to what is there, in name order.
    WriteFile(dir_ / "more.dat", "^|Zed|^^|Alpha|^^|kept|^");
    MainMovieList.Load(dir_ / "more.dat", main_);
    // "kept" is loaded although "Kept" is there already. A load keeps names that differ only in
    // letter case and puts the new one after the old; refusing them is a rule of the single adds.
    EXPECT_EQ((std::vector<std::string>{"Alpha", "Kept", "kept", "Zed"}), NamesOf(MainMovieList));
}

// ---------------------------------------------------------------------------
// Operations

TEST_F(MovieListTest, SortedAddsKeepTheOrderAndRefuseAnyCaseDuplicates)
{
    // A result of 0 means added and 1 means refused because the title is there in some letter
    // case.
    struct Step {
        const char* name;
        int result;
    } steps[] = {{"Matrix", 0}, {"Alien", 0}, {"Zulu", 0}, {"Heat", 0}, {"heat", 1}, {"ALIEN", 1}, {"_under", 0}};
    for (const Step& s : steps) EXPECT_EQ(s.result, MainMovieList.AddSorted(s.name, "x")) << s.name;
    // Letters fold to small ones, so '_' sorts before them.
    EXPECT_EQ((std::vector<std::string>{"_under", "Alien", "Heat", "Matrix", "Zulu"}), NamesOf(MainMovieList));
    // Insert takes a whole record but follows the same rule, whatever id the record carries.
    EXPECT_EQ(1, MainMovieList.Insert(Film("MATRIX").Id(9)));
    QuarantineList.AddSortedName("b");
    QuarantineList.AddSortedName("B");
    QuarantineList.AddSortedName("a");
    // The refused "B" left "b" as it was: the first spelling stays.
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), NamesOf(QuarantineList));
}

TEST_F(MovieListTest, LookUpsFollowTheirExactOrAnyCaseRule)
{
    MainMovieList.Insert(
        Film("Heat").SubEntry("SINGLE").Genre("Crime").Presence("Present").Medium("DVD").Rating("8/10").Id(3).Number(
            "7"));
    UpcomingList.AddSorted("Ran", "Store");
    EXPECT_EQ(1, MainMovieList.Contains("HEAT"));
    // Asked through the upcoming list, this looks in the main list: Heat is not among the upcoming
    // films.
    EXPECT_EQ(1, UpcomingList.IsInMainList("heat"));
    EXPECT_EQ(0, MainMovieList.Contains("Heat 2"));

    MovieView view;
    MainMovieList.GetView("heat", view);  // exact: nothing
    EXPECT_EQ("", view.MovieName);
    MainMovieList.GetView("Heat", view);
    // The record has no location; the view shows this word instead, while the record itself stays
    // empty.
    EXPECT_EQ("Indeterminate", view.Location);
    EXPECT_EQ("Crime", view.Genre);
    EXPECT_EQ(3, view.AGN);

    EXPECT_EQ(1, SetCurrentNameByAgn(MainMovieList, 3));
    EXPECT_EQ("Heat", CurrentMovie.MovieName);
    // User numbers are compared as text, so "07" is not "7".
    EXPECT_EQ(0, SetCurrentNameByUgn(MainMovieList, "07"));
    EXPECT_EQ(1, SetCurrentNameByUgn(MainMovieList, "7"));

    // The film has no comment of its own, so the words shown below can only have come from
    // OldComments.
    OldComments.Set("HEAT", "old words");
    CurrentMovie.Clear();
    SetCurrentToMainListFilm("HEAT");
    EXPECT_EQ("Heat", CurrentMovie.MovieName);
    EXPECT_EQ("DVD", CurrentMovie.Medium);
    EXPECT_EQ("old words", CurrentMovie.Comments);
    EXPECT_EQ(3, CurrentMovie.AGN);
    // A title that is not in the list is taken over as typed, with Unknown in the text fields and
    // id 0, so nothing of Heat may remain from the call before.
    SetCurrentToMainListFilm("Unseen");
    EXPECT_EQ("Unseen", CurrentMovie.MovieName);
    for (const std::string* t :
         {&CurrentMovie.Genre, &CurrentMovie.Presence, &CurrentMovie.Location, &CurrentMovie.Medium})
        EXPECT_EQ("Unknown", *t);
    EXPECT_EQ(0, CurrentMovie.AGN);
    // EmptyEverything does not reach this list, so the entry has to go here.
    OldComments.FreeNodes();

    SetCurrentToUpcomingFilm("RAN");
    // Found in any letter case, but shown with the spelling that the list holds.
    EXPECT_EQ("Ran", CurrentMovie.MovieName);
    EXPECT_EQ("Store", CurrentMovie.Location);
    SetCurrentToUpcomingFilm("Kagemusha");
    EXPECT_EQ("Unknown", CurrentMovie.Location);

    // A mark that tells "not touched" from "emptied": it survives the look-up that finds nothing,
    // and the one that finds Ran clears it.
    CurrentMovie.Genre = "g";
    SetCurrentSideView(UpcomingList, "ran");  // exact: nothing
    EXPECT_EQ("g", CurrentMovie.Genre);
    SetCurrentSideView(UpcomingList, "Ran");
    EXPECT_EQ("", CurrentMovie.Genre);
    CurrentMovie.Clear();
    SetCurrentNameAndLocation(UpcomingList, "rAN");
    EXPECT_EQ("Store", CurrentMovie.Location);
}

TEST_F(MovieListTest, RemoveGivesTheIdBackUnlessKept)
{
    MainMovieList.Insert(Film("A").Id(4));
    MainMovieList.Insert(Film("B").Id(5));
    // The wrong letter case finds nothing, so neither a film nor an id is lost.
    MainMovieList.Remove("a", false);  // exact: nothing
    EXPECT_EQ(2u, MainMovieList.Count());
    MainMovieList.Remove("A", false);
    MainMovieList.Remove("B", true);
    EXPECT_EQ(0u, MainMovieList.Count());
    // Only A's id came back. The second argument kept the id of B from being given out again.
    EXPECT_EQ((std::set<int32_t>{4}), freed_);
}

TEST_F(MovieListTest, WithoutHooksIdsGoBackToTheFreeMovieNumbers)
{
    // Takes out the fixture's hooks, so that ids take the way they go in the program.
    SetFreeNumberHooks(FreeNumberHooks());
    // This list is global and not emptied by the fixture, so the test clears it before and after.
    FreeMovieNumbers.Clear();
    MainMovieList.Insert(Film("A").Id(6));
    MainMovieList.Insert(Film("B").Id(3));
    MainMovieList.Remove("A", false);
    EXPECT_EQ((std::vector<int32_t>{6}), FreeMovieNumbers.Numbers());
    std::vector<std::string> listed;
    MainMovieList.CheckNumbers(listed);  // one film: nothing below 1 to scan
    MainMovieList.Insert(Film("C").Id(9));
    MainMovieList.Insert(Film("D").Id(10));
    MainMovieList.CheckNumbers(listed);  // three films: 1 and 2 are free
    // 1 and 2 come from the scan and 6 from the removal above. The numbers stand in rising order,
    // not in the order they were freed.
    EXPECT_EQ((std::vector<int32_t>{1, 2, 6}), FreeMovieNumbers.Numbers());
    FreeMovieNumbers.Clear();
}

TEST_F(MovieListTest, RenameRefusesATitleOfAnotherFilmInAnyCaseAndKeepsTheOrder)
{
    for (const char* n : {"Alpha", "Beta", "Gamma"}) MainMovieList.AddSortedName(n);
    EXPECT_EQ(1, MainMovieList.Rename("Alpha", "Beta"));
    EXPECT_EQ(1, MainMovieList.Rename("alpha", "Zeta"));   // the old name is exact
    EXPECT_EQ(1, MainMovieList.Rename("Alpha", "BETA"));   // another film's title in other case
    EXPECT_EQ(1, MainMovieList.Rename("Alpha", "Alpha"));  // unchanged
    // The check for other films has to leave out the film being renamed, or a mere change of
    // letter case would be refused.
    EXPECT_EQ(0, MainMovieList.Rename("Alpha", "ALPHA"));  // the film's own title in other case
    EXPECT_EQ(0, MainMovieList.Rename("Gamma", "Aardvark"));
    EXPECT_EQ(0, MainMovieList.Rename("ALPHA", "Zeta"));
    // Both renamed films moved to their new places: the former Gamma to the front and the former
    // Alpha to the end.
    EXPECT_EQ((std::vector<std::string>{"Aardvark", "Beta", "Zeta"}), NamesOf(MainMovieList));
    EXPECT_TRUE(MainMovieList.IsInNameOrder());
    // The look-ups have to follow a rename as well: the new title is found and the old one no
    // longer.
    EXPECT_EQ(1, MainMovieList.Contains("aardvark"));
    EXPECT_EQ(0, MainMovieList.Contains("gamma"));
    EXPECT_EQ(nullptr, MainMovieList.FindExact("Alpha"));

    // A list in another order (the Gimme list, newest first) keeps it.
    GimmeList.PrependRequest("Brazil", "");
    GimmeList.PrependRequest("Heat", "");
    EXPECT_EQ(0, GimmeList.Rename("Heat", "Alien"));
    EXPECT_EQ((std::vector<std::string>{"Alien", "Brazil"}), NamesOf(GimmeList));
}

TEST_F(MovieListTest, FieldEditsReachTheRecordsTheirRuleNames)
{
    MainMovieList.Insert(Film("Heat").Location("Shelf").Presence("Present").Medium("DVD").Rating("8/10").Id(1));
    MainMovieList.Insert(Film("Ran").Location("Shelf").Presence("Present").Medium("VHS").Rating("6/10").Id(2));
    // SetGenre matches the exact title, so this call changes nothing; the same call with "Heat"
    // does.
    MainMovieList.SetGenre("heat", "Crime");
    EXPECT_EQ("", MainMovieList.FindExact("Heat")->Genre);
    MainMovieList.SetGenre("Heat", "Crime");
    MainMovieList.SetAka("Heat", "Heat (1995)");
    EXPECT_EQ("Crime", MainMovieList.FindExact("Heat")->Genre);
    EXPECT_EQ("Heat (1995)", MainMovieList.FindExact("Heat")->AKA);
    // This edit finds the film in any letter case. The location comes before the presence in the
    // arguments.
    MainMovieList.SetPresenceAndLocation("HEAT", "Sam", "Absent");
    EXPECT_EQ("Sam", MainMovieList.FindExact("Heat")->Location);
    EXPECT_EQ("Absent", MainMovieList.FindExact("Heat")->Presence);

    // The first argument chooses the field, 0 for Medium and 1 for Rating. With 0 as the second,
    // only records that hold the old value change, so Ran keeps VHS.
    MainMovieList.ReplaceMediumOrRating(0, 0, "DVD", "Blu-ray");
    EXPECT_EQ("Blu-ray", MainMovieList.FindExact("Heat")->Medium);
    EXPECT_EQ("VHS", MainMovieList.FindExact("Ran")->Medium);
    // With 1 as the second argument the old value does not matter: Ran's 6/10 is replaced although
    // the old value passed is empty.
    MainMovieList.ReplaceMediumOrRating(1, 1, "", "5/10");
    EXPECT_EQ("5/10", MainMovieList.FindExact("Ran")->Rating);
    // An argument other than 0 or 1 in either place leaves the medium as it was.
    MainMovieList.ReplaceMediumOrRating(2, 0, "", "none");
    MainMovieList.ReplaceMediumOrRating(1, 2, "", "none");
    EXPECT_EQ("VHS", MainMovieList.FindExact("Ran")->Medium);
}

TEST_F(MovieListTest, RenumberUgnByMode)
{
    MainMovieList.Insert(Film("C").Id(30).Number("x"));
    MainMovieList.Insert(Film("A").Id(10).Number("y"));
    MainMovieList.Insert(Film("B").Id(20).Number("z"));
    // The films are added as C, A, B but kept in name order, so the numbers are read as A, B, C.
    auto ugns = [] {
        std::vector<std::string> u;
        for (const auto& r : MainMovieList.Items()) u.emplace_back(r->UGN);
        return u;
    };
    // Mode 2 leaves the numbers alone, mode 0 counts from 1 in list order, and mode 1 copies each
    // film's id.
    MainMovieList.RenumberUgn(2);
    EXPECT_EQ((std::vector<std::string>{"y", "z", "x"}), ugns());
    MainMovieList.RenumberUgn(0);
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), ugns());
    MainMovieList.RenumberUgn(1);
    EXPECT_EQ((std::vector<std::string>{"10", "20", "30"}), ugns());
}

TEST_F(MovieListTest, CheckNumbersFreesUnusedIdsAndListsSharedOnes)
{
    struct Film {
        const char* name;
        int32_t id;
    };
    struct Case {
        std::vector<Film> films;
        // Ids that are free before the check; it must leave them free.
        std::set<int32_t> freedBefore;
        std::set<int32_t> freed;
        std::vector<std::string> listed;
    } cases[] = {
        {{{"A", 1}, {"B", 2}, {"C", 4}}, {}, {}, {}},  // only 1 and 2 are scanned
        {{{"A", 5}, {"B", 5}, {"C", 9}}, {2}, {1, 2}, {"A", "B"}},
        {{{"A", 3}, {"a", 3}, {"D", 8}, {"E", 1}}, {}, {2}, {"A", "a"}},
    };
    // The scan covers ids from 1 up to one below the number of films. Three films with ids 1, 2
    // and 4 therefore free nothing although 3 is unused, while four films with ids 3, 3, 8 and 1
    // free 2.
    for (const Case& c : cases) {
        MainMovieList.FreeNodes();
        freed_ = c.freedBefore;
        for (const Film& f : c.films) {
            MovieRecord r;
            r.MovieName = f.name;
            r.AGN = f.id;
            // Append puts the record at the end without any check, which the pair "A" and "a"
            // needs; Insert would refuse the second.
            MainMovieList.Append(r);
        }
        std::vector<std::string> listed;
        // The result is the number of films listed, so two films that share one id count as 2.
        EXPECT_EQ(static_cast<int>(c.listed.size()), MainMovieList.CheckNumbers(listed));
        EXPECT_EQ(c.listed, listed);
        EXPECT_EQ(c.freed, freed_);
    }
}

TEST_F(MovieListTest, GimmeAddsGoToTheHeadAndSkipDuplicates)
{
    GimmeList.AddSortedName("Heat");
    ui::Recorder recorder;
    // The first name is there already and is skipped with a message. "heat" differs in letter case
    // and is added, so this check is an exact one. Each new name goes to the head, which puts the
    // last one first.
    MovieList::AddGimmeNames({"Heat", "Ran", "heat"});
    EXPECT_EQ((std::vector<std::string>{"heat", "Ran", "Heat"}), NamesOf(GimmeList));
    ASSERT_EQ(1u, recorder.Count());
    EXPECT_EQ("\"Heat\" Is Already On the Gimme List; Skipping to Next...", recorder.Boxes()[0].text);
    EXPECT_EQ("Error", recorder.Boxes()[0].caption);
    EXPECT_EQ(static_cast<unsigned>(ui::kIconWarning), recorder.Boxes()[0].flags);
    MovieList::AddGimme("Brazil", "Sam");
    EXPECT_EQ("Brazil", GimmeList.Items()[0]->MovieName);
    EXPECT_EQ("Sam", GimmeList.Items()[0]->Location);
    MovieList::AddGimme("Brazil", "Sam");
    EXPECT_EQ(2u, recorder.Count());

    ImportedGimmeList.PrependRequest("A", "Sam");
    ImportedGimmeList.PrependRequest("B", "Sam");
    // Unlike AddGimme, this call does not look for duplicates, so A stands in the list twice.
    ImportedGimmeList.PrependRequest("A", "Sam");
    EXPECT_EQ((std::vector<std::string>{"A", "B", "A"}), NamesOf(ImportedGimmeList));
    // Only the first A goes; the one further down stays.
    ImportedGimmeList.RemoveName("A");
    EXPECT_EQ((std::vector<std::string>{"B", "A"}), NamesOf(ImportedGimmeList));
}

TEST_F(MovieListTest, RequestFilesAreReadIntoTheImportedGimmeList)
{
    const std::string corrupt = kCorruptSourceText;
    struct Case {
        const char* what;
        std::string text;
        int result;
        std::vector<std::string> names;
        // Whether the message about a corrupt source has to appear, and it alone.
        bool corrupt;
    } cases[] = {
        {"complete", "Sam*\r\nRan\r\nHeat\r\nran\r\nend", 1, {"Heat", "Ran"}, false},
        {"LF only, lines after end ignored", "Sam*\nB\nend\nC\n", 1, {"B"}, false},
        {"no end keeps the titles", "Sam*\r\nB\r\nA\r\n", 0, {"A", "B"}, false},
        {"no star", "Sam\r\nB\r\nend", 0, {}, true},
        {"empty file", "", 0, {}, true},
        {"source of 31 characters", std::string(30, 's') + "*\r\nB\r\nend", 1, {"B"}, false},
        {"source over 31 characters", std::string(31, 's') + "*\r\nB\r\nend", 0, {}, true},
        {"title of 109 characters", "Sam*\r\n" + std::string(109, 't') + "\r\nend", 1, {std::string(109, 't')}, false},
        {"title over 109 characters", "Sam*\r\nA\r\n" + std::string(110, 't') + "\r\nend", 0, {}, true},
    };
    // A file holds the source name closed by a star, then one title a line, then "end". Without
    // "end" the titles are kept but the result is 0; a source or title that is too long leaves
    // nothing, not even the titles before it. Titles go to the head, so Ran and Heat come out as
    // Heat, Ran, and "ran" is skipped as a duplicate.
    for (const Case& c : cases) {
        ImportedGimmeList.FreeNodes();
        WriteFile(dir_ / "names.txt", c.text);
        ui::Recorder recorder;
        EXPECT_EQ(c.result, MovieList::LoadRequestFile(dir_ / "names.txt")) << c.what;
        EXPECT_EQ(c.names, NamesOf(ImportedGimmeList)) << c.what;
        EXPECT_EQ(c.corrupt ? std::vector<std::string>{corrupt} : std::vector<std::string>{}, recorder.Texts())
            << c.what;
        // The lower-case check leaves out the case whose source is a row of small s.
        if (c.result == 1 && c.text[0] == 'S') {
            EXPECT_EQ("Sam", ImportedGimmeList.Items()[0]->Location) << c.what;
        }
    }
    ImportedGimmeList.FreeNodes();
    EXPECT_EQ(0, MovieList::LoadRequestFile(dir_ / "missing.txt"));
}

TEST_F(MovieListTest, SeriesMembersEncodeAndDecode)
{
    FileFormat format;
    list_test::SetFormat(format, '^', '|', '<', {"MovieName|Order=0|Default=NOTNULL;"});
    // Every member gets a delimiter on both sides, so two of them meet between neighbours. A line
    // may end in CR LF or LF alone.
    EXPECT_EQ("<a<<b<", MovieList::EncodeSubList("a\r\nb", format));
    EXPECT_EQ("<a<", MovieList::EncodeSubList("a", format));
    EXPECT_EQ("<a<<b<", MovieList::EncodeSubList("a\nb", format));
    std::string text = "kept";
    // SINGLE means that the film is no series: the answer is false and the caller's text is not
    // touched. An empty value is a series without members, so it answers true and clears the text.
    EXPECT_FALSE(MovieList::SubListEditText("SINGLE", format, text));
    EXPECT_EQ("kept", text);
    EXPECT_TRUE(MovieList::SubListEditText("<one<<two<", format, text));
    EXPECT_EQ("one\r\ntwo", text);
    EXPECT_TRUE(MovieList::SubListEditText("", format, text));
    EXPECT_EQ("", text);
    // With 1 the member is dressed for display, capital letters and Roman numerals included; with
    // 0 it comes back as stored.
    EXPECT_EQ((std::vector<std::string>{"Rocky IV", "rocky ii"}),
              std::vector<std::string>({MovieList::SubListItems("<rocky iv<", format, 1)[0],
                                        MovieList::SubListItems("<rocky ii<", format, 0)[0]}));
    EXPECT_TRUE(MovieList::SubListItems("SINGLE", format, 1).empty());
}

TEST_F(MovieListTest, GalleryFolderIsDeletedWithItsFiles)
{
    MainMovieList.Insert(Film("Heat").Id(12));
    std::string gallery = dir_ / "Gallery";
    ASSERT_TRUE(files::MakeFolder(gallery));
    // The folder is named after the film's id, not its title.
    ASSERT_TRUE(files::MakeFolder(gallery + "\\12"));
    WriteFile(gallery + "\\12\\a.jpg", "x");
    WriteFile(gallery + "\\12\\b.jpg", "y");
    // The current folder is put back after the deletion, so that this test cannot leave the
    // process in a folder that later goes away.
    std::string before = files::CurrentFolder();
    MainMovieList.DeleteGalleryFolder("Heat");
    EXPECT_FALSE(files::Exists(gallery + "\\12"));
    EXPECT_TRUE(files::Exists(gallery));
    files::SetCurrentFolder(before);
    MainMovieList.DeleteGalleryFolder("Heat");  // gone already: nothing happens
}

// ---------------------------------------------------------------------------
// The fast paths against a literal model of the walks

// The list as a singly linked list, placed by walking from the head.
struct Model {
    // Title and tag; the tag plays the part of the id and tells records with equal titles apart.
    std::forward_list<std::pair<std::string, int>> nodes;

    // The rule for loading: a name goes behind all equal ones, and none is refused.
    int LoadInsert(const std::string& name, int tag)
    {
        // Strictly greater, so that an equal name at the head stays in front of the new one.
        if (nodes.empty() || CompareNoCase(nodes.front().first, name) > 0) {
            nodes.emplace_front(name, tag);
            return 0;
        }
        auto at = nodes.begin();
        // Moves on over equal names too, which keeps them in file order: b, then B, when the file
        // has them so.
        for (auto next = std::next(at); next != nodes.end() && CompareNoCase(next->first, name) <= 0; ++next) at = next;
        nodes.emplace_after(at, name, tag);
        return 0;
    }
    // The rule for single adds: refuses a title that the walk meets in any letter case.
    int SortedInsert(const std::string& name, int tag)
    {
        if (nodes.empty()) {
            nodes.emplace_front(name, tag);
            return 0;
        }
        int head = CompareNoCase(nodes.front().first, name);
        if (head > 0) {
            nodes.emplace_front(name, tag);
            return 0;
        }
        if (head == 0) return 1;
        auto at = nodes.begin();
        for (auto next = std::next(at); next != nodes.end(); ++next) {
            int c = CompareNoCase(next->first, name);
            if (c == 0) return 1;
            // The walk ends at the first greater name. In a list that is out of order, an equal
            // title further on is therefore not seen and the new one is added; the fast path has
            // to match that too.
            if (c > 0) break;
            at = next;
        }
        nodes.emplace_after(at, name, tag);
        return 0;
    }
    bool Remove(const std::string& name, bool anyCase)
    {
        // A singly linked list can erase only behind a known node, so this trails one step behind
        // the walk.
        auto before = nodes.before_begin();
        for (auto it = nodes.begin(); it != nodes.end(); before = it++)
            if (anyCase ? EqualsNoCase(it->first, name) : it->first == name) {
                nodes.erase_after(before);
                return true;
            }
        return false;
    }
    int Rename(const std::string& from, const std::string& to)
    {
        // Looks at every film, the one to be renamed included, so a rename to the same title is
        // refused here.
        for (auto& n : nodes)
            if (n.first == to) return 1;
        auto film = std::find_if(nodes.begin(), nodes.end(), [&](const auto& n) { return n.first == from; });
        if (film == nodes.end()) return 1;
        // The film itself is left out, so its own title in another letter case is allowed.
        for (auto it = nodes.begin(); it != nodes.end(); ++it)
            if (it != film && EqualsNoCase(it->first, to)) return 1;
        bool sorted = std::is_sorted(nodes.begin(), nodes.end(),
                                     [](const auto& a, const auto& b) { return CompareNoCase(a.first, b.first) < 0; });
        // A list out of order keeps the film in its place; sorting a single film into it would
        // have no meaning.
        if (!sorted) {
            film->first = to;
            return 0;
        }
        int tag = film->second;
        Remove(from, false);
        // This cannot be refused, since the checks above found no other film with the new title.
        // The tag moves along with the film.
        SortedInsert(to, tag);
        return 0;
    }
    // Looks through the whole list without stopping early, so it is right for lists that are out
    // of order too.
    bool Contains(const std::string& name) const
    {
        for (const auto& n : nodes)
            if (EqualsNoCase(n.first, name)) return true;
        return false;
    }
    std::vector<std::pair<std::string, int>> Items() const { return {nodes.begin(), nodes.end()}; }
};

std::vector<std::pair<std::string, int>> ItemsOf(const MovieList& list)
{
    std::vector<std::pair<std::string, int>> items;
    for (const auto& r : list.Items()) items.emplace_back(r->MovieName, r->AGN);
    return items;
}

std::string RandomName(std::mt19937& random)
{
    // Few and similar stems, so that duplicates, exact or by letter case, come up often. '_' and
    // '[' lie between the capital and the small letters, so they sort differently when letters
    // fold the other way.
    static const char* const kStems[] = {"ab", "Ab", "AB", "b", "B", "_a", "a_", "Zz", "zz", "[x", "ab c", "abc"};
    std::string name = kStems[random() % 12];
    // A third of the names get one more letter, which can make another stem: "ab" and "c" give
    // "abc".
    if (random() % 3 == 0) name += static_cast<char>('a' + random() % 3);
    return name;
}

TEST_F(MovieListTest, FastPathsMatchTheLiteralWalksOnRandomLists)
{
    FileFormat format;
    list_test::SetFormat(format, '^', '|', '<', {"MovieName|Order=0|Default=NOTNULL;", "AGN|Order=1|Default=0;"});
    std::mt19937 random(20261221);
    // Each round compares a load, sixty random operations and a second load. The whole list is
    // compared after each step, so a failure names the operation that caused it.
    for (int round = 0; round < 150; ++round) {
        MainMovieList.FreeNodes();
        Model model;
        int tag = 0;
        // A file, mostly in order (as saved) but not always.
        std::vector<std::string> fileNames;
        int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) fileNames.push_back(RandomName(random));
        // Half the files are in order, as the program saves them, and the others are not, so both
        // ways of loading are used.
        if (random() % 2)
            std::stable_sort(fileNames.begin(), fileNames.end(),
                             [](auto& a, auto& b) { return CompareNoCase(a, b) < 0; });
        std::string text;
        for (const std::string& n : fileNames) {
            text += "^|" + n + "||" + std::to_string(++tag) + "|^\r\n";
            model.LoadInsert(n, tag);
        }
        LoadMain(text, format);
        ASSERT_EQ(model.Items(), ItemsOf(MainMovieList)) << "load, round " << round;

        for (int op = 0; op < 60; ++op) {
            std::string name = RandomName(random);
            std::string other = RandomName(random);
            switch (random() % 7) {
            case 0:
            case 1: {
                ++tag;
                int expected = model.SortedInsert(name, tag);
                ASSERT_EQ(expected, MainMovieList.Insert(Film(name).Id(tag)));
                break;
            }
            case 2:
                model.Remove(name, false);
                // True keeps the id from being given back; the model knows nothing of free ids.
                MainMovieList.Remove(name, true);
                break;
            case 3:
                model.Remove(name, true);
                MainMovieList.RemoveAnyCase(name, true);
                break;
            case 4: ASSERT_EQ(model.Rename(name, other), MainMovieList.Rename(name, other)); break;
            case 5: {
                ++tag;
                // Adding at the head can put the list out of order, and the operations after this
                // one then work on such a list.
                model.nodes.emplace_front(name, tag);
                MainMovieList.PrependRequest(name, "");
                // PrependRequest takes no id; give the record the model's.
                MainMovieList.Update(name, [&](MovieRecord& r) {
                    // Several records may have this name, but tags start at 1, so only the one
                    // just added still has 0.
                    if (r.AGN == 0) r.AGN = tag;
                });
                break;
            }
            default: {
                ASSERT_EQ(model.Contains(name), MainMovieList.Contains(name) == 1);
                // With equal titles the first one in the list counts, so the tags are compared and
                // not only whether something was found.
                const MovieRecord* exact = MainMovieList.FindExact(name);
                const std::pair<std::string, int>* first = nullptr;
                for (const auto& n : model.nodes)
                    if (n.first == name) {
                        first = &n;
                        break;
                    }
                ASSERT_EQ(first == nullptr, exact == nullptr);
                if (first) {
                    ASSERT_EQ(first->second, exact->AGN);
                }
                break;
            }
            }
            ASSERT_EQ(model.Items(), ItemsOf(MainMovieList)) << "round " << round << " op " << op;
        }
        // A second load onto what is there now.
        std::string more;
        for (int i = 0; i < 5; ++i) {
            std::string n = RandomName(random);
            more += "^|" + n + "||" + std::to_string(++tag) + "|^";
            // The list may be out of order by now, and the loaded names must still land where the
            // walk from the head would put them.
            model.LoadInsert(n, tag);
        }
        LoadMain(more, format);
        ASSERT_EQ(model.Items(), ItemsOf(MainMovieList)) << "second load, round " << round;
    }
}

TEST_F(MovieListTest, RecordsTakenFromALoadedListOutliveItsFile)
{
    // Loaded records point into the file text their list keeps; copies in
    // other lists, views and edits must not depend on it once it is gone.
    LoadMain("^|Heat (1995) Director's Cut||SINGLE||Shelf A||Crime, Drama||Present||DVD||8/10||D:\\Movies\\Heat.avi||"
             "123||Heat AKA||A long comment on the film||7||12|^\r\n"
             "^|Ran||SINGLE||Box 1||War||Absent||VHS||9/10||NULL||NULL||NULL||NULL||8||13|^\r\n",
             main_);
    ASSERT_EQ(2u, MainMovieList.Count());
    // Takes a copy into another list, which has to own its text from here on.
    ExportSelection.Append(*MainMovieList.FindExact("Heat (1995) Director's Cut"));
    // By id from high to low, so Ran with 8 stands before Heat with 7, the reverse of the name
    // order.
    SortedView.BuildSortedView(MainMovieList, SortById, SortDescending, nullptr);
    MainMovieList.GetView("Ran", CurrentMovie);
    // An edit and a removal of loaded records.
    MainMovieList.SetAka("Ran", "A text long enough to live on the heap");
    // Ran leaves its list while the view and CurrentMovie still show it.
    MainMovieList.Remove("Ran", true);

    // The file text goes with the list. The load that follows is there to write over that memory,
    // so that a text still pointing into it would show wrong letters.
    MainMovieList.FreeNodes();
    LoadMain("^|Other||SINGLE||x||y||Present||z||1/10||p||b||a||c||1||1|^", main_);  // the memory is used again

    ASSERT_EQ(1u, ExportSelection.Count());
    const MovieRecord& heat = *ExportSelection.Items()[0];
    EXPECT_EQ("Heat (1995) Director's Cut", heat.MovieName);
    EXPECT_EQ("D:\\Movies\\Heat.avi", heat.FilePath);
    EXPECT_EQ("A long comment on the film", heat.Comments);
    ASSERT_EQ(2u, SortedView.Count());
    EXPECT_EQ("Ran", SortedView.Items()[0]->MovieName);
    EXPECT_EQ("Heat (1995) Director's Cut", SortedView.Items()[1]->MovieName);
    // The view was filled before Ran was edited and removed and its list emptied, and must still
    // hold all its text.
    EXPECT_EQ("Ran", CurrentMovie.MovieName);
    EXPECT_EQ("Box 1", CurrentMovie.Location);
}

// ---------------------------------------------------------------------------
// Large files are read and written in runs, several at once

// Run sizes for the length of a test: small ones cut even short files.
struct RunSizes {
    // The sizes are global settings. Holding them in an object puts them back at the end of the
    // block, also when an assertion leaves the test early.
    RunSizes(size_t bytes, size_t records)
    {
        listfile::SetRunBytes(bytes);
        listfile::SetRunRecords(records);
    }
    ~RunSizes()
    {
        // Passing 0 ends the override.
        listfile::SetRunBytes(0);
        listfile::SetRunRecords(0);
    }
};

// Every field of every record, the name lists and the saved text.
struct LoadedState {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> locations, genres, media;
    std::string saved;
    bool operator==(const LoadedState& o) const
    {
        return records == o.records && locations == o.locations && genres == o.genres && media == o.media &&
               saved == o.saved;
    }
};

LoadedState StateOf(const FileFormat& format)
{
    LoadedState state;
    // str() makes copies of the texts, so the state can still be compared after the list has been
    // emptied and loaded again.
    for (const auto& r : MainMovieList.Items())
        state.records.push_back({r->MovieName.str(), r->SubEntry.str(), r->Location.str(), r->Genre.str(),
                                 r->Presence.str(), r->Medium.str(), r->Rating.str(), r->FilePath.str(),
                                 r->Barcode.str(), r->AKA.str(), r->Comments.str(), std::to_string(r->AGN),
                                 r->UGN.str()});
    state.locations = LocationNames.Names();
    state.genres = GenreNames.Names();
    state.media = MediumNames.Names();
    MainMovieList.BuildText(MovieList::kMainWriter, format, state.saved);
    return state;
}

TEST_F(MovieListTest, LoadsAndSavesInRunsGiveWhatOnePassGives)
{
    // The shipped order of fields, and one where names come before the
    // required title, so that a dropped record still gives its location.
    FileFormat early;
    // A dropped record gives its location and medium here, but not its genre, which comes after
    // the title. Each run has to keep to that as well.
    list_test::SetFormat(early, '^', '|', '<',
                         {"Location|Order=0|Default=NULL;", "Medium|Order=1|Default=;",
                          "MovieName|Order=2|Default=NOTNULL;", "Genre|Order=3|Default=;", "AGN|Order=4|Default=0;"});
    ui::Recorder recorder;  // some texts are damaged on purpose: told, not shown
    std::mt19937 random(77);
    const char* const places[] = {"Attic", "Box 1", "Shelf", "NULL", ""};
    const char* const genres[] = {"Drama", "Action, Drama", "War, Crime, Drama", ""};
    for (int round = 0; round < 200; ++round) {
        const FileFormat& format = round % 2 ? early : main_;
        std::vector<std::string> names;
        for (int i = static_cast<int>(random() % 300); i > 0; --i) names.push_back(RandomName(random));
        // Two thirds of the texts are in name order; the rest make the runs deliver names that
        // have to be placed among earlier ones.
        if (random() % 3)
            std::stable_sort(names.begin(), names.end(), [](auto& a, auto& b) { return CompareNoCase(a, b) < 0; });
        // Half the texts begin with stray letters, which must be told and passed over in the same
        // way however the text is cut.
        std::string text = random() % 2 ? "" : "junk";
        for (const std::string& name : names) {
            std::string location = places[random() % 5], medium = places[random() % 5] + std::string("M");
            // About one title in 25 is empty, which drops the record but not the names read before
            // it.
            std::string genre = genres[random() % 4], title = random() % 25 ? name : "";
            std::string id = std::to_string(random() % 1000);
            // The address tells which of the two formats this round uses, since format is a
            // reference to one of them.
            if (&format == &early)
                text += "^|" + location + "||" + medium + "||" + title + "||" + genre + "||" + id + "|^\r\n";
            else
                text += "^|" + title + "||SINGLE||" + location + "||" + genre + "||Present||" + medium +
                        "||5/10||C:\\f.avi||123||NULL||note||" + id + "||" + id + "|^" + (random() % 4 ? "\r\n" : "x");
        }
        // A record that never closes, so that the last run ends in the middle of one.
        if (random() % 4 == 0) text += "^|unclosed";

        auto loadTwice = [&] {
            // Onto an empty list, then a second file onto the first.
            EmptyEverything();
            LoadMain(text, format);
            // Half the text is mostly cut inside a record, and its names are all there already, so
            // this load has to merge equal names behind the earlier ones.
            LoadMain(text.substr(0, text.size() / 2), format);
            return StateOf(format);
        };
        LoadedState onePass;
        {
            // The inner block ends this setting before the small sizes are set, so the two never
            // overlap.
            RunSizes whole(SIZE_MAX, SIZE_MAX);  // one run, on 32-bit builds too
            onePass = loadTwice();
        }
        // Runs of 1 to 200 bytes and 1 to 20 records. A run can be shorter than a single record,
        // so the cuts have to move to where a record ends.
        RunSizes small(1 + random() % 200, 1 + random() % 20);
        ASSERT_TRUE(onePass == loadTwice()) << "round " << round << ", " << names.size() << " records";
    }
}

}  // namespace
