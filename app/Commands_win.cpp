// The command table of the main window: every skin button, menu command and
// accelerator, and the list views they show.
#include <windows.h>

#include <cstring>

#include "app/AppState_win.h"
#include "app/DialogTable_win.h"
#include "app/FileDialogs_win.h"
#include "app/Help_win.h"
#include "app/ListViews.h"
#include "app/MainWindow_win.h"
#include "app/Skin.h"
#include "app/StoreLink.h"
#include "gui/Controls_win.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "store/Profiles.h"

namespace {

// Turns a command id into an action: OnMainCommand looks it up in kCommands, takes the logo away
// if the entry asks for that, then runs the entry's function or opens its dialog. Commands that
// change the shown list go through RunViewCommand, which gathers the state from App and the menu's
// check marks, lets ApplyViewCommand change it, writes it back and refills the list box. The check
// marks are therefore state that is read back, not mere display. The functions at the end let
// other windows use the same steps.
void FocusList()
{
    if (App.mainList) ::SetFocus(App.mainList);
}

bool IsChecked(int item)
{
    // Without a menu nothing counts as checked, so CheckedIndex then gives -1 for every group.
    return App.mainMenu && (::GetMenuState(App.mainMenu, item, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// The menu's three check-mark groups, each in the order of the core's
// numbers (ListView, SortKey, SortOrder).
const int kViewItems[] = {IDM_VIEW_MAIN, IDM_VIEW_UPCOMING, IDM_VIEW_GIMME, IDM_VIEW_IMPORTED_GIMME};
// The position is the number: IDM_SORT_NUMBER at index 2 stands for sort key 2, so reordering this
// array would put the marks on the wrong items.
const int kKeyItems[] = {IDM_SORT_NAME, IDM_SORT_ID, IDM_SORT_NUMBER, IDM_SORT_ENTRY_DATE};
const int kOrderItems[] = {IDM_SORT_ASCENDING, IDM_SORT_DESCENDING};

// The checked item of a group as its index; -1 when none is checked.
template <size_t N>
int CheckedIndex(const int (&items)[N])
{
    // The first checked item wins. With the mark on IDM_VIEW_GIMME the loop ends at i = 2 and
    // returns 2.
    for (size_t i = 0; i < N; ++i)
        if (IsChecked(items[i])) return static_cast<int>(i);
    return -1;
}

// Checks item `index` of a group and unchecks the others; nothing for -1.
template <size_t N>
void CheckOnly(const int (&items)[N], int index)
{
    // An index past the end is refused too: 4 in a group of four would match no item, and the loop
    // would uncheck them all.
    if (index < 0 || index >= static_cast<int>(N) || !App.mainMenu) return;
    for (size_t i = 0; i < N; ++i)
        ::CheckMenuItem(App.mainMenu, items[i],
                        MF_BYCOMMAND | (static_cast<int>(i) == index ? MF_CHECKED : MF_UNCHECKED));
}

ViewState CurrentViewState()
{
    ViewState state;
    state.view = App.view;
    state.sortKey = App.sortKey;
    state.sortOrder = App.sortOrder;
    state.listTitle = App.listTitle;
    // The marks are read from the menu and not worked out from App.view, because the two can
    // differ: MarkView moves the mark and leaves App.view alone.
    state.viewMark = CheckedIndex(kViewItems);
    state.keyMark = CheckedIndex(kKeyItems);
    state.orderMark = CheckedIndex(kOrderItems);
    return state;
}

// Runs a list-view command: the new state into App and the menu, the list
// box filled, the status texts updated.
void RunViewCommand(ViewCommand command, bool focus)
{
    // Kept unchanged for comparison, so that below only a group whose mark has moved is written to
    // the menu.
    ViewState before = CurrentViewState();
    ViewState state = before;
    ViewTransition transition = ApplyViewCommand(command, state, storelink::ImportedInfo());
    // App must have the new sort key and order before ShowListFill runs, which reads them from App
    // and not from its argument.
    App.view = static_cast<int16_t>(state.view);
    App.sortKey = static_cast<int16_t>(state.sortKey);
    App.sortOrder = static_cast<int16_t>(state.sortOrder);
    SetListTitle(state.listTitle);
    if (state.viewMark != before.viewMark) CheckOnly(kViewItems, state.viewMark);
    if (state.keyMark != before.keyMark) CheckOnly(kKeyItems, state.keyMark);
    if (state.orderMark != before.orderMark) CheckOnly(kOrderItems, state.orderMark);
    ShowListFill(static_cast<int>(transition.fill));
    // The count is taken from the list box itself, so this has to follow the fill; earlier it
    // would give the rows of the previous view.
    UpdateListStatus(ListBoxCount(App.mainList), App.listTitle);
    if (focus) FocusList();
}

int Ask(HWND window, const char* question, unsigned extra = 0)
{
    // The result is the id of the button pressed, which callers compare with ui::kIdYes. The extra
    // flags are added to the usual ones, as OnDeleteGimme does to make No the default.
    return ui::Message(window, question, "Confirmation", ui::kYesNo | ui::kIconQuestion | extra);
}

// Over the logo the list is filled while still hidden, and drawn once,
// scroll bars and all, when it shows: a list box shown first redraws its
// scroll bars at every step of the fill.
void OnView(HWND)
{
    RunViewCommand(ViewCommand::View, false);
    RemoveLogo();
    // Focus waits until RemoveLogo has shown the list, which is why RunViewCommand is called with
    // false above.
    FocusList();
}

void OnAdd(HWND window)
{
    App.editMode = EditModeAdd;
    // The view is judged by its check mark, and either gimme view ends here with a message and no
    // dialog.
    if (IsChecked(IDM_VIEW_GIMME) || IsChecked(IDM_VIEW_IMPORTED_GIMME)) {
        ui::Message(window, "You Can Not Manually Add Movies to the Gimme List.", "Gimme Error", ui::kIconError);
        return;
    }
    RunDialog(window, IDD_MOVIE_EDIT);
}

void OnFind(HWND window)
{
    RunViewCommand(ViewCommand::Find, false);
    RunDialog(window, IDD_DATABASE_SEARCH);
    // LB_GETSELCOUNT answers LB_ERR, which is -1, for a single-selection list box, so the test is
    // for more than zero and not for nonzero.
    if (::SendMessageA(App.mainList, LB_GETSELCOUNT, 0, 0) > 0) FocusList();
    App.focusList = App.mainList;
}

void OnMenuButton(HWND window)
{
    // The menu opens with its corner on the button's, both in screen coordinates. The choice is
    // not returned here but arrives at the window as a WM_COMMAND of its own.
    RECT button = {};
    ::GetWindowRect(App.menuButton, &button);
    ::TrackPopupMenu(App.mainMenu, 0, button.left, button.top, 0, window, nullptr);
}

void OnSave(HWND window)
{
    if (Ask(window, "Save Changes, mmm?") == ui::kIdYes) storelink::SaveAllLists();
    FocusList();
}

void OnBackup(HWND window)
{
    if (Ask(window, "Backup Movie Lists?") == ui::kIdYes) storelink::BackupDataFiles();
    FocusList();
}

void OnImportGimme(HWND window)
{
    // Tested before the file dialog, so that nobody picks a file only to have it refused.
    if (storelink::ImportedInfo().hasRecords) {
        ui::Message(window, "Only One Gimme List At a Time! To Open a New Gimme List Close Existing One First.",
                    "Error", ui::kIconWarning);
        FocusList();
        return;
    }
    FileChoice choice = AskOpenFile(window);
    if (!choice.chosen) return;
    // Only 1 counts as loaded. The view changes after that alone, so a cancelled or failed import
    // leaves the shown list as it was.
    if (storelink::ImportGimmeFile(choice.path) != 1) {
        ui::Message(window, "Invalid Gimme File; Load Failed.", "Error", ui::kIconError);
        FocusList();
        return;
    }
    RunViewCommand(ViewCommand::GimmeImported, true);
}

void OnCloseImportedGimme(HWND)
{
    // The list is closed first because RunViewCommand asks ImportedInfo() for its present state
    // when it works out the new view.
    storelink::CloseImportedGimme();
    RunViewCommand(ViewCommand::ImportedGimmeClosed, true);
}

void OnSaveImportedGimme(HWND window)
{
    // With nothing imported the user gets the warning and no file dialog; both branches then meet
    // at FocusList.
    if (!storelink::ImportedInfo().hasRecords) {
        ui::Message(window, "There Is No Imported List to Save.", "Error", ui::kIconWarning);
    } else {
        // Zero means success here, unlike ImportGimmeFile, where 1 does. A cancelled choice skips
        // the save and its error message.
        FileChoice choice = AskSaveFile(window);
        // A file that was not written is said so, never passed over.
        if (choice.chosen && storelink::SaveImportedGimmeFile(choice.path) != 0) ui::ShowError("Unable to save data.");
    }
    FocusList();
}

void OnDeleteGimme(HWND window)
{
    ::MessageBeep(MB_ICONEXCLAMATION);
    if (Ask(window, "Delete Internal Gimme List? (Changes Will NOT BE RECOVERABLE)", ui::kDefaultNo) == ui::kIdYes) {
        storelink::DeleteGimmeList();
        // The refill follows the deletion so that the box does not keep deleted rows. Focus is
        // left to the call below, which runs for either answer.
        RunViewCommand(ViewCommand::GimmeDeleted, false);
    }
    FocusList();
}

// A send runs from its command to the end of its Networking dialog; a
// command that reaches the main window meanwhile (a posted click) starts
// no second one.
bool SendRunning = false;

void OnSendMainList(HWND window)
{
    // The run lasts to the end of the function and so spans the dialog, during which messages can
    // still bring in another send command.
    ui::SingleRun run(SendRunning);
    if (!run.Started()) return;
    if (storelink::MainListCount() > 0) {
        App.uploadMainList = 1;
        RunDialog(window, IDD_EXPORT_SOURCE);
    } else {
        ui::ShowError("Your Movie List is Empty.  Unable to Send.");
    }
}

void OnSendGimme(HWND window)
{
    // The flag is shared with OnSendMainList, so a send of one list also holds off a send of the
    // other.
    ui::SingleRun run(SendRunning);
    if (!run.Started()) return;
    if (storelink::GimmeListCount() > 0) {
        // Both sends open the same dialog and differ in the flag set beforehand: this one, or
        // uploadMainList for the main list. It has to be set before RunDialog.
        App.sendGimmeList = 1;
        RunDialog(window, IDD_EXPORT_SOURCE);
    } else {
        ui::Message(window, "Your Gimme List is Empty.  Unable to Send.", "Gimme Error", ui::kIconError);
        FocusList();
    }
}

// Without their dialogs the mass commands do nothing at all: a backup that
// replaced the last one with no dialog to follow would go unnoticed.
void OnMassImport(HWND window)
{
    if (!HasDialog(IDD_MASS_IMPORT)) return;
    RunDialog(window, IDD_MASS_IMPORT);
    RunViewCommand(ViewCommand::MassImportDone, true);
}

void OnMassUpdate(HWND window)
{
    if (!HasDialog(IDD_MASS_IMDB_UPDATE)) return;
    // The backup comes before the dialog, so it holds the lists as they were before the mass
    // update.
    storelink::BackupDataFiles();
    RunDialog(window, IDD_MASS_IMDB_UPDATE);
    RunViewCommand(ViewCommand::MassUpdateDone, true);
}

// What a command does, and whether the logo gives way to the list first.
struct CommandEntry {
    int id;
    bool removesLogo;
    // When this is set, dialog is ignored; the table gives 0 there.
    void (*run)(HWND window);
    int dialog;  // when run is null: the modal dialog it opens
};

// The search takes the first match, so a second entry with the same id would never run. The
// lambdas capture nothing, which is what lets them convert to the plain function pointer in run.
const CommandEntry kCommands[] = {
    {IDC_MAIN_VIEW, false, OnView, 0},
    {IDC_MAIN_ADD, true, OnAdd, 0},
    {IDC_MAIN_FIND, true, OnFind, 0},
    {IDC_MAIN_EXTERNALS, true, nullptr, IDD_EXTERNALS},
    {IDC_MAIN_CLOSE, false, [](HWND w) { ::SendMessageA(w, WM_CLOSE, 0, 0); }, 0},
    {IDC_MAIN_MINIMIZE, false, [](HWND w) { ::ShowWindow(w, SW_MINIMIZE); }, 0},
    {IDC_MAIN_MENU, true, OnMenuButton, 0},
    {IDC_MAIN_LOGO, false, [](HWND) { CurrentSkin.OpenHomePage(); }, 0},
    {IDM_SAVE, false, OnSave, 0},
    {IDM_BACKUP, false, OnBackup, 0},
    {IDM_LOAD_BACKUP, false, [](HWND) { RestoreBackupCommand(); }, 0},
    {IDM_IMPORT_GIMME, false, OnImportGimme, 0},
    {IDM_CLOSE_IMPORTED_GIMME, false, OnCloseImportedGimme, 0},
    {IDM_SAVE_IMPORTED_GIMME, false, OnSaveImportedGimme, 0},
    {IDM_DELETE_GIMME, false, OnDeleteGimme, 0},
    {IDM_SEND_MAIN_LIST, false, OnSendMainList, 0},
    {IDM_SEND_GIMME, false, OnSendGimme, 0},
    {IDM_START_SERVER, false, nullptr, IDD_SERVER_STATUS},
    {IDM_PRINT, false, nullptr, IDD_EXPORT},
    {IDM_EXIT, false, RunClosingSequence, 0},
    {IDM_VIEW_MAIN, false, [](HWND) { RunViewCommand(ViewCommand::ShowMain, true); }, 0},
    {IDM_VIEW_UPCOMING, false, [](HWND) { RunViewCommand(ViewCommand::ShowUpcoming, true); }, 0},
    {IDM_VIEW_GIMME, false, [](HWND) { RunViewCommand(ViewCommand::ShowGimme, true); }, 0},
    {IDM_VIEW_IMPORTED_GIMME, false, [](HWND) { RunViewCommand(ViewCommand::ShowImportedGimme, true); }, 0},
    {IDM_UPCOMING_LOCATIONS, true, nullptr, IDD_UPCOMING_LOCATIONS},
    {IDM_SORT_NAME, false, [](HWND) { RunViewCommand(ViewCommand::SortByName, false); }, 0},
    {IDM_SORT_ID, false, [](HWND) { RunViewCommand(ViewCommand::SortById, false); }, 0},
    {IDM_SORT_NUMBER, false, [](HWND) { RunViewCommand(ViewCommand::SortByNumber, false); }, 0},
    {IDM_SORT_ENTRY_DATE, false, [](HWND) { RunViewCommand(ViewCommand::SortByEntryDate, false); }, 0},
    {IDM_SORT_ASCENDING, false, [](HWND) { RunViewCommand(ViewCommand::SortAscending, false); }, 0},
    {IDM_SORT_DESCENDING, false, [](HWND) { RunViewCommand(ViewCommand::SortDescending, false); }, 0},
    {IDM_QUARANTINE, false, nullptr, IDD_QUARANTINE},
    {IDM_PROFILES, false, nullptr, IDD_PROFILES},
    {IDM_SETTINGS, false, nullptr, IDD_SETTINGS},
    {IDM_SKINS, false, nullptr, IDD_SKINS},
    {IDM_EXPORT, false, nullptr, IDD_EXPORT},
    {IDM_MASS_IMPORT, false, OnMassImport, 0},
    {IDM_MASS_IMDB_UPDATE, false, OnMassUpdate, 0},
    {IDM_DATABASE_REPAIR, false, nullptr, IDD_DATABASE_REPAIR},
    {IDM_ABOUT, false, nullptr, IDD_ABOUT},
    {IDM_HELP, false, OpenHelpFile, 0},
};

}  // namespace

void RemoveLogo()
{
    // Null after the first removal, so later commands that ask for it pass through without effect.
    if (!App.logo) return;
    ::ShowWindow(App.logo, SW_HIDE);
    ::DestroyWindow(App.logo);
    // Cleared together with the window, since a later call would otherwise hide and destroy a dead
    // handle.
    App.logo = nullptr;
    ::ShowWindow(App.mainList, SW_SHOW);
}

// Gives -1 while no view is marked or the menu is not there.
int ViewOnShow() { return CheckedIndex(kViewItems); }

void MarkView(int view) { CheckOnly(kViewItems, view); }

// Sets the three groups without comparing them first, unlike RunViewCommand. A mark of -1 leaves
// its group as it stands.
void MarkViewState(const ViewState& state)
{
    CheckOnly(kViewItems, state.viewMark);
    CheckOnly(kKeyItems, state.keyMark);
    CheckOnly(kOrderItems, state.orderMark);
}

void ShowListFill(int fill)
{
    // The number must be that of a ListFill value; RunViewCommand casts one to int for this call.
    ListFill how = static_cast<ListFill>(fill);
    // None keeps the rows that are there, while Empty below clears them.
    if (how == ListFill::None || !App.mainList) return;
    if (how == ListFill::Empty) {
        ::SendMessageA(App.mainList, LB_RESETCONTENT, 0, 0);
        return;
    }
    FillListBoxFromNames(App.mainList, storelink::NamesFor(how, App.sortKey, App.sortOrder));
}

void ShowMainListAfterProfileChange(bool focus) { RunViewCommand(ViewCommand::ShowMain, focus); }

void ShowListView(ViewCommand command, bool focus) { RunViewCommand(command, focus); }

// Asking for -1 gives true while no view is marked.
bool ViewIsShown(int view) { return CheckedIndex(kViewItems) == view; }

void OnMainCommand(HWND window, int id)
{
    for (const CommandEntry& entry : kCommands) {
        if (entry.id != id) continue;
        // The logo goes first, so the dialog or menu opens over the list. An id that matches no
        // entry falls out of the loop and does nothing.
        if (entry.removesLogo) RemoveLogo();
        if (entry.run) {
            entry.run(window);
        } else {
            RunDialog(window, entry.dialog);
        }
        return;
    }
}
