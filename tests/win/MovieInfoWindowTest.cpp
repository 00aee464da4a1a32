// The Movie Info window under Wine against the local film-database server:
// the window runs modally on the test's thread (the GUI thread), a second
// thread acts as the user through the real controls, and the retrieval
// runs on its own worker as in the program.
#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "app/AppState_win.h"
#include "app/CoverPictureControl_win.h"
#include "app/MovieImportInfoDialog.h"
#include "app/MovieInfoPages_win.h"
#include "app/MovieInfoDialog.h"
#include "app/OpenMovieInfo_win.h"
#include "platform/files.h"
#include "platform/thread.h"
#include "platform/ui_recorder.h"
#include "gui/Controls_win.h"
#include "resources/resource.h"
#include "retrieval/CoverFiles.h"
#include "retrieval/CoverPicture_win.h"
#include "retrieval/IMDbRetrieval_win.h"
#include "retrieval/MediaRetrieval_win.h"
#include "retrieval/WebClient.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "store/StringList.h"
#include "platform/handles_win.h"
#include "tests/support/CurrentLayouts.h"
#include "tests/support/FilmRecords.h"
#include "tests/support/SyntheticVideo.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WinMessages.h"
#include "tests/win/BoxWatch.h"
#include "tests/win/FilmServer.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/win/FrameshelfFixture.h"
#include "tests/win/WindowPicture.h"

using testing_support::Film;
using testing_support::FixturePath;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WaitUntil;
using testing_support::WriteFile;

namespace {

std::string Text(HWND dialog, int id) { return GetWindowTextString(::GetDlgItem(dialog, id)); }

// Posts the click instead of sending it, so the calling thread goes on at once even when the
// handler opens a modal dialog or a message box. The effect is not there yet on return; callers
// wait for it.
void Press(HWND dialog, int id) { ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// The film-database page's Update, returning once the retrieval has started.
void Update(HWND page) { ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_IMDB_PAGE_UPDATE, BN_CLICKED), 0); }

// Chooses tab `index` as a click on it would.
void ChooseTab(HWND window, int index)
{
    // TCM_SETCURSEL moves the selection but sends no TCN_SELCHANGE, so the notification is built
    // by hand. Without it the tab would look chosen while the window kept its old page.
    HWND tab = ::GetDlgItem(window, IDC_MOVIE_INFO_TABS);
    ::SendMessageA(tab, TCM_SETCURSEL, index, 0);
    // The header lives on this thread's stack. That works because SendMessage returns only after
    // the window has handled the notification, and both threads share one address space. On return
    // the change has been carried out or refused.
    NMHDR header = {tab, IDC_MOVIE_INFO_TABS, static_cast<UINT>(TCN_SELCHANGE)};
    ::SendMessageA(window, WM_NOTIFY, IDC_MOVIE_INFO_TABS, reinterpret_cast<LPARAM>(&header));
}

// Asks the control itself, so a change of tab that the window refused shows up as the old index.
int SelectedTab(HWND window)
{
    return static_cast<int>(::SendDlgItemMessageA(window, IDC_MOVIE_INFO_TABS, TCM_GETCURSEL, 0, 0));
}

// The wait boxes of the technical page's retrieval, seen from their
// creation to their end on the thread that made them.
struct WaitBoxes {
    int shown = 0, destroyed = 0, holdingCapture = 0, withPicture = 0;
    HWND owner = nullptr;
};
// A hook procedure receives no pointer of its installer, so the counts are kept in a global. The
// hook runs on the GUI thread, which is also the test's thread, and the test reads them after Run
// has returned.
WaitBoxes SeenWaitBoxes;

// The box is known by its text control. The control is there at both messages that are watched:
// children exist by WM_INITDIALOG, and a parent gets WM_DESTROY before its children are destroyed.
bool IsFileWaitBox(HWND window)
{
    return ::FindWindowExA(window, nullptr, "Static", "Retrieving File Information...") != nullptr;
}

LRESULT CALLBACK WatchWaitBoxes(int code, WPARAM wParam, LPARAM lParam)
{
    // This kind of hook is called after the window procedure has handled the message. At
    // WM_INITDIALOG the box has therefore already had the chance to take the mouse and set its
    // picture.
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && IsFileWaitBox(call->hwnd)) {
        if (call->message == WM_INITDIALOG) {
            ++SeenWaitBoxes.shown;
            SeenWaitBoxes.owner = ::GetWindow(call->hwnd, GW_OWNER);
            // GetCapture tells only about windows of the calling thread. It gives the right answer
            // here because the hook runs on the thread that made the box.
            if (::GetCapture() == call->hwnd) ++SeenWaitBoxes.holdingCapture;
            if (::SendDlgItemMessageA(call->hwnd, IDC_WAIT_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0)
                ++SeenWaitBoxes.withPicture;
        } else if (call->message == WM_DESTROY) {
            ++SeenWaitBoxes.destroyed;
        }
    }
    // Passes the message on to other hooks; the hook handle in the first argument is ignored, so
    // null will do.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Watches the wait boxes made on this thread while it lives.
class WaitBoxWatch {
public:
    WaitBoxWatch()
    {
        // Cleared before the hook is set, so boxes of an earlier test are not counted and none of
        // the new ones is lost.
        SeenWaitBoxes = WaitBoxes();
        // The hook covers the constructing thread alone, so the watch has to be made on the thread
        // that will show the boxes; the tests make it before Run, on the GUI thread.
        hook_.Reset(::SetWindowsHookExA(WH_CALLWNDPROCRET, WatchWaitBoxes, nullptr, ::GetCurrentThreadId()));
    }

private:
    win::Hook hook_;
};

bool SamePicture(const WindowPicture& a, const WindowPicture& b)
{
    // The sizes are compared first: the loop below takes its bounds from `a`, so a smaller `b`
    // would be read outside its picture.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

// A picture taken between two of the GUI thread's messages once the window
// has settled: a window just given back its input repaints for a while, so
// two takes a moment apart must match.
void PictureOnGuiThread(HWND window, const char* name)
{
    // The picture is taken by the GUI thread while the caller waits, so it cannot fall into the
    // middle of a repaint.
    auto take = [&] { return thread::RunOnGuiThread([&] { return WindowPicture(window); }); };
    WindowPicture last = take();
    WaitUntil(
        [&] {
            ::Sleep(100);
            WindowPicture next = take();
            // Compared before `last` is replaced, so each round sets two neighbouring pictures
            // against each other. If they never match within the time limit, the latest one is
            // saved all the same: an unsettled window gives a poorer picture, not a failure.
            bool same = SamePicture(last, next);
            last = std::move(next);
            return same;
        },
        5000);
    last.Save(name);
}

// The next open-file dialog of this process that is not `previous`.
HWND WaitForFileDialog(HWND previous = nullptr)
{
    // Both dialogs carry the caption "Open". Unless the first is gone, the search would find it
    // again and the second file would be entered into a closing dialog.
    if (previous) WaitUntil([&] { return !::IsWindow(previous); });
    return testing_support::WaitForOwnDialog("Open", nullptr, nullptr, 30000);
}

// Every test starts with one film, "Matrix" with id 5, set up alike in the main list, the history
// and the current film. The window works on the current film and updates the lists by its title
// and id, so a test that changes one of them must keep the others in step.
class MovieInfoWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Running()) << "the local film-database server is not running";
        ::CoInitialize(nullptr);
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES};
        ::InitCommonControlsEx(&controls);
        AppInstance = ::GetModuleHandleA(nullptr);
        // Ties the GUI role to the test's thread, which runs the window. Pictures and message
        // boxes that other threads ask for are handed to it; TearDown gives the role back.
        thread::BecomeGuiThread();
        ASSERT_TRUE(testing_support::ReadLayouts(testing_support::SourcePath("dist")));
        // Covers, IMDb.dat, History.dat and Media.dat are then written to the temporary folder,
        // where the tests look for them.
        Config.dataFolder = profile.Path();
        files::MakeFolder(profile / "Covers");

        // The lists are globals shared by the tests of this program. Without emptying them, a film
        // or an entry left by an earlier test could satisfy or break a lookup in a later one.
        MainMovieList.FreeNodes();
        UpcomingList.FreeNodes();
        IMDbDataList.Clear();
        MovieHistory.Clear();
        MediaRecords.FreeNodes();
        GenreNames.FreeNodes();
        MainMovieList.Insert(Film("Matrix")
                                 .SubEntry("SINGLE")
                                 .Location("Shelf 1")
                                 .Genre("Sci-Fi")
                                 .Presence("Present")
                                 .Medium("DVD")
                                 .Rating("9/10")
                                 .Id(5)
                                 .Number("5"));
        MovieHistory.Set("Matrix", "2004/7/3", "2");
        // Searches are built on this base address, so they go to the local server.
        UserSettings.IMDbSubdomain = server.Base();
        // Off by default, so a test that expects a file through AutoSave has to switch it on, and
        // the others can check that no file appears.
        UserSettings.AutoSave = 0;
        UserSettings.AutoConvert = 1;
        UserSettings.IMDbSearch = kSearchByTitle;
        // With the corrections on, a retrieval rewrites the film's own title, genre and
        // alternative title, and "Matrix" may then be found only under its new name. Tests that
        // look the film up as "Matrix" afterwards switch the title correction off.
        UserSettings.IMDbTitleCorrection = UserSettings.IMDbGenreCorrection = UserSettings.IMDbAKACorrection = 1;
        App.view = ViewMainList;
        App.mainMenu = nullptr;
        App.infoAfterAdd = 0;
        App.editMode = EditModeEdit;
        CurrentMovie.Clear();
        CurrentMovie.MovieName = "Matrix";
        CurrentMovie.Genre = "Sci-Fi";
        CurrentMovie.Location = "Shelf 1";
        CurrentMovie.AGN = 5;
        CurrentMovie.UGN = "5";
        CurrentMovie.EntryDate = "2004/7/3";
        CurrentMovie.ViewNumber = "2";
        CurrentIMDbRecord.Clear();
        CurrentMediaInfo.Clear();
    }
    void TearDown() override
    {
        // Puts the default limits back, since one test shortens them for the whole program.
        SetDownloadTimeouts({});
        thread::LeaveGuiThread();
        ::CoUninitialize();
    }

    // Opens the window on this thread while `user` acts on it from another.
    void Run(const std::function<void(HWND window)>& user)
    {
        std::atomic<bool> done{false};
        // OpenMovieInfoWindow does not return until the window is closed, so the acting and the
        // closing have to happen on a thread started beforehand.
        std::thread person([&] {
            // By its handle: a retrieval started at once may change the caption.
            HWND window = nullptr;
            WaitUntil([&] {
                window = App.movieInfoWindow;
                return window && ::IsWindowVisible(window);
            });
            // An ASSERT that fails inside `user` returns from that function alone. The closing
            // loop below still runs, so the modal window goes away and the test ends. It asks up
            // to 600 times, 50 ms apart, for about 30 seconds.
            if (window) user(window);
            // Closed as the user would; a window that refuses (a retrieval
            // still running) is asked again until it goes.
            for (int i = 0; window && ::IsWindow(window) && i < 600; ++i) {
                ::PostMessageA(window, WM_CLOSE, 0, 0);
                ::Sleep(50);
            }
            done = true;
        });
        OpenMovieInfoWindow(nullptr);  // as the film commands open it
        // Joined before returning, so the locals that `user` filled in by reference are complete
        // when the test reads them.
        person.join();
    }
    // Covers are filed by the film's id, here the 5 of the film from SetUp; a test with another
    // film must give it id 5 to use this path.
    std::string Cover() { return CoverPath(profile.Path(), 5); }
    // Tells only that the worker has finished. The window gets its input back in a step of its
    // own, so tests that read its fields afterwards also wait until it is enabled.
    bool RetrievalEnded()
    {
        return WaitUntil([] { return !IMDbRetrievalRunning(); }, 30000);
    }

    film_server::Server server;
    TempFolder profile;
    ui::Recorder boxes;
};

}  // namespace

TEST_F(MovieInfoWindowTest, UpdateFetchesTheTitlePageStoresItAndShowsTheCoverFitted)
{
    UserSettings.AutoSave = 1;
    // With the search set to the film's address the title page is fetched directly and no list of
    // results comes up.
    UserSettings.IMDbSearch = kSearchByURL;
    CurrentMovie.URL = server.Base() + "title/tt0000001/";
    IMDbDataList.Set("Matrix", CurrentIMDbRecord);  // an entry without a title: no data shown yet
    std::string caption, title, runtime, pageTitle;
    CoverFit fit;
    Run([&](HWND window) {
        ChooseTab(window, 1);
        HWND page = App.imdbPage;
        Update(page);
        // Two alternative titles: the AKA dialog asks which one.
        HWND aka = testing_support::WaitForOwnWindow("AKA Title Selection");
        ASSERT_NE(nullptr, aka);
        HWND list = ::GetDlgItem(aka, IDC_AKA_SELECTION_LIST);
        EXPECT_EQ(2, ListBoxCount(list));
        // The first title is selected beforehand, so pressing OK without choosing takes it; the
        // test moves to the second to show that the choice counts.
        EXPECT_EQ(0, ListBoxSelection(list));
        fixture::SaveWindowPicture(aka, "aka-title-selection");
        ::SendMessageA(list, LB_SETCURSEL, 1, 0);
        Press(aka, IDC_AKA_SELECTION_OK);
        ASSERT_TRUE(RetrievalEnded());
        // The fields are read only once the window has its input back, as the worker may end a
        // moment before the GUI thread has finished with the result.
        WaitUntil([&] { return ::IsWindowEnabled(window) != FALSE; });
        caption = GetWindowTextString(window);
        title = Text(page, IDC_IMDB_PAGE_TITLE);
        runtime = Text(page, IDC_IMDB_PAGE_RUNTIME);
        pageTitle = Text(App.moviePage, IDC_MOVIE_PAGE_TITLE);
        fit = CoverControlFit(App.coverStatic);
        fixture::SaveWindowPicture(window, "movie-info-imdb");
    });
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    EXPECT_EQ("Matrix, The", caption);
    EXPECT_EQ("Matrix, The", title);
    EXPECT_EQ("Matrix, The", pageTitle);
    EXPECT_EQ("136 min", runtime);
    EXPECT_EQ(100, fit.width);  // 300 x 450 at 96 dots per inch
    EXPECT_EQ(150, fit.height);
    // The control is 7 pixels larger than the picture each way: 100 + 7 and 150 + 7 here, and 63 +
    // 7 and 140 + 7 for the narrow cover in the next tests.
    EXPECT_EQ(107, fit.controlWidth);
    EXPECT_EQ(157, fit.controlHeight);
    EXPECT_EQ(ReadFile(FixturePath("pages\\covers\\matrix.jpg")), ReadFile(Cover()));
    std::string stored = ReadFile(profile / "IMDb.dat");
    EXPECT_NE(std::string::npos, stored.find("Lana Example")) << stored;
    // The title correction renamed the record itself, so it is looked up under the page's title.
    const MovieRecord* film = MainMovieList.FindExact("Matrix, The");
    ASSERT_NE(nullptr, film);
    EXPECT_EQ("Action, Thriller", film->Genre.view());
    // The second entry of the dialog, the one chosen above, became the film's alternative title.
    EXPECT_EQ("Matrix, The (1999) (USA)", film->AKA.view());
    // The page and the cover pass through working files, and neither may be left in the user's
    // folder.
    EXPECT_FALSE(files::Exists(profile / "FirstPage.txt"));
    EXPECT_FALSE(files::Exists(profile / "Covers\\Temp.jpg"));
}

// A title page sent with plain line feeds and with named references: every
// value arrives whole and decoded, as from a page with CR LF line ends.
TEST_F(MovieInfoWindowTest, APageWithPlainLineFeedsAndNamedReferencesArrivesWhole)
{
    UserSettings.IMDbSearch = kSearchByURL;
    // The page's title differs from the film's. Without the correction the film keeps its name, so
    // the entry and the record are both still found under "Matrix".
    UserSettings.IMDbTitleCorrection = 0;
    CurrentMovie.URL = server.Base() + "lf/title/tt0000008/";
    struct Shown {
        std::string title, aka, director, tagline, plot, genre, runtime, actors;
    } shown;
    Run([&](HWND window) {
        ChooseTab(window, 1);
        HWND page = App.imdbPage;
        Update(page);
        ASSERT_TRUE(RetrievalEnded());
        WaitUntil([&] { return ::IsWindowEnabled(window) != FALSE; });
        // The braces fill the members by position, so the order of the fields here must match the
        // order in Shown.
        shown = {Text(page, IDC_IMDB_PAGE_TITLE),   Text(page, IDC_IMDB_PAGE_AKA),   Text(page, IDC_IMDB_PAGE_DIRECTOR),
                 Text(page, IDC_IMDB_PAGE_TAGLINE), Text(page, IDC_IMDB_PAGE_PLOT),  Text(page, IDC_IMDB_PAGE_GENRE),
                 Text(page, IDC_IMDB_PAGE_RUNTIME), Text(page, IDC_IMDB_PAGE_ACTORS)};
    });
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    EXPECT_TRUE(server.Logged("GET /lf/title/tt0000008/ HTTP/1.1\tFrameshelf"));
    EXPECT_EQ("Dune & Sand", shown.title);
    EXPECT_EQ("Der W\xFCstenplanet (1984) (West Germany)", shown.aka);
    EXPECT_EQ("Fran\xE7ois Example", shown.director);
    // A reference with an unknown name stays as it was written, while the quotation marks around
    // "your" arrive decoded.
    EXPECT_EQ("A world beyond \"your\" &frobnicate; dreams.", shown.tagline);
    EXPECT_EQ("Paul Atreides & the spice of <Arrakis>.", shown.plot);
    EXPECT_EQ("Adventure, Sci-Fi", shown.genre);
    EXPECT_EQ("137 min", shown.runtime);
    EXPECT_EQ("Kyle Example, J\xFCrgen Example", shown.actors);
    const IMDbEntry* entry = IMDbDataList.Find("Matrix");
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ("137 min", entry->data.Runtime);
    EXPECT_EQ("Adventure, Sci-Fi", entry->data.Genre);
    const MovieRecord* film = MainMovieList.FindExact("Matrix");
    ASSERT_NE(nullptr, film);
    EXPECT_EQ("Adventure, Sci-Fi", film->Genre.view());
    EXPECT_EQ("Der W\xFCstenplanet (1984) (West Germany)", film->AKA.view());
}

TEST_F(MovieInfoWindowTest, AResultListOpensTheTitleSearchAndTheChoiceIsDownloaded)
{
    UserSettings.IMDbTitleCorrection = 0;
    std::string prompt;
    int results = 0;
    CoverFit fit;
    Run([&](HWND window) {
        ChooseTab(window, 1);
        Update(App.imdbPage);
        HWND search = testing_support::WaitForOwnWindow("Title Search...");
        ASSERT_NE(nullptr, search);
        prompt = Text(search, IDC_TITLE_SEARCH_PROMPT);
        HWND list = ::GetDlgItem(search, IDC_TITLE_SEARCH_RESULTS);
        results = ListBoxCount(list);
        // OK without a choice must only warn and leave the dialog open. The press is posted, so
        // the test waits for the warning before it goes on with the same dialog.
        Press(search, IDC_TITLE_SEARCH_OK);  // nothing chosen yet
        WaitUntil([&] { return boxes.Count() == 1; });
        fixture::SaveWindowPicture(search, "title-search");
        ::SendMessageA(list, LB_SETCURSEL, 2, 0);  // "Amélie (2001)"
        Press(search, IDC_TITLE_SEARCH_OK);
        HWND aka = testing_support::WaitForOwnWindow("AKA Title Selection");
        ASSERT_NE(nullptr, aka);
        EXPECT_EQ(3, ListBoxCount(::GetDlgItem(aka, IDC_AKA_SELECTION_LIST)));
        // Takes the title selected beforehand, the first of the three.
        Press(aka, IDC_AKA_SELECTION_OK);
        ASSERT_TRUE(RetrievalEnded());
        fit = CoverControlFit(App.coverStatic);
    });
    EXPECT_EQ("Your search for \"Matrix\" returned the following results. Please choose the title in question and "
              "press OK:",
              prompt);
    EXPECT_EQ(3, results);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ("Please Select A Movie Or Press Cancel.", boxes.LastText());
    EXPECT_EQ(unsigned(ui::kIconWarning), boxes.Boxes()[0].flags);
    EXPECT_TRUE(server.Logged("GET /find?tt=on;mx=20;q=Matrix HTTP/1.1\tFrameshelf"));
    // The third line of the results led to this address, so the chosen line and the page fetched
    // belong together.
    EXPECT_TRUE(server.Logged("GET /title/tt0000002 HTTP/1.1\tFrameshelf"));
    const IMDbEntry* entry = IMDbDataList.Find("Matrix");  // no title correction
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ("Am\xE9lie", entry->data.Title);
    EXPECT_EQ("2001", entry->data.Year);
    EXPECT_NE(std::string::npos, entry->data.Summary.view().find("young woman in Paris"));
    EXPECT_EQ("Le fabuleux destin d'Am\xE9lie Poulain (2001) (France)", MainMovieList.FindExact("Matrix")->AKA.view());
    // The height is brought from 200 down to 140, a factor of 0.7, and the width follows in
    // proportion: 90 x 0.7 = 63.
    EXPECT_EQ(63, fit.width);  // 90 x 200: only the height limit
    EXPECT_EQ(140, fit.height);
    EXPECT_EQ(70, fit.controlWidth);
    EXPECT_EQ(147, fit.controlHeight);
    // The bytes arrive as the server sent them: a GIF is stored as it is, not converted.
    EXPECT_EQ(ReadFile(FixturePath("pages\\covers\\amelie.gif")), ReadFile(Cover()));
}

TEST_F(MovieInfoWindowTest, AFailedSearchShowsItsMessageAndKeepsTheOldCover)
{
    CurrentMovie.MovieName = "Nothing Like It";
    // Given id 5, like the current film, so that Cover() names this film's cover and the old
    // picture written below belongs to it.
    MainMovieList.Insert(Film("Nothing Like It").SubEntry("SINGLE").Presence("Present").Id(5).Number("5"));
    WriteFile(Cover(), ReadFile(FixturePath("pages\\covers\\up.bmp")));
    CurrentIMDbRecord.Title = "Nothing Like It";
    CurrentIMDbRecord.URL = server.Base() + "title/tt0000099/";
    CoverFit fit;
    bool enabledAgain = false;
    Run([&](HWND window) {
        ChooseTab(window, 1);
        Update(App.imdbPage);
        ASSERT_TRUE(RetrievalEnded());
        enabledAgain = WaitUntil([&] { return ::IsWindowEnabled(window) != FALSE; });
        fit = CoverControlFit(App.coverStatic);
    });
    EXPECT_EQ((std::vector<std::string>{"Unable To Retrieve Information."}), boxes.Texts());
    EXPECT_EQ(unsigned(ui::kIconError), boxes.Boxes()[0].flags);
    // The message names no caption of its own; a real box then shows the program's name, as the
    // next test checks.
    EXPECT_FALSE(boxes.Boxes()[0].hasCaption);
    EXPECT_TRUE(enabledAgain);
    EXPECT_EQ(ReadFile(FixturePath("pages\\covers\\up.bmp")), ReadFile(Cover()));
    EXPECT_FALSE(files::Exists(profile / "Covers\\Temp.jpg"));
    EXPECT_EQ(80, fit.width);  // shown again, unscaled
    EXPECT_EQ(127, fit.controlHeight);
    // A failed search leaves no empty entry behind that could later pass for fetched data.
    EXPECT_EQ(nullptr, IMDbDataList.Find("Nothing Like It"));
}

// Opened after an add, the window fetches at once; when nothing is found,
// the message is the Movie Info window's: shown by the GUI thread above the
// window, which takes no input until it is answered. Before, the worker
// showed it without an owner, and it could come up behind the window.
TEST_F(MovieInfoWindowTest, AfterAnAddTheRetrievalsMessageShowsAboveTheWindow)
{
    App.infoAfterAdd = 1;
    CurrentMovie.MovieName = "Nothing Like It";
    MainMovieList.Insert(Film("Nothing Like It").SubEntry("SINGLE").Presence("Present").Id(6).Number("6"));
    // While this object lives, messages come up as real boxes instead of going to the recorder, so
    // owner, thread and position can be looked at.
    box_watch::RealBoxes realBoxes;
    box_watch::SeenBox seen;
    HWND infoWindow = nullptr;
    bool above = false;
    Run([&](HWND window) {
        infoWindow = window;
        HWND box = box_watch::WaitForMessageBox();
        if (!box) return;
        seen = box_watch::Look(box);
        // Walks down the stacking order from the box. Meeting the Movie Info window on the way
        // proves that the box lies above it; the walk stops at the first match or at the bottom,
        // where the handle is null.
        for (HWND below = ::GetWindow(box, GW_HWNDNEXT); below && !above; below = ::GetWindow(below, GW_HWNDNEXT))
            above = below == window;
        // The box has to be answered before the wait for the retrieval's end, because the worker
        // waits for that answer and would not finish without it.
        box_watch::Dismiss(box, IDOK);
        RetrievalEnded();
    });
    App.infoAfterAdd = 0;
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ("Unable To Retrieve Information.", seen.text);
    EXPECT_EQ("Frameshelf", seen.caption);
    EXPECT_EQ(infoWindow, seen.owner);
    EXPECT_FALSE(seen.ownerEnabled);
    // Run has returned to the test's own thread, which is the GUI thread, so this compares the
    // box's thread with that one.
    EXPECT_EQ(::GetCurrentThreadId(), seen.thread);
    EXPECT_TRUE(above);
}

TEST_F(MovieInfoWindowTest, TheWindowCannotBeClosedWhileARetrievalRuns)
{
    // The address below never completes its answer. The shorter limit of 2000 ms lets the
    // retrieval fail soon, yet leaves time for the attempts to close the window; the connect limit
    // stays as it is.
    SetDownloadTimeouts({kConnectTimeoutMs, 2000});
    UserSettings.IMDbSearch = kSearchByURL;
    CurrentMovie.URL = server.Base() + "fail/stall";
    bool disabled = false, stillOpen = false, refusedTab = false;
    Run([&](HWND window) {
        ChooseTab(window, 1);
        Update(App.imdbPage);
        WaitUntil([] { return IMDbRetrievalRunning(); });
        disabled = ::IsWindowEnabled(window) == FALSE;
        // Alt+F4 as the window manager sends it, and the close message itself.
        ::PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        ::SendMessageA(window, WM_CLOSE, 0, 0);
        // Disabling a window holds back the mouse and the keyboard, but sent and posted messages
        // still arrive. The window itself therefore has to refuse the close and the change of tab,
        // and to set the tab back to 1.
        ChooseTab(window, 0);
        refusedTab = SelectedTab(window) == 1;
        stillOpen = ::IsWindow(window) != FALSE;
        fixture::SaveWindowPicture(window, "movie-info-during-retrieval");
        ASSERT_TRUE(RetrievalEnded());
        WaitUntil([&] { return ::IsWindowEnabled(window) != FALSE; });
    });
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(refusedTab);
    ASSERT_EQ(2u, boxes.Count());
    // A position of 0 means that the text starts with these words. The end of the message is left
    // open, since it depends on how the read failed.
    EXPECT_EQ(0u, boxes.Texts()[0].find("Unable To Process Internet Request; Read Error: "));
    EXPECT_EQ("Unable To Retrieve Information.", boxes.Texts()[1]);
}

TEST_F(MovieInfoWindowTest, TheUpcomingListReachesOnlyTheFirstTab)
{
    App.view = ViewUpcomingList;
    CurrentMovie.Genre.clear();
    int tabAfter = -1;
    std::string location, genre;
    Run([&](HWND window) {
        ChooseTab(window, 1);
        WaitUntil([&] { return boxes.Count() == 1; });
        // The refused change must put the tab back to the first page, not merely show the message.
        tabAfter = SelectedTab(window);
        location = Text(App.moviePage, IDC_MOVIE_PAGE_LOCATION);
        fixture::SaveWindowPicture(window, "movie-info-upcoming");
    });
    EXPECT_EQ((std::vector<std::string>{"You Can Not Access This Function From This List."}), boxes.Texts());
    EXPECT_EQ(0, tabAfter);
    EXPECT_EQ("Shelf 1", location);
}

TEST_F(MovieInfoWindowTest, ClosingWritesTheHistoryOnlyWhenAValueChanged)
{
    std::string history = profile / "History.dat";
    // Opens the window and closes it again without touching a field.
    Run([&](HWND) {});  // nothing changed
    EXPECT_FALSE(files::Exists(history));

    // The first close emptied the current film, so it is filled in again before the window opens a
    // second time.
    CurrentMovie.MovieName = "Matrix";
    CurrentMovie.AGN = 5;
    CurrentMovie.EntryDate = "2004/7/3";
    CurrentMovie.ViewNumber = "2";
    bool openAfterBadValues = false;
    Run([&](HWND window) {
        ChooseTab(window, 2);
        // Two closes are refused in turn, one for the view count and one for the date. They are
        // sent, not posted, so each has been judged before the next value goes in. Then the
        // original date is restored, and the close made by Run succeeds with the view count as the
        // only change.
        SetEditText(App.historyPage, IDC_HISTORY_PAGE_VIEWS, "1a");
        ::SendMessageA(window, WM_CLOSE, 0, 0);
        SetEditText(App.historyPage, IDC_HISTORY_PAGE_VIEWS, "3");
        // The year needs four digits, while month and day may have one: "04/07/03" is refused, and
        // "2004/7/3" passes further down.
        SetEditText(App.historyPage, IDC_HISTORY_PAGE_ENTRY_DATE, "04/07/03");
        ::SendMessageA(window, WM_CLOSE, 0, 0);
        openAfterBadValues = ::IsWindow(window) != FALSE;
        SetEditText(App.historyPage, IDC_HISTORY_PAGE_ENTRY_DATE, "2004/7/3");
        fixture::SaveWindowPicture(window, "movie-info-history");
    });
    EXPECT_TRUE(openAfterBadValues);
    EXPECT_EQ((std::vector<std::string>{"Not a valid View number.", "Date format must be entered as: YYYY/MM/DD."}),
              boxes.Texts());
    std::string written = ReadFile(history);
    EXPECT_NE(std::string::npos, written.find("Matrix")) << written;
    std::string date, views;
    ASSERT_TRUE(MovieHistory.Get("Matrix", date, views));
    EXPECT_EQ("3", views);
    EXPECT_TRUE(CurrentMovie.MovieName.empty());  // the current records are emptied
}

// A changed value is a committed change: it is written as the window
// closes, with AutoSave as without it.
TEST_F(MovieInfoWindowTest, AChangedViewCountIsWrittenWhenTheWindowClosesWithOrWithoutAutoSave)
{
    for (int16_t autoSave : {1, 0}) {
        SCOPED_TRACE(autoSave);
        std::string history = profile / "History.dat";
        // A file left by the first round would let the second pass without anything having been
        // written.
        files::Delete(history);
        UserSettings.AutoSave = autoSave;
        // Set back to 2 views for each round. The first round leaves 3 in the history, and typing
        // 3 again would then be no change and write nothing.
        MovieHistory.Set("Matrix", "2004/7/3", "2");
        CurrentMovie.MovieName = "Matrix";
        CurrentMovie.AGN = 5;
        CurrentMovie.EntryDate = "2004/7/3";
        CurrentMovie.ViewNumber = "2";
        Run([&](HWND window) {
            ChooseTab(window, 2);
            SetEditText(App.historyPage, IDC_HISTORY_PAGE_VIEWS, "3");
        });
        std::string written = files::Exists(history) ? ReadFile(history) : std::string();
        const std::string field(1, HistoryFormat.FieldDelimit);
        // The delimiters on both sides single out the view count. The date "2004/7/3" ends in a 3
        // too, but a slash stands before it.
        EXPECT_NE(std::string::npos, written.find(field + "3" + field)) << written;
    }
}

// "Exclude from mass updates" with Cancel marks the film; with AutoSave
// that is on disk before the window closes, without it only once saved.
TEST_F(MovieInfoWindowTest, ACancelWithExcludeIsOnDiskAtOnceWithAutoSave)
{
    for (int16_t autoSave : {1, 0}) {
        SCOPED_TRACE(autoSave);
        std::string imdb = profile / "IMDb.dat";
        files::Delete(imdb);
        // Emptied in each round, so the entry found afterwards was made by this round's Cancel and
        // not by the one before.
        IMDbDataList.Clear();
        UserSettings.AutoSave = autoSave;
        // A closed window empties the current film; the next opens it again.
        CurrentMovie.MovieName = "Matrix";
        CurrentMovie.AGN = 5;
        CurrentMovie.EntryDate = "2004/7/3";
        CurrentMovie.ViewNumber = "2";
        std::string onDisk;
        Run([&](HWND window) {
            ChooseTab(window, 1);
            Update(App.imdbPage);
            HWND search = testing_support::WaitForOwnWindow("Title Search...");
            ASSERT_NE(nullptr, search);
            ::SendDlgItemMessageA(search, IDC_TITLE_SEARCH_EXCLUDE, BM_SETCHECK, BST_CHECKED, 0);
            Press(search, IDC_TITLE_SEARCH_CANCEL);
            ASSERT_TRUE(RetrievalEnded());
            // Read while the window is still open; after the close it could not be told whether
            // Cancel or the closing wrote the entry. Without AutoSave `onDisk` stays empty.
            if (files::Exists(imdb)) onDisk = ReadFile(imdb);
        });
        ASSERT_NE(nullptr, IMDbDataList.Find("Matrix"));
        EXPECT_EQ(1, IMDbDataList.Find("Matrix")->data.Exclude);
        // Compares two truth values: the film's name must be in the file with AutoSave and must be
        // missing without it.
        EXPECT_EQ(autoSave == 1, onDisk.find("Matrix") != std::string::npos) << onDisk;
        EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    }
}

TEST_F(MovieInfoWindowTest, TheTechnicalPageShowsDerivedValues)
{
    CurrentMediaInfo.Format = "AVI";
    CurrentMediaInfo.Width = "720";
    CurrentMediaInfo.Height = "576";
    CurrentMediaInfo.FrameRate = "25";
    CurrentMediaInfo.VBitRate = "900";
    std::string ratio, bits;
    Run([&](HWND window) {
        ChooseTab(window, 3);
        ratio = Text(App.mediaPage, IDC_MEDIA_PAGE_RATIO);
        bits = Text(App.mediaPage, IDC_MEDIA_PAGE_BITS_PER_PIXEL);
        SetEditText(App.mediaPage, IDC_MEDIA_PAGE_DISCS, "x");
        ::SendMessageA(App.mediaPage, WM_COMMAND, IDC_MEDIA_PAGE_UPDATE, 0);
        fixture::SaveWindowPicture(window, "movie-info-technical");
    });
    // The page names a common screen shape, not the reduced fraction of the pixels: 720 to 576
    // would be 5:4.
    EXPECT_EQ("4:3", ratio);
    // The bit rate divided by the pixels per second: 900000 / (720 x 576 x 25) = 0.0868, shown
    // with three decimals.
    EXPECT_EQ("0.087", bits);
    EXPECT_EQ((std::vector<std::string>{"Please Enter a Valid Number of CD's."}), boxes.Texts());
}

TEST_F(MovieInfoWindowTest, ModifyPhotoReplacesTheCoverOfTheFilmShown)
{
    std::string chosen = profile / "new cover.gif";
    WriteFile(chosen, ReadFile(FixturePath("pages\\covers\\amelie.gif")));
    CoverFit fit;
    Run([&](HWND window) {
        ChooseTab(window, 1);
        ::PostMessageA(App.coverStatic, WM_COMMAND, IDM_MODIFY_PHOTO, 0);
        HWND open = testing_support::WaitForOwnWindow("Open");
        ASSERT_NE(nullptr, open);
        // Which of the two controls exists depends on the dialog's layout, so both ids are tried
        // and the missing one is passed over.
        for (int id : {cmb13, edt1})  // the file-name field of both dialog layouts
            if (HWND field = ::GetDlgItem(open, id))
                ::SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(chosen.c_str()));
        Press(open, IDOK);
        WaitUntil([&] { return files::Exists(Cover()); });
        // The file is there before the window has drawn it, so the new size is awaited as well. A
        // height of 140 is that of this GIF when fitted.
        WaitUntil([&] { return CoverControlFit(App.coverStatic).height == 140; }, 5000);
        fit = CoverControlFit(App.coverStatic);
    });
    EXPECT_EQ(ReadFile(chosen), ReadFile(Cover()));  // there was no cover before
    EXPECT_EQ(63, fit.width);
    EXPECT_EQ(140, fit.height);
}

TEST_F(MovieInfoWindowTest, ModifyPhotoIsRefusedForAFilmWithoutItsMovieId)
{
    // An id of 0 stands for a film without one. A cover stored for it would land under a path
    // shared by every such film.
    CurrentMovie.AGN = 0;
    HWND open = nullptr;
    Run([&](HWND window) {
        ChooseTab(window, 1);
        ::PostMessageA(App.coverStatic, WM_COMMAND, IDM_MODIFY_PHOTO, 0);
        // The dialog is expected to stay away, so a good run waits out the whole limit; hence the
        // short 1000 ms. Should it appear, it is cancelled so that the window can still be closed.
        open = testing_support::WaitForOwnWindow("Open", 1000);
        if (open) Press(open, IDCANCEL);
    });
    EXPECT_EQ(nullptr, open);
    EXPECT_FALSE(files::Exists(CoverPath(profile.Path(), 0)));
}

TEST_F(MovieInfoWindowTest, APreviewLeavesTheFilmsCoverAloneAndCancelWithExcludeMarksTheFilm)
{
    WriteFile(Cover(), ReadFile(FixturePath("pages\\covers\\up.bmp")));
    CoverFit previewFit;
    std::string coverDuringPreview;
    Run([&](HWND window) {
        ChooseTab(window, 1);
        Update(App.imdbPage);
        HWND search = testing_support::WaitForOwnWindow("Title Search...");
        ASSERT_NE(nullptr, search);
        HWND list = ::GetDlgItem(search, IDC_TITLE_SEARCH_RESULTS);
        ::SendMessageA(list, LB_SETCURSEL, 0, 0);  // "The Matrix (1999)"
        ::SendMessageA(list, WM_COMMAND, IDM_PREVIEW, 0);
        previewFit = CoverControlFit(::GetDlgItem(search, IDC_TITLE_SEARCH_COVER));
        // Read while the preview is on show, because putting the cover back after Cancel would
        // hide that it had been replaced in the meantime.
        coverDuringPreview = ReadFile(Cover());
        fixture::SaveWindowPicture(search, "title-search-preview");
        ::SendDlgItemMessageA(search, IDC_TITLE_SEARCH_EXCLUDE, BM_SETCHECK, BST_CHECKED, 0);
        Press(search, IDC_TITLE_SEARCH_CANCEL);
        ASSERT_TRUE(RetrievalEnded());
    });
    EXPECT_TRUE(server.Logged("GET /title/tt0000001 HTTP/1.1\tFrameshelf"));
    EXPECT_EQ(100, previewFit.width);  // the previewed 300 x 450 cover
    EXPECT_EQ(150, previewFit.height);
    EXPECT_EQ(ReadFile(FixturePath("pages\\covers\\up.bmp")), coverDuringPreview);
    EXPECT_EQ(ReadFile(FixturePath("pages\\covers\\up.bmp")), ReadFile(Cover()));
    EXPECT_FALSE(files::Exists(profile / "Covers\\Preview.jpg"));
    const IMDbEntry* entry = IMDbDataList.Find("Matrix");
    ASSERT_NE(nullptr, entry);  // a film without data gets an entry of its own name
    EXPECT_EQ(1, entry->data.Exclude);
    EXPECT_EQ("Matrix", entry->data.Title);
    // The entry keeps the film's id as text, so it is compared with "5" and not with the number.
    EXPECT_EQ("5", entry->data.AGN);
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
}

TEST_F(MovieInfoWindowTest, AnInternalUpdateStoresTheTypedFieldsAndGoesBackToIMDbMode)
{
    // The corrections are off, so the typed values go into the film's entry without changing its
    // record in the main list.
    UserSettings.IMDbTitleCorrection = UserSettings.IMDbGenreCorrection = UserSettings.IMDbAKACorrection = 0;
    bool editableInInternal = false, readOnlyAfter = false, imdbSelectedAfter = false;
    std::string title;
    Run([&](HWND window) {
        ChooseTab(window, 1);
        HWND page = App.imdbPage;
        HWND director = ::GetDlgItem(page, IDC_IMDB_PAGE_DIRECTOR);
        ::SendDlgItemMessageA(page, IDC_IMDB_PAGE_SOURCE_INTERNAL, BM_CLICK, 0, 0);
        editableInInternal = (::GetWindowLongA(director, GWL_STYLE) & ES_READONLY) == 0;
        SetEditText(page, IDC_IMDB_PAGE_DIRECTOR, "Typed Director");
        // With the internal source nothing is fetched. The update is complete when the sent
        // message returns, so the fields are read at once without waiting for a retrieval.
        Update(page);
        title = Text(page, IDC_IMDB_PAGE_TITLE);
        readOnlyAfter = (::GetWindowLongA(director, GWL_STYLE) & ES_READONLY) != 0;
        imdbSelectedAfter = ::IsDlgButtonChecked(page, IDC_IMDB_PAGE_SOURCE_IMDB) == BST_CHECKED;
    });
    EXPECT_TRUE(editableInInternal);
    EXPECT_TRUE(readOnlyAfter);
    EXPECT_TRUE(imdbSelectedAfter);
    EXPECT_EQ("Matrix", title);  // an empty title takes the film's name
    const IMDbEntry* entry = IMDbDataList.Find("Matrix");
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ("Typed Director", entry->data.Director);
    EXPECT_EQ("Matrix", entry->data.Title);
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
}

TEST_F(MovieInfoWindowTest, OpenedAfterAnAddTheWindowFetchesAtOnceOnItsIMDbTab)
{
    App.infoAfterAdd = 1;
    UserSettings.IMDbSearch = kSearchByURL;
    CurrentMovie.URL = server.Base() + "title/tt0000003/";
    int tab = -1;
    std::string caption;
    Run([&](HWND window) {
        // Read before the test touches a tab: the window came up on the second page by itself.
        tab = SelectedTab(window);
        ASSERT_TRUE(RetrievalEnded());
        // The caption changes only when the GUI thread takes over the result, which can be after
        // the worker has ended.
        WaitUntil([&] { return GetWindowTextString(window) != "Matrix"; });
        caption = GetWindowTextString(window);
    });
    App.infoAfterAdd = 0;
    EXPECT_EQ(1, tab);
    EXPECT_EQ("Kill Bill: Vol. 1", caption);  // one alternative title: no question
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    ASSERT_NE(nullptr, MainMovieList.FindExact("Kill Bill: Vol. 1"));
    EXPECT_EQ("Kill Bill: Volume 1 (2003) (USA)", MainMovieList.FindExact("Kill Bill: Vol. 1")->AKA.view());
}

TEST_F(MovieInfoWindowTest, MovieImportInfoShowsNotAvailableWithoutAWidth)
{
    CurrentMediaInfo.MovieName = "Received Film";
    CurrentMediaInfo.Medium = "DVD";
    // Bits per pixel are found by dividing by the picture's size, so a width of 0 has no result
    // and the dialog shows N/A.
    CurrentMediaInfo.Width = "0";
    std::string name, bits;
    // The dialog is opened directly below and not through Run, so this thread does both the
    // looking and the closing.
    std::thread person([&] {
        HWND dialog = testing_support::WaitForOwnWindow("Movie Import Info...");
        if (!dialog) return;
        name = Text(dialog, IDC_MOVIE_IMPORT_INFO_NAME);
        bits = Text(dialog, IDC_MOVIE_IMPORT_INFO_BITS_PER_PIXEL);
        fixture::SaveWindowPicture(dialog, "movie-import-info");
        ::PostMessageA(dialog, WM_CLOSE, 0, 0);
    });
    ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_MOVIE_IMPORT_INFO), nullptr, MovieImportInfoDlgProc, 0);
    person.join();
    EXPECT_EQ("Received Film", name);
    EXPECT_EQ("N/A", bits);
    // Closing the dialog empties the current media data, so the received film's values do not stay
    // behind for the next window.
    EXPECT_TRUE(CurrentMediaInfo.MovieName.empty());
}

TEST_F(MovieInfoWindowTest, UpdateOfTheTechnicalPageReadsEachCdsFileAndStoresTheRecord)
{
    using namespace synthetic_video;
    UserSettings.AutoSave = 1;
    AviSpec first;
    first.width = 1280;
    first.height = 720;
    // 25 frames a second for 90 seconds. With the same length on the second CD that makes 180
    // seconds, shown as "3 min.".
    first.length = 25 * 90;
    first.videoChunks = {100000, 200000};
    AviSpec second;  // adds its running time and video bytes, nothing else
    second.fourcc = "DIVX";
    second.length = 25 * 90;
    second.videoChunks = {150000, 150000};
    std::string cd1 = profile / "Matrix CD1.avi", cd2 = profile / "Matrix CD2.DIVX";
    WriteFile(cd1, MakeAvi(first));
    WriteFile(cd2, MakeAvi(second));
    // Queued before the window opens: the question comes between the two files, and OK leads on to
    // the second file dialog.
    boxes.Answer(ui::kIdOk);  // "Please Enter CD #2"

    WaitBoxWatch watch;
    bool disabled = false, refusedClose = false, refusedTab = false, enabledAfter = false;
    std::string shown[8];
    // The expected values further down are matched by position in this list, so a new id must not
    // shift the others.
    const int ids[8] = {IDC_MEDIA_PAGE_FORMAT,         IDC_MEDIA_PAGE_WIDTH,       IDC_MEDIA_PAGE_LENGTH,
                        IDC_MEDIA_PAGE_VIDEO_BIT_RATE, IDC_MEDIA_PAGE_VIDEO_CODEC, IDC_MEDIA_PAGE_RATIO,
                        IDC_MEDIA_PAGE_BITS_PER_PIXEL, IDC_MEDIA_PAGE_AUDIO_CODEC};
    HWND mediaPage = nullptr, infoWindow = nullptr;
    Run([&](HWND window) {
        infoWindow = window;
        ChooseTab(window, 3);
        mediaPage = App.mediaPage;
        SetEditText(mediaPage, IDC_MEDIA_PAGE_DISCS, "2");
        Press(mediaPage, IDC_MEDIA_PAGE_UPDATE);
        HWND open = WaitForFileDialog();
        ASSERT_NE(nullptr, open);
        // While the worker runs the window neither closes nor changes its page.
        disabled = ::IsWindowEnabled(window) == FALSE;
        ::SendMessageA(window, WM_CLOSE, 0, 0);
        refusedClose = ::IsWindow(window) != FALSE;
        ChooseTab(window, 0);
        refusedTab = SelectedTab(window) == 3 && ::IsWindowVisible(mediaPage);
        PictureOnGuiThread(open, "media-retrieval-file-dialog");
        testing_support::ChooseInFileDialog(open, cd1);
        // The first dialog is handed in so that the search starts only after it has closed.
        open = WaitForFileDialog(open);
        ASSERT_NE(nullptr, open);
        testing_support::ChooseInFileDialog(open, cd2);
        ASSERT_TRUE(WaitUntil([] { return !MediaRetrievalRunning(); }, 30000));
        enabledAfter = WaitUntil([&] { return ::IsWindowEnabled(window) != FALSE; });
        for (int i = 0; i < 8; ++i) shown[i] = Text(mediaPage, ids[i]);
        PictureOnGuiThread(window, "movie-info-technical-updated");
    });
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(refusedClose);
    EXPECT_TRUE(refusedTab);
    EXPECT_TRUE(enabledAfter);

    ASSERT_EQ(1u, boxes.Count()) << boxes.LastText();
    EXPECT_EQ("Please Enter CD #2", boxes.Boxes()[0].text);
    EXPECT_EQ("Info Retrieval", boxes.Boxes()[0].caption);
    EXPECT_EQ(unsigned(ui::kOkCancel | ui::kIconWarning), boxes.Boxes()[0].flags);
    EXPECT_EQ(static_cast<ui::Window>(mediaPage), boxes.Boxes()[0].owner);

    // One box per CD, owned by the window of the technical page, holding the
    // mouse while it is there, and gone once the file is read.
    EXPECT_EQ(2, SeenWaitBoxes.shown);
    EXPECT_EQ(2, SeenWaitBoxes.holdingCapture);
    EXPECT_EQ(2, SeenWaitBoxes.withPicture);
    EXPECT_EQ(2, SeenWaitBoxes.destroyed);
    EXPECT_EQ(infoWindow, SeenWaitBoxes.owner);

    // 180 seconds of both CDs; the bit rate of both CDs' video bytes.
    int64_t bytes = AviVideoBytes(first) + AviVideoBytes(second);
    // Whole-number steps in this order, each dropping its remainder. For 600000 bytes: 600000 /
    // 180 = 3333, x 8 = 26664, / 1000 = 26 kbit/s. Another order could round differently and miss
    // the page's value.
    std::string rate = std::to_string(bytes / 180 * 8 / 1000) + " kbit/s";
    EXPECT_EQ("MPEG-4", shown[0]);
    EXPECT_EQ("1280", shown[1]);
    EXPECT_EQ("3 min.", shown[2]);
    EXPECT_EQ(rate, shown[3]);
    // From the first CD; the DIVX of the second does not replace it.
    EXPECT_EQ("XVID", shown[4]);
    EXPECT_EQ("16:9", shown[5]);
    // The low rate comes from the tiny test files: about 26000 / (1280 x 720 x 25) = 0.0011.
    EXPECT_EQ("0.001", shown[6]);
    EXPECT_EQ("MPEG Layer 3", shown[7]);

    // Stored with the film's title and written at once with AutoSave.
    MediaList written;
    // Loaded into a list of its own, so the values checked come from the file on disk and not from
    // the records in memory. Load gives 0 on success.
    ASSERT_EQ(0, written.Load(profile / "Media.dat", MediaFormat));
    const MediaRecord* record = written.Find("Matrix");
    ASSERT_NE(nullptr, record);
    EXPECT_EQ("MPEG-4", record->Format.view());
    EXPECT_EQ("2", record->Disc.view());
    EXPECT_EQ("720", record->Height.view());
    EXPECT_EQ("3 min.", record->Time.view());
    EXPECT_EQ("25.000 fps", record->FrameRate.view());
    EXPECT_EQ(rate, record->VBitRate.view());
    EXPECT_EQ("XVID", record->VCodec.view());
    EXPECT_EQ("2", record->Channels.view());
    EXPECT_EQ("44100 Hz", record->Frequency.view());
}

TEST_F(MovieInfoWindowTest, CancellingTheTechnicalPagesFileDialogStoresNothing)
{
    UserSettings.AutoSave = 1;
    // A stored record to lose: a cancelled dialog must neither empty nor overwrite it.
    MediaRecords.AddOrUpdate("Matrix", "MPEG-1", "1", "352", "288", "100 min.", "25.000 fps", "1152 kbit/s", "MPEG-1",
                             "", "", "", "");
    WaitBoxWatch watch;
    bool enabledAfter = false;
    Run([&](HWND window) {
        ChooseTab(window, 3);
        SetEditText(App.mediaPage, IDC_MEDIA_PAGE_DISCS, "1");
        Press(App.mediaPage, IDC_MEDIA_PAGE_UPDATE);
        HWND open = WaitForFileDialog();
        ASSERT_NE(nullptr, open);
        testing_support::PressDialogButton(open, IDCANCEL);
        ASSERT_TRUE(WaitUntil([] { return !MediaRetrievalRunning(); }, 30000));
        enabledAfter = WaitUntil([&] { return ::IsWindowEnabled(window) != FALSE; });
    });
    EXPECT_TRUE(enabledAfter);
    // The wait box belongs to the reading of a file, and none was chosen.
    EXPECT_EQ(0, SeenWaitBoxes.shown);
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    ASSERT_NE(nullptr, MediaRecords.Find("Matrix"));
    EXPECT_EQ("100 min.", MediaRecords.Find("Matrix")->Time.view());
    // AutoSave is on, so a missing file shows that the cancelled update did not save.
    EXPECT_FALSE(files::Exists(profile / "Media.dat"));
}

namespace {

// What the technical page shows after its Update read `file` as the film's
// one CD.
struct MediaPageReading {
    std::string format, length, videoRate, frameRate, width, codec, audio, bitsPerPixel;
};

}  // namespace

class MediaPageUpdateTest : public MovieInfoWindowTest {
protected:
    // Opens the window on the film as SetUp chose it (closing the window
    // emptied the current records) and reads `file` on the technical page.
    MediaPageReading UpdateFrom(const std::string& file)
    {
        CurrentMovie.MovieName = "Matrix";
        CurrentMovie.AGN = 5;
        CurrentMovie.UGN = "5";
        CurrentMovie.EntryDate = "2004/7/3";
        CurrentMovie.ViewNumber = "2";
        CurrentMediaInfo.Clear();
        // If the file dialog does not come or the reading does not end, the function below returns
        // early and these texts stay empty, so the caller's comparisons fail as well.
        MediaPageReading shown;
        Run([&](HWND window) {
            ChooseTab(window, 3);
            HWND page = App.mediaPage;
            SetEditText(page, IDC_MEDIA_PAGE_DISCS, "1");
            Press(page, IDC_MEDIA_PAGE_UPDATE);
            HWND open = WaitForFileDialog();
            ASSERT_NE(nullptr, open);
            testing_support::ChooseInFileDialog(open, file);
            ASSERT_TRUE(WaitUntil([] { return !MediaRetrievalRunning(); }, 30000));
            WaitUntil([&] { return ::IsWindowEnabled(window) != FALSE; });
            // Filled by position, so the fields must follow the order of the members of
            // MediaPageReading.
            shown = {Text(page, IDC_MEDIA_PAGE_FORMAT),         Text(page, IDC_MEDIA_PAGE_LENGTH),
                     Text(page, IDC_MEDIA_PAGE_VIDEO_BIT_RATE), Text(page, IDC_MEDIA_PAGE_FRAME_RATE),
                     Text(page, IDC_MEDIA_PAGE_WIDTH),          Text(page, IDC_MEDIA_PAGE_VIDEO_CODEC),
                     Text(page, IDC_MEDIA_PAGE_AUDIO_CODEC),    Text(page, IDC_MEDIA_PAGE_BITS_PER_PIXEL)};
        });
        return shown;
    }
};

TEST_F(MediaPageUpdateTest, AFileDamagedPartWayKeepsWhatItCouldNotReadOfTheStoredRecord)
{
    using namespace synthetic_video;
    AviSpec spec;
    spec.length = 25 * 60 * 95;  // 95 minutes
    spec.videoChunks = {4000, 4000, 4000};
    std::string whole = MakeAvi(spec);
    std::string index = AviIndex(spec);
    std::string lying = whole;
    // Overwrites the 8 bytes that head the index chunk: the name is kept, and the size becomes one
    // far beyond the end of the file. The headers before it stay good, so their values can still
    // be read.
    lying.replace(lying.find(index), 8, "idx1" + U32(0x7FFFFFF0));
    std::string movi = AviMovi(spec);
    // Cuts the file in the middle of the picture data, so the headers are whole and everything
    // after the cut, the index included, is gone.
    std::string cut = whole.substr(0, whole.find(movi) + movi.size() / 2);
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"Lying Index.avi", lying, "Error Reading Index."},
        {"Cut Short.avi", cut, "Error Reading \"movi\" LIST: 4."},
    };
    for (const Case& c : cases) {
        // A full record from a good file, stored before.
        MediaRecords.FreeNodes();
        // The old values differ from those in the file's headers, so each check below can tell
        // whether a value was replaced or kept.
        MediaRecords.AddOrUpdate("Matrix", "MPEG-4", "1", "720", "576", "100 min.", "23.976 fps", "1100 kbit/s",
                                 "DivX 5.x", "192 kbit/s", "Dolby AC3", "5.1", "48000 Hz");
        std::string file = profile / c.name;
        WriteFile(file, c.bytes);
        boxes.Clear();
        MediaPageReading shown = UpdateFrom(file);
        EXPECT_EQ(std::vector<std::string>{c.message}, boxes.Texts()) << c.name;
        // What the headers said replaces the stored values; the video bit
        // rate, which needs the bytes the file does not give, stays.
        EXPECT_EQ("640", shown.width) << c.name;
        EXPECT_EQ("95 min.", shown.length) << c.name;
        EXPECT_EQ("25.000 fps", shown.frameRate) << c.name;
        EXPECT_EQ("XVID", shown.codec) << c.name;
        EXPECT_EQ("MPEG Layer 3", shown.audio) << c.name;
        EXPECT_EQ("1100 kbit/s", shown.videoRate) << c.name;
        // The kept bit rate with the new picture size: 1100000 / (640 x 480 x 25) = 0.143.
        EXPECT_EQ("0.143", shown.bitsPerPixel) << c.name;
        const MediaRecord* stored = MediaRecords.Find("Matrix");
        ASSERT_NE(nullptr, stored);
        EXPECT_EQ("480", stored->Height.view()) << c.name;
        EXPECT_EQ("95 min.", stored->Time.view()) << c.name;
        EXPECT_EQ("1100 kbit/s", stored->VBitRate.view()) << c.name;
        EXPECT_EQ("44100 Hz", stored->Frequency.view()) << c.name;
        EXPECT_EQ("2", stored->Channels.view()) << c.name;
    }
}

TEST_F(MediaPageUpdateTest, LengthsAtTheExactRateAndTheAverageOfAVariableRate)
{
    using namespace synthetic_video;
    // 172800 frames at 24000/1001 a second: 7207 seconds, not the 7513 of
    // 23 whole frames a second.
    AviSpec film;
    film.scale = 1001;
    film.rate = 24000;
    film.length = 172800;
    film.videoChunks = {450000, 450000};
    std::string avi = profile / "Film.avi";
    WriteFile(avi, MakeAvi(film));
    MediaPageReading shown = UpdateFrom(avi);
    // 172800 x 1001 / 24000 = 7207.2 seconds, just over 120 minutes. At 23 whole frames a second
    // it would have been 125 minutes.
    EXPECT_EQ("120 min.", shown.length);
    EXPECT_EQ("23.976 fps", shown.frameRate);
    EXPECT_EQ(std::to_string(AviVideoBytes(film) / 7207 * 8 / 1000) + " kbit/s", shown.videoRate);

    // An MPEG stream whose header marks a variable rate: the rate is its
    // video's bytes over its running time.
    MpegSpec vbr;
    vbr.mpeg2 = true;
    vbr.bitRate = 0x3FFFF;
    vbr.moreVideo = 900000;
    // 1 minute and 30 seconds, the 90 seconds used for the rate below. The page shows only full
    // minutes, hence "1 min.".
    vbr.minutes = 1;
    vbr.seconds = 30;
    std::string mpg = profile / "Film.mpg";
    WriteFile(mpg, MakeMpeg(vbr));
    shown = UpdateFrom(mpg);
    int64_t kbits = MpegVideoBytes(vbr) / 90 * 8 / 1000;
    // Pins the computed rate to the literal 80 used below. A change in the size of the generated
    // stream then fails here first, and not only in the page's texts.
    EXPECT_EQ(80, kbits);
    EXPECT_EQ("MPEG-2", shown.format);
    EXPECT_EQ("1 min.", shown.length);
    EXPECT_EQ("80 kbit/s", shown.videoRate);
    EXPECT_EQ("0.032", shown.bitsPerPixel);  // 80000 / (352 x 288 x 25)
    EXPECT_EQ("80 kbit/s", MediaRecords.Find("Matrix")->VBitRate.view());
    EXPECT_TRUE(boxes.Texts().empty()) << boxes.LastText();
}
