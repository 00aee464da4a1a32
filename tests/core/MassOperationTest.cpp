// The mass import and the mass film-database update without their dialogs:
// the list sources, the import loop and the update loop with a retrieval
// that stands in for the film-database site, on a worker whose changes this
// thread, as the GUI thread, applies.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/thread.h"
#include "platform/ui_recorder.h"
#include "retrieval/MassOperation.h"
#include "store/BrokenLinkList.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "store/TrailerList.h"
#include "tests/core/ListTestFormats.h"
#include "tests/support/TestSupport.h"

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// The number only serves to tell one handle from another when a test compares the owner of a
// recorded box; no window stands behind it.
ui::Window FakeWindow(uintptr_t value) { return reinterpret_cast<ui::Window>(value); }

// The four fields of a film that an import list sets, as plain strings, so that a whole list can
// be compared with an expected one in a single EXPECT_EQ.
struct ImportRow {
    std::string name, location, medium, path;
    bool operator==(const ImportRow& o) const
    {
        return name == o.name && location == o.location && medium == o.medium && path == o.path;
    }
};

// Copies the rows in list order. The copies are independent of the list, so a test may sort them
// or free the list afterwards.
std::vector<ImportRow> Rows(const MovieList& list)
{
    std::vector<ImportRow> rows;
    for (const auto& r : list.Items())
        rows.push_back({r->MovieName.str(), r->Location.str(), r->Medium.str(), r->FilePath.str()});
    return rows;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ImportRow. Without it a failed comparison would print the raw bytes of a row.
void PrintTo(const ImportRow& row, std::ostream* out)
{
    *out << row.name << "|" << row.location << "|" << row.medium << "|" << row.path;
}

// Runs the import and update loops on a worker thread while the test thread plays the GUI thread.
// The steps given to the loops record what they are called with, and answers_ and onRetrieve_
// decide how a retrieval ends and what happens during it. The lists, the settings and
// MassOperation are globals, so SetUp and TearDown both put them into a known state.
class MassOperationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp and GoogleTest then skips the test body, so no test runs
        // without its layouts.
        ASSERT_TRUE(list_test::UseLayouts(testing_support::FixturePath("layouts/caret")));
        Config.dataFolder = profile_.Path();
        EmptyLists();
        // Kept for TearDown, since UserSettings outlives the test. With AutoSave at 0 a run leaves
        // no list files unless a test turns it on.
        saved_.autoSave = UserSettings.AutoSave;
        UserSettings.AutoSave = 0;
        SetMassPauses({0, 0});
        MassOperation.cancel = 0;
        MassOperation.idle = 1;
        MassOperation.retrieve = 0;
        MassOperation.overrideExcluded = 0;
        // A fixed day makes the history date predictable: an imported film is expected to carry
        // "2026/3/7", without leading zeros.
        clk::SetClockForTests([](bool) {
            clk::DateTime t;
            t.year = 2026;
            t.month = 3;
            t.day = 7;
            return t;
        });
        // Has to come before any run: the hand-overs of the worker are served by the thread that
        // registered here.
        thread::BecomeGuiThread();
        steps_.onGuiThread = [](const std::function<void()>& change) { thread::RunOnGuiThread(change); };
        // Called on the worker. It records one line per call, made of name, id, URL and the
        // hasRecord flag. An empty URL leaves two spaces in a row, so film A with id 1 and no
        // record gives "A 1  0".
        steps_.retrieve = [this] {
            // The retrieval reads the film on show through the GUI thread,
            // as RetrieveIMDbForMass does.
            std::string line = thread::RunOnGuiThread([] {
                return CurrentMovie.MovieName + " " + std::to_string(CurrentMovie.AGN) + " " + CurrentMovie.URL + " " +
                       std::to_string(MassOperation.hasRecord);
            });
            retrieved_.push_back(line);
            // The line is already stored at this point, so the first call gets 1. The count goes
            // on over several runs unless the test clears retrieved_.
            if (onRetrieve_) onRetrieve_(retrieved_.size());
            // The name is read through a second hand-over, because CurrentMovie belongs to the GUI
            // thread. A name without an entry in answers_ counts as stored without a problem.
            auto answer = answers_.find(thread::RunOnGuiThread([] { return CurrentMovie.MovieName; }));
            return answer == answers_.end() ? MassFilmResult{MassFilmResult::kStored, ""} : answer->second;
        };
        steps_.showProgress = [this](int percent) { progress_.push_back(percent); };
        // The title comes as a pointer and is null when there is no film to name, as at the end of
        // an update; that is recorded as "-".
        steps_.showCounts = [this](const std::string* title, int completed, int remaining) {
            counts_.push_back((title ? *title : std::string("-")) + " " + std::to_string(completed) + "/" +
                              std::to_string(remaining));
        };
        // Two different handles, so that a test can tell which window owns a box: the update's
        // boxes belong to owner, the import's closing message to mainWindow.
        steps_.owner = FakeWindow(0x264);
        steps_.mainWindow = FakeWindow(0x1);
    }
    // Undoes SetUp for the tests that follow in the same process: the GUI thread role, the clock,
    // the pauses, AutoSave, the flags of a run, the lists and the layouts.
    void TearDown() override
    {
        thread::LeaveGuiThread();
        clk::SetClockForTests(nullptr);
        SetMassPauses({});
        UserSettings.AutoSave = saved_.autoSave;
        MassOperation.cancel = 0;
        MassOperation.idle = 1;
        EmptyLists();
        testing_support::ClearCurrentLayouts();
    }
    // Called before and after each test, so that neither films left by an earlier test nor those
    // of this one leak into another.
    static void EmptyLists()
    {
        MainMovieList.FreeNodes();
        MassImportList.FreeNodes();
        UpcomingList.FreeNodes();
        IMDbDataList.Clear();
        MovieHistory.Clear();
        FreeMovieNumbers.Clear();
        CurrentMovie.Clear();
        CurrentIMDbRecord.Clear();
    }

    // Runs `work` on a worker while this thread serves its hand-overs.
    void OnWorker(const std::function<void()>& work)
    {
        // Set by the worker and polled by this thread, hence atomic. This thread must keep serving
        // hand-overs until then: the worker waits for the value of each one it asks for, so a
        // plain join here would leave both waiting for each other.
        std::atomic<bool> done{false};
        std::thread worker([&] {
            work();
            done = true;
        });
        while (!done) thread::PumpHandOvers(1);
        // After the join everything the worker wrote, such as retrieved_ and progress_, can be
        // read here without a lock.
        worker.join();
        // Runs what the worker may have queued after the last turn of the loop, so that no change
        // is left for a later test.
        thread::RunHandOvers();
    }
    MassImportOutcome Import()
    {
        MassImportOutcome outcome;
        // The outcome is filled in on the worker by reference; OnWorker returns only after the
        // join, so it is complete when it is returned.
        OnWorker([&] { outcome = RunMassImport(steps_); });
        return outcome;
    }
    void Update()
    {
        OnWorker([&] { RunMassIMDbUpdate(steps_); });
    }

    // The same number serves as the numeric id and, as text, as the last argument. Tests only vary
    // name and id, so the other values are arbitrary.
    void AddFilm(const std::string& name, int32_t id)
    {
        MainMovieList.Insert(name, "SINGLE", "Shelf", "Drama", "Present", "DVD", "7/10", "", "", "", "", id,
                             std::to_string(id));
    }

    // Serves as the data folder, so the resume file, the trailer folders and the saved lists of a
    // test end up here.
    TempFolder profile_;
    MassRunSteps steps_;
    // One line per retrieval, in call order. The worker appends to it, so tests look at it only
    // after a run has returned.
    std::vector<std::string> retrieved_;
    // Runs on the worker in the middle of a retrieval; tests use it to press Cancel at a chosen
    // film.
    std::function<void(size_t call)> onRetrieve_;
    // How the retrieval of a film of that name ends; stored when not named.
    std::map<std::string, MassFilmResult> answers_;
    std::vector<int> progress_;
    // One entry per label change as "title completed/remaining", for example "B 1/4".
    std::vector<std::string> counts_;
    struct {
        int16_t autoSave = 0;
    } saved_;
};

}  // namespace

// List sources ---------------------------------------------------------------

TEST_F(MassOperationTest, TypedAndFileListsGiveOneTitleALineWithoutBlankOnes)
{
    // The last case covers both changes made to a title: the leading article moves to the end with
    // the words capitalised, and each of '|', '^' and '<' becomes '0', which turns "He|at^<" into
    // "He0at00".
    struct Case {
        const char* text;
        std::vector<std::string> titles;
    } cases[] = {
        {"Alien\r\nBrazil", {"Alien", "Brazil"}},                            // typed
        {"Alien\nBrazil\n", {"Alien", "Brazil"}},                            // a file, final line end
        {"Alien\r\nBrazil\r\n", {"Alien", "Brazil"}},                        // a file written on Windows
        {"\r\nAlien\r\n\r\n  \t\r\n\nBrazil\r\n\r\n", {"Alien", "Brazil"}},  // blank lines
        {"", {}},
        {"the lord of the rings\nHe|at^<", {"Lord of the Rings, The", "He0at00"}},
    };
    for (const Case& c : cases) {
        MassImportList.FreeNodes();
        MassOperation.ParseImportText(c.text, "Default", "Unknown", MainListFormat, 1, MassImportList);
        std::vector<ImportRow> expected;
        // A title from a text has no file behind it, so its path is expected to be empty.
        for (const std::string& title : c.titles) expected.push_back({title, "Default", "Unknown", ""});
        EXPECT_EQ(expected, Rows(MassImportList)) << c.text;
    }
    MassImportList.FreeNodes();
    // With 0 in place of 1 for the fifth argument the title keeps its article and its small
    // letters.
    MassOperation.ParseImportText("the lord of the rings", "L", "M", MainListFormat, 0, MassImportList);
    EXPECT_EQ("the lord of the rings", MassImportList.Items()[0]->MovieName);
}

TEST_F(MassOperationTest, DefaultsAreUnknownAndDefaultAndCleanedOfDelimiters)
{
    // The medium comes first here and the location second, the reverse of ParseImportText and
    // ScanFolder. Both are strings, so a mix-up would compile.
    MassOperation.SetDefaults("", "", MainListFormat);
    EXPECT_EQ("Unknown", MassOperation.defaultMedium);
    EXPECT_EQ("Default", MassOperation.defaultLocation);
    MassOperation.SetDefaults("DV|D", "Shelf^2", MainListFormat);
    EXPECT_EQ("DV0D", MassOperation.defaultMedium);
    EXPECT_EQ("Shelf02", MassOperation.defaultLocation);
}

TEST_F(MassOperationTest, VideoFileNamesEndInTheirExtensionAfterAName)
{
    // Only the last extension counts, and its case matters: "Film.AVI.avi" passes while "Clip.AVI"
    // does not. ".avi" fails because no name stands before the dot.
    for (const char* yes : {"Film.avi", "a.mpg", "x y.ogg", "Film.AVI.avi"}) EXPECT_TRUE(IsVideoFileName(yes)) << yes;
    for (const char* no : {"Clip.AVI", ".avi", "avi", "Filmavi", "Notes.txt", "Film.avi.txt", "Film.mpeg", ""})
        EXPECT_FALSE(IsVideoFileName(no)) << no;
}

TEST_F(MassOperationTest, TheFolderScanTakesVideoFilesOfTheWholeTree)
{
    TempFolder films;
    WriteFile(films / "Film.avi", "x");
    WriteFile(films / "Clip.AVI", "x");
    WriteFile(films / "Notes.txt", "x");
    WriteFile(films / ".avi", "x");
    // A folder whose name looks like a video file. It must be entered like any other folder and
    // appear neither among the films nor among the refused files.
    ASSERT_TRUE(files::MakeFolder(films / "Old.avi"));
    WriteFile(films / "Old.avi\\Brazil.mpg", "x");
    ASSERT_TRUE(files::MakeFolder(films / "Old.avi\\Deeper"));
    WriteFile(films / "Old.avi\\Deeper\\Ran.ogg", "x");

    std::vector<RefusedFile> refused;
    // The result 0 stands for a scan that went through; files passed over are reported in refused
    // and do not change it.
    EXPECT_EQ(0, MassOperation.ScanFolder(films.Path(), "Attic", "DivX", MainListFormat, MassImportList, refused));
    std::vector<ImportRow> rows = Rows(MassImportList);
    // The order in which a file system lists its entries is not fixed, so the rows are sorted
    // before they are compared.
    std::sort(rows.begin(), rows.end(), [](const ImportRow& a, const ImportRow& b) { return a.name < b.name; });
    EXPECT_EQ((std::vector<ImportRow>{{"Brazil", "Attic", "DivX", films / "Old.avi\\Brazil.mpg"},
                                      {"Film", "Attic", "DivX", films / "Film.avi"},
                                      {"Ran", "Attic", "DivX", films / "Old.avi\\Deeper\\Ran.ogg"}}),
              rows);
    // The other files are named as passed over.
    std::vector<std::string> others;
    for (const RefusedFile& file : refused) {
        EXPECT_EQ(kNotAVideoFileReason, file.reason) << file.path;
        others.push_back(file.path);
    }
    std::sort(others.begin(), others.end());
    EXPECT_EQ((std::vector<std::string>{films / ".avi", films / "Clip.AVI", films / "Notes.txt"}), others);

    MassImportList.FreeNodes();
    // A folder that does not exist gives 1 and adds no film.
    EXPECT_EQ(1, MassOperation.ScanFolder(films / "missing", "A", "M", MainListFormat, MassImportList, refused));
    EXPECT_EQ(0u, MassImportList.Count());
}

TEST_F(MassOperationTest, TheFolderScanRefusesPathsItWouldHaveToAlter)
{
    TempFolder films;
    // Deep enough that a file's full path passes 259 characters.
    std::string deep = films.Path();
    // Each turn adds 16 characters, a separator and 15 letters and hyphens. Starting below 240,
    // the loop stops between 240 and 255, so the folder itself stays within 259. The file adds
    // another 34 and brings the full path to between 274 and 289.
    while (deep.size() < 240) {
        deep = files::JoinPath(deep, "folder-of-films");
        ASSERT_TRUE(files::MakeFolder(deep));
    }
    WriteFile(files::JoinPath(deep, "A rather long title of a film.avi"), "x");
#ifndef _WIN32
    WriteFile(films / "Heat|1995.avi", "x");  // '|' cannot stand in a Windows file name
#endif
    std::vector<RefusedFile> refused;
    EXPECT_EQ(0, MassOperation.ScanFolder(films.Path(), "A", "M", MainListFormat, MassImportList, refused));
    // Neither file is imported under a shortened or altered path, since such a path would no
    // longer lead to the file.
    EXPECT_EQ(0u, MassImportList.Count());
    std::vector<std::string> reasons;
    for (const RefusedFile& r : refused) reasons.push_back(r.reason);
    std::sort(reasons.begin(), reasons.end());
    std::vector<std::string> expected = {"the path is too long"};
#ifndef _WIN32
    // Goes to the front because the reasons are compared in sorted order, and "the path holds"
    // comes before "the path is".
    expected.insert(expected.begin(), "the path holds a character the data files use as a delimiter");
#endif
    EXPECT_EQ(expected, reasons);
}

#ifndef _WIN32
TEST_F(MassOperationTest, TheFolderScanNeverFollowsALink)
{
    TempFolder films, outside;
    WriteFile(outside / "Elsewhere.avi", "x");
    WriteFile(films / "Film.avi", "x");
    // TempFolder joins with backslashes, which std::filesystem takes as part of a name on this
    // platform, so they are turned into slashes first.
    auto native = [](std::string path) {
        std::replace(path.begin(), path.end(), '\\', '/');
        return std::filesystem::path(path);
    };
    // Points to a folder outside the scanned tree. If the scan followed it, Elsewhere.avi would
    // turn up among the rows.
    std::filesystem::create_directory_symlink(native(outside.Path()), native(films / "linked"));
    // A link back up the tree would never end.
    std::filesystem::create_directory_symlink(native(films.Path()), native(films / "loop"));
    std::vector<RefusedFile> refused;
    EXPECT_EQ(0, MassOperation.ScanFolder(films.Path(), "A", "M", MainListFormat, MassImportList, refused));
    EXPECT_EQ((std::vector<ImportRow>{{"Film", "A", "M", films / "Film.avi"}}), Rows(MassImportList));
}
#endif

// The import --------------------------------------------------------------------

TEST_F(MassOperationTest, AnImportAddsNewFilmsAndGivesADuplicatesIdBack)
{
    AddFilm("Brazil", 1);
    // A number free for reuse, which the first new film has to take before a higher one is made
    // up.
    FreeMovieNumbers.Insert(2);
    MassImportList.AppendImportEntry("Alien", "Default", "Unknown", "");
    // Written in small letters on purpose: the check for duplicates ignores case, while the report
    // gives the title as it was entered.
    MassImportList.AppendImportEntry("brazil", "Default", "Unknown", "");
    MassImportList.AppendImportEntry("Heat", "Attic", "DivX", "C:\\Films\\Heat.avi");
    // Catches the message boxes that would otherwise wait for the user. It has to exist before the
    // run starts.
    ui::Recorder boxes;

    MassImportOutcome outcome = Import();
    EXPECT_EQ((std::vector<std::string>{"Alien", "Heat"}), outcome.added);
    EXPECT_EQ((std::vector<std::string>{"brazil"}), outcome.notImported);
    EXPECT_FALSE(outcome.cancelled);
    // MassOperation.retrieve is 0, so the retrieval step is not called for any film.
    EXPECT_TRUE(retrieved_.empty());

    // Alien takes the free 2; brazil's 3 goes back and Heat takes it.
    const MovieRecord* alien = MainMovieList.FindExact("Alien");
    const MovieRecord* heat = MainMovieList.FindExact("Heat");
    ASSERT_TRUE(alien && heat);
    EXPECT_EQ(2, alien->AGN);
    EXPECT_EQ("2", alien->UGN);
    EXPECT_EQ(3, heat->AGN);
    // Location, medium and path come from the import entry; the other values are the ones an
    // import gives to each new film.
    EXPECT_EQ((std::vector<std::string>{"SINGLE", "Attic", "N/A", "Present", "DivX", "10/10", "C:\\Films\\Heat.avi", "",
                                        "", ""}),
              (std::vector<std::string>{heat->SubEntry.str(), heat->Location.str(), heat->Genre.str(),
                                        heat->Presence.str(), heat->Medium.str(), heat->Rating.str(),
                                        heat->FilePath.str(), heat->Barcode.str(), heat->AKA.str(),
                                        heat->Comments.str()}));
    EXPECT_EQ(0u, FreeMovieNumbers.Count());
    EXPECT_EQ(3u, MainMovieList.Count());
    std::string date, views;
    ASSERT_TRUE(MovieHistory.Get("Heat", date, views));
    EXPECT_EQ("2026/3/7", date);
    EXPECT_EQ("0", views);
    // The new film gets a trailer folder named by its id. Brazil was in the list before the
    // import, so none is made for id 1.
    EXPECT_TRUE(files::IsFolder(TrailerFolderPath(profile_.Path(), 3)));
    EXPECT_FALSE(files::IsFolder(TrailerFolderPath(profile_.Path(), 1)));

    // The percentage is cut, not rounded: 2 of 3 gives 66. The duplicate counts as a step too,
    // otherwise the run would not reach 100.
    EXPECT_EQ((std::vector<int>{33, 66, 100}), progress_);
    // One closing message names the title that was not imported, and why.
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ("Import complete: 2 films added.\n\nNot imported:\nbrazil (already in the list)", boxes.Boxes()[0].text);
    EXPECT_EQ("Mass Movie Import", boxes.Boxes()[0].caption);
    EXPECT_EQ(static_cast<unsigned>(ui::kIconWarning), boxes.Boxes()[0].flags);
    EXPECT_EQ(FakeWindow(0x1), boxes.Boxes()[0].owner);
    // The import list is used up by the run, including the title that was refused.
    EXPECT_EQ(0u, MassImportList.Count());
    EXPECT_FALSE(files::Exists(Config.DataFilePath(kMainListFile)));  // AutoSave off
}

TEST_F(MassOperationTest, ACancelledImportWithRetrievalKeepsTheFilmsAddedSoFar)
{
    UserSettings.AutoSave = 1;
    MassOperation.retrieve = 1;
    for (const char* name : {"A1", "A2", "A3", "A4", "A5"}) MassImportList.AppendImportEntry(name, "D", "U", "");
    // The flag is raised while A2 is being retrieved. A2 was added before its retrieval began, so
    // it stays; the loop notices the cancel before A3.
    onRetrieve_ = [](size_t call) {
        if (call == 2) MassOperation.cancel = 1;
    };
    ui::Recorder boxes;
    MassImportOutcome outcome = Import();
    EXPECT_TRUE(outcome.cancelled);
    // The ids 1 and 2 follow from the empty collection. No film has a URL or a stored record yet,
    // hence the two spaces and the 0.
    EXPECT_EQ((std::vector<std::string>{"A1 1  0", "A2 2  0"}), retrieved_);
    EXPECT_EQ((std::vector<std::string>{"A1", "A2"}), MainMovieList.Names());
    EXPECT_EQ((std::vector<std::string>{"A3", "A4", "A5"}), outcome.notImported);
    // Two of five films give 20 and 40; the cancelled run does not jump to 100.
    EXPECT_EQ((std::vector<int>{20, 40}), progress_);
    EXPECT_EQ("Import complete: 2 films added.\n\nNot imported:\nA3 (the import was cancelled)\nA4 (the import was "
              "cancelled)\nA5 (the import was cancelled)",
              boxes.LastText());
    EXPECT_EQ(0u, MassImportList.Count());
    // The run uses CurrentMovie for the film being retrieved and leaves it empty afterwards.
    EXPECT_EQ("", CurrentMovie.MovieName);
    // With AutoSave the lists are written at the end.
    EXPECT_NE(std::string::npos, ReadFile(Config.DataFilePath(kMainListFile)).find("A2"));
}

TEST_F(MassOperationTest, AnEmptyImportCompletesAtOnce)
{
    ui::Recorder boxes;
    MassImportOutcome outcome = Import();
    EXPECT_TRUE(outcome.added.empty());
    // Without a film there is no share to work out, so no progress is reported, not even 100.
    EXPECT_TRUE(progress_.empty());
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ("Import complete.", boxes.LastText());
    // No icon: the warning is kept for runs that left something out.
    EXPECT_EQ(0u, boxes.Boxes()[0].flags);
}

TEST_F(MassOperationTest, AnImportNamesTheFilesItPassedOverAndTheFilmsThatFailed)
{
    MassOperation.retrieve = 1;
    // Set by hand here in place of a folder scan. The import reports these files ahead of the
    // titles it refused itself.
    MassOperation.refusedFiles = {{"C:\\Films\\Notes.txt", kNotAVideoFileReason},
                                  {"C:\\Films\\Heat;1995.avi",
                                   "the path holds a character the data files use as a delimiter"}};
    AddFilm("Brazil", 1);
    for (const char* name : {"Alien", "Brazil", "Offline Film", "Ran"})
        MassImportList.AppendImportEntry(name, "D", "U", "");
    // A failed retrieval does not take back the film: both names appear in outcome.added and again
    // in the second part of the message.
    answers_["Offline Film"] = {MassFilmResult::kFailed, "Connect Error: 12029"};
    answers_["Ran"] = {MassFilmResult::kFailed, "no match found"};
    ui::Recorder boxes;
    MassImportOutcome outcome = Import();
    EXPECT_EQ((std::vector<std::string>{"Alien", "Offline Film", "Ran"}), outcome.added);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ("Import complete: 3 films added.\n\n"
              "Not imported:\n"
              "C:\\Films\\Notes.txt (not a video file)\n"
              "C:\\Films\\Heat;1995.avi (the path holds a character the data files use as a delimiter)\n"
              "Brazil (already in the list)\n\n"
              "IMDb information not retrieved:\n"
              "Offline Film (Connect Error: 12029)\n"
              "Ran (no match found)",
              boxes.LastText());
    // The run empties the list once it is reported, otherwise the next import would name the same
    // files again.
    EXPECT_TRUE(MassOperation.refusedFiles.empty());

    // The next import has nothing left of them.
    boxes.Clear();
    MassImportList.AppendImportEntry("Zardoz", "D", "U", "");
    Import();
    // A film was added, yet the message gives no count: the number appears only when there is
    // something left out or failed to report.
    EXPECT_EQ("Import complete.", boxes.LastText());
}

// The update -------------------------------------------------------------------

class MassUpdateTest : public MassOperationTest {
protected:
    // Five films A to E with ids 1 to 5, of which B has a stored record with a URL and C has one
    // that is marked as excluded. The base SetUp must run first because it empties the lists
    // filled here.
    void SetUp() override
    {
        MassOperationTest::SetUp();
        for (int i = 0; i < 5; ++i) AddFilm(std::string(1, static_cast<char>('A' + i)), i + 1);
        IMDbRecord b;
        b.Title = "B";
        b.URL = "url-B";
        IMDbDataList.Set("B", b);
        IMDbRecord c;
        c.Title = "C";
        c.URL = "url-C";
        c.Exclude = 1;
        IMDbDataList.Set("C", c);
        // Starts at 0 so that a 1 after the run shows that the update itself reported its end.
        MassOperation.idle = 0;
    }
    std::string ResumeFile() const { return ResumeFilePath(profile_.Path()); }
};

TEST_F(MassUpdateTest, EveryFilmButAnExcludedOneIsFetchedAgain)
{
    ui::Recorder boxes;
    Update();
    // B is fetched with the URL of its stored record and the flag 1. C is missing because of its
    // exclusion, not for want of a page.
    EXPECT_EQ((std::vector<std::string>{"A 1  0", "B 2 url-B 1", "D 4  0", "E 5  0"}), retrieved_);
    // The run starts with 0 and adds 20 for each of the five films; 60 is there although C is not
    // fetched.
    EXPECT_EQ((std::vector<int>{0, 20, 40, 60, 80, 100}), progress_);
    // The excluded film changes no label but counts as done.
    EXPECT_EQ((std::vector<std::string>{"A 0/5", "B 1/4", "D 3/2", "E 4/1", "- 5/0"}), counts_);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ("Mass IMDb update successfully completed.", boxes.Boxes()[0].text);
    EXPECT_EQ("Mass IMDb Update", boxes.Boxes()[0].caption);
    EXPECT_EQ(FakeWindow(0x264), boxes.Boxes()[0].owner);
    EXPECT_EQ(1, MassOperation.idle.load());
    // A resume file is left only by a cancelled run.
    EXPECT_FALSE(files::Exists(ResumeFile()));

    // Overriding the exclusion fetches the excluded film with its stored page.
    retrieved_.clear();
    MassOperation.overrideExcluded = 1;
    Update();
    EXPECT_EQ((std::vector<std::string>{"A 1  0", "B 2 url-B 1", "C 3 url-C 1", "D 4  0", "E 5  0"}), retrieved_);
}

TEST_F(MassUpdateTest, ACancelAtTheThirdFilmIsResumedThere)
{
    onRetrieve_ = [](size_t call) {
        if (call == 2) MassOperation.cancel = 1;  // pressed while B is fetched
    };
    // Lets C be fetched, so that the resumed run can be seen to begin with exactly the film named
    // in the file.
    MassOperation.overrideExcluded = 1;
    ui::Recorder boxes;
    Update();
    // The fetch of B is completed; the cancel takes effect before the next film.
    EXPECT_EQ(2u, retrieved_.size());
    EXPECT_EQ("C", ReadFile(ResumeFile()));  // the title alone, no line end
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    // The run resets the flag itself, otherwise the next update would stop at its first film.
    EXPECT_EQ(0, MassOperation.cancel.load());
    EXPECT_EQ(1, MassOperation.idle.load());

    // Yes: the run goes on at C with two films done.
    onRetrieve_ = nullptr;
    retrieved_.clear();
    progress_.clear();
    // Queued before the run, as the question comes up on its way and the recorder has to have the
    // reply ready.
    boxes.Answer(ui::kIdYes);
    Update();
    ASSERT_LE(1u, boxes.Count());
    EXPECT_EQ("Would you like to resume the update from the movie: \"C\"?", boxes.Boxes()[0].text);
    EXPECT_EQ("Mass IMDb Update", boxes.Boxes()[0].caption);
    EXPECT_EQ(static_cast<unsigned>(ui::kYesNo | ui::kIconQuestion), boxes.Boxes()[0].flags);
    EXPECT_EQ(FakeWindow(0x264), boxes.Boxes()[0].owner);
    EXPECT_EQ((std::vector<std::string>{"C 3 url-C 1", "D 4  0", "E 5  0"}), retrieved_);
    // Progress takes up where the run stopped: two of five films are done, so the first value is
    // 40, not 0.
    EXPECT_EQ(40, progress_.front());
    EXPECT_FALSE(files::Exists(ResumeFile()));
}

TEST_F(MassUpdateTest, ResumeAnsweredNoOrForAGoneFilmStartsOver)
{
    // Two ways to lose the resume point: the user declines it, or the user accepts but the film is
    // no longer in the collection. Both lead to a full run.
    struct Case {
        const char* title;
        int answer;
    } cases[] = {{"D", ui::kIdNo}, {"Zardoz", ui::kIdYes}};
    for (const Case& c : cases) {
        WriteFile(ResumeFile(), c.title);
        retrieved_.clear();
        ui::Recorder boxes;
        boxes.Answer(c.answer);
        Update();
        EXPECT_EQ(std::string("Would you like to resume the update from the movie: \"") + c.title + "\"?",
                  boxes.Boxes()[0].text);
        // All films but the excluded C, beginning with A again.
        ASSERT_EQ(4u, retrieved_.size()) << c.title;
        EXPECT_EQ("A 1  0", retrieved_.front());
        EXPECT_FALSE(files::Exists(ResumeFile()));
    }
}

TEST_F(MassUpdateTest, FailedFilmsAreNamedAndNoSuccessIsClaimed)
{
    // Of the four films fetched only B counts as updated. A and E count as failed, E even though
    // its data was stored, and D counts as neither because the user passed it over.
    answers_["A"] = {MassFilmResult::kFailed, "HTTP Status: 404"};
    answers_["D"] = {MassFilmResult::kPassedOver, ""};  // the user chose no result
    answers_["E"] = {MassFilmResult::kFailed, "stored without its cover: HTTP Status: 404"};
    ui::Recorder boxes;
    Update();
    EXPECT_EQ(4u, retrieved_.size());
    ASSERT_EQ(1u, boxes.Count()) << boxes.LastText();
    EXPECT_EQ("Mass IMDb update completed: 1 film updated, 2 failed.\n\n"
              "These films could not be updated:\n"
              "A (HTTP Status: 404)\n"
              "E (stored without its cover: HTTP Status: 404)",
              boxes.Boxes()[0].text);
    EXPECT_EQ("Mass IMDb Update", boxes.Boxes()[0].caption);
    EXPECT_EQ(static_cast<unsigned>(ui::kIconWarning), boxes.Boxes()[0].flags);
    EXPECT_EQ(FakeWindow(0x264), boxes.Boxes()[0].owner);

    // A cancelled run names the films that failed before the cancel.
    onRetrieve_ = [](size_t call) {
        // retrieved_ still holds the four lines of the first run, so A is call 5 and B is call 6.
        // The cancel arrives during B, which leaves one failed and one updated film.
        if (call == 6) MassOperation.cancel = 1;
    };
    boxes.Clear();
    Update();
    // C is written although it is excluded: the file names the next film in the list, whether or
    // not it would be fetched.
    EXPECT_EQ("C", ReadFile(ResumeFile()));
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ("Mass IMDb update cancelled: 1 film updated, 1 failed.\n\n"
              "These films could not be updated:\nA (HTTP Status: 404)",
              boxes.LastText());
}

TEST_F(MassUpdateTest, ALongListOfFailuresIsShortenedAfterTwentyNames)
{
    // The films of SetUp and their records are replaced, so that the counts below depend on the 26
    // new films alone.
    MainMovieList.FreeNodes();
    IMDbDataList.Clear();
    for (int i = 1; i <= 26; ++i) {
        // The leading zero keeps the order of the names the same as that of the numbers; otherwise
        // "Film 10" would sort before "Film 2".
        std::string name = "Film " + std::string(i < 10 ? "0" : "") + std::to_string(i);
        AddFilm(name, i);
        // Film 01 gets no answer and so counts as stored. The 25 others fail: 20 are named, from
        // 02 to 21, and 22 to 26 make up the "5 more".
        if (i > 1) answers_[name] = {MassFilmResult::kFailed, "Connect Error: 12029"};
    }
    ui::Recorder boxes;
    Update();
    ASSERT_EQ(1u, boxes.Count());
    std::string text = boxes.LastText();
    // A position of 0 checks that the message begins with this text.
    EXPECT_EQ(0u, text.find("Mass IMDb update completed: 1 film updated, 25 failed.\n\n"
                            "These films could not be updated:\nFilm 02 (Connect Error: 12029)\n"))
        << text;
    EXPECT_NE(std::string::npos, text.find("\nFilm 21 (Connect Error: 12029)\n... and 5 more")) << text;
    EXPECT_EQ(std::string::npos, text.find("Film 22")) << text;
    // Nothing may follow the shortened list, so the match has to end where the message ends.
    EXPECT_EQ(text.size(), text.find(" and 5 more") + std::string(" and 5 more").size());
}

TEST_F(MassUpdateTest, AnEmptyCollectionCompletesAtOnce)
{
    // The records of B and C remain, but the update goes through the films, so records without a
    // film lead to no fetch.
    MainMovieList.FreeNodes();
    ui::Recorder boxes;
    Update();
    EXPECT_TRUE(retrieved_.empty());
    EXPECT_EQ("Mass IMDb update successfully completed.", boxes.LastText());
}
