// The command table of the main window: every skin button, menu command and
// accelerator, and the list views they show.
#include <windows.h>

#include <cstring>

#include "app/AppState.h"
#include "app/FileDialogs.h"
#include "app/ListViews.h"
#include "app/MainWindow.h"
#include "app/Skin.h"
#include "app/StoreLink.h"
#include "platform/ui.h"
#include "platform/win_controls.h"
#include "resources/resource.h"
#include "store/Profiles.h"

namespace {

// The modal dialogs of the table by template id. A dialog that a later part
// of the program brings is one line here; until then its command does
// nothing.
struct DialogEntry {
    int templateId;
    // Null for a dialog that has no procedure; HasDialog and RunDialog both treat such a row as if
    // it were absent.
    DLGPROC procedure;
};
const DialogEntry kDialogs[] = {
    {106, nullptr},  // movie add/edit
    {110, nullptr},  // database search
    {113, nullptr},  // externals
    {114, nullptr},  // quarantine
    {117, nullptr},  // upcoming locations
    {121, nullptr},  // server status
    {123, nullptr},  // export source (sending a list)
    {210, nullptr},  // settings
    {226, nullptr},  // skins
    {236, nullptr},  // export and print
    {253, nullptr},  // mass movie import
    {264, nullptr},  // mass film-database update
    {273, nullptr},  // database repair
    {IDD_ABOUT, AboutDlgProc},
    {IDD_PROFILES, ProfilesDlgProc},
};

// Tells beforehand whether RunDialog would find a procedure, so that a command can hold back steps
// that make sense only with the dialog, as OnMassUpdate does with its backup.
bool HasDialog(int templateId)
{
    for (const DialogEntry& entry : kDialogs)
        if (entry.templateId == templateId) return entry.procedure != nullptr;
    return false;
}

// Runs the dialog modally: the call returns only once the box has closed, so the caller's next
// lines see what was done in it. The answer is the dialog's own result, or -1 when no row offers a
// procedure.
INT_PTR RunDialog(HWND window, int templateId)
{
    for (const DialogEntry& entry : kDialogs) {
        if (entry.templateId == templateId && entry.procedure)
            return ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(templateId), window, entry.procedure, 0);
    }
    return -1;
}

void FocusList()
{
    if (App.mainList) ::SetFocus(App.mainList);
}

// Asks the menu itself, so the check marks there are the record that the guards and
// CurrentViewState go by. Without a loaded menu nothing counts as checked.
bool IsChecked(int item)
{
    return App.mainMenu && (::GetMenuState(App.mainMenu, item, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// A group has kCheckGroupSize places, and a 0 in it is an unused one to be skipped. That leaves 0
// free to mean that no item is checked.
int CheckedItemOf(const int* group)
{
    for (size_t i = 0; i < kCheckGroupSize; ++i)
        if (group[i] && IsChecked(group[i])) return group[i];
    return 0;
}

// Takes the view, keys and title from App but the three marks from the menu, as command ids with 0
// for none.
ViewState CurrentViewState()
{
    ViewState state;
    state.view = App.view;
    state.sortKey = App.sortKey;
    state.sortOrder = App.sortOrder;
    state.listTitle = App.listTitle;
    state.viewMark = CheckedItemOf(CheckGroupOf(IDM_VIEW_MAIN));
    state.keyMark = CheckedItemOf(CheckGroupOf(IDM_SORT_NAME));
    state.orderMark = CheckedItemOf(CheckGroupOf(IDM_SORT_ASCENDING));
    return state;
}

// Runs a list-view command: the new state into App and the menu, the list
// box filled, the status texts updated.
void RunViewCommand(int command, bool focus)
{
    // Stays as it was while ApplyViewCommand changes the copy, so that the two can be compared
    // mark by mark below.
    ViewState before = CurrentViewState();
    ViewState state = before;
    ViewTransition transition = ApplyViewCommand(command, state, storelink::ImportedInfo());
    // A command that ApplyViewCommand does not know ends here, before App, the menu or the list
    // box has been touched.
    if (!transition.known) return;
    // App needs the new values before ShowListFill runs, because that sorts by App.sortKey and
    // App.sortOrder and not by this local state.
    App.view = static_cast<int16_t>(state.view);
    App.sortKey = static_cast<int16_t>(state.sortKey);
    App.sortOrder = static_cast<int16_t>(state.sortOrder);
    SetListTitle(state.listTitle);
    // Only a mark that moved is written to the menu, and a 0 is never passed on. If just keyMark
    // goes from IDM_SORT_NAME to IDM_SORT_ID, the next line alone calls MarkMenuItem and the other
    // two groups stay as they are.
    if (state.viewMark && state.viewMark != before.viewMark) MarkMenuItem(state.viewMark);
    if (state.keyMark && state.keyMark != before.keyMark) MarkMenuItem(state.keyMark);
    if (state.orderMark && state.orderMark != before.orderMark) MarkMenuItem(state.orderMark);
    ShowListFill(static_cast<int>(transition.fill));
    // The count is read from the list box, so this has to follow the fill.
    UpdateListStatus(ListBoxCount(App.mainList), App.listTitle);
    if (focus) FocusList();
}

int Ask(HWND window, const char* question)
{
    return ui::Message(window, question, "Confirmation", ui::kYesNo | ui::kIconQuestion);
}

void OnView(HWND) { RunViewCommand(IDC_MAIN_VIEW, true); }

void OnAdd(HWND window)
{
    // Set ahead of the refusal below, so the mode is add even when no dialog opens.
    App.editMode = EditModeAdd;
    if (IsChecked(IDM_VIEW_GIMME) || IsChecked(IDM_VIEW_IMPORTED_GIMME)) {
        ui::Message(window, "You Can Not Manually Add Movies to the Gimme List.", "Gimme Error", ui::kIconError);
        return;
    }
    RunDialog(window, 106);
}

void OnFind(HWND window)
{
    // The focus is not given to the list, since the dialog opens right after.
    RunViewCommand(IDC_MAIN_FIND, false);
    RunDialog(window, 110);
    // LB_GETSELCOUNT answers LB_ERR, which is -1, for a single-selection box; testing for more
    // than 0 leaves out both that and an empty selection.
    if (::SendMessageA(App.mainList, LB_GETSELCOUNT, 0, 0) > 0) FocusList();
    App.focusList = App.mainList;
}

void OnMenuButton(HWND window)
{
    // GetWindowRect gives screen coordinates and TrackPopupMenu takes them, so the menu opens at
    // the button's top left corner with no conversion. The chosen item then reaches the window as
    // a WM_COMMAND.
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
    // Checked before the file dialog, so nobody picks a file that would then be refused.
    if (storelink::ImportedInfo().hasRecords) {
        ui::Message(window, "Only One Gimme List At a Time! To Open a New Gimme List Close Existing One First.",
                    "Error", ui::kIconWarning);
        FocusList();
        return;
    }
    FileChoice choice = AskOpenFile(window);
    if (!choice.chosen) return;
    // Only 1 counts as loaded. On any other result the view command is not reached and the list on
    // show stays.
    if (storelink::ImportGimmeFile(choice.path) != 1) {
        ui::Message(window, "Invalid Gimme File; Load Failed.", "Error", ui::kIconError);
        FocusList();
        return;
    }
    RunViewCommand(IDM_IMPORT_GIMME, true);
}

void OnCloseImportedGimme(HWND)
{
    // The list is closed first, so that the ImportedInfo read inside RunViewCommand describes the
    // state after closing.
    storelink::CloseImportedGimme();
    RunViewCommand(IDM_VIEW_MAIN, true);
}

void OnSaveImportedGimme(HWND window)
{
    if (!storelink::ImportedInfo().hasRecords) {
        ui::Message(window, "There Is No Imported List to Save.", "Error", ui::kIconWarning);
    } else {
        FileChoice choice = AskSaveFile(window);
        // A file that was not written is said so, never passed over.
        if (choice.chosen && storelink::SaveImportedGimmeFile(choice.path) != 0) ui::ShowError("Unable to save data.");
    }
    FocusList();
}

void OnDeleteGimme(HWND window)
{
    ::MessageBeep(MB_ICONEXCLAMATION);
    if (Ask(window, "Delete Internal Gimme List? (Changes Will NOT BE RECOVERABLE)") == ui::kIdYes) {
        // Deleted before the view command, so that a refill reads the names as they are
        // afterwards.
        storelink::DeleteGimmeList();
        RunViewCommand(IDM_DELETE_GIMME, false);
    }
    FocusList();
}

void OnSendMainList(HWND window)
{
    if (storelink::MainListCount() > 0) {
        // Raised before the call because RunDialog does not return until the box is closed; set
        // later, it could not be seen from inside.
        App.uploadMainList = 1;
        RunDialog(window, 123);
    } else {
        ui::ShowError("Your Movie List is Empty.  Unable to Send.");
    }
}

void OnSendGimme(HWND window)
{
    if (storelink::GimmeListCount() > 0) {
        App.sendGimmeList = 1;
        RunDialog(window, 123);
    } else {
        ui::Message(window, "Your Gimme List is Empty.  Unable to Send.", "Gimme Error", ui::kIconError);
        FocusList();
    }
}

// Without their dialogs the mass commands do nothing at all: a backup that
// replaced the last one with no dialog to follow would go unnoticed.
void OnMassImport(HWND window)
{
    if (!HasDialog(253)) return;
    RunDialog(window, 253);
    RunViewCommand(IDM_MASS_IMPORT, true);
}

void OnMassUpdate(HWND window)
{
    if (!HasDialog(264)) return;
    // Taken before the dialog opens, so the backup dates from before the update.
    storelink::BackupDataFiles();
    RunDialog(window, 264);
    RunViewCommand(IDM_MASS_IMDB_UPDATE, true);
}

// What a command does, and whether the logo gives way to the list first.
struct CommandEntry {
    int id;
    bool removesLogo;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing.
    void (*run)(HWND window);
    int dialog;  // when run is null: the modal dialog it opens
};

// OnMainCommand stops at the first row with the id, so a second row for the same id would not be
// reached. Two ids may share a dialog, as IDM_PRINT and IDM_EXPORT share 236.
const CommandEntry kCommands[] = {
    {IDC_MAIN_VIEW, true, OnView, 0},
    {IDC_MAIN_ADD, true, OnAdd, 0},
    {IDC_MAIN_FIND, true, OnFind, 0},
    {IDC_MAIN_EXTERNALS, true, nullptr, 113},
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
    {IDM_START_SERVER, false, nullptr, 121},
    {IDM_PRINT, false, nullptr, 236},
    {IDM_EXIT, false, RunClosingSequence, 0},
    {IDM_VIEW_MAIN, false, [](HWND) { RunViewCommand(IDM_VIEW_MAIN, true); }, 0},
    {IDM_VIEW_UPCOMING, false, [](HWND) { RunViewCommand(IDM_VIEW_UPCOMING, true); }, 0},
    {IDM_VIEW_GIMME, false, [](HWND) { RunViewCommand(IDM_VIEW_GIMME, true); }, 0},
    {IDM_VIEW_IMPORTED_GIMME, false, [](HWND) { RunViewCommand(IDM_VIEW_IMPORTED_GIMME, true); }, 0},
    {IDM_UPCOMING_LOCATIONS, true, nullptr, 117},
    {IDM_SORT_NAME, false, [](HWND) { RunViewCommand(IDM_SORT_NAME, false); }, 0},
    {IDM_SORT_ID, false, [](HWND) { RunViewCommand(IDM_SORT_ID, false); }, 0},
    {IDM_SORT_NUMBER, false, [](HWND) { RunViewCommand(IDM_SORT_NUMBER, false); }, 0},
    {IDM_SORT_ENTRY_DATE, false, [](HWND) { RunViewCommand(IDM_SORT_ENTRY_DATE, false); }, 0},
    {IDM_SORT_ASCENDING, false, [](HWND) { RunViewCommand(IDM_SORT_ASCENDING, false); }, 0},
    {IDM_SORT_DESCENDING, false, [](HWND) { RunViewCommand(IDM_SORT_DESCENDING, false); }, 0},
    {IDM_QUARANTINE, false, nullptr, 114},
    {IDM_PROFILES, false, nullptr, IDD_PROFILES},
    {IDM_SETTINGS, false, nullptr, 210},
    {IDM_SKINS, false, nullptr, 226},
    {IDM_EXPORT, false, nullptr, 236},
    {IDM_MASS_IMPORT, false, OnMassImport, 0},
    {IDM_MASS_IMDB_UPDATE, false, OnMassUpdate, 0},
    {IDM_DATABASE_REPAIR, false, nullptr, 273},
    {IDM_ABOUT, false, nullptr, IDD_ABOUT},
    {IDM_HELP, false, OpenHelpFile, 0},
};

}  // namespace

// Swaps the logo for the list box. It takes effect once: later calls find App.logo null and
// return, so commands may call it freely.
void RemoveLogo()
{
    if (!App.logo) return;
    ::ShowWindow(App.logo, SW_HIDE);
    ::DestroyWindow(App.logo);
    // DestroyWindow does not clear the variable, and the test at the top relies on null to know
    // that the logo is gone.
    App.logo = nullptr;
    ::ShowWindow(App.mainList, SW_SHOW);
}

// Makes a group act like radio buttons: in one pass the item is checked and the other ids of its
// group are unchecked. An item outside the groups changes nothing.
void MarkMenuItem(int item)
{
    const int* group = CheckGroupOf(item);
    if (!group || !App.mainMenu) return;
    for (size_t i = 0; i < kCheckGroupSize; ++i) {
        if (group[i])
            ::CheckMenuItem(App.mainMenu, group[i], MF_BYCOMMAND | (group[i] == item ? MF_CHECKED : MF_UNCHECKED));
    }
}

// Takes a ListFill as an int. None keeps the lines on show, Empty clears them, and other values
// choose the names that NamesFor returns in App's current sort order.
void ShowListFill(int fill)
{
    ListFill how = static_cast<ListFill>(fill);
    if (how == ListFill::None || !App.mainList) return;
    if (how == ListFill::Empty) {
        ::SendMessageA(App.mainList, LB_RESETCONTENT, 0, 0);
        return;
    }
    FillListBoxFromNames(App.mainList, storelink::NamesFor(how, App.sortKey, App.sortOrder));
}

void ShowMainListAfterProfileChange(bool focus) { RunViewCommand(IDM_VIEW_MAIN, focus); }

// Looks the id up row by row; an id without a row does nothing.
void OnMainCommand(HWND window, int id)
{
    for (const CommandEntry& entry : kCommands) {
        if (entry.id != id) continue;
        // Done before the command, so the list is already on show when a handler gives it the
        // focus or a dialog opens over it.
        if (entry.removesLogo) RemoveLogo();
        if (entry.run) {
            entry.run(window);
        } else {
            RunDialog(window, entry.dialog);
        }
        return;
    }
}
