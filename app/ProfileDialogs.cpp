// The Profile Selection dialog (240) shown at start-up without a default
// profile, and the Profiles dialog (239) of the Tools menu.
#include <windows.h>

#include <new>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/MainWindow.h"
#include "app/Skin.h"
#include "app/StoreLink.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "platform/win_controls.h"
#include "resources/resource.h"
#include "store/ProfileIni.h"
#include "store/ProgramFolder.h"
#include "store/TextUtil.h"

namespace {

const char* const kSelectProfileText = "You must select a profile.";

// The profile folders under "Profiles", which becomes the current folder.
void FillProfileList(HWND list)
{
    std::string folder = ProfilesFolderPath(ProgramFolder());
    files::SetCurrentFolder(folder);
    std::vector<files::FolderEntry> entries;
    std::vector<std::string> names;
    if (files::ListFolder(folder, entries)) {
        for (const files::FolderEntry& entry : entries)
            if (entry.isFolder && !entry.isLink) names.push_back(entry.name);
    }
    FillListBoxFromNames(list, names);
}

// The selected line's text; empty when no line is selected.
std::string SelectedProfile(HWND dialog)
{
    HWND list = ::GetDlgItem(dialog, IDC_PROFILES_LIST);
    int index = ListBoxSelection(list);
    return index < 0 ? std::string() : ListBoxText(list, index);
}

// ---- Profile Selection (240)

HBRUSH LightBrush = nullptr;
HBRUSH DarkBrush = nullptr;

void OnSelectOk(HWND dialog)
{
    std::string name = SelectedProfile(dialog);
    if (name.empty()) {
        ui::ShowError(kSelectProfileText);
        return;
    }
    App.profileName = name;
    std::string skin;
    ReadProfileSkinOf(ProgramFolder(), name, skin, 255);
    CurrentSkin.name = skin;
    CurrentSkin.scriptPath = SkinScriptPath(ProgramFolder(), skin);
    ::DeleteObject(LightBrush);
    ::DeleteObject(DarkBrush);
    LightBrush = DarkBrush = nullptr;
    ::EndDialog(dialog, IDOK);
}

// ---- Profiles (239)

bool IsActiveProfile(const std::string& name)
{
    // The file system ignores letter case: "anna" is Anna's folder.
    return EqualsNoCase(name, App.profileName);
}

int Ask(HWND dialog, const char* question, const char* caption, unsigned icon)
{
    return ui::Message(dialog, question, caption, ui::kYesNo | icon);
}

void OnCreateProfile(HWND dialog)
{
    if (Ask(dialog,
            "Creating a new profile involves ending this current Frameshelf session; All unsaved data will be "
            "lost, proceed?",
            "Confirmation", ui::kIconInformation) != ui::kIdYes)
        return;
    // Setwright starts only once the closing sequence has decided that this
    // program ends, so that the two never work on one profile at once.
    SetSetwrightAtExit(true);
    ::EndDialog(dialog, 0);
    if (App.mainWindow) ::PostMessageA(App.mainWindow, WM_CLOSE, 0, 0);
}

void OnSwitchProfile(HWND dialog)
{
    std::string name = SelectedProfile(dialog);
    if (name.empty()) {
        ui::ShowError(kSelectProfileText);
        return;
    }
    if (storelink::AutoSaveOn() ||
        Ask(dialog, "Save Changes?", "Confirmation", ui::kIconQuestion) == ui::kIdYes)
        storelink::SaveAllLists();
    storelink::OpenProfile(name);
    ::EndDialog(dialog, 0);
}

void OnRemoveProfile(HWND dialog)
{
    std::string name = SelectedProfile(dialog);
    if (name.empty()) {
        ui::ShowError(kSelectProfileText);
        return;
    }
    if (Ask(dialog, "Are you sure you want to delete this profile?", nullptr, ui::kIconQuestion) != ui::kIdYes)
        return;
    if (IsActiveProfile(name)) {
        ui::Message(dialog, "Unable to delete current active profile. You must switch to a different one first.",
                    nullptr, ui::kIconError);
        return;
    }
    if (storelink::DeleteProfile(name) == 0) {
        HWND list = ::GetDlgItem(dialog, IDC_PROFILES_LIST);
        ::SendMessageA(list, LB_DELETESTRING, ListBoxSelection(list), 0);
    }
}

void OnRenameProfile(HWND dialog)
{
    std::string name = SelectedProfile(dialog);
    if (name.empty()) {
        ui::ShowError(kSelectProfileText);
        return;
    }
    if (Ask(dialog, "Are you sure you want to rename this profile?", nullptr, ui::kIconQuestion) != ui::kIdYes)
        return;
    if (IsActiveProfile(name)) {
        ui::Message(dialog, "Unable to rename current active profile. You must switch to a different one first.",
                    nullptr, ui::kIconError);
        return;
    }
    std::string newName = GetEditText(dialog, IDC_PROFILES_NEW_NAME);
    if (newName.empty()) {
        ui::Message(dialog, "You must enter a new profile name.", nullptr, ui::kIconError);
        return;
    }
    // RenameProfile refuses a name that is no safe folder name.
    if (storelink::RenameProfile(name, newName) == 0) {
        HWND list = ::GetDlgItem(dialog, IDC_PROFILES_LIST);
        ::SendMessageA(list, LB_DELETESTRING, ListBoxSelection(list), 0);
        ListBoxAdd(list, newName);
    }
}

void OnApply(HWND dialog)
{
    std::string programFolder = ProgramFolder();
    if (GetCheck(dialog, IDC_PROFILES_MAKE_DEFAULT)) {
        std::string name = SelectedProfile(dialog);
        if (name.empty()) {
            ui::ShowError(kSelectProfileText);
            return;
        }
        files::SetCurrentFolder(programFolder);
        if (!WriteMainIniDefault(programFolder, name)) {
            ui::Message(dialog, "Unable to write Frameshelf.ini; the default profile was not changed.", nullptr,
                        ui::kIconError);
            return;
        }
        ui::Message(dialog, "Changes Applied.", "Frameshelf Profiles", ui::kIconInformation);
    } else if (GetCheck(dialog, IDC_PROFILES_CANCEL_DEFAULTS)) {
        if (!WriteMainIniNoDefault(programFolder)) {
            ui::Message(dialog, "Unable to write Frameshelf.ini; the default profile was not changed.", nullptr,
                        ui::kIconError);
            return;
        }
        ui::Message(dialog, "All default profiles have been canceled.", "Frameshelf Profiles",
                    ui::kIconInformation);
    } else if (GetCheck(dialog, IDC_PROFILES_RENAME)) {
        OnRenameProfile(dialog);
    }
}

INT_PTR ValueColours(WPARAM wParam)
{
    HDC dc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(dc, App.textColor);
    ::SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<INT_PTR>(App.dialogBrush);
}

}  // namespace

namespace {

INT_PTR HandleProfileSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        LightBrush = ::CreateSolidBrush(RGB(148, 161, 173));
        DarkBrush = ::CreateSolidBrush(RGB(70, 70, 70));
        FillProfileList(::GetDlgItem(dialog, IDC_PROFILE_SELECT_LIST));
        return TRUE;
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(LightBrush);
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(LightBrush);
    }
    case WM_CTLCOLORLISTBOX: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(dc, RGB(149, 161, 173));
        ::SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(DarkBrush);
    }
    case WM_COMMAND:
        // Only OK ends the dialog: Esc and the rest are ignored.
        if (LOWORD(wParam) == IDC_PROFILE_SELECT_OK) OnSelectOk(dialog);
        return TRUE;
    }
    (void)lParam;
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK ProfileSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return HandleProfileSelectDlgProc(dialog, message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        ui::ShowOutOfMemory();
    } catch (...) {
    }
    return FALSE;
}

namespace {

INT_PTR HandleProfilesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        ::SetDlgItemTextA(dialog, IDC_PROFILES_CURRENT, App.profileName.c_str());
        SetCheck(dialog, IDC_PROFILES_MAKE_DEFAULT, true);
        FillProfileList(::GetDlgItem(dialog, IDC_PROFILES_LIST));
        return TRUE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return ValueColours(wParam);
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == ::GetDlgItem(dialog, IDC_PROFILES_CURRENT)) return ValueColours(wParam);
        return FALSE;
    case WM_CLOSE:
        ::EndDialog(dialog, 0);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_PROFILES_CREATE: OnCreateProfile(dialog); return TRUE;
        case IDC_PROFILES_SWITCH: OnSwitchProfile(dialog); return TRUE;
        case IDC_PROFILES_REMOVE: OnRemoveProfile(dialog); return TRUE;
        case IDC_PROFILES_APPLY: OnApply(dialog); return TRUE;
        case IDCANCEL: ::EndDialog(dialog, 0); return TRUE;
        }
        break;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK ProfilesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return HandleProfilesDlgProc(dialog, message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        ui::ShowOutOfMemory();
    } catch (...) {
    }
    return FALSE;
}
