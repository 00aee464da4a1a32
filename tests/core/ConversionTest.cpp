// The first start after an installation or an update: the version check,
// each kind of installation converted to its golden files with the update
// dialog's log lines in order, what a conversion keeps of the older data,
// and every step failing in turn, after which the installation is as it
// was, byte for byte. The golden files are under tests/fixtures/conversion;
// a run with FS_UPDATE_GOLDEN=1 writes them afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/thread.h"
#include "platform/ui_recorder.h"
#include "store/Conversion.h"
#include "store/DataConfig.h"
#include "store/ExportTemplateList.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "store/TrailerList.h"
#include "tests/core/ListTestFormats.h"
#include "tests/support/OlderInstallations.h"
#include "tests/support/TestSupport.h"

namespace {

using older_install::Case;
using older_install::Tree;
using testing_support::FixturePath;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

const Case kAllCases[] = {Case::kSingleUserV32,
                          Case::kOlderLayout,
                          Case::kFreshInstallation,
                          Case::kUpdateWithoutProfiles,
                          Case::kSingleUserV32InProgramFolder,
                          Case::kSingleUserOlderLayout};

// The current folder as the test found it: the conversion enters folders.
class CurrentFolderScope {
public:
    // RunUpdate holds one of these as a local, so the current folder is already back in place when
    // the caller takes its next snapshot and when its Installation is destroyed. In a test body,
    // declare it after the Installation to get the same order.
    CurrentFolderScope() : saved_(files::CurrentFolder()) {}
    ~CurrentFolderScope() { files::SetCurrentFolder(saved_); }

private:
    std::string saved_;
};

// An installation in a folder of its own.
struct Installation {
    // Make runs in the constructor's body, when temp already exists although it is declared last.
    // Program() ends in a backslash, the form the check and the request are given, while
    // temp.Path() has none and Path() takes a relative name without a leading one.
    explicit Installation(Case which) { older_install::Make(which, temp.Path()); }
    std::string Program() const { return temp.Path() + "\\"; }
    std::string Path(const std::string& relative) const { return temp / relative; }
    TempFolder temp;
};

struct Outcome {
    // The tests expect 0 for a finished conversion and 1 for a failed one, so -1 can't pass for
    // either if the result was never set.
    int result = -1;
    std::vector<std::string> log;    // as the update dialog shows it
    std::vector<std::string> boxes;  // the message boxes shown meanwhile
};

// What the main window does at its creation: the check, then the dialog's
// first line and its thread.
Outcome RunUpdate(const Installation& install, const std::function<void()>& beforeRun = {})
{
    // The recorder is in place before the check, so boxes from the check and from the conversion
    // land in the same list.
    CurrentFolderScope folder;
    ui::Recorder boxes;
    Outcome out;
    ConversionNeed need = DetectDataConversion(install.Program());
    // The hook sits between check and conversion so that faults set here strike the conversion
    // alone. A fault set earlier would already affect DetectDataConversion.
    if (beforeRun) beforeRun();
    // The conversion doesn't report this line; the dialog writes it by itself. It is pushed first
    // because the golden log.txt begins with it.
    out.log.push_back(kPreparingText);
    // Any answer of the check other than kUpdate makes the second member false, and the conversion
    // still runs, as it does for a fresh installation.
    ConversionRequest request{install.Program(), need == kUpdate};
    out.result = RunDataConversion(request, [&](const std::string& line) { out.log.push_back(line); });
    out.boxes = boxes.Texts();
    return out;
}

std::string GoldenFolder(Case which)
{
    return FixturePath(std::string("conversion\\") + older_install::GoldenName(which));
}

// The last line gets its newline too, so the text equals log.txt exactly, and an empty log gives
// an empty string.
std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// A data file of a single-user installation: a ".dat" or ".bak" file of
// the program folder itself.
bool IsProgramFolderDataFile(const std::string& path)
{
    return path.find('\\') == std::string::npos && path.size() > 4 &&
           (path.compare(path.size() - 4, 4, ".dat") == 0 || path.compare(path.size() - 4, 4, ".bak") == 0);
}

// The converted files: every file under "Profiles" but those in "Backup"
// folders, and the data files of the program folder, with the program
// folder's path written as %PROGRAM% (the built-in template groups name it).
Tree ConvertedFiles(const Installation& install)
{
    Tree converted;
    const std::string program = install.temp.Path();
    for (const auto& entry : older_install::Snapshot(install.temp.Path())) {
        const std::string& path = entry.first;
        bool inProfile = path.compare(0, 9, "Profiles\\") == 0 && path.back() != '\\' &&
                         path.find("\\Backup\\") == std::string::npos;
        if (!inProfile && !IsProgramFolderDataFile(path)) continue;
        std::string text = entry.second;
        for (size_t at = text.find(program); at != std::string::npos; at = text.find(program, at))
            text.replace(at, program.size(), "%PROGRAM%");
        converted[path] = text;
    }
    return converted;
}

Tree GoldenFiles(Case which)
{
    // Folders are left out here just as in ConvertedFiles, so the two trees compare directly. The
    // log lies in the same golden folder but is compared on its own.
    Tree golden;
    for (const auto& entry : older_install::Snapshot(GoldenFolder(which)))
        if (entry.first != "log.txt" && entry.first.back() != '\\') golden[entry.first] = entry.second;
    return golden;
}

bool UpdatingGoldens()
{
    // getenv returns null for an unset variable, hence the test before the string is built. Values
    // other than exactly "1" leave the golden files alone.
    const char* update = std::getenv("FS_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

void WriteGoldens(Case which, const Installation& install, const Outcome& out)
{
    std::string folder = GoldenFolder(which);
    // Parent folders are made before their children, and the results are ignored because the
    // folders normally exist from an earlier run. Golden files are overwritten but not deleted:
    // one that the conversion no longer produces has to be removed by hand, or the comparison of
    // the trees fails.
    files::MakeFolder(FixturePath("conversion"));
    files::MakeFolder(folder);
    for (const auto& entry : ConvertedFiles(install)) {
        // Makes one folder per backslash, from the outside in: for "Profiles\Anna\IMDb.dat" first
        // "Profiles", then "Profiles\Anna", and then the file can be written.
        for (size_t cut = entry.first.find('\\'); cut != std::string::npos; cut = entry.first.find('\\', cut + 1))
            files::MakeFolder(folder + "\\" + entry.first.substr(0, cut));
        WriteFile(folder + "\\" + entry.first, entry.second);
    }
    // The log is stored without the %PROGRAM% replacement, so a log line that names the temporary
    // folder would not match on the next run.
    WriteFile(folder + "\\log.txt", JoinLines(out.log));
}

std::string NameOf(Case which) { return older_install::GoldenName(which); }

}  // namespace

TEST(DataConversionCheck, WhatTheProgramFolderHolds)
{
    // Within this test the name hides older_install::Case.
    struct Case {
        const char* config;  // the name of the program folder's Config.ini; null: none
        bool install;
        ConversionNeed need;
    };
    // "Install" decides between an update and nothing to do if there is a Config.ini; without one
    // the answer is kNoConfigIni either way.
    const Case cases[] = {
        {"Config.ini", false, kNothingToConvert},
        {"Config.ini", true, kUpdate},
        {nullptr, true, kNoConfigIni},
        {nullptr, false, kNoConfigIni},
        // Windows finds the file whatever the letter case of its name.
        {"CONFIG.INI", false, kNothingToConvert},
        {"config.ini", true, kUpdate},
    };
    for (const Case& c : cases) {
        CurrentFolderScope folder;
        TempFolder p;
        if (c.config) WriteFile(p / c.config, "ListExchangeProtocol=2;");
        if (c.install) files::MakeFolder(p / "Install");
        ui::Recorder boxes;
        EXPECT_EQ(c.need, DetectDataConversion(p.Path() + "\\")) << (c.config ? c.config : "none") << c.install;
        EXPECT_EQ(0u, boxes.Count());
    }
    CurrentFolderScope folder;
    TempFolder p;
    WriteFile(p / "Config.ini", "");
    // A plain file by the name of the folder is neither "there" nor "not there", so the check must
    // answer kCannotCheck instead of guessing.
    WriteFile(p / "Install", "a file, not a folder");
    EXPECT_EQ(kCannotCheck, DetectDataConversion(p.Path() + "\\"));
    // Recording starts after the previous check, so the one expected text belongs to the missing
    // program folder alone.
    ui::Recorder boxes;
    EXPECT_EQ(kCannotCheck, DetectDataConversion(p / "Gone\\"));
    EXPECT_EQ((std::vector<std::string>{kApplicationPathText}), boxes.Texts());
}

TEST(DataConversion, EachInstallationConvertsToItsGoldenFiles)
{
    for (Case which : kAllCases) {
        Installation install(which);
        Tree before = older_install::Snapshot(install.temp.Path());
        Outcome out = RunUpdate(install);
        if (UpdatingGoldens()) WriteGoldens(which, install, out);
        EXPECT_EQ(0, out.result) << NameOf(which);
        EXPECT_EQ(ReadFile(GoldenFolder(which) + "\\log.txt"), JoinLines(out.log)) << NameOf(which);
        EXPECT_EQ(GoldenFiles(which), ConvertedFiles(install)) << NameOf(which);
        EXPECT_TRUE(out.boxes.empty()) << NameOf(which);

        // The new Config.ini has taken the old one's place; "Install" is gone.
        Tree after = older_install::Snapshot(install.temp.Path());
        EXPECT_EQ(before.at("Install\\Config.ini"), after["Config.ini"]) << NameOf(which);
        EXPECT_EQ(0u, after.count("Install\\")) << NameOf(which);
        // Every data file is in its profile's "Backup" as it was, and so is
        // every one of a single-user installation in the program folder's;
        // so are the user's own ".bak" copies, which have left the folders
        // where a restore would read them in the older layout.
        for (const auto& entry : before) {
            const std::string& path = entry.first;
            size_t name = path.rfind('\\');
            bool inProfile = path.compare(0, 9, "Profiles\\") == 0 && path.back() != '\\' &&
                             name != std::string::npos && path.find('\\', 9) == name;
            if (!inProfile && !IsProgramFolderDataFile(path)) continue;
            bool backup = path.find(".bak") != std::string::npos;
            if (path.find(".dat") == std::string::npos && !backup) continue;
            std::string copy = inProfile ? path.substr(0, name) + "\\Backup" + path.substr(name) : "Backup\\" + path;
            EXPECT_EQ(entry.second, after[copy]) << copy;
            if (backup) {
                EXPECT_EQ(0u, after.count(path)) << path;
            }
        }
    }
}

TEST(DataConversion, RunsOnAWorkerThatHandsEachLineToTheGuiThread)
{
    // As the update dialog runs it: the conversion on a thread of its own,
    // each line and its end handed to the thread that owns the dialog.
    Installation install(Case::kOlderLayout);
    CurrentFolderScope folder;
    ui::Recorder boxes;
    // The test's own thread takes the dialog's part, and must do so before the worker starts,
    // since the worker hands over lines from its first report on.
    thread::BecomeGuiThread();
    std::vector<std::string> lines = {kPreparingText};
    int result = -1;
    bool ended = false;
    ConversionRequest request{install.Program(), true};
    ASSERT_TRUE(thread::Start([&] {
        // The inner lambdas capture line and r by reference, so they rely on RunOnGuiThread not
        // returning before the handed-over code has run.
        int r = RunDataConversion(request, [&](const std::string& line) {
            thread::RunOnGuiThread([&] { lines.push_back(line); });
        });
        thread::RunOnGuiThread([&] {
            result = r;
            ended = true;
        });
    }));
    // The handed-over code runs while this thread pumps, so ended is written and read on the same
    // thread and needs no lock. The loop gives up after 3000 rounds, so a stuck conversion fails
    // the test instead of hanging it.
    for (int waited = 0; waited < 30000 && !ended; waited += 10) thread::PumpHandOvers(10);
    thread::LeaveGuiThread();
    ASSERT_TRUE(ended);
    EXPECT_EQ(0, result);
    // The same log.txt serves the direct run, so going through a second thread may neither drop
    // nor reorder a line.
    EXPECT_EQ(ReadFile(GoldenFolder(Case::kOlderLayout) + "\\log.txt"), JoinLines(lines));
}

TEST(DataConversion, TheOlderLayoutsValuesReachTheNewLayout)
{
    Installation install(Case::kOlderLayout);
    ASSERT_EQ(0, RunUpdate(install).result);
    // Has to follow the conversion, because the new Config.ini is in the program folder only after
    // it succeeded, and to precede the loads, which read the files by the new layout.
    ASSERT_TRUE(list_test::UseLayouts(install.temp.Path()));
    std::string anna = install.Path("Profiles\\Anna\\");

    MovieList films;
    films.Load(anna + "Frameshelf.dat", MainListFormat);
    ASSERT_EQ(2u, films.Count());
    const MovieRecord* alien = films.FindExact("Alien");
    ASSERT_NE(nullptr, alien);
    EXPECT_EQ("Odd0note", alien->Comments);  // the new field delimiter is no text
    EXPECT_EQ((std::vector<std::string>{"A New Hope", "Empire Strikes Back"}),
              MovieList::SubListItems(films.FindExact("Star Wars")->SubEntry.str(), MainListFormat, 0));
    IMDbList imdb;
    imdb.Load(anna + "IMDb.dat", IMDbFormat);
    IMDbRecord record;
    ASSERT_EQ(1, imdb.Get("Alien", record));
    EXPECT_EQ("Alien: Director's Cut\r\nAlien 1979", record.AKA);
    HistoryList history;
    history.Load(anna + "History.dat", HistoryFormat);
    EXPECT_EQ(2u, history.FillLoanList("Alien").size());
    TrailerList trailers;
    trailers.Load(anna + "Trailer.dat", TrailerFormat);
    ASSERT_NE(nullptr, trailers.Find(1));
    EXPECT_EQ(2u, trailers.Find(1)->paths.size());

    // The four built-in groups, with their folders only, then the user's.
    ExportTemplateList groups;
    // Emptied first, so that the names compared below can come from the converted file alone.
    groups.Clear();
    groups.Load(anna + "ExportTemplates.dat", ExportTemplatesFormat);
    std::vector<std::string> names;
    for (const TemplateGroup& g : groups.Groups()) names.push_back(g.name);
    EXPECT_EQ((std::vector<std::string>{"HTML", "XML", "CSV", "Print", "Mine"}), names);
    // This path lies in the test's temporary folder, which is why ConvertedFiles puts a
    // placeholder in its place.
    EXPECT_EQ((std::vector<std::string>{install.Path("Export Templates\\HTML Templates")}),
              groups.FindGroup("HTML")->paths);
    EXPECT_EQ(2u, groups.FindGroup("Mine")->paths.size());

    // Anna's settings were a delimited file of the older layout, Bea's the
    // line format of the versions before it.
    Settings delimited, lines;
    delimited.Load(anna + "Settings.dat", SettingsFormat);
    EXPECT_EQ(kNumberByAlphabet, delimited.AssignMovieNumber);
    EXPECT_EQ(0, delimited.AutoSave);
    EXPECT_EQ(kSearchByTitle, delimited.IMDbSearch);
    EXPECT_EQ(255u, delimited.TextColor());
    lines.Load(install.Path("Profiles\\Bea\\Settings.dat"), SettingsFormat);
    EXPECT_EQ(0, lines.AutoSave);
    EXPECT_EQ(kSearchByTitle, lines.IMDbSearch);
    EXPECT_EQ(255u, lines.TextColor());
    EXPECT_EQ(65280u, lines.BackgroundColor());
    // Bea's earlier backup keeps what this one did not replace.
    EXPECT_TRUE(files::Exists(install.Path("Profiles\\Bea\\Backup\\Comments.dat")));
}

// A record of an older file that cannot be read is left out, as a start-up
// leaves it out: the rest converts, the log names the file and the count,
// and the file as it was is kept in "Backup" beside the originals.
TEST(DataConversion, RecordsThatCannotBeReadAreLoggedAndTheirFileKept)
{
    Installation install(Case::kOlderLayout);
    std::string anna = install.Path("Profiles\\Anna\\");
    std::string damaged = ReadFile(anna + "Frameshelf.dat");
    damaged.insert(damaged.find("^\r\n") + 3, "^|Half a record||\r\nstray bytes\r\n");
    WriteFile(anna + "Frameshelf.dat", damaged);
    Outcome out = RunUpdate(install);
    ASSERT_EQ(0, out.result) << JoinLines(out.log);
    EXPECT_TRUE(out.boxes.empty());
    const std::vector<std::string> expected = {
        "Loading Frameshelf.dat",
        "Frameshelf.dat: 1 record could not be read and is left out; the file as it was is kept as "
        "\"Backup\\Frameshelf.dat.damaged\"",
        "Loading Upcoming.dat"};
    auto at = std::search(out.log.begin(), out.log.end(), expected.begin(), expected.end());
    EXPECT_NE(out.log.end(), at) << JoinLines(out.log);
    EXPECT_EQ(damaged, ReadFile(anna + "Backup\\Frameshelf.dat.damaged"));
    EXPECT_EQ(damaged, ReadFile(anna + "Backup\\Frameshelf.dat"));
    ASSERT_TRUE(list_test::UseLayouts(install.temp.Path()));
    MovieList films;
    films.Load(anna + "Frameshelf.dat", MainListFormat);
    EXPECT_EQ((std::vector<std::string>{"Alien", "Star Wars"}), films.Names());
}

TEST(DataConversion, AVersion32ProfilesValuesReachTheNewLayout)
{
    Installation install(Case::kSingleUserV32);
    ASSERT_EQ(0, RunUpdate(install).result);
    ASSERT_TRUE(list_test::UseLayouts(install.temp.Path()));
    std::string anna = install.Path("Profiles\\Anna\\");
    // Separate lists for the two files: each count then speaks for its own file.
    MovieList films, upcoming;
    films.Load(anna + "Frameshelf.dat", MainListFormat);
    ASSERT_EQ(2u, films.Count());
    const MovieRecord* alien = films.FindExact("Alien");
    ASSERT_NE(nullptr, alien);
    EXPECT_EQ("SINGLE", alien->SubEntry);
    EXPECT_EQ(1, alien->AGN);
    EXPECT_EQ("1", alien->UGN);
    EXPECT_EQ("Seen at the Odeon", alien->Comments);
    upcoming.Load(anna + "Upcoming.dat", UpcomingFormat);
    ASSERT_EQ(1u, upcoming.Count());
    EXPECT_EQ("Shop", upcoming.Items()[0]->Location);
    IMDbList imdb;
    imdb.Load(anna + "IMDb.dat", IMDbFormat);
    IMDbRecord record;
    ASSERT_EQ(1, imdb.Get("Alien", record));
    EXPECT_TRUE(record.Tagline.empty() && record.Summary.empty());  // the placeholders read as no value
    EXPECT_EQ(0, imdb.Get("Brazil", record));
    EXPECT_EQ(1, imdb.Get("Heat", record));
    // The new layout's profile has no Comments.dat, so the older file must be gone from the
    // profile and survive in "Backup".
    EXPECT_FALSE(files::Exists(anna + "Comments.dat"));
    EXPECT_TRUE(files::Exists(anna + "Backup\\Comments.dat"));
}

TEST(DataConversion, ValuesAreCleanedOfTheNewLayoutsDelimiters)
{
    // The shipped layout is the older one here, the one with '^', '|' and
    // '<' the new one: a '|' typed into the older files would cut the new
    // records apart.
    CurrentFolderScope folder;
    // Built by hand rather than by older_install::Make, since the roles of the two layouts are
    // turned round. RunDataConversion is called directly, without the check.
    TempFolder p;
    files::Copy(testing_support::SourcePath("dist/Config.ini"), p / "Config.ini", false);
    files::MakeFolder(p / "Install");
    files::Copy(FixturePath("layouts\\caret\\Config.ini"), p / "Install\\Config.ini", false);
    files::MakeFolder(p / "Profiles");
    files::MakeFolder(p / "Profiles\\Anna");
    // Puts 0x1e around the record and 0x1f around each field, so {"A", "1"} becomes 1e 1f A 1f 1f
    // 1 1f 1e and a line end. Items of a sublist are wrapped in 0x1d in the same way by the
    // caller.
    auto record = [](std::initializer_list<std::string> fields) {
        std::string text = "\x1e";
        for (const std::string& f : fields) text += "\x1f" + f + "\x1f";
        return text + "\x1e\r\n";
    };
    WriteFile(p / "Profiles\\Anna\\Frameshelf.dat",
              record({"Alien | Cut",
                      "\x1d"
                      "Part <1>\x1d\x1dPart^2\x1d",
                      "Shelf", "Horror", "Present", "DVD", "8/10", "NULL", "NULL", "NULL", "NULL", "1", "1"}));
    // The literals are split after \x1d because a hex escape swallows all hex digits that follow:
    // "\x1dA" would be read as one escape, not as the delimiter and an 'A'.
    WriteFile(p / "Profiles\\Anna\\IMDb.dat", record({"Alien | Cut", "1", "Alien",
                                                      "\x1d"
                                                      "A|1\x1d\x1d"
                                                      "B<2\x1d",
                                                      "1979", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL",
                                                      "NULL", "NULL", "NULL", "NULL", "0"}));
    ui::Recorder boxes;
    ConversionRequest request{p.Path() + "\\", true};
    ASSERT_EQ(0, RunDataConversion(request, [](const std::string&) {}));
    ASSERT_TRUE(list_test::UseLayouts(p.Path()));
    MovieList films;
    films.Load(p / "Profiles\\Anna\\Frameshelf.dat", MainListFormat);
    ASSERT_EQ(1u, films.Count());
    // Each delimiter of the new layout is replaced by one '0' and the rest stays: "Part <1>" turns
    // into "Part 01>", as '>' is no delimiter, and "Part^2" into "Part02".
    EXPECT_EQ("Alien 0 Cut", films.Items()[0]->MovieName);
    EXPECT_EQ((std::vector<std::string>{"Part 01>", "Part02"}),
              MovieList::SubListItems(films.Items()[0]->SubEntry.str(), MainListFormat, 0));
    IMDbList imdb;
    imdb.Load(p / "Profiles\\Anna\\IMDb.dat", IMDbFormat);
    IMDbRecord r;
    // The title is the key between the two files, so it must be cleaned alike in both; otherwise
    // the film would lose its IMDb record.
    ASSERT_EQ(1, imdb.Get("Alien 0 Cut", r));
    EXPECT_EQ("A01\r\nB02", r.AKA);
}

TEST(DataConversion, FailuresAreLoggedAndRolledBack)
{
    struct Case {
        const char* name;
        older_install::Case installation;
        std::function<void(const Installation&)> spoil;  // before the check
        std::vector<std::string> logTail;                // the last lines of the log
        std::function<void(const Installation&)> fault;  // after the check
    };
    auto writeIn = [](const char* path, std::string text) {
        return [=](const Installation& i) { WriteFile(i.Path(path), text); };
    };
    const Case cases[] = {
        {"a 3.2 profile converted before",
         older_install::Case::kSingleUserV32,
         [](const Installation& i) { files::MakeFolder(i.Path("Profiles\\Anna\\Backup")); },
         {"Entering Anna profile folder", "A Backup directory already exists", "Terminating data conversion",
          "Beginning RollBack", "RollBack complete"},
         {}},
        {"not a 3.2 main file",
         older_install::Case::kSingleUserV32,
         writeIn("Profiles\\Anna\\Frameshelf.dat", "Frameshelf v3.1\r\n"),
         {"Backing up data files", "Loading Frameshelf.dat", "You must upgrade to Frameshelf v3.2 before proceeding",
          "Beginning RollBack", "RollBack complete"},
         {}},
        {"a 3.2 profile without its history",
         older_install::Case::kSingleUserV32,
         [](const Installation& i) { files::Delete(i.Path("Profiles\\Anna\\History.dat")); },
         {"Loading History.dat", "Unable to locate History.dat", "Beginning RollBack", "RollBack complete"},
         {}},
        {"a second profile that cannot be backed up",
         older_install::Case::kOlderLayout,
         [](const Installation&) {},
         {"Converting ExportTemplates.dat", "Entering Bea profile folder", "Backing up data files",
          "Unable to back up Frameshelf.dat", "Terminating data conversion", "Beginning RollBack", "RollBack complete"},
         [](const Installation& i) {
             std::string path = i.Path("Profiles\\Bea\\Frameshelf.dat");
             files::SetReadFault([path](const std::string& p) { return p == path; });
         }},
        {"a new Config.ini whose layouts lose records",
         older_install::Case::kOlderLayout,
         writeIn("Install\\Config.ini", "<IfFile/Frameshelf.dat/>RowDelimit=^;FieldDelimit=^;FieldSubDelimit=<;"
                                        "FieldNumber=1;FieldName=MovieName|Order=0|Default=NOTNULL;<EndFile>"),
         {"Reading Config.ini", "Parsing Config.ini", "Error parsing Config.ini"},
         {}},
        {"an older file that holds no record of the older layout",
         older_install::Case::kOlderLayout,
         writeIn("Profiles\\Anna\\Gimme.dat", "Solaris\r\nend\r\n"),
         {"Loading Gimme.dat", "Unable to read Gimme.dat: it holds no record of the older layout",
          "Terminating data conversion", "Beginning RollBack", "RollBack complete"},
         {}},
        {"single-user data that cannot be backed up",
         older_install::Case::kSingleUserV32InProgramFolder,
         [](const Installation&) {},
         {"Converting the data files of the program folder", "Backing up data files", "Unable to back up History.dat",
          "Terminating data conversion", "Beginning RollBack", "RollBack complete"},
         [](const Installation& i) {
             std::string path = i.Path("History.dat");
             files::SetReadFault([path](const std::string& p) { return p == path; });
         }},
        {"an old Config.ini that cannot be parsed",
         older_install::Case::kOlderLayout,
         writeIn("Config.ini", "<IfFile/Frameshelf.dat/"),
         {"Reading Old Config.ini", "Parsing Old Config.ini", "Error parsing Config.ini"},
         {}},
    };
    for (const Case& c : cases) {
        Installation install(c.installation);
        c.spoil(install);
        Tree before = older_install::Snapshot(install.temp.Path());
        Outcome out = RunUpdate(install, [&] {
            if (c.fault) c.fault(install);
        });
        files::SetReadFault({});
        EXPECT_EQ(1, out.result) << c.name;
        ASSERT_GE(out.log.size(), c.logTail.size()) << c.name;
        EXPECT_EQ(c.logTail, std::vector<std::string>(out.log.end() - c.logTail.size(), out.log.end()))
            << c.name << "\n"
            << JoinLines(out.log);
        EXPECT_EQ(before, older_install::Snapshot(install.temp.Path())) << c.name;
    }
}

TEST(DataConversion, AFailureAtAnyStepPutsTheInstallationBackByteForByte)
{
    for (Case which : kAllCases) {
        const Tree golden = GoldenFiles(which);
        int failures = 0;
        // Has no upper bound because the number of file calls isn't known beforehand. If a full
        // conversion makes 40 calls, steps 1 to 40 each fail one of them, and step 41 hits none
        // and ends the loop.
        for (int step = 1;; ++step) {
            Installation install(which);
            Tree before = older_install::Snapshot(install.temp.Path());
            // The step-th call of the file seam fails, as the system would
            // refuse it; every other call works.
            int calls = 0;
            std::string failed;
            // One counter serves operations, writes and reads together. With step 3, calls 1 and 2
            // pass, call 3 is noted and fails, and call 4 onwards pass again, so a rollback itself
            // runs without faults.
            auto hits = [&](const char* what, const std::string& path) {
                if (++calls != step) return false;
                failed = std::string(what) + " " + path;
                return true;
            };
            Outcome out = RunUpdate(install, [&] {
                files::SetOperationFault([&](files::Operation op, const std::string& path) {
                    return hits(op == files::Operation::kEnter ? "enter" : "operation", path);
                });
                files::SetWriteFault([&](const std::string& path) { return hits("write", path); });
                files::SetReadFault([&](const std::string& path) { return hits("read", path); });
            });
            // The faults refer to calls, failed and step of this round, so they have to be removed
            // before those go, and also before the files are examined below.
            files::SetOperationFault({});
            files::SetWriteFault({});
            files::SetReadFault({});
            if (failed.empty()) break;  // every step has failed once
            std::string where = NameOf(which) + ", " + failed + "\n" + JoinLines(out.log);
            if (out.result != 0) {
                ++failures;
                EXPECT_EQ(before, older_install::Snapshot(install.temp.Path())) << where;
                continue;
            }
            // A step that may fail without harm: its leftovers stay (the
            // "Install" folder, the older files), the conversion is whole.
            Tree converted = ConvertedFiles(install);
            // Walks the golden files rather than comparing whole trees, so leftover files are
            // tolerated while a missing or altered converted file is not.
            for (const auto& entry : golden)
                EXPECT_EQ(entry.second, converted[entry.first]) << entry.first << " " << where;
            EXPECT_EQ(before.at("Install\\Config.ini"), ReadFile(install.Path("Config.ini"))) << where;
        }
        // Guards the test itself: if no fault ever made the conversion fail, the rollback
        // comparison above would never have run.
        EXPECT_GT(failures, 0) << NameOf(which);
    }
}
