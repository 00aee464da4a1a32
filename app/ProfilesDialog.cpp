// The Profiles dialog (IDD_PROFILES): each button is one handler below; the
// profile operations themselves are the store's (through storelink).
#include "app/ProfilesDialog.h"

#include <string>

#include "app/AppState_win.h"
#include "app/MainWindow_win.h"
#include "app/StoreLink.h"
#include "gui/Controls_win.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "store/ProfileClaim.h"
#include "store/ProfileIni.h"
#include "store/Profiles.h"
#include "store/ProgramFolder.h"
#include "store/TextUtil.h"

namespace {

const char* const kWriteMainIniFailedText = "Unable to write Frameshelf.ini; the default profile was not changed.";

HWND ProfileList(HWND dialog) { return ::GetDlgItem(dialog, IDC_PROFILES_LIST); }

// The selected profile; empty (message shown) when no line is selected.
std::string SelectedProfile(HWND dialog)
{
    std::string name = ListBoxSelectedText(ProfileList(dialog));
    if (name.empty()) ui::ShowError(kSelectProfileText);
    return name;
}

bool IsActiveProfile(const std::string& name)
{
    // The file system ignores letter case, accented capitals included:
    // "anna" is Anna's folder.
    return EqualsNoCaseAnsi(name, App.profileName);
}

int Ask(HWND dialog, const char* question, const char* caption, unsigned flags)
{
    return ui::Message(dialog, question, caption, ui::kYesNo | flags);
}

// The selected profile for a removal or a rename: asked about (`destroys`:
// Yes deletes data, so No is the default), and never the active one
// (`refusal` says why). Empty when the change stops here.
std::string ProfileToChange(HWND dialog, const char* question, bool destroys, const char* refusal)
{
    std::string name = SelectedProfile(dialog);
    if (name.empty()) return name;
    if (Ask(dialog, question, nullptr, ui::kIconQuestion | (destroys ? unsigned(ui::kDefaultNo) : 0u)) != ui::kIdYes)
        return std::string();
    if (IsActiveProfile(name)) {
        ui::Message(dialog, refusal, nullptr, ui::kIconError);
        return std::string();
    }
    return name;
}

INT_PTR OnInitDialog(HWND dialog)
{
    SetEditText(dialog, IDC_PROFILES_CURRENT, App.profileName);
    SetCheck(dialog, IDC_PROFILES_MAKE_DEFAULT, true);
    FillListBoxFromNames(ProfileList(dialog), ListProfileFolders());
    return TRUE;
}

// The value controls take the dialog colours; of the statics only the
// current profile's name is one.
INT_PTR OnCtlColorStatic(HWND dialog, HDC dc, HWND control)
{
    if (control != ::GetDlgItem(dialog, IDC_PROFILES_CURRENT)) return FALSE;
    return ValueControlColours(dc);
}

void OnCreateProfile(HWND dialog)
{
    if (Ask(dialog,
            "Creating a new profile involves ending this current Frameshelf session; All unsaved data will be "
            "lost, proceed?",
            "Confirmation", ui::kIconInformation | ui::kDefaultNo) != ui::kIdYes)
        return;
    // Setwright starts now; the closing sequence then asks its questions, and
    // a No to "Exit, mmm?" keeps this program running beside Setwright
    // (which then does not start a second copy of it).
    RunSetwright(dialog);
    ::EndDialog(dialog, 0);
    if (App.mainWindow) ::PostMessageA(App.mainWindow, WM_CLOSE, 0, 0);
}

void OnSwitchProfile(HWND dialog)
{
    std::string name = SelectedProfile(dialog);
    if (name.empty()) return;
    // Not while a save's failure message is up: the lists that save is about
    // would be replaced before the user has answered it.
    if (storelink::SaveInProgress()) {
        ui::Beep();
        return;
    }
    // Refused before anything is saved or asked: the dialog stays open.
    if (storelink::ProfileOpenElsewhere(name)) {
        ui::Message(dialog, ProfileOpenElsewhereText(name).c_str(), nullptr, ui::kIconError);
        return;
    }
    if (storelink::AutoSaveOn() || Ask(dialog, "Save Changes?", "Confirmation", ui::kIconQuestion) == ui::kIdYes)
        storelink::SaveAllLists();
    storelink::OpenProfile(name);
    ::EndDialog(dialog, 0);
}

void OnRemoveProfile(HWND dialog)
{
    std::string name =
        ProfileToChange(dialog, "Are you sure you want to delete this profile?", true,
                        "Unable to delete current active profile. You must switch to a different one first.");
    if (name.empty()) return;
    HWND list = ProfileList(dialog);
    if (storelink::DeleteProfile(name, dialog) == 0) ListBoxDelete(list, ListBoxSelection(list));
}

void OnRenameProfile(HWND dialog)
{
    std::string name =
        ProfileToChange(dialog, "Are you sure you want to rename this profile?", false,
                        "Unable to rename current active profile. You must switch to a different one first.");
    if (name.empty()) return;
    std::string newName;
    if (!ReadTypedText(dialog, IDC_PROFILES_NEW_NAME, "Rename profile", newName)) return;
    if (newName.empty()) {
        ui::Message(dialog, "You must enter a new profile name.", nullptr, ui::kIconError);
        return;
    }
    // RenameProfile refuses a name that is no safe folder name.
    HWND list = ProfileList(dialog);
    if (storelink::RenameProfile(name, newName) == 0) {
        ListBoxDelete(list, ListBoxSelection(list));
        ListBoxAdd(list, newName);
    }
}

void OnMakeDefault(HWND dialog)
{
    std::string name = SelectedProfile(dialog);
    if (name.empty()) return;
    std::string programFolder = ProgramFolder();
    files::SetCurrentFolder(programFolder);
    if (!WriteMainIniDefault(programFolder, name)) {
        ui::Message(dialog, kWriteMainIniFailedText, nullptr, ui::kIconError);
        return;
    }
    ui::Message(dialog, "Changes Applied.", "Frameshelf Profiles", ui::kIconInformation);
}

void OnCancelDefaults(HWND dialog)
{
    if (!WriteMainIniNoDefault(ProgramFolder())) {
        ui::Message(dialog, kWriteMainIniFailedText, nullptr, ui::kIconError);
        return;
    }
    ui::Message(dialog, "All default profiles have been canceled.", "Frameshelf Profiles", ui::kIconInformation);
}

// Apply does what the checked option says.
void OnApply(HWND dialog)
{
    if (GetCheck(dialog, IDC_PROFILES_MAKE_DEFAULT))
        OnMakeDefault(dialog);
    else if (GetCheck(dialog, IDC_PROFILES_CANCEL_DEFAULTS))
        OnCancelDefaults(dialog);
    else if (GetCheck(dialog, IDC_PROFILES_RENAME))
        OnRenameProfile(dialog);
}

INT_PTR OnCommand(HWND dialog, int id)
{
    switch (id) {
    case IDC_PROFILES_CREATE: OnCreateProfile(dialog); return TRUE;
    case IDC_PROFILES_SWITCH: OnSwitchProfile(dialog); return TRUE;
    case IDC_PROFILES_REMOVE: OnRemoveProfile(dialog); return TRUE;
    case IDC_PROFILES_APPLY: OnApply(dialog); return TRUE;
    case IDCANCEL: ::EndDialog(dialog, 0); return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK ProfilesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Profiles dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        HDC dc = reinterpret_cast<HDC>(wParam);
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX: return ValueControlColours(dc);
        case WM_CTLCOLORSTATIC: return OnCtlColorStatic(dialog, dc, reinterpret_cast<HWND>(lParam));
        case WM_CLOSE: ::EndDialog(dialog, 0); return TRUE;
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
        }
        return FALSE;
    });
}
