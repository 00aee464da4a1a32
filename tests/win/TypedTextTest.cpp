// Typed text under Wine in every dialog that stores what a user types: a
// text that the ANSI code page cannot hold (as pasted or typed with another
// keyboard) is refused with a message that names the field, the dialog
// stays open with the text as typed, and nothing is stored.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/DatabaseRepairDialog.h"
#include "app/MovieInfoDialog.h"
#include "app/ProfilesDialog.h"
#include "app/SettingsDialog.h"
#include "app/StatusChangeDialog.h"
#include "exchange/ExportSourceDialog.h"
#include "exchange/ExternalsDialog.h"
#include "export/TemplateConfigDialog.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "retrieval/MassImportDialog.h"
#include "store/ExportTemplateList.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MovieList.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WinMessages.h"
#include "tests/win/FilmSession.h"

using film_session::Click;

namespace {

// "Lodz" with its Polish letters: the L with stroke and the z with acute
// are not in code page 1252.
const std::wstring kTyped = L"\u0141\u00f3d\u017a";

// Reads the text through the wide call: an ANSI read would convert it to the code page and lose
// the very letters the test is about.
std::wstring WideText(HWND control)
{
    // Holds 127 characters and the terminator, ample for the four typed; a longer text would be
    // cut.
    wchar_t text[128] = L"";
    ::GetWindowTextW(control, text, 128);
    return text;
}

// Fixture for the table of fields below. Most members are public because the table's lambdas are
// no members of the class and reach its state through a reference.
class TypedTextTest : public film_session::FilmSessionTest {
public:
    // Creates a modeless dialog owned by the main window and makes it the current one, which
    // Item() and ChooseTab() work on. It is also noted in `opened` for TearDown.
    HWND Open(int templateId, DLGPROC procedure)
    {
        dialog = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(templateId), window, procedure, 0);
        // EXPECT and not ASSERT, because ASSERT can be used only in functions returning void.
        EXPECT_NE(nullptr, dialog);
        ::ShowWindow(dialog, SW_SHOW);
        testing_support::PumpQueuedMessages();
        opened.push_back(dialog);
        return dialog;
    }
    HWND Item(int id) const { return ::GetDlgItem(dialog, id); }
    // Selects a page by its index, counted from 0. TCM_SETCURSEL does not itself send
    // TCN_SELCHANGE, so the notification that a user's click would cause is sent by hand.
    void ChooseTab(int index)
    {
        HWND tab = Item(IDC_MOVIE_INFO_TABS);
        ::SendMessageA(tab, TCM_SETCURSEL, index, 0);
        NMHDR header = {tab, IDC_MOVIE_INFO_TABS, static_cast<UINT>(TCN_SELCHANGE)};
        ::SendMessageA(dialog, WM_NOTIFY, IDC_MOVIE_INFO_TABS, reinterpret_cast<LPARAM>(&header));
    }

protected:
    // Destroys the dialogs newest first, skipping those already gone. It runs after each row of
    // the table and once more when the test ends, so the list is emptied for the next run to start
    // from nothing.
    void TearDown() override
    {
        for (auto it = opened.rbegin(); it != opened.rend(); ++it)
            if (::IsWindow(*it)) ::DestroyWindow(*it);
        opened.clear();
        FilmSessionTest::TearDown();
    }

public:
    ui::Recorder boxes;
    HWND dialog = nullptr;
    std::vector<HWND> opened;
    // Points to the installation of the row being run, a local of the test's loop, and is null
    // between rows.
    fixture::Installation* install = nullptr;
    std::string saved;  // what a field held before
};

// One text field to try. The test calls `open`, sets the text in the control it returns, calls
// `store`, and then asks `nothingStored`. The `field` text must be the name the refusal message
// uses, as the expected message is built from it.
struct TypedField {
    const char* dialog;
    const char* field;
    // Opens the dialog and answers the control the text is typed into.
    std::function<HWND(TypedTextTest&)> open;
    // What the user presses to store it.
    std::function<void(TypedTextTest&)> store;
    // True when nothing of it was stored.
    std::function<bool(TypedTextTest&)> nothingStored;
};

// The table of fields. Each row starts from a fresh installation, so a row sets up all it needs
// and can count on the starting data, such as the film "Jaws" being present on "DVD".
std::vector<TypedField> Fields()
{
    return {
        {"Movie Status Change", "New Location",
         [](TypedTextTest& t) {
             // The film is selected in the main list before the dialog opens, since the change
             // applies to the selected film.
             film_session::Select(App.mainList, {"Jaws"});
             t.Open(IDD_STATUS_CHANGE, StatusChangeDlgProc);
             Click(t.dialog, IDC_STATUS_CHANGE_ABSENT);
             return t.Item(IDC_STATUS_CHANGE_LOCATION);
         },
         [](TypedTextTest& t) { Click(t.dialog, IDC_STATUS_CHANGE_OK); },
         [](TypedTextTest&) {
             // Both halves of a status change are checked: the film is still present, and no loan
             // was entered in its history.
             return MainMovieList.FindExact("Jaws")->Presence.str() == "Present" &&
                    MovieHistory.FillLoanList("Jaws").empty();
         }},
        {"Settings", "IMDb Subdomain",
         [](TypedTextTest& t) {
             // Taken before the dialog opens, as the value to compare with after Apply.
             t.saved = UserSettings.IMDbSubdomain;
             t.Open(IDD_SETTINGS, SettingsDlgProc);
             return t.Item(IDC_SETTINGS_SUBDOMAIN);
         },
         [](TypedTextTest& t) { Click(t.dialog, IDC_SETTINGS_APPLY); },
         [](TypedTextTest& t) { return UserSettings.IMDbSubdomain == t.saved; }},
        {"Database Repair", "Replace all with",
         [](TypedTextTest& t) {
             t.Open(IDD_DATABASE_REPAIR, DatabaseRepairDlgProc);
             Click(t.dialog, IDC_DATABASE_REPAIR_MEDIUM_ALL);
             return t.Item(IDC_DATABASE_REPAIR_MEDIUM_ALL_VALUE);
         },
         [](TypedTextTest& t) {
             // Queued before the click, because the question comes up while the click is still
             // being handled.
             t.boxes.Answer(ui::kIdYes);  // "proceed?"
             Click(t.dialog, IDC_DATABASE_REPAIR_PROCEED);
         },
         [](TypedTextTest&) { return MainMovieList.FindExact("Jaws")->Medium.str() == "DVD"; }},
        {"Export Template Configuration", "Template group",
         [](TypedTextTest& t) {
             t.Open(IDD_TEMPLATE_CONFIG, TemplateConfigDlgProc);
             return t.Item(IDC_TEMPLATE_CONFIG_NEW_GROUP);
         },
         [](TypedTextTest& t) { Click(t.dialog, IDC_TEMPLATE_CONFIG_ADD_GROUP); },
         [](TypedTextTest&) { return ExportTemplates.FillUserGroupCombo().empty(); }},
        {"Profiles", "Rename profile",
         [](TypedTextTest& t) {
             t.Open(IDD_PROFILES, ProfilesDlgProc);
             ::SendMessageA(t.Item(IDC_PROFILES_LIST), LB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>("Bea"));
             // Leaves renaming as the one thing Apply is asked to do, so that the refusal can
             // concern only the new name.
             SetCheck(t.dialog, IDC_PROFILES_MAKE_DEFAULT, false);
             SetCheck(t.dialog, IDC_PROFILES_RENAME, true);
             return t.Item(IDC_PROFILES_NEW_NAME);
         },
         [](TypedTextTest& t) {
             t.boxes.Answer(ui::kIdYes);  // "rename?"
             Click(t.dialog, IDC_PROFILES_APPLY);
         },
         [](TypedTextTest& t) {
             // The name is checked on disk and in the dialog: the folder "Bea" still exists, and
             // the list shows exactly the two old names.
             std::vector<std::string> lines;
             for (int i = 0; i < ListBoxCount(t.Item(IDC_PROFILES_LIST)); ++i)
                 lines.push_back(ListBoxText(t.Item(IDC_PROFILES_LIST), i));
             return files::IsFolder(t.install->Path("Profiles\\Bea")) &&
                    lines == std::vector<std::string>{"Anna", "Bea"};
         }},
        {"Export Source", "Enter Source",
         [](TypedTextTest& t) {
             // This flag is shared by the whole program, so the row's last step sets it back to 0.
             App.uploadMainList = 1;
             t.Open(IDD_EXPORT_SOURCE, ExportSourceDlgProc);
             return t.Item(IDC_EXPORT_SOURCE_NAME);
         },
         [](TypedTextTest& t) { Click(t.dialog, IDC_EXPORT_SOURCE_OK); },
         [](TypedTextTest&) {
             // Cleaning up here works because the checks before this call are EXPECTs, which carry
             // on after a failure.
             App.uploadMainList = 0;
             return true;  // no source taken, no Networking dialog: the dialog stays
         }},
        {"Externals", "Source",
         [](TypedTextTest& t) {
             t.Open(IDD_EXTERNALS, ExternalsDlgProc);
             return t.Item(IDC_EXTERNALS_SOURCE);
         },
         [](TypedTextTest& t) { Click(t.dialog, IDC_EXTERNALS_EXPORT); },
         [](TypedTextTest&) { return true; }},  // no save dialog was asked for
        {"Mass Import", "the list of movies",
         [](TypedTextTest& t) {
             t.Open(IDD_MASS_IMPORT, MassImportDlgProc);
             SetCheck(t.dialog, IDC_MASS_IMPORT_TYPED, true);
             return t.Item(IDC_MASS_IMPORT_LIST);
         },
         [](TypedTextTest& t) { Click(t.dialog, IDC_MASS_IMPORT_START); },
         [](TypedTextTest&) { return MainMovieList.Count() == 25 && MassImportList.Count() == 0; }},
        {"Mass Import", "Default location",
         [](TypedTextTest& t) {
             t.Open(IDD_MASS_IMPORT, MassImportDlgProc);
             SetCheck(t.dialog, IDC_MASS_IMPORT_TYPED, true);
             // The list gets a plain title that the code page can hold, which leaves the location
             // as the only text to refuse.
             SetEditText(t.dialog, IDC_MASS_IMPORT_LIST, "Zardoz");
             return t.Item(IDC_MASS_IMPORT_LOCATION);
         },
         [](TypedTextTest& t) { Click(t.dialog, IDC_MASS_IMPORT_START); },
         [](TypedTextTest&) { return MainMovieList.Count() == 25 && MassImportList.Count() == 0; }},
        {"Movie Info, IMDb page in Internal mode", "Director",
         [](TypedTextTest& t) {
             // The film's data is loaded from the list and the history before the dialog opens, as
             // the window shows the film held in CurrentMovie.
             CurrentMovie.Clear();
             MainMovieList.GetView("Heat", CurrentMovie);
             MovieHistory.Get("Heat", CurrentMovie);
             t.Open(IDD_MOVIE_INFO, MovieInfoDlgProc);
             t.ChooseTab(1);
             // The director field is tried in Internal mode, and it lies on the page's own window,
             // not on the dialog, hence the direct GetDlgItem.
             Click(App.imdbPage, IDC_IMDB_PAGE_SOURCE_INTERNAL);
             return ::GetDlgItem(App.imdbPage, IDC_IMDB_PAGE_DIRECTOR);
         },
         [](TypedTextTest&) {
             ::SendMessageA(App.imdbPage, WM_COMMAND, MAKEWPARAM(IDC_IMDB_PAGE_UPDATE, BN_CLICKED), 0);
         },
         [](TypedTextTest&) { return !IMDbDataList.Find("Heat") && IMDbDataList.InternalMode == 1; }},
        {"Movie Info, History page", "Date of Entry",
         [](TypedTextTest& t) {
             CurrentMovie.Clear();
             MainMovieList.GetView("Heat", CurrentMovie);
             MovieHistory.Get("Heat", CurrentMovie);
             t.Open(IDD_MOVIE_INFO, MovieInfoDlgProc);
             t.ChooseTab(2);
             return App.entryDateEdit;
         },
         [](TypedTextTest& t) { ::SendMessageA(t.dialog, WM_CLOSE, 0, 0); },
         [](TypedTextTest&) {
             // Of the typed letters only "d" is plain ASCII and would survive any conversion to
             // the code page, so a date without it shows that not even a damaged form was stored.
             // The history entry itself must still be there.
             std::string date, views;
             return MovieHistory.Get("Heat", date, views) && date.find("d") == std::string::npos;
         }},
    };
}

// Runs the field's store while watching for a dialog it must not open (the
// Networking dialog, a file dialog, the import's progress): one that opens
// all the same is cancelled, so that the table goes on, and told.
bool StoreOpensNoDialog(TypedTextTest& t, const TypedField& f)
{
    // Shared by two threads: `done` tells the watcher to stop, `opened` carries its finding back.
    std::atomic<bool> done{false}, opened{false};
    std::thread watch([&] {
        testing_support::WindowQuery query;
        // "#32770" is the window class of standard dialogs. The owner restricts the search to
        // dialogs opened over the one under test, which itself is owned by the main window and so
        // does not match.
        query.className = "#32770";
        query.owner = t.dialog;
        // Polled from a second thread because a modal dialog would keep the store below from
        // returning; it has to be closed from outside.
        while (!done) {
            if (HWND other = testing_support::FindVisibleWindow(query)) {
                opened = true;
                ::PostMessageA(other, WM_COMMAND, IDCANCEL, 0);
                ::PostMessageA(other, WM_CLOSE, 0, 0);
            }
            ::Sleep(20);
        }
    });
    f.store(t);
    // Set only once the store has returned, so the watcher stays on duty for the whole of it.
    // After join() the result is final.
    done = true;
    watch.join();
    return !opened;
}

}  // namespace

// Runs all rows in one test, each with its own installation and session, ended by hand at the
// bottom of the loop.
TEST_F(TypedTextTest, TextTheCodePageCannotHoldIsNamedKeptAsTypedAndNotStored)
{
    for (const TypedField& f : Fields()) {
        // Failures name the row, which the line number alone would not tell.
        SCOPED_TRACE(std::string(f.dialog) + ", " + f.field);
        fixture::Installation installation;
        install = &installation;
        Start(installation);
        std::string listFile = installation.ProfileFile("Anna", "Frameshelf.dat");
        // The film list as it is on disk before the dialog opens; whatever the row checks itself,
        // these bytes must be the same afterwards.
        std::string before = testing_support::ReadFile(listFile);
        HWND control = f.open(*this);
        ASSERT_NE(nullptr, control);
        ::SetWindowTextW(control, kTyped.c_str());
        // Forgets boxes shown while opening, so that those counted below come from the store.
        boxes.Clear();
        EXPECT_TRUE(StoreOpensNoDialog(*this, f));
        std::vector<ui::RecordedBox> said = boxes.Boxes();
        EXPECT_FALSE(said.empty()) << "nothing was said";
        if (!said.empty()) {
            // The last box is compared, because some rows may be asked a question first, such as
            // "proceed?" or "rename?".
            EXPECT_EQ(TypedTextRefusal(f.field), said.back().text);
            EXPECT_EQ("Field Error", said.back().caption);
        }
        // Visibility is tested, not mere existence: a modeless dialog ended with EndDialog is
        // hidden but still a window.
        EXPECT_TRUE(::IsWindowVisible(dialog));
        EXPECT_TRUE(WideText(control) == kTyped);
        // Asked while the dialog is still open, since the Profiles row reads its list box.
        EXPECT_TRUE(f.nothingStored(*this));
        EXPECT_EQ(before, testing_support::ReadFile(listFile));
        // Ends this row's session while its installation still exists; the installation is a local
        // destroyed at the end of the loop body.
        TearDown();
        // These would otherwise refer to windows and an installation that are gone when the next
        // row starts.
        window = nullptr;
        dialog = nullptr;
        install = nullptr;
    }
}
