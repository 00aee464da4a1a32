// The Upcoming Locations dialog (IDD_UPCOMING_LOCATIONS): the upcoming films
// stored at one location, with a context menu that deletes or edits one of
// them or puts them on the Gimme list.
#include "app/UpcomingLocationsDialog.h"

#include <windowsx.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/AppState_win.h"
#include "app/DialogTable_win.h"
#include "app/ListDialogMessages_win.h"
#include "app/MainWindow_win.h"
#include "app/StoreLink.h"
#include "app/UpcomingLocations.h"
#include "gui/Controls_win.h"
#include "gui/DialogState_win.h"
#include "platform/guard.h"
#include "platform/handles_win.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "store/CurrentMovie.h"
#include "store/MovieList.h"
#include "store/StringList.h"

namespace {

WNDPROC UpcomingListBaseProc = nullptr;

// The dialog's own while it is open.
struct UpcomingLocations {
    win::Menu menuResource;  // App.upcomingMenu points into it
    // How many titles the last right-click captured into App.selectedTitles.
    int16_t selectionCount = 0;
};

UpcomingLocations& StateOfList(HWND list) { return *dialogs::StateOf<UpcomingLocations>(::GetParent(list)); }

HWND LocationCombo(HWND dialog) { return ::GetDlgItem(dialog, IDC_UPCOMING_LOCATIONS_LOCATION); }

std::string ChosenLocation(HWND dialog)
{
    HWND combo = LocationCombo(dialog);
    // CB_GETCURSEL gives -1 when nothing is chosen, which becomes an empty location.
    int chosen = static_cast<int>(::SendMessageA(combo, CB_GETCURSEL, 0, 0));
    return chosen < 0 ? std::string() : ComboBoxText(combo, chosen);
}

void ShowCount(HWND dialog)
{
    ::SetDlgItemInt(dialog, IDC_UPCOMING_LOCATIONS_COUNT, static_cast<UINT>(ListBoxCount(App.upcomingLocationList)),
                    FALSE);
}

// The films of the location tracked last.
void FillTrackedFilms(HWND dialog)
{
    // The name comes from App, not from the combo box, so the refresh after an edit does not jump
    // to a location that was picked but not yet tracked.
    FillListBoxFromNames(App.upcomingLocationList,
                         UpcomingFilmsAt(App.upcomingLocationName, App.sortKey, App.sortOrder));
    ShowCount(dialog);
}

void SaveWhenAutoSave()
{
    if (storelink::AutoSaveOn()) storelink::SaveAllLists();
}

INT_PTR OnInitDialog(HWND dialog)
{
    App.upcomingLocationCombo = LocationCombo(dialog);
    App.upcomingLocationList = ::GetDlgItem(dialog, IDC_UPCOMING_LOCATIONS_LIST);
    App.upcomingCountStatic = ::GetDlgItem(dialog, IDC_UPCOMING_LOCATIONS_COUNT);
    win::Menu& menu = dialogs::MakeState<UpcomingLocations>(dialog).menuResource;
    menu.Reset(::LoadMenuA(AppInstance, MAKEINTRESOURCEA(IDM_UPCOMING_MENU)));
    App.upcomingMenu = menu ? ::GetSubMenu(menu.Get(), 0) : nullptr;
    FillComboBoxFromNames(App.upcomingLocationCombo, UpcomingLocationNames.Names());
    ::SendMessageA(App.upcomingLocationCombo, CB_SETCURSEL, 0, 0);
    UpcomingListBaseProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(App.upcomingLocationList, GWLP_WNDPROC,
                            reinterpret_cast<LONG_PTR>(UpcomingListSubclassProc)));
    return TRUE;
}

void OnTrack(HWND dialog)
{
    App.upcomingLocationName = CleanUpcomingLocation(ChosenLocation(dialog));
    FillTrackedFilms(dialog);
}

void OnNcDestroy(HWND dialog)
{
    App.upcomingMenu = nullptr;
    App.upcomingLocationCombo = nullptr;
    App.upcomingLocationList = nullptr;
    App.upcomingCountStatic = nullptr;
    dialogs::FreeState<UpcomingLocations>(dialog);
}

int Ask(HWND owner, const std::string& question, unsigned extra = 0)
{
    return ui::Message(owner, question.c_str(), "Confirmation", ui::kYesNo | ui::kIconQuestion | extra);
}

// The line Delete and Edit act on: the one selected line (the menu offers
// them only then), never the caret of a multiple selection.
int SelectedLine(HWND list)
{
    std::vector<int> rows = ListBoxSelectedRows(list);
    return rows.size() == 1 ? rows.front() : -1;
}

// The right-clicked selection, at most ten titles, and the menu for it.
void OnListRightButtonUp(HWND list, LPARAM lParam)
{
    std::vector<int> rows = ListBoxSelectedRows(list);
    App.ClearSelection();
    for (int row : rows)
        if (!App.AddSelectedTitle(ListBoxText(list, row), row)) break;
    StateOfList(list).selectionCount = App.selectedCount;
    if (!App.upcomingMenu) return;
    UpcomingMenuState state = UpcomingMenuFor(static_cast<int>(rows.size()));
    auto enable = [](int item, bool on) {
        ::EnableMenuItem(App.upcomingMenu, item, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    enable(IDM_UPCOMING_DELETE, state.remove);
    enable(IDM_UPCOMING_EDIT, state.edit);
    enable(IDM_UPCOMING_ADD_TO_GIMME, state.addToGimme);
    enable(IDM_UPCOMING_ADD_ALL_TO_GIMME, state.addAll);
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ClientToScreen(list, &point);
    ::TrackPopupMenu(App.upcomingMenu, TPM_RIGHTBUTTON, point.x, point.y, 0, list, nullptr);
}

void OnDelete(HWND list)
{
    int line = SelectedLine(list);
    if (line < 0) return;
    // The title is read before the row goes, since it is also the key for removing the film from
    // UpcomingList.
    std::string title = ListBoxText(list, line);
    // No is the default button, so a stray Enter deletes nothing.
    if (Ask(list, "Delete " + title + "?", ui::kDefaultNo) != ui::kIdYes) return;
    ListBoxDelete(list, line);
    UpcomingList.Remove(title, true);
    // The main window is redrawn only if it shows the upcoming list; a view of another list is
    // left alone.
    if (ViewIsShown(ViewUpcomingList)) ShowListView(ViewCommand::ShowUpcoming, false);
    ShowCount(::GetParent(list));
    SaveWhenAutoSave();
}

void OnAddToGimme(HWND list)
{
    if (Ask(list, "Add Movie(s) to Gimme List?") != ui::kIdYes) return;
    std::vector<std::string> titles;
    int16_t selected = StateOfList(list).selectionCount;
    for (int i = 0; i < selected && i < kMaxSelectedTitles; ++i) titles.emplace_back(App.selectedTitles[i]);
    AddToGimmeListTelling(titles, std::string());
    SaveWhenAutoSave();
    ShowListView(ViewCommand::ShowGimme, false);
}

// The film form edits the entry as an entry of the upcoming list, whatever
// list the main window shows, which shows that list again afterwards.
void OnEdit(HWND list)
{
    int line = SelectedLine(list);
    if (line < 0 || !HasDialog(IDD_MOVIE_EDIT)) return;
    SetCurrentToUpcomingFilm(ListBoxText(list, line));
    // App.view is borrowed to tell the form which list it edits, so the real view is saved here
    // and put back once the form closes.
    int16_t view = App.view;
    App.editMode = EditModeEdit;
    App.view = ViewUpcomingList;
    RunDialog(list, IDD_MOVIE_EDIT);
    App.view = view;
    static const ViewCommand kShow[] = {ViewCommand::ShowMain, ViewCommand::ShowUpcoming, ViewCommand::ShowGimme,
                                        ViewCommand::ShowImportedGimme};
    // The view number is the index into kShow, so the order of that table must match the view
    // values 0 to 3. A view outside that range redraws nothing.
    if (view >= 0 && view < 4) ShowListView(kShow[view], false);
    // The edit may have renamed or moved the film: the list follows it.
    FillTrackedFilms(::GetParent(list));
}

void OnAddAllToGimme(HWND list)
{
    HWND dialog = ::GetParent(list);
    int count = ListBoxCount(list);
    StateOfList(list).selectionCount = static_cast<int16_t>(count > INT16_MAX ? INT16_MAX : count);
    if (count == 0) {
        ui::Message(list, "There Are No Movies In This List!", "Error", ui::kIconError);
        return;
    }
    ui::BeepWarning();
    if (Ask(list, "Add These " + std::to_string(count) + " Movie(s) to Gimme List?") != ui::kIdYes) return;
    App.upcomingLocationName = CleanUpcomingLocation(ChosenLocation(dialog));
    std::vector<std::string> titles;
    for (int i = 0; i < count; ++i) titles.push_back(ListBoxText(list, i));
    // One question, and the titles already there told in one message.
    AddToGimmeListTelling(titles, App.upcomingLocationName);
    SaveWhenAutoSave();
    ShowListView(ViewCommand::ShowGimme, false);
}

// True means the command was one of the menu's, and the list box's own procedure does not see it.
bool OnListCommand(HWND list, int id)
{
    switch (id) {
    case IDM_UPCOMING_DELETE: OnDelete(list); return true;
    case IDM_UPCOMING_ADD_TO_GIMME: OnAddToGimme(list); return true;
    case IDM_UPCOMING_EDIT: OnEdit(list); return true;
    case IDM_UPCOMING_ADD_ALL_TO_GIMME: OnAddAllToGimme(list); return true;
    }
    return false;
}

// Up and Down move a single selection; every other key does nothing.
void OnListKeyDown(HWND list, WPARAM key)
{
    ListKey which = key == VK_UP ? ListKey::Up : key == VK_DOWN ? ListKey::Down : ListKey::Other;
    int current = SelectedLine(list);
    // With no row or several rows selected, the move starts from the caret row instead.
    if (current < 0) current = static_cast<int>(::SendMessageA(list, LB_GETCARETINDEX, 0, 0));
    int target = UpcomingKeyTarget(which, current, ListBoxCount(list));
    // At either end, or for another key, the selection stays as it was. Otherwise every row is
    // deselected before the target is selected, because LB_SETSEL would only add to a multiple
    // selection.
    if (target < 0) return;
    ::SendMessageA(list, LB_SETSEL, FALSE, -1);
    ::SendMessageA(list, LB_SETSEL, TRUE, target);
    ::SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(target), FALSE);
}

// The count is a value control, as the location choice and the film list are.
const ListDialogParts kParts = {OnInitDialog, IDC_UPCOMING_LOCATIONS_TRACK, OnTrack, IDC_UPCOMING_LOCATIONS_COUNT,
                                OnNcDestroy};

}  // namespace

INT_PTR CALLBACK UpcomingLocationsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Upcoming Locations dialog", INT_PTR(FALSE),
                       [&] { return ListDialogMessage(kParts, dialog, message, wParam, lParam); });
}

LRESULT CALLBACK UpcomingListSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Upcoming Locations list", LRESULT(0), [&]() -> LRESULT {
        switch (message) {
        // The menu comes first, then the message still goes on to the list box.
        case WM_RBUTTONUP: OnListRightButtonUp(list, lParam); break;
        case WM_COMMAND:
            if (OnListCommand(list, LOWORD(wParam))) return 0;
            break;
        // Returning here keeps the list box's own key handling, such as Home, End and the space
        // bar, from changing the selection.
        case WM_KEYDOWN: OnListKeyDown(list, wParam); return 0;
        case WM_CHAR:
            // A negative key state means Shift is held: such characters are dropped, while others
            // reach the list box.
            if (::GetKeyState(VK_SHIFT) < 0) return 0;
            break;
        }
        return ::CallWindowProcA(UpcomingListBaseProc, list, message, wParam, lParam);
    });
}
