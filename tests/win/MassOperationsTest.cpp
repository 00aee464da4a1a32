// The mass import, the mass film-database update and the database repair
// under Wine against the local film-database server: each dialog runs
// modally on the test's thread (the GUI thread) while a second thread acts
// as the user through the real controls, and the runs go on the program's
// own worker, with no pauses between films.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>

#include "app/AppState_win.h"
#include "app/CoverPictureControl_win.h"
#include "gui/Controls_win.h"
#include "app/DialogTable_win.h"
#include "app/MovieEdit.h"
#include "platform/files.h"
#include "platform/thread.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "retrieval/CoverFiles.h"
#include "retrieval/MassOperation.h"
#include "retrieval/MassRetrieval_win.h"
#include "store/BrokenLinkList.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/Profiles.h"
#include "store/Settings.h"
#include "store/StringList.h"
#include "store/TrailerList.h"
#include "tests/support/CurrentLayouts.h"
#include "tests/support/FilmRecords.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WinMessages.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/win/ControlLayout.h"
#include "tests/win/FilmServer.h"
#include "tests/win/WindowPicture.h"

using testing_support::Film;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WaitUntil;
using testing_support::WriteFile;

namespace {

// The click is posted, not sent, so the acting thread goes on at once. A handler that opens a
// modal dialog or a message box would otherwise hold that thread, and nobody would be left to
// answer it.
void Press(HWND dialog, int id) { ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
// BM_CLICK is sent and returns only when the control and its dialog have handled the click, so the
// next line may already read the new state.
void Tick(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
std::string Text(HWND dialog, int id) { return GetWindowTextString(::GetDlgItem(dialog, id)); }
// A null or destroyed window also counts as disabled here, so a test that waits for a greyed
// button checks with IsWindow that the dialog is still there.
bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

// A picture of the window under the build folder.
void Picture(HWND window, const char* name) { WindowPicture(window).Save(name); }

// The title search is moved to a corner, so that the progress dialog it
// covered shows in its picture.
void MoveAside(HWND window) { ::SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }

// Matches the whole text of a box, not a part of it, and looks at every recorded box, for runs
// where the number or order of boxes is not the point.
bool Shown(const ui::Recorder& boxes, const std::string& text)
{
    std::vector<std::string> texts = boxes.Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The main window's list box, showing the main list by title, while the
// object lives.
struct MainListBox {
    // AppInstance must be set first, so the object is made inside a test, after SetUp.
    MainListBox()
    {
        // Without LBS_SORT the lines stay in the order they were added, so comparing them with the
        // film list also checks the order.
        App.mainList = ::CreateWindowExA(0, "LISTBOX", "", LBS_EXTENDEDSEL, 0, 0, 200, 200, nullptr, nullptr,
                                         AppInstance, nullptr);
        App.view = ViewMainList;
        App.sortKey = SortByName;
        App.sortOrder = SortAscending;
    }
    ~MainListBox()
    {
        ::DestroyWindow(App.mainList);
        // The handle is dead from here on; clearing it keeps later code from writing to a
        // destroyed window.
        App.mainList = nullptr;
    }
    std::vector<std::string> Lines() const { return ListBoxItems(App.mainList); }
};

// The collection, the settings and the window handles are globals of the process, so each test
// must start from a known state and leave none of its own behind. The body of a test runs on the
// thread that SetUp makes the GUI thread.
class MassOperationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here skips the test's body, which would otherwise wait for windows and
        // answers that cannot come; TearDown still runs.
        ASSERT_TRUE(server.Running()) << "the local film-database server is not running";
        // The progress bar's window class has to be registered before a dialog template that
        // contains one can be opened.
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
        ::InitCommonControlsEx(&controls);
        AppInstance = ::GetModuleHandleA(nullptr);
        thread::BecomeGuiThread();
        ASSERT_TRUE(testing_support::ReadLayouts(testing_support::SourcePath("dist")));
        // From here on the program's data files belong to this test's temporary folder.
        Config.dataFolder = profile.Path();
        files::MakeFolder(profile / "Covers");
        // Left-over films would take ids and turn up in the name lists: the first import test
        // expects its new films on ids 2, 3 and 4 beside one film with id 1.
        for (MovieList* list : {&MainMovieList, &UpcomingList, &MassImportList}) list->FreeNodes();
        IMDbDataList.Clear();
        MovieHistory.Clear();
        MediaRecords.FreeNodes();
        Trailers.Clear();
        // A 12 left over from an earlier test would let the repair test's check for the freed
        // number pass without any repair.
        FreeMovieNumbers.Clear();
        GenreNames.FreeNodes();
        MediumNames.FreeNodes();
        CurrentMovie.Clear();
        CurrentIMDbRecord.Clear();
        // The program's requests go to the local server, whose base address ends in a slash, as
        // the 404 test appends "title/..." to it.
        UserSettings.IMDbSubdomain = server.Base();
        UserSettings.AutoSave = 0;
        UserSettings.AutoConvert = 1;
        // Set anew for every test, because the 404 test switches to the search by URL and TearDown
        // does not put it back.
        UserSettings.IMDbSearch = kSearchByTitle;
        UserSettings.IMDbTitleCorrection = UserSettings.IMDbGenreCorrection = 1;
        App.mainWindow = App.mainList = nullptr;
        // These options live in the global operation object and would carry over from one test to
        // the next.
        MassOperation.promptAka = MassOperation.overrideExcluded = MassOperation.acceptFirst = 0;
        SetMassPauses({0, 0});
    }
    void TearDown() override
    {
        // Empty braces ask for the type's own default values in place of the explicit zeros of
        // SetUp.
        SetMassPauses({});
        thread::LeaveGuiThread();
        // The local server goes with the fixture, so its address must not stay in the global
        // settings.
        UserSettings.IMDbSubdomain = kDefaultIMDbSubdomain;
        for (MovieList* list : {&MainMovieList, &UpcomingList, &MassImportList}) list->FreeNodes();
        IMDbDataList.Clear();
        MovieHistory.Clear();
        testing_support::ClearCurrentLayouts();
    }

    // Runs dialog `templateId` on this thread while `user` acts on it from
    // another; a dialog the user leaves open is closed with its close box.
    void Run(int templateId, const char* caption, const std::function<void(HWND dialog)>& user)
    {
        // The thread has to start before RunDialog, which does not return while the dialog is
        // open. Capturing by reference is sound because the thread is joined before this function
        // returns.
        std::thread person([&] {
            HWND dialog = testing_support::WaitForOwnWindow(caption);
            if (dialog) user(dialog);
            // An ASSERT that fails inside `user` leaves only that function, so this loop is what
            // ends the dialog then. The close is repeated because a dialog may refuse it while it
            // is busy: 600 tries of 50 ms, about 30 seconds. If the dialog is already gone, the
            // loop does nothing.
            for (int i = 0; dialog && ::IsWindow(dialog) && i < 600; ++i) {
                ::PostMessageA(dialog, WM_CLOSE, 0, 0);
                ::Sleep(50);
            }
        });
        RunDialog(nullptr, templateId);
        // After the join, all that `user` wrote into the test's variables is complete and may be
        // read without a lock.
        person.join();
    }
    // How often the server was asked to search for `query` (as sent).
    int Searches(const std::string& query) const
    {
        // Wine maps drive Z: to the root of the Unix file system, which makes the server's Unix
        // path readable from here.
        std::string log = ReadFile(std::string("Z:") + FS_FILMDB_STATE + "\\requests.log");
        // The " HTTP" after the query marks its end, so a longer title that begins with the same
        // words is not counted. Spaces must be passed encoded, as in "Alpha%20Film".
        std::string line = "GET /find?tt=on;mx=20;q=" + query + " HTTP";
        int count = 0;
        // The whole log is counted, so after two runs in one test the result is the sum of both.
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
        return count;
    }
    std::string ResumeFile() const { return ResumeFilePath(profile.Path()); }

    film_server::Server server;
    TempFolder profile;
    // Holds the text, caption and flags of the message boxes a run brings up; Answer sets the
    // reply to a question before it is asked.
    ui::Recorder boxes;
};

}  // namespace

// Five lines are typed, one of them blank. "Kill Bill" leads straight to a title page, "Matrix" to
// a result list, "No Such Film" to nothing, and "Heat" is in the collection already, which leaves
// three films to add.
TEST_F(MassOperationsTest, ImportAddsATitlePageAResultListChoiceAndAFilmWithoutMatch)
{
    MainMovieList.Insert(Film("Heat").SubEntry("SINGLE").Id(1).Number("1"));
    std::string prompt;
    int selected = -1;
    bool progressShown = false;
    std::vector<std::string> progressFaults;
    Run(IDD_MASS_IMPORT, "Mass Movie Import", [&](HWND dialog) {
        EXPECT_TRUE(GetCheck(dialog, IDC_MASS_IMPORT_TYPED));
        EXPECT_FALSE(Enabled(dialog, IDC_MASS_IMPORT_PATH));
        EXPECT_FALSE(Enabled(dialog, IDC_MASS_IMPORT_BROWSE));
        // A blank line is no title; a film the collection has is no new one.
        SetEditText(dialog, IDC_MASS_IMPORT_LIST, "Kill Bill\r\nMatrix\r\n\r\nNo Such Film\r\nHeat\r\n");
        // Medium and location apply to all films of the import and are checked on each new record
        // below.
        SetEditText(dialog, IDC_MASS_IMPORT_MEDIUM, "DVD");
        SetEditText(dialog, IDC_MASS_IMPORT_LOCATION, "Shelf 9");
        Tick(dialog, IDC_MASS_IMPORT_RETRIEVE);
        Picture(dialog, "mass-import");
        Press(dialog, IDC_MASS_IMPORT_START);
        // The result list of "Matrix", shown on the worker.
        HWND search = testing_support::WaitForOwnWindow("Title Search...", 30000);
        ASSERT_NE(nullptr, search);
        // Read now, because the window is gone by the time the test's thread compares the text.
        prompt = Text(search, IDC_TITLE_SEARCH_PROMPT);
        selected = ListBoxSelection(::GetDlgItem(search, IDC_TITLE_SEARCH_RESULTS));
        Picture(search, "mass-title-search");
        MoveAside(search);
        HWND progress = testing_support::WaitForOwnWindow("Mass Movie Import Progress");
        progressShown = progress != nullptr;
        if (progress) {
            // The longest progress text is whole beside its bar.
            SetEditText(progress, IDC_MASS_IMPORT_PROGRESS_PERCENT, "100%");
            // The layout check returns one text per fault, so an empty list means that nothing is
            // cut off or overlaps.
            progressFaults = control_layout::Faults(progress, "the import's progress: ");
            Picture(progress, "mass-import-progress");
        }
        // OK takes the row that is selected, here the first, and lets the waiting worker go on.
        Press(search, IDC_TITLE_SEARCH_OK);
        // Returning earlier would let Run post its close messages into an import that is still at
        // work.
        WaitUntil([&] { return !::IsWindow(dialog); }, 30000);
    });
    EXPECT_EQ("Your search for \"Matrix\" yielded the following results. Please choose the title in question and "
              "press OK:",
              prompt);
    EXPECT_EQ(0, selected);
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(std::vector<std::string>{}, progressFaults);
    // The dialog must not end before its worker has, or the worker would go on changing the lists
    // behind the checks below.
    EXPECT_FALSE(MassWorkerRunning());
    // One box at the end names the film already there and the one without
    // a match.
    ASSERT_EQ(1u, boxes.Count()) << boxes.LastText();
    // A film without a match still counts as added; only its missing data is reported, in a
    // section of its own.
    EXPECT_EQ("Import complete: 3 films added.\n\nNot imported:\nHeat (already in the list)\n\n"
              "IMDb information not retrieved:\nNo Such Film (no match found)",
              boxes.Boxes()[0].text);
    EXPECT_EQ("Mass Movie Import", boxes.Boxes()[0].caption);

    // The title page and the chosen result renamed their films; the film
    // without a match keeps its name and has no film-database data.
    EXPECT_EQ((std::vector<std::string>{"Heat", "Kill Bill: Vol. 1", "Matrix, The", "No Such Film"}),
              MainMovieList.Names());
    std::string today = TodayText();
    // Ids are given in the order of the typed lines, after Heat's 1: Kill Bill gets 2, Matrix 3
    // and No Such Film 4.
    int32_t id = 2;
    for (const char* name : {"Kill Bill: Vol. 1", "Matrix, The", "No Such Film"}) {
        const MovieRecord* film = MainMovieList.FindExact(name);
        ASSERT_NE(nullptr, film) << name;
        EXPECT_EQ("DVD", film->Medium) << name;
        EXPECT_EQ("Shelf 9", film->Location) << name;
        EXPECT_EQ("10/10", film->Rating) << name;
        EXPECT_EQ(id, film->AGN) << name;
        EXPECT_TRUE(files::Exists(TrailerFolderPath(profile.Path(), id))) << name;
        std::string date, views;
        EXPECT_TRUE(MovieHistory.Get(name, date, views)) << name;
        EXPECT_EQ(today, date);
        EXPECT_EQ("0", views);
        ++id;
    }
    ASSERT_NE(nullptr, IMDbDataList.Find("Kill Bill: Vol. 1"));
    ASSERT_NE(nullptr, IMDbDataList.Find("Matrix, The"));
    EXPECT_EQ(nullptr, IMDbDataList.Find("No Such Film"));
    // The list and the page file that the import works with are emptied and deleted at its end.
    EXPECT_EQ(0u, MassImportList.Count());
    EXPECT_FALSE(files::Exists(profile / "FirstPage.txt"));
}

TEST_F(MassOperationsTest, ClosingTheProgressDialogCancelsAfterTheFilmItIsAt)
{
    bool stillOpen = false, cancelEnabled = true;
    Run(IDD_MASS_IMPORT, "Mass Movie Import", [&](HWND dialog) {
        SetEditText(dialog, IDC_MASS_IMPORT_LIST, "Matrix\r\nLater Film");
        Tick(dialog, IDC_MASS_IMPORT_RETRIEVE);
        Press(dialog, IDC_MASS_IMPORT_START);
        HWND search = testing_support::WaitForOwnWindow("Title Search...", 30000);
        HWND progress = testing_support::WaitForOwnWindow("Mass Movie Import Progress");
        ASSERT_NE(nullptr, search);
        ASSERT_NE(nullptr, progress);
        // The close box asks the worker to stop; the dialog waits for it.
        ::PostMessageA(progress, WM_CLOSE, 0, 0);
        // The greyed button shows that the stop has been noted. Only then may the result list be
        // closed: a worker released earlier could start on "Later Film" before it learns of the
        // cancel.
        WaitUntil([&] { return !Enabled(progress, IDC_MASS_IMPORT_PROGRESS_CANCEL); });
        cancelEnabled = Enabled(progress, IDC_MASS_IMPORT_PROGRESS_CANCEL);
        // The open result list still holds the worker, so the dialog must be there and the worker
        // running.
        stillOpen = ::IsWindow(progress) && MassWorkerRunning();
        Press(search, IDC_TITLE_SEARCH_CANCEL);
        WaitUntil([&] { return !::IsWindow(dialog); }, 30000);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(cancelEnabled);
    // The film in hand is finished, not dropped: Matrix is added, but without film data, since its
    // search was cancelled.
    EXPECT_EQ((std::vector<std::string>{"Matrix"}), MainMovieList.Names());
    EXPECT_EQ(nullptr, IMDbDataList.Find("Matrix"));
    EXPECT_TRUE(Shown(boxes, "Import complete: 1 film added.\n\nNot imported:\nLater Film (the import was cancelled)"))
        << boxes.LastText();
    // The names stay in the operation object after the run.
    EXPECT_EQ((std::vector<std::string>{"Later Film"}), MassOperation.notImported);
}

// Notepad's "Unicode" saves a list of titles as UTF-16: a NUL byte beside
// every letter and a byte-order mark first. The titles come in whole, and
// the films are still there when the main list's file is read again.
TEST_F(MassOperationsTest, ATextFileSavedAsUnicodeImportsFilmsThatSurviveASave)
{
    std::string utf16 = "\xff\xfe";
    // Adding '\0' as a char appends a real NUL byte, where the literal "\0" would append nothing.
    // 'A' becomes 41 00, and the 15 characters with the two-byte mark make a file of 32 bytes.
    for (char c : std::string("Alien\r\nBrazil\r\n")) utf16 += std::string(1, c) + '\0';
    WriteFile(profile / "Titles.txt", utf16);
    Run(IDD_MASS_IMPORT, "Mass Movie Import", [&](HWND dialog) {
        // Choosing the source comes first, since the path box is disabled while typed titles are
        // chosen.
        Tick(dialog, IDC_MASS_IMPORT_TEXT_FILE);
        SetEditText(dialog, IDC_MASS_IMPORT_PATH, profile / "Titles.txt");
        Press(dialog, IDC_MASS_IMPORT_START);
        WaitUntil([&] { return !::IsWindow(dialog); }, 30000);
    });
    EXPECT_EQ((std::vector<std::string>{"Alien", "Brazil"}), MainMovieList.Names());
    // Without retrieval and with no title passed over, the closing text has no counts and no
    // lists.
    EXPECT_TRUE(Shown(boxes, "Import complete.")) << boxes.LastText();

    std::string file = profile / "Frameshelf.dat";
    ASSERT_EQ(0, MainMovieList.Save(file, MainListFormat));
    // Cleared so that the last check counts only boxes that the reading brings up.
    boxes.Clear();
    // A new list, so its names can only come from the file.
    MovieList again;
    again.Load(file, MainListFormat);
    EXPECT_EQ(MainMovieList.Names(), again.Names());
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
}

// The films are updated in name order. Alpha Film finds no match, Matrix stops at its result list
// where the user cancels, and the last two are left for the second run.
TEST_F(MassOperationsTest, UpdateCancelledAtTheThirdFilmResumesThere)
{
    int id = 1;
    for (const char* name : {"Alpha Film", "Matrix", "Nothing Found", "Zeta Film"}) {
        MainMovieList.Insert(Film(name).SubEntry("SINGLE").Id(id).Number(std::to_string(id)));
        ++id;
    }
    // An old resume point would bring up the resume question first, and that would use up the Yes
    // meant for the cancel question.
    files::Delete(ResumeFile());
    std::string button;
    bool disabledAfterYes = false;
    boxes.Answer(ui::kIdYes);  // "Are you sure ...?"
    Run(IDD_MASS_IMDB_UPDATE, "Mass IMDb Update", [&](HWND dialog) {
        Picture(dialog, "mass-imdb-update");
        Press(dialog, IDC_MASS_IMDB_UPDATE_START);
        // The second film's result list holds the worker: cancel meanwhile.
        HWND search = testing_support::WaitForOwnWindow("Title Search...", 30000);
        ASSERT_NE(nullptr, search);
        button = Text(dialog, IDC_MASS_IMDB_UPDATE_START);
        MoveAside(search);
        Picture(dialog, "mass-imdb-update-running");
        // While the update runs, the start button is the cancel button, so this second press
        // brings up the question answered above.
        Press(dialog, IDC_MASS_IMDB_UPDATE_START);
        // The worker stays held by the result list until the cancel has been accepted; otherwise
        // it might get to the third film.
        WaitUntil([&] { return !Enabled(dialog, IDC_MASS_IMDB_UPDATE_START); });
        disabledAfterYes = !Enabled(dialog, IDC_MASS_IMDB_UPDATE_START) && ::IsWindow(dialog);
        Press(search, IDC_TITLE_SEARCH_CANCEL);
        WaitUntil([&] { return !::IsWindow(dialog); }, 30000);
    });
    EXPECT_EQ("Cancel", button);
    EXPECT_TRUE(disabledAfterYes);
    // The stored name is the next film to do, not the one in hand when the user cancelled, so
    // Matrix is not asked about again.
    EXPECT_EQ("Nothing Found", ReadFile(ResumeFile()));  // no line end
    EXPECT_TRUE(Shown(boxes, "Are you sure you want to cancel the Mass IMDb update?"));
    EXPECT_FALSE(Shown(boxes, "Mass IMDb update successfully completed."));
    // The film without a match before the cancel is named.
    EXPECT_EQ("Mass IMDb update cancelled: 0 films updated, 1 failed.\n\nThese films could not be updated:\n"
              "Alpha Film (no match found)",
              boxes.LastText());
    // Both flags must be back at rest, or the second run below would find the operation busy or
    // already cancelled.
    EXPECT_EQ(1, MassOperation.idle.load());
    EXPECT_EQ(0, MassOperation.cancel.load());
    EXPECT_EQ(1, Searches("Alpha%20Film"));
    EXPECT_EQ(0, Searches("Zeta%20Film"));

    // The next update offers to go on from there and, on Yes, does.
    boxes.Clear();
    boxes.Answer(ui::kIdYes);
    Run(IDD_MASS_IMDB_UPDATE, "Mass IMDb Update", [&](HWND dialog) {
        Press(dialog, IDC_MASS_IMDB_UPDATE_START);
        WaitUntil([&] { return !::IsWindow(dialog); }, 30000);
    });
    ASSERT_EQ(2u, boxes.Count()) << boxes.LastText();
    EXPECT_EQ("Would you like to resume the update from the movie: \"Nothing Found\"?", boxes.Boxes()[0].text);
    // The counts are those of this run alone; Alpha Film, which failed in the first run, is not in
    // them.
    EXPECT_EQ("Mass IMDb update completed: 0 films updated, 2 failed.\n\nThese films could not be updated:\n"
              "Nothing Found (no match found)\nZeta Film (no match found)",
              boxes.Boxes()[1].text);
    EXPECT_EQ("Mass IMDb Update", boxes.Boxes()[1].caption);
    EXPECT_FALSE(files::Exists(ResumeFile()));
    // The log covers both runs, so a single search for Alpha Film proves that the second one did
    // not begin at the top.
    EXPECT_EQ(1, Searches("Alpha%20Film"));
    EXPECT_EQ(1, Searches("Nothing%20Found"));
    EXPECT_EQ(1, Searches("Zeta%20Film"));
}

TEST_F(MassOperationsTest, APreviewInTheUpdatesTitleSearchLeavesTheFilmsCoverAlone)
{
    MainMovieList.Insert(Film("Matrix").SubEntry("SINGLE").Id(5).Number("5"));
    // A cover with contents of its own, compared byte for byte, so that a preview written over it
    // would show.
    std::string own = ReadFile(testing_support::FixturePath("pages\\covers\\up.bmp"));
    WriteFile(CoverPath(profile.Path(), 5), own);
    files::Delete(ResumeFile());
    CoverFit fit;
    std::string coverDuringPreview;
    bool previewFileDuring = false;
    Run(IDD_MASS_IMDB_UPDATE, "Mass IMDb Update", [&](HWND dialog) {
        Press(dialog, IDC_MASS_IMDB_UPDATE_START);
        HWND search = testing_support::WaitForOwnWindow("Title Search...", 30000);
        ASSERT_NE(nullptr, search);
        // What the list's Preview menu item sends, on the first result
        // ("The Matrix (1999)", selected when the dialog opens).
        ::SendMessageA(::GetDlgItem(search, IDC_TITLE_SEARCH_RESULTS), WM_COMMAND, IDM_PREVIEW, 0);
        // The menu command was sent, not posted, so the preview can be looked at straight away.
        fit = CoverControlFit(::GetDlgItem(search, IDC_TITLE_SEARCH_COVER));
        // The cover is read while the preview is showing and again at the end, so overwriting it
        // and putting it back later would be noticed too.
        coverDuringPreview = ReadFile(CoverPath(profile.Path(), 5));
        previewFileDuring = files::Exists(profile / "Covers\\Preview.jpg");
        Picture(search, "mass-title-search-preview");
        Press(search, IDC_TITLE_SEARCH_CANCEL);
        WaitUntil([&] { return !::IsWindow(dialog); }, 30000);
    });
    EXPECT_TRUE(server.Logged("GET /title/tt0000001 HTTP/1.1\tFrameshelf"));
    // Both sides shrink to a third, 300 to 100 and 450 to 150, so the cover keeps its proportions.
    EXPECT_EQ(100, fit.width);  // the previewed 300 x 450 cover
    EXPECT_EQ(150, fit.height);
    EXPECT_TRUE(previewFileDuring);
    EXPECT_EQ(own, coverDuringPreview);
    EXPECT_EQ(own, ReadFile(CoverPath(profile.Path(), 5)));
    EXPECT_FALSE(files::Exists(profile / "Covers\\Preview.jpg"));
    EXPECT_FALSE(files::Exists(profile / "FirstPage.txt"));
    EXPECT_EQ(nullptr, IMDbDataList.Find("Matrix"));
    // Closing the result list is no failure: the only film was skipped by choice, so the update
    // reports success.
    EXPECT_TRUE(Shown(boxes, "Mass IMDb update successfully completed.")) << boxes.LastText();
}

// Data, history, a trailer, a folder and a cover are all stored for the shared id 12 to show that
// the repair removes them, while Heat on id 3 must come through unchanged.
TEST_F(MassOperationsTest, RepairOfTwoFilmsSharingId12ImportsThemAgainAsNewFilms)
{
    MainMovieList.Insert(
        Film("Heat").SubEntry("SINGLE").Location("Shelf").Medium("DVD").Rating("7/10").Id(3).Number("3"));
    for (const char* name : {"Repair One", "Repair Two"}) {
        MainMovieList.Insert(
            Film(name).SubEntry("SINGLE").Location("Attic").Medium("VHS").Rating("8/10").Id(12).Number("12"));
        IMDbRecord record;
        record.Title = name;
        IMDbDataList.Set(name, record);
        // An old date, so that a history begun anew can be told from one that was kept.
        MovieHistory.Set(name, "2001/1/1", "3");
    }
    Trailers.AddMovie(12);
    Trailers.AddPath(12, "trailer.avi");
    // The outer folder is made before the one inside it.
    for (const char* folder : {"Trailers", "Trailers\\12"}) ASSERT_TRUE(files::MakeFolder(profile / folder));
    WriteFile(CoverPath(profile.Path(), 12), "x");
    WriteFile(CoverPath(profile.Path(), 3), "x");
    MediumNames.AddUnique("DVD");
    MediumNames.AddUnique("VHS");
    // The data must be on disk before the repair, as the backup is later searched for the old
    // location "Attic".
    ASSERT_EQ(0, SaveAllData());

    MainListBox shown;  // empty until a repair refills it

    // Opening the dialog and answering No takes no backup and changes nothing.
    std::vector<std::string> listed;
    bool repairChecked = false, mediumEditChosen = false;
    boxes.Answer(ui::kIdNo);
    Run(IDD_DATABASE_REPAIR, "Frameshelf Database Repair", [&](HWND dialog) {
        listed = ListBoxItems(::GetDlgItem(dialog, IDC_DATABASE_REPAIR_LIST));
        repairChecked = GetCheck(dialog, IDC_DATABASE_REPAIR_DUPLICATES);
        mediumEditChosen = GetCheck(dialog, IDC_DATABASE_REPAIR_MEDIUM_FROM_TO);
        Picture(dialog, "database-repair");
        Press(dialog, IDC_DATABASE_REPAIR_PROCEED);
        // The No leaves the dialog open; once the question is recorded this function returns and
        // Run closes it.
        WaitUntil([&] { return boxes.Count() == 1; });
    });
    // Only the films that share an id are listed, so Heat is missing.
    EXPECT_EQ((std::vector<std::string>{"Repair One", "Repair Two"}), listed);
    EXPECT_TRUE(repairChecked);
    EXPECT_TRUE(mediumEditChosen);
    EXPECT_EQ("Proceed with database repair?", boxes.LastText());
    EXPECT_FALSE(files::Exists(profile / "Frameshelf.bak"));
    EXPECT_EQ(3u, MainMovieList.Count());
    EXPECT_TRUE(shown.Lines().empty());

    // A rating edit from 10 to 10 changes nothing and lets the repair run.
    boxes.Clear();
    boxes.Answer(ui::kIdYes);
    Run(IDD_DATABASE_REPAIR, "Frameshelf Database Repair", [&](HWND dialog) {
        Tick(dialog, IDC_DATABASE_REPAIR_RATING_FROM_TO);
        // The edits exclude each other: choosing the rating edit turns off the medium edit that
        // was chosen at the start.
        EXPECT_FALSE(GetCheck(dialog, IDC_DATABASE_REPAIR_MEDIUM_FROM_TO));
        ::SendDlgItemMessageA(dialog, IDC_DATABASE_REPAIR_RATING_TO, CB_SETCURSEL, 0, 0);
        Press(dialog, IDC_DATABASE_REPAIR_PROCEED);
        WaitUntil([&] { return !::IsWindow(dialog); }, 30000);
    });
    // Neither film is found on the site; both are named.
    EXPECT_TRUE(Shown(boxes, "Import complete: 2 films added.\n\nIMDb information not retrieved:\n"
                             "Repair One (no match found)\nRepair Two (no match found)"))
        << boxes.LastText();
    // The backup holds the collection as it was before the repair.
    EXPECT_NE(std::string::npos, ReadFile(profile / "Frameshelf.bak").find("Attic"));
    EXPECT_EQ((std::vector<std::string>{"Heat", "Repair One", "Repair Two"}), MainMovieList.Names());
    // The main window shows the repaired list.
    EXPECT_EQ(MainMovieList.Names(), shown.Lines());
    EXPECT_STREQ("Number of Movies: 3", App.countText);
    // Both come back as new films on the smallest free ids, with the
    // defaults of the import and their history begun today.
    std::vector<int32_t> ids;
    // Location, medium and rating were "Attic", "VHS" and "8/10" before, so the defaults prove
    // that the old records were not carried over.
    for (const char* name : {"Repair One", "Repair Two"}) {
        const MovieRecord* film = MainMovieList.FindExact(name);
        ASSERT_NE(nullptr, film);
        ids.push_back(film->AGN);
        EXPECT_EQ("Default", film->Location);
        EXPECT_EQ("N/A", film->Medium);
        EXPECT_EQ("10/10", film->Rating);
        EXPECT_EQ(nullptr, IMDbDataList.Find(name));
        std::string date, views;
        EXPECT_TRUE(MovieHistory.Get(name, date, views));
        EXPECT_EQ(TodayText(), date);
    }
    // Heat holds 3, so the two films take 1 and 2 and the old 12 is left over as a free number.
    EXPECT_EQ((std::vector<int32_t>{1, 2}), ids);
    EXPECT_EQ("7/10", MainMovieList.FindExact("Heat")->Rating.str());
    EXPECT_TRUE(FreeMovieNumbers.Contains(12));
    EXPECT_EQ(0, Trailers.HasMovie(12));
    EXPECT_FALSE(files::Exists(CoverPath(profile.Path(), 12)));
    EXPECT_TRUE(files::Exists(CoverPath(profile.Path(), 3)));
    EXPECT_FALSE(files::Exists(profile / "Trailers\\12"));
    // The repaired collection is written.
    EXPECT_NE(std::string::npos, ReadFile(Config.DataFilePath(kMainListFile)).find("Repair Two"));
}

TEST_F(MassOperationsTest, AnUpdateThatCannotConnectNamesEveryFilmInOneBoxAndClaimsNoSuccess)
{
    // Nothing listens on this port, so each connection fails at once or after a short wait instead
    // of being answered.
    UserSettings.IMDbSubdomain = "http://127.0.0.1:" + std::to_string(film_server::ClosedPort()) + "/";
    int id = 1;
    for (const char* name : {"Alien", "Brazil", "Heat"}) {
        MainMovieList.Insert(Film(name).SubEntry("SINGLE").Id(id).Number(std::to_string(id)));
        ++id;
    }
    files::Delete(ResumeFile());
    std::string completed;
    Run(IDD_MASS_IMDB_UPDATE, "Mass IMDb Update", [&](HWND dialog) {
        Press(dialog, IDC_MASS_IMDB_UPDATE_START);
        WaitUntil([&] { return !::IsWindow(dialog); }, 60000);
    });
    ASSERT_EQ(1u, boxes.Count()) << boxes.LastText();
    // 12029 is the Windows internet error for a connection that could not be made. It is gathered
    // for each film and shown once at the end, not in a box per film.
    EXPECT_EQ("Mass IMDb update completed: 0 films updated, 3 failed.\n\nThese films could not be updated:\n"
              "Alien (Connect Error: 12029)\nBrazil (Connect Error: 12029)\nHeat (Connect Error: 12029)",
              boxes.Boxes()[0].text);
    EXPECT_EQ("Mass IMDb Update", boxes.Boxes()[0].caption);
    EXPECT_EQ(static_cast<unsigned>(ui::kIconWarning), boxes.Boxes()[0].flags);
    // A failed request must not leave an empty record behind.
    EXPECT_EQ(0u, IMDbDataList.Count());
}

TEST_F(MassOperationsTest, PagesThatAnswer404AreNamedWhileTheUpdateGoesOn)
{
    // The update then fetches the address stored with each film and does not search by title.
    UserSettings.IMDbSearch = kSearchByURL;
    struct Stored {
        const char* name;
        const char* page;
    } films[] = {{"Broken Cover", "tt0000007/"},
                 {"Gone One", "tt9999991/"},
                 {"Gone Two", "tt9999992/"},
                 {"Kill Bill", "tt0000003/"}};
    int id = 1;
    for (const Stored& f : films) {
        MainMovieList.Insert(Film(f.name).SubEntry("SINGLE").Id(id).Number(std::to_string(id)));
        IMDbRecord record;
        record.Title = f.name;
        record.URL = server.Base() + "title/" + f.page;
        IMDbDataList.Set(f.name, record);
        ++id;
    }
    files::Delete(ResumeFile());
    Run(IDD_MASS_IMDB_UPDATE, "Mass IMDb Update", [&](HWND dialog) {
        Press(dialog, IDC_MASS_IMDB_UPDATE_START);
        WaitUntil([&] { return !::IsWindow(dialog); }, 60000);
    });
    ASSERT_EQ(1u, boxes.Count()) << boxes.LastText();
    // A film whose page arrived but whose cover did not counts as failed, with a note that its
    // data was stored. That leaves Kill Bill as the only one updated.
    EXPECT_EQ("Mass IMDb update completed: 1 film updated, 3 failed.\n\nThese films could not be updated:\n"
              "Broken Cover (stored without its cover: HTTP Status: 404)\n"
              "Gone One (HTTP Status: 404)\nGone Two (HTTP Status: 404)",
              boxes.Boxes()[0].text);
    // Every film was asked for; the ones that came are stored.
    EXPECT_TRUE(server.Logged("GET /title/tt9999992/ HTTP/1.1\tFrameshelf"));
    EXPECT_TRUE(server.Logged("GET /title/tt0000003/ HTTP/1.1\tFrameshelf"));
    ASSERT_NE(nullptr, IMDbDataList.Find("Kill Bill: Vol. 1"));
    ASSERT_NE(nullptr, IMDbDataList.Find("Broken Cover"));
    // The record put in above had no year, so this one can only come from the fetched page.
    EXPECT_EQ("2004", IMDbDataList.Find("Broken Cover")->data.Year.str());
    // Broken Cover has id 1; the error answer must not be saved as its picture.
    EXPECT_FALSE(files::Exists(CoverPath(profile.Path(), 1)));
}

// Of the five files, Heat.avi names a film already there, and Notes.txt and Clip.AVI are passed
// over, the latter although only the case of its ending differs from ".avi". The two in the
// subfolder are imported under their names without the ending.
TEST_F(MassOperationsTest, AFolderImportEndsWithOneBoxNamingWhatItPassedOver)
{
    testing_support::QuietTempBase quiet;  // the folder browser reaches the test's folders quickly
    TempFolder films;
    WriteFile(films / "Heat.avi", "x");
    WriteFile(films / "Notes.txt", "x");
    WriteFile(films / "Clip.AVI", "x");
    ASSERT_TRUE(files::MakeFolder(films / "More"));
    WriteFile(films / "More\\Kill Bill.mpg", "x");
    WriteFile(films / "More\\No Such Film.ogg", "x");
    MainMovieList.Insert(Film("Heat").SubEntry("SINGLE").Id(1).Number("1"));
    bool chosen = false;
    Run(IDD_MASS_IMPORT, "Mass Movie Import", [&](HWND dialog) {
        Tick(dialog, IDC_MASS_IMPORT_FOLDER);
        Tick(dialog, IDC_MASS_IMPORT_RETRIEVE);
        Press(dialog, IDC_MASS_IMPORT_START);
        // The folder browser is found by its owner, the import dialog, as it is given no caption
        // to look for.
        HWND browser = testing_support::WaitForOwnDialog(nullptr, dialog, nullptr, 30000);
        if (browser) chosen = testing_support::ChooseInFolderBrowser(browser, films.Path());
        WaitUntil([&] { return !::IsWindow(dialog); }, 60000);
    });
    ASSERT_TRUE(chosen) << "the folder browser never showed " << films.Path();
    ASSERT_EQ(1u, boxes.Count()) << boxes.LastText();
    std::string text = boxes.Boxes()[0].text;
    EXPECT_EQ(0u, text.find("Import complete: 2 films added.\n\nNot imported:\n")) << text;
    // Each entry is looked for by itself, because the order in which a folder lists its files is
    // not fixed. The line break before it makes sure that it begins a line.
    for (const std::string& line :
         {films / "Notes.txt" + " (not a video file)", films / "Clip.AVI" + " (not a video file)",
          std::string("Heat (already in the list)"),
          std::string("IMDb information not retrieved:\nNo Such Film (no match found)")})
        EXPECT_NE(std::string::npos, text.find("\n" + line)) << line << "\n" << text;
    EXPECT_EQ(static_cast<unsigned>(ui::kIconWarning), boxes.Boxes()[0].flags);
    ASSERT_NE(nullptr, MainMovieList.FindExact("Kill Bill: Vol. 1"));
    EXPECT_NE(nullptr, MainMovieList.FindExact("No Such Film"));
}
