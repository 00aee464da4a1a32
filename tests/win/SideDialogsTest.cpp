// The status and loan dialog, the Quarantine dialog and the Upcoming
// Locations dialog under Wine, over the main window started on the fixture
// installation: their lists, buttons and context menus driven as a user's
// clicks drive them, and what the lists and files hold afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/AppState_win.h"
#include "app/MainWindow_win.h"
#include "app/QuarantineDialog.h"
#include "app/Skin.h"
#include "app/StatusChangeDialog.h"
#include "app/UpcomingLocationsDialog.h"
#include "gui/Controls_win.h"
#include "platform/clock.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "store/HistoryList.h"
#include "store/MovieList.h"
#include "store/ProfileLists.h"
#include "store/ProgramFolder.h"
#include "store/StringList.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WinMessages.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/win/FrameshelfFixture.h"
#include "tests/win/WindowPicture.h"

namespace {

// Reads the lines in display order, so a comparison with an expected vector checks the sorting as
// well as the content. An empty list gives an empty vector.
std::vector<std::string> Lines(HWND list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < ListBoxCount(list); ++i) lines.push_back(ListBoxText(list, i));
    return lines;
}

// Makes the selection exactly the given titles: LB_SETSEL with -1 first clears every line, then
// each title is found and added. LB_SETSEL works on multiple-selection list boxes only, which is
// why the quarantine test picks its line with LB_SELECTSTRING instead.
void Select(HWND list, const std::vector<std::string>& titles)
{
    ::SendMessageA(list, LB_SETSEL, FALSE, -1);
    for (const std::string& title : titles) {
        LRESULT line = ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(title.c_str()));
        // A title that is not in the list is skipped without a failure, so a misspelled one shows
        // up later as a wrong count or a missing line.
        if (line != LB_ERR) ::SendMessageA(list, LB_SETSEL, TRUE, line);
    }
}

// BM_CLICK is sent, not posted: the button notifies its dialog and the handler has finished before
// this returns, so results can be checked on the next line.
void Click(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

std::string Text(HWND dialog, int id) { return GetWindowTextString(::GetDlgItem(dialog, id)); }

// Right-clicks the list's first line, notes which of `items` the open menu
// enables, keeps its picture and closes it with Escape as a user would.
std::vector<int> RightClickMenu(HWND list, HMENU* menu, const std::vector<int>& items, const char* shot)
{
    // Filled by the user thread and read here after the join, so it needs no lock. It keeps the
    // order of `items`, and expected vectors must be written in that order.
    std::vector<int> enabled;
    std::atomic<bool> shown{false};
    // The right click below does not return while the menu is open, so a second thread has to play
    // the user. The menu is passed by address so that its handle is read once the popup is on
    // screen, whatever it held at the call.
    std::thread user([&] {
        HWND popup = testing_support::WaitForWindow({0, nullptr, "#32768"});
        if (!popup) return;
        shown = true;
        // GetMenuState returns -1 for a command the menu does not have. That value has both tested
        // bits set, so a missing item counts as not enabled.
        for (int item : items)
            if (!(::GetMenuState(*menu, item, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED))) enabled.push_back(item);
        // The picture has to be taken before Escape is posted, because the popup is gone
        // afterwards.
        if (shot) WindowPicture(popup).Save(shot);
        ::PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    // LB_GETITEMRECT answers in the list's client coordinates, the same ones WM_RBUTTONUP carries,
    // so the point a few pixels inside the row needs no conversion.
    RECT line = {};
    ::SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&line));
    ::SendMessageA(list, WM_RBUTTONUP, 0, MAKELPARAM(line.left + 5, line.top + 3));
    user.join();
    // An empty result could mean that everything was grayed or that no menu opened. This check
    // tells the two apart, which matters to the caller that expects an empty vector.
    EXPECT_TRUE(shown);
    return enabled;
}

// A test creates its Installation and Recorder, calls Start, and only then Open, since the main
// window is the owner of the dialogs. The lists and App are globals shared by the tests, so each
// Start has to begin from emptied lists.
class SideDialogsTest : public ::testing::Test {
protected:
    void Start(const fixture::Installation& install)
    {
        EmptyProfileLists();
        window = fixture::StartMainWindow(install);
        // A fatal assertion in a helper leaves only the helper: the test body goes on after a
        // failed Start, with `window` still null.
        ASSERT_NE(nullptr, window);
        Command(IDC_MAIN_VIEW);
    }

    // The high word of the WPARAM and the LPARAM are zero, which is how a menu choice arrives. The
    // send returns after the main window has handled it.
    void Command(int id) { ::SendMessageA(window, WM_COMMAND, id, 0); }

    // The dialog modeless, so that the test can press its buttons.
    HWND Open(int templateId, DLGPROC procedure)
    {
        // CreateDialogParam returns as soon as the dialog is initialised, where a modal call would
        // hold the test until the dialog ended. A dialog that has ended is then hidden but still
        // exists, so the tests check its visibility and destroy it themselves.
        HWND dialog = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(templateId), window, procedure, 0);
        EXPECT_NE(nullptr, dialog);
        ::ShowWindow(dialog, SW_SHOW);
        return dialog;
    }

    // Runs after a failed assertion too, so a fixed clock does not leak into the next test. By
    // then the locals of the test body, the Installation and the Recorder among them, are already
    // destroyed.
    void TearDown() override
    {
        clk::SetClockForTests(nullptr);
        fixture::EndMainWindow(window);
    }

    HWND window = nullptr;
};

// Pins the date that the loan history writes. The values are captured by copy because the function
// outlives this call; it stays in force until TearDown. Its bool argument is ignored, and the
// other fields of the time keep their defaults.
void FixClock(int year, int month, int day)
{
    clk::SetClockForTests([=](bool) {
        clk::DateTime t;
        t.year = year;
        t.month = month;
        t.day = day;
        return t;
    });
}

}  // namespace

TEST_F(SideDialogsTest, StatusChangeLendsTheSelectedFilmsToANewBorrower)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    FixClock(2004, 3, 7);
    Select(App.mainList, {"Jaws", "Alien", "Heat"});
    HWND dialog = Open(IDD_STATUS_CHANGE, StatusChangeDlgProc);
    HWND list = ::GetDlgItem(dialog, IDC_STATUS_CHANGE_LIST);
    // The titles were selected as Jaws, Alien, Heat; the dialog shows them in the order of the
    // main list.
    EXPECT_EQ((std::vector<std::string>{"Alien", "Heat", "Jaws"}), Lines(list));
    EXPECT_EQ("3", Text(dialog, IDC_STATUS_CHANGE_COUNT));
    EXPECT_TRUE(GetCheck(dialog, IDC_STATUS_CHANGE_PRESENT));
    // Shelf A is the one location known so far, which makes Xavier, typed below, a new name.
    EXPECT_EQ(std::vector<std::string>{"Shelf A"}, [&] {
        std::vector<std::string> choices;
        HWND combo = ::GetDlgItem(dialog, IDC_STATUS_CHANGE_LOCATION);
        for (int i = 0; i < ::SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) choices.push_back(ComboBoxText(combo, i));
        return choices;
    }());

    Click(dialog, IDC_STATUS_CHANGE_ABSENT);
    SetEditText(dialog, IDC_STATUS_CHANGE_LOCATION, "Xavier");
    WindowPicture(dialog).Save("StatusChangeDialog");
    // Escape does not close the dialog; OK applies the change and ends it.
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(::IsWindowVisible(dialog));
    Click(dialog, IDC_STATUS_CHANGE_OK);
    EXPECT_FALSE(::IsWindowVisible(dialog));
    for (const char* title : {"Alien", "Heat", "Jaws"}) {
        const MovieRecord* film = MainMovieList.FindExact(title);
        ASSERT_NE(nullptr, film);
        EXPECT_EQ("Absent", film->Presence.str()) << title;
        EXPECT_EQ("Xavier", film->Location.str()) << title;
        // Comparing the whole vector also proves that the loan was entered once per film. Month
        // and day are written without leading zeros.
        EXPECT_EQ(std::vector<std::string>{"2004/3/7: Loaned to Xavier"}, MovieHistory.FillLoanList(title)) << title;
    }
    // Brazil was not selected, so it shows that the change stays within the dialog's list.
    EXPECT_EQ("Present", MainMovieList.FindExact("Brazil")->Presence.str());
    EXPECT_TRUE(LocationNames.Contains("Xavier"));
    EXPECT_EQ(0u, boxes.Count());
    ::DestroyWindow(dialog);
    EXPECT_EQ(nullptr, App.statusListMenu);

    // The borrower is offered from then on; returning with no location is
    // "Default".
    Select(App.mainList, {"Heat"});
    dialog = Open(IDD_STATUS_CHANGE, StatusChangeDlgProc);
    HWND combo = ::GetDlgItem(dialog, IDC_STATUS_CHANGE_LOCATION);
    EXPECT_NE(CB_ERR,
              ::SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Xavier")));
    // OK alone is a return: neither the presence buttons nor the location are touched, and Heat
    // goes from Absent at Xavier to Present at Default.
    Click(dialog, IDC_STATUS_CHANGE_OK);
    EXPECT_EQ("Default", MainMovieList.FindExact("Heat")->Location.str());
    EXPECT_EQ("Present", MainMovieList.FindExact("Heat")->Presence.str());
    EXPECT_EQ("2004/3/7: Returned to Default", MovieHistory.FillLoanList("Heat").back());
    ::DestroyWindow(dialog);
}

TEST_F(SideDialogsTest, StatusListDropsTitlesThroughItsMenu)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    Select(App.mainList, {"Alien", "Brazil", "Dune", "Fargo", "Heat"});
    HWND dialog = Open(IDD_STATUS_CHANGE, StatusChangeDlgProc);
    HWND list = ::GetDlgItem(dialog, IDC_STATUS_CHANGE_LIST);
    EXPECT_EQ("5", Text(dialog, IDC_STATUS_CHANGE_COUNT));
    const std::vector<int> items = {IDM_STATUS_LIST_REMOVE};
    EXPECT_TRUE(RightClickMenu(list, &App.statusListMenu, items, nullptr).empty());  // nothing selected
    Select(list, {"Brazil", "Fargo"});
    // With two lines selected the command is enabled. It is then sent to the list window, where
    // the menu was opened, and not to the dialog; 5 titles less 2 leaves 3.
    EXPECT_EQ(items, RightClickMenu(list, &App.statusListMenu, items, "StatusListMenu"));
    ::SendMessageA(list, WM_COMMAND, IDM_STATUS_LIST_REMOVE, 0);
    EXPECT_EQ((std::vector<std::string>{"Alien", "Dune", "Heat"}), Lines(list));
    EXPECT_EQ("3", Text(dialog, IDC_STATUS_CHANGE_COUNT));
    Click(dialog, IDC_STATUS_CHANGE_PRESENT);
    Click(dialog, IDC_STATUS_CHANGE_OK);
    EXPECT_EQ("Default", MainMovieList.FindExact("Dune")->Location.str());
    // Removing a line takes the film out of this change, not out of the main list: Brazil and
    // Fargo keep their shelf while Dune moves to Default.
    EXPECT_EQ("Shelf A", MainMovieList.FindExact("Brazil")->Location.str());
    EXPECT_EQ("Shelf A", MainMovieList.FindExact("Fargo")->Location.str());
    ::DestroyWindow(dialog);

    // With every line removed OK just ends the dialog.
    Select(App.mainList, {"Kes"});
    dialog = Open(IDD_STATUS_CHANGE, StatusChangeDlgProc);
    list = ::GetDlgItem(dialog, IDC_STATUS_CHANGE_LIST);
    Select(list, {"Kes"});
    ::SendMessageA(list, WM_COMMAND, IDM_STATUS_LIST_REMOVE, 0);
    Click(dialog, IDC_STATUS_CHANGE_OK);
    EXPECT_FALSE(::IsWindowVisible(dialog));
    // Kes was the only title and was removed before OK, so no history line may appear for it.
    EXPECT_TRUE(MovieHistory.FillLoanList("Kes").empty());
    ::DestroyWindow(dialog);
}

TEST_F(SideDialogsTest, QuarantineRemovesATitleAfterItsQuestion)
{
    fixture::Installation install;
    install.WriteSettings("Anna", true);
    ui::Recorder boxes;
    Start(install);
    HWND dialog = Open(IDD_QUARANTINE, QuarantineDlgProc);
    HWND list = ::GetDlgItem(dialog, IDC_QUARANTINE_LIST);
    ASSERT_EQ(25, ListBoxCount(list));
    EXPECT_EQ("Held Alien", ListBoxText(list, 0));

    Click(dialog, IDC_QUARANTINE_REMOVE);  // nothing chosen: nothing asked
    EXPECT_EQ(0u, boxes.Count());
    ::SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Held Heat"));
    WindowPicture(dialog).Save("QuarantineDialog");
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is still being handled.
    boxes.Answer(ui::kIdNo);
    Click(dialog, IDC_QUARANTINE_REMOVE);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ("Remove \"Held Heat\" From Quarantine?", boxes.Boxes()[0].text);
    EXPECT_EQ("Confirmation", boxes.Boxes()[0].caption);
    EXPECT_EQ(unsigned(ui::kYesNo | ui::kIconQuestion | ui::kDefaultNo), boxes.Boxes()[0].flags);
    EXPECT_EQ(25, ListBoxCount(list));
    // The title is not selected again: the first question, answered No, must have left the
    // selection as it was for this second click to ask about Held Heat.
    boxes.Answer(ui::kIdYes);
    Click(dialog, IDC_QUARANTINE_REMOVE);
    EXPECT_EQ(24, ListBoxCount(list));
    EXPECT_EQ(nullptr, QuarantineList.FindExact("Held Heat"));

    // Escape does nothing; Exit saves with auto-save on.
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(::IsWindowVisible(dialog));
    Click(dialog, IDC_QUARANTINE_EXIT);
    EXPECT_FALSE(::IsWindowVisible(dialog));
    std::string saved = testing_support::ReadFile(install.ProfileFile("Anna", "Quarantine.dat"));
    EXPECT_EQ(std::string::npos, saved.find("Held Heat"));
    // Without a title that must still be there, the check before it would also pass on an empty or
    // missing file.
    EXPECT_NE(std::string::npos, saved.find("Held Jaws"));
    ::DestroyWindow(dialog);
}

TEST_F(SideDialogsTest, UpcomingLocationsTracksDeletesAndAddsAllToTheGimmeList)
{
    fixture::Installation install;
    install.WriteSettings("Anna", false);
    ui::Recorder boxes;
    Start(install);
    UpcomingList.AddSorted("Next Ran", "Market");
    UpcomingLocationNames.AddUnique("Market");
    Command(IDM_VIEW_UPCOMING);
    // The fixture's 25 upcoming films, all at Shop, and Next Ran at Market. The main window shows
    // this list so that the deletion below can be followed there as well.
    ASSERT_EQ(26, ListBoxCount(App.mainList));

    HWND dialog = Open(IDD_UPCOMING_LOCATIONS, UpcomingLocationsDlgProc);
    HWND combo = ::GetDlgItem(dialog, IDC_UPCOMING_LOCATIONS_LOCATION);
    HWND list = ::GetDlgItem(dialog, IDC_UPCOMING_LOCATIONS_LIST);
    EXPECT_EQ("Market", ComboBoxText(combo, static_cast<int>(::SendMessageA(combo, CB_GETCURSEL, 0, 0))));
    EXPECT_EQ(0, ListBoxCount(list));  // empty until Track
    ::SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Shop"));
    Click(dialog, IDC_UPCOMING_LOCATIONS_TRACK);
    // Next Ran is at Market, so tracking Shop lists 25 of the 26 films.
    ASSERT_EQ(25, ListBoxCount(list));
    EXPECT_EQ("Shop", App.upcomingLocationName);
    EXPECT_EQ("25", Text(dialog, IDC_UPCOMING_LOCATIONS_COUNT));

    // Two lines selected: only the two Gimme commands.
    const std::vector<int> items = {IDM_UPCOMING_DELETE, IDM_UPCOMING_EDIT, IDM_UPCOMING_ADD_TO_GIMME,
                                    IDM_UPCOMING_ADD_ALL_TO_GIMME};
    Select(list, {"Next Heat", "Next Jaws"});
    EXPECT_EQ((std::vector<int>{IDM_UPCOMING_ADD_TO_GIMME, IDM_UPCOMING_ADD_ALL_TO_GIMME}),
              RightClickMenu(list, &App.upcomingMenu, items, "UpcomingLocationsMenu"));
    EXPECT_EQ(2, App.selectedCount);
    // Delete acts on the one selected line, not on the caret.
    Select(list, {"Next Heat"});
    ::SendMessageA(list, LB_SETCARETINDEX, 0, FALSE);
    // The right click lands on the first line while Next Heat is the selected one. It must not
    // move the selection, or Delete would take another film.
    EXPECT_EQ(items, RightClickMenu(list, &App.upcomingMenu, items, nullptr));
    boxes.Answer(ui::kIdYes);
    ::SendMessageA(list, WM_COMMAND, IDM_UPCOMING_DELETE, 0);
    EXPECT_EQ("Delete Next Heat?", boxes.LastText());
    EXPECT_EQ(nullptr, UpcomingList.FindExact("Next Heat"));
    // The film on the first line, where both the caret and the right click were, has to survive.
    EXPECT_NE(nullptr, UpcomingList.FindExact("Next Alien"));
    EXPECT_EQ(24, ListBoxCount(list));
    EXPECT_EQ("24", Text(dialog, IDC_UPCOMING_LOCATIONS_COUNT));
    // The main window showed the upcoming list: it loses the film too.
    EXPECT_EQ(25, ListBoxCount(App.mainList));
    EXPECT_STREQ("Number of Movies: 25", App.countText);

    // The keys move a single selection.
    Select(list, {"Next Jaws"});
    ::SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
    std::vector<int> rows = ListBoxSelectedRows(list);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ("Next Kes", ListBoxText(list, rows[0]));
    ::SendMessageA(list, WM_KEYDOWN, VK_NEXT, 0);  // Page Down does nothing
    EXPECT_EQ(rows, ListBoxSelectedRows(list));

    // Add All asks once and tells the titles already there in one message.
    GimmeList.PrependRequest("Next Jaws", "");
    GimmeList.PrependRequest("Next Kes", "");
    boxes.Clear();
    boxes.Answer(ui::kIdYes);
    WindowPicture(dialog).Save("UpcomingLocationsDialog");
    ::SendMessageA(list, WM_COMMAND, IDM_UPCOMING_ADD_ALL_TO_GIMME, 0);
    std::vector<std::string> texts = boxes.Texts();
    // One question and one summary: the two skipped titles share a single box, however many there
    // are, and only the question needs a queued answer.
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ("Add These 24 Movie(s) to Gimme List?", texts[0]);
    EXPECT_EQ("\"Next Jaws\" Is Already On the Gimme List; Skipping to Next...\n"
              "\"Next Kes\" Is Already On the Gimme List; Skipping to Next...",
              texts[1]);
    // The fixture's 25 requests, the 2 added above, and 22 new ones: 24 tracked films less the 2
    // that were already there, 49 in all.
    EXPECT_EQ(25u + 2u + 22u, GimmeList.Count());
    EXPECT_EQ("Shop", GimmeList.FindExact("Next Alien")->Location.str());
    // The main window now shows the Gimme list.
    EXPECT_EQ(ViewGimmeList, App.view);
    EXPECT_EQ("Gimme List", App.listTitle);
    EXPECT_EQ(static_cast<int>(GimmeList.Count()), ListBoxCount(App.mainList));
    EXPECT_EQ(GimmeList.Names().front(), ListBoxText(App.mainList, 0));
    ::DestroyWindow(dialog);
}

TEST_F(SideDialogsTest, UpcomingLocationsAddAllOnAnEmptyListSaysSo)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    HWND dialog = Open(IDD_UPCOMING_LOCATIONS, UpcomingLocationsDlgProc);
    HWND list = ::GetDlgItem(dialog, IDC_UPCOMING_LOCATIONS_LIST);
    ::SendMessageA(list, WM_COMMAND, IDM_UPCOMING_ADD_ALL_TO_GIMME, 0);
    EXPECT_EQ("There Are No Movies In This List!", boxes.LastText());
    EXPECT_EQ(1u, boxes.Count());
    // Nothing was added, so the main window keeps its view, unlike after an Add All that succeeds.
    EXPECT_EQ(ViewMainList, App.view);
    ::SendMessageA(list, WM_COMMAND, IDM_UPCOMING_DELETE, 0);  // no line: nothing
    EXPECT_EQ(1u, boxes.Count());
    ::DestroyWindow(dialog);
}

TEST_F(SideDialogsTest, UpcomingEditChangesTheEntryInTheFilmFormAndTheListFollows)
{
    fixture::Installation install;
    install.WriteSettings("Anna", false);
    ui::Recorder boxes;
    Start(install);
    ASSERT_EQ(ViewMainList, App.view);
    HWND dialog = Open(IDD_UPCOMING_LOCATIONS, UpcomingLocationsDlgProc);
    HWND list = ::GetDlgItem(dialog, IDC_UPCOMING_LOCATIONS_LIST);
    Click(dialog, IDC_UPCOMING_LOCATIONS_TRACK);
    ASSERT_EQ(25, ListBoxCount(list));
    Select(list, {"Next Kes"});
    std::string shownTitle, shownLocation;
    // The edit command does not return until the film form is closed, so this thread fills in and
    // saves the form. If the form does not appear, the strings stay empty and the comparisons
    // after the join fail.
    std::thread user([&] {
        HWND form = testing_support::WaitForOwnWindow("Movie Addition/Editing...");
        if (!form) return;
        shownTitle = Text(form, IDC_MOVIE_EDIT_TITLE);
        shownLocation = Text(form, IDC_MOVIE_EDIT_LOCATION);
        ::SendMessageA(::GetDlgItem(form, IDC_MOVIE_EDIT_TITLE), WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>("Next Kestrel"));
        testing_support::PressDialogButton(form, IDC_MOVIE_EDIT_SAVE);
    });
    ::SendMessageA(list, WM_COMMAND, IDM_UPCOMING_EDIT, 0);
    user.join();
    // The form edits the upcoming entry even while the main list is on show.
    EXPECT_EQ("Next Kes", shownTitle);
    EXPECT_EQ("Shop", shownLocation);
    EXPECT_EQ(nullptr, UpcomingList.FindExact("Next Kes"));
    EXPECT_NE(nullptr, UpcomingList.FindExact("Next Kestrel"));
    // Saving under a new title replaces the upcoming entry. Had the form followed the view on
    // show, the film would have landed in the main list instead.
    EXPECT_EQ(nullptr, MainMovieList.FindExact("Next Kestrel"));
    // The list of the location is filled again, and the main window still
    // shows the main list.
    EXPECT_EQ(25, ListBoxCount(list));
    EXPECT_NE(LB_ERR, ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>("Next Kestrel")));
    EXPECT_EQ(ViewMainList, App.view);
    EXPECT_EQ(25, ListBoxCount(App.mainList));
    EXPECT_EQ("Alien", ListBoxText(App.mainList, 0));
    ::DestroyWindow(dialog);
}

TEST_F(SideDialogsTest, ChangePresenceOfTheListMenuOpensTheStatusDialogOnTheSelection)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    FixClock(2004, 3, 7);
    Select(App.mainList, {"Kes", "Up"});
    std::string count;
    // Here the main window opens the dialog itself and the command waits for it to end, so the
    // dialog is worked from a second thread instead of through Open.
    std::thread user([&] {
        HWND dialog = testing_support::WaitForOwnWindow("Movie Status Change...");
        if (!dialog) return;
        count = Text(dialog, IDC_STATUS_CHANGE_COUNT);
        ::SendMessageA(::GetDlgItem(dialog, IDC_STATUS_CHANGE_ABSENT), BM_CLICK, 0, 0);
        ::SendMessageA(::GetDlgItem(dialog, IDC_STATUS_CHANGE_LOCATION), WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>("Yves"));
        testing_support::PressDialogButton(dialog, IDC_STATUS_CHANGE_OK);
    });
    ::SendMessageA(App.mainList, WM_COMMAND, IDM_CHANGE_PRESENCE, 0);
    // `count` is written by the thread, so it may be read only after the join.
    user.join();
    EXPECT_EQ("2", count);
    EXPECT_EQ("Absent", MainMovieList.FindExact("Kes")->Presence.str());
    EXPECT_EQ("Yves", MainMovieList.FindExact("Up")->Location.str());
    EXPECT_EQ("2004/3/7: Loaned to Yves", MovieHistory.FillLoanList("Up").back());
}
