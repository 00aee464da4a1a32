// AutoSave under Wine, over the main window on the fixture installation:
// each command that commits a change to the lists, as a user's clicks give
// it, and the file that holds the change on disk right after it with
// AutoSave on; with AutoSave off that file is left as it was until the user
// saves.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/DatabaseRepairDialog.h"
#include "app/MovieInfoDialog.h"
#include "app/QuarantineDialog.h"
#include "app/SettingsDialog.h"
#include "app/StatusChangeDialog.h"
#include "app/UpcomingLocationsDialog.h"
#include "exchange/MovieListExchangeDialog.h"
#include "export/TemplateConfigDialog.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/Profiles.h"
#include "store/TrailerList.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WinMessages.h"
#include "tests/win/FilmSession.h"

using film_session::Click;
using testing_support::ReadFile;

namespace {

// This is a plain substring search, so "Heat" alone would also be found in "Next Heat". Checks on
// film titles therefore pass the title through Field(), where "\x1fHeat\x1f" does not match
// "\x1fNext Heat\x1f".
bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A field of the shipped layouts, framed by its unit separators.
std::string Field(const std::string& value) { return "\x1f" + value + "\x1f"; }

// EndMenu closes the menu that is active on the calling thread. A timer procedure can call it
// because the menu's own modal loop dispatches WM_TIMER while the test is still inside the message
// that opened the menu.
void CALLBACK EndMenuSoon(HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); }

// The table's commands work the session through these members.
class AutoSaveTest : public film_session::FilmSessionTest {
public:
    // A dialog modeless over the main window, so that the test can work it.
    HWND Open(int templateId, DLGPROC procedure)
    {
        // CreateDialogParamA returns as soon as the dialog exists, where a modal call would hold
        // the test's thread until the dialog closed. The procedure gets 0 as its start parameter.
        HWND dialog = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(templateId), window, procedure, 0);
        EXPECT_NE(nullptr, dialog);
        ::ShowWindow(dialog, SW_SHOW);
        testing_support::PumpQueuedMessages();
        // Kept so that TearDown can destroy whatever the row left open.
        opened.push_back(dialog);
        return dialog;
    }
    // The Movie Info window on a film of the main list.
    HWND OpenInfo(const std::string& title)
    {
        // The shared record is emptied and filled, first from the film list and then from the
        // history, before the window is created.
        CurrentMovie.Clear();
        MainMovieList.GetView(title, CurrentMovie);
        MovieHistory.Get(title, CurrentMovie);
        info = Open(IDD_MOVIE_INFO, MovieInfoDlgProc);
        return info;
    }
    // A right click on a list: it captures the selection and opens its menu,
    // which is closed again as a user closes it unused.
    void RightClick(HWND list)
    {
        // The timer must run before the click is sent, since SendMessageA does not return until
        // the menu has closed. Without a window SetTimer ignores the id passed in and returns a
        // new one, which KillTimer needs.
        UINT_PTR timer = ::SetTimer(nullptr, 0, 100, EndMenuSoon);
        ::SendMessageA(list, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
        ::KillTimer(nullptr, timer);
    }
    // For multiple-selection list boxes only: index -1 clears every line, then the one wanted is
    // selected and given the caret. The title must be in the list, because a miss gives LB_ERR,
    // which is -1, and LB_SETSEL would take that as all lines.
    void Select(HWND list, const std::string& title)
    {
        ::SendMessageA(list, LB_SETSEL, FALSE, -1);
        // Starting at -1 searches the list from its top, and the whole line must match, though not
        // its case.
        LRESULT line = ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(title.c_str()));
        ::SendMessageA(list, LB_SETSEL, TRUE, line);
        ::SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(line), FALSE);
    }
    // Chooses a tab of the Movie Info window as a click on it would.
    void ChooseTab(int index)
    {
        // Needs OpenInfo first, which sets `info`.
        HWND tab = ::GetDlgItem(info, IDC_MOVIE_INFO_TABS);
        ::SendMessageA(tab, TCM_SETCURSEL, index, 0);
        // TCM_SETCURSEL moves the tab without telling the parent, so the notification that a real
        // click causes is sent by hand. Without it the window would not learn of the new tab.
        NMHDR header = {tab, IDC_MOVIE_INFO_TABS, static_cast<UINT>(TCN_SELCHANGE)};
        ::SendMessageA(info, WM_NOTIFY, IDC_MOVIE_INFO_TABS, reinterpret_cast<LPARAM>(&header));
    }
    void MenuCommand(HWND list, int id) { ListCommand(list, id); }

protected:
    // Runs after every round of the test's loop and once more when GoogleTest ends the test, so it
    // must cope with windows that are already gone and lists that are already empty.
    void TearDown() override
    {
        // The Movie Info window is closed as a user closes it, then gone.
        if (info && ::IsWindow(info) && ::IsWindowVisible(info)) ::SendMessageA(info, WM_CLOSE, 0, 0);
        info = nullptr;
        // The last opened goes first. IsWindow passes over dialogs that are already destroyed.
        for (auto it = opened.rbegin(); it != opened.rend(); ++it)
            if (::IsWindow(*it)) ::DestroyWindow(*it);
        // Rows put entries into these program-wide lists, and the next round must not start with
        // them.
        ReceivedList.FreeNodes();
        Trailers.Clear();
        FilmSessionTest::TearDown();
    }

public:
    // A row gives its answer before the click that raises the question, because the click returns
    // only when the command is through.
    ui::Recorder boxes;
    std::vector<HWND> opened;
    HWND info = nullptr;
};

// One row of the table. The test runs `prepare`, reads the file, runs `run`, reads the file again
// and compares the two texts.
struct Committed {
    const char* command;
    const char* file;                            // the data file of Anna's profile that takes the change
    // Null when the row needs none. What it saves to the file already counts as the text before
    // the change.
    std::function<void(AutoSaveTest&)> prepare;  // before the file is read
    std::function<void(AutoSaveTest&)> run;
    // Asked only with AutoSave on; with it off the two texts must be equal, whatever the row.
    std::function<bool(const std::string& before, const std::string& after)> holds;
};

const char* const kTrailerPath = "C:\\Trailers\\heat.avi";

// The rows capture nothing, so each can run twice, with AutoSave on and off, on a new installation
// both times.
std::vector<Committed> Commands()
{
    return {
        {"Movie Status Change: a film lent", "History.dat", nullptr,
         [](AutoSaveTest& t) {
             film_session::Select(App.mainList, {"Jaws"});
             HWND dialog = t.Open(IDD_STATUS_CHANGE, StatusChangeDlgProc);
             Click(dialog, IDC_STATUS_CHANGE_ABSENT);
             // Only the name is typed. The check looks for "Loaned to Xavier", so it matches the
             // history text the program makes of it.
             SetEditText(dialog, IDC_STATUS_CHANGE_LOCATION, "Xavier");
             Click(dialog, IDC_STATUS_CHANGE_OK);
         },
         [](const std::string&, const std::string& after) { return Holds(after, "Loaned to Xavier"); }},
        {"Quarantine: a title removed", "Quarantine.dat", nullptr,
         [](AutoSaveTest& t) {
             HWND dialog = t.Open(IDD_QUARANTINE, QuarantineDlgProc);
             ::SendDlgItemMessageA(dialog, IDC_QUARANTINE_LIST, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>("Held Heat"));
             t.boxes.Answer(ui::kIdYes);
             Click(dialog, IDC_QUARANTINE_REMOVE);  // the dialog stays open
         },
         [](const std::string& before, const std::string& after) {
             // The title must have been there before, or its absence would prove nothing. "Held
             // Jaws" must stay, which shows that the file was not simply emptied.
             return Holds(before, "Held Heat") && !Holds(after, "Held Heat") && Holds(after, "Held Jaws");
         }},
        {"Upcoming Locations: Delete", "Upcoming.dat", nullptr,
         [](AutoSaveTest& t) {
             HWND dialog = t.Open(IDD_UPCOMING_LOCATIONS, UpcomingLocationsDlgProc);
             Click(dialog, IDC_UPCOMING_LOCATIONS_TRACK);
             HWND list = ::GetDlgItem(dialog, IDC_UPCOMING_LOCATIONS_LIST);
             t.Select(list, "Next Heat");
             t.boxes.Answer(ui::kIdYes);
             ::SendMessageA(list, WM_COMMAND, IDM_UPCOMING_DELETE, 0);
         },
         [](const std::string&, const std::string& after) { return !Holds(after, "Next Heat"); }},
        {"Upcoming Locations: Add to Gimme List", "Gimme.dat", nullptr,
         [](AutoSaveTest& t) {
             HWND dialog = t.Open(IDD_UPCOMING_LOCATIONS, UpcomingLocationsDlgProc);
             Click(dialog, IDC_UPCOMING_LOCATIONS_TRACK);
             HWND list = ::GetDlgItem(dialog, IDC_UPCOMING_LOCATIONS_LIST);
             t.Select(list, "Next Kes");
             // Comes after Select, since the right click captures what is selected at that moment.
             t.RightClick(list);
             t.boxes.Answer(ui::kIdYes);
             ::SendMessageA(list, WM_COMMAND, IDM_UPCOMING_ADD_TO_GIMME, 0);
         },
         [](const std::string&, const std::string& after) { return Holds(after, Field("Next Kes")); }},
        {"Upcoming Locations: Add All to Gimme List", "Gimme.dat", nullptr,
         [](AutoSaveTest& t) {
             // Selects no line, as the command takes the whole list; the check looks for one of
             // its films.
             HWND dialog = t.Open(IDD_UPCOMING_LOCATIONS, UpcomingLocationsDlgProc);
             Click(dialog, IDC_UPCOMING_LOCATIONS_TRACK);
             t.boxes.Answer(ui::kIdYes);
             ::SendDlgItemMessageA(dialog, IDC_UPCOMING_LOCATIONS_LIST, WM_COMMAND, IDM_UPCOMING_ADD_ALL_TO_GIMME, 0);
         },
         [](const std::string&, const std::string& after) { return Holds(after, Field("Next Alien")); }},
        {"Upcoming Locations: Edit", "Upcoming.dat", nullptr,
         [](AutoSaveTest& t) {
             HWND dialog = t.Open(IDD_UPCOMING_LOCATIONS, UpcomingLocationsDlgProc);
             Click(dialog, IDC_UPCOMING_LOCATIONS_TRACK);
             HWND list = ::GetDlgItem(dialog, IDC_UPCOMING_LOCATIONS_LIST);
             t.Select(list, "Next Kes");
             film_session::WhileShown(
                 "Movie Addition/Editing...",
                 [](HWND form) {
                     // Without a form nothing is typed, and the row then fails on its check of the
                     // file.
                     if (!form) return;
                     ::SendDlgItemMessageA(form, IDC_MOVIE_EDIT_TITLE, WM_SETTEXT, 0,
                                           reinterpret_cast<LPARAM>("Next Kestrel"));
                     // The text above is sent and so is in place before this posted press is
                     // handled.
                     testing_support::PressDialogButton(form, IDC_MOVIE_EDIT_SAVE);
                 },
                 [&] { ::SendMessageA(list, WM_COMMAND, IDM_UPCOMING_EDIT, 0); });
         },
         [](const std::string&, const std::string& after) { return Holds(after, Field("Next Kestrel")); }},
        {"the film list's menu: Add to Gimme List", "Gimme.dat", nullptr,
         [](AutoSaveTest& t) {
             film_session::Select(App.mainList, {"Heat"});
             t.RightClick(App.mainList);
             t.boxes.Answer(ui::kIdYes);
             t.MenuCommand(App.mainList, IDM_ADD_TO_GIMME);
         },
         [](const std::string&, const std::string& after) { return Holds(after, Field("Heat")); }},
        {"a received film added to the upcoming list", "Upcoming.dat",
         [](AutoSaveTest&) { ReceivedList.AppendFileEntry("Zardoz", "Sam", "*", ExchangeValues{}); },
         [](AutoSaveTest& t) {
             HWND dialog = t.Open(IDD_MOVIE_LIST_EXCHANGE, MovieListExchangeDlgProc);
             HWND list = ::GetDlgItem(dialog, IDC_MOVIE_LIST_EXCHANGE_LIST);
             t.Select(list, "Zardoz");
             ::SendMessageA(list, WM_COMMAND, IDM_RECEIVED_ADD_TO_UPCOMING, 0);
         },
         [](const std::string&, const std::string& after) { return Holds(after, Field("Zardoz")); }},
        {"a received film quarantined", "Quarantine.dat",
         [](AutoSaveTest&) { ReceivedList.AppendFileEntry("Zardoz", "Sam", "*", ExchangeValues{}); },
         [](AutoSaveTest& t) {
             HWND dialog = t.Open(IDD_MOVIE_LIST_EXCHANGE, MovieListExchangeDlgProc);
             HWND list = ::GetDlgItem(dialog, IDC_MOVIE_LIST_EXCHANGE_LIST);
             t.Select(list, "Zardoz");
             ::SendMessageA(list, WM_COMMAND, IDM_RECEIVED_QUARANTINE, 0);
         },
         [](const std::string&, const std::string& after) { return Holds(after, Field("Zardoz")); }},
        {"the trailer page: a recorded path removed", "Trailer.dat",
         [](AutoSaveTest&) {
             // Trailers are kept under the film's number, not its title. The path is saved here so
             // that the file already holds it when the test first reads it, which the row's check
             // requires.
             int32_t id = MainMovieList.FindExact("Heat")->AGN;
             files::MakeFolder(TrailerFolderPath(Config.dataFolder, id));  // the page lists none without it
             Trailers.AddMovie(id);
             Trailers.AddPath(id, kTrailerPath);
             SaveAllData();
         },
         [](AutoSaveTest& t) {
             t.OpenInfo("Heat");
             t.ChooseTab(4);  // the trailers
             // Taken only after the tab has been chosen.
             HWND page = App.trailerPage;
             Click(page, IDC_TRAILER_PAGE_STORE_PATH);
             ::SendDlgItemMessageA(page, IDC_TRAILER_PAGE_LIST, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(kTrailerPath));
             t.boxes.Answer(ui::kIdYes);
             Click(page, IDC_TRAILER_PAGE_REMOVE);
         },
         [](const std::string& before, const std::string& after) {
             return Holds(before, kTrailerPath) && !Holds(after, kTrailerPath);
         }},
        {"Settings: Apply with the films renumbered", "Frameshelf.dat", nullptr,
         [](AutoSaveTest& t) {
             // The check asks only for a changed file, so the new order must give at least one
             // film another number.
             HWND dialog = t.Open(IDD_SETTINGS, SettingsDlgProc);
             Click(dialog, IDC_SETTINGS_NUMBER_ALPHABET);
             t.boxes.Answer(ui::kIdYes);
             Click(dialog, IDC_SETTINGS_APPLY);
         },
         [](const std::string& before, const std::string& after) { return after != before; }},
        {"Export Template Configuration: a group added", "ExportTemplates.dat", nullptr,
         [](AutoSaveTest& t) {
             HWND dialog = t.Open(IDD_TEMPLATE_CONFIG, TemplateConfigDlgProc);
             SetEditText(dialog, IDC_TEMPLATE_CONFIG_NEW_GROUP, "Posters");
             Click(dialog, IDC_TEMPLATE_CONFIG_ADD_GROUP);  // the dialog stays open
         },
         [](const std::string&, const std::string& after) { return Holds(after, "Posters"); }},
        {"Database Repair: one medium for every film", "Frameshelf.dat", nullptr,
         [](AutoSaveTest& t) {
             HWND dialog = t.Open(IDD_DATABASE_REPAIR, DatabaseRepairDlgProc);
             Click(dialog, IDC_DATABASE_REPAIR_MEDIUM_ALL);
             ::SetDlgItemTextA(dialog, IDC_DATABASE_REPAIR_MEDIUM_ALL_VALUE, "Laserdisc");
             t.boxes.Answer(ui::kIdYes);
             Click(dialog, IDC_DATABASE_REPAIR_PROCEED);
         },
         [](const std::string&, const std::string& after) { return Holds(after, Field("Laserdisc")); }},
    };
}

}  // namespace

TEST_F(AutoSaveTest, EachCommittedChangeIsOnDiskAtOnceWithAutoSaveAndNotWithout)
{
    for (const Committed& c : Commands()) {
        for (bool autoSave : {true, false}) {
            SCOPED_TRACE(std::string(c.command) + (autoSave ? ", AutoSave on" : ", AutoSave off"));
            // Lives for one round and outlasts the TearDown call below, so the session closes
            // while its files still exist.
            fixture::Installation install;
            Start(install);
            // Set before `prepare`, so the whole row runs under the same setting.
            UserSettings.AutoSave = autoSave ? 1 : 0;
            if (c.prepare) c.prepare(*this);
            std::string path = install.ProfileFile("Anna", c.file);
            // A missing file reads as empty text, so a row may also create its file. With AutoSave
            // off, a file that was missing and still is compares equal.
            std::string before = files::Exists(path) ? ReadFile(path) : std::string();
            boxes.Clear();
            c.run(*this);
            // Read before TearDown closes the windows, so that nothing written on closing can pass
            // for AutoSave's work.
            std::string after = files::Exists(path) ? ReadFile(path) : std::string();
            if (autoSave)
                EXPECT_TRUE(c.holds(before, after)) << after;
            else
                EXPECT_EQ(before, after);
            // GoogleTest calls this only once per test, while each round here starts a session of
            // its own. The EXPECT checks above do not leave the loop, so a failed row is cleared
            // away too.
            TearDown();
            // Windows can give an old handle value to a new window, so handles of a finished round
            // must not reach the next TearDown.
            opened.clear();
            // Leaves no stale main window for GoogleTest's own TearDown call after the last round.
            window = nullptr;
        }
    }
}
