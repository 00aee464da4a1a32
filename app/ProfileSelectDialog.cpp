// The Profile Selection dialog (IDD_PROFILE_SELECT), in fixed colours of its
// own: a light face and statics, a dark list.
#include "app/ProfileSelectDialog.h"

#include <string>

#include "app/AppState_win.h"
#include "app/Skin.h"
#include "gui/Controls_win.h"
#include "gui/DialogState_win.h"
#include "platform/guard.h"
#include "platform/handles_win.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "store/ProfileIni.h"
#include "store/Profiles.h"
#include "store/ProgramFolder.h"

namespace {

const COLORREF kLight = RGB(148, 161, 173);
const COLORREF kDark = RGB(70, 70, 70);
const COLORREF kListText = RGB(149, 161, 173);

// The dialog's own while it is open: the brushes of its two colours.
struct ProfileSelectColours {
    gdi::Brush light;
    gdi::Brush dark;
};

INT_PTR OnInitDialog(HWND dialog)
{
    ProfileSelectColours& colours = dialogs::MakeState<ProfileSelectColours>(dialog);
    colours.light.Reset(::CreateSolidBrush(kLight));
    colours.dark.Reset(::CreateSolidBrush(kDark));
    FillListBoxFromNames(::GetDlgItem(dialog, IDC_PROFILE_SELECT_LIST), ListProfileFolders());
    return TRUE;
}

// The face and the statics light, the list dark.
INT_PTR OnCtlColor(HWND dialog, UINT message, HDC dc)
{
    ProfileSelectColours* colours = dialogs::StateOf<ProfileSelectColours>(dialog);
    if (!colours) return FALSE;
    switch (message) {
    case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(colours->light.Get());
    case WM_CTLCOLORSTATIC: return ColourControl(dc, RGB(0, 0, 0), kLight, colours->light.Get());
    case WM_CTLCOLORLISTBOX: return ColourControl(dc, kListText, kDark, colours->dark.Get());
    }
    return FALSE;
}

void OnOk(HWND dialog)
{
    std::string name = ListBoxSelectedText(::GetDlgItem(dialog, IDC_PROFILE_SELECT_LIST));
    if (name.empty()) {
        ui::ShowError(kSelectProfileText);
        return;
    }
    App.profileName = name;
    std::string skin;
    ReadProfileSkinOf(ProgramFolder(), name, skin, 255);
    CurrentSkin.name = skin;
    CurrentSkin.scriptPath = SkinScriptPath(ProgramFolder(), skin);
    ::EndDialog(dialog, IDOK);
}

INT_PTR OnCommand(HWND dialog, int id)
{
    // Only OK ends the dialog: Esc and the rest are ignored.
    if (id == IDC_PROFILE_SELECT_OK) OnOk(dialog);
    return TRUE;
}

}  // namespace

INT_PTR CALLBACK ProfileSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    return guard::Call("the Profile Selection dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORLISTBOX: return OnCtlColor(dialog, message, reinterpret_cast<HDC>(wParam));
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
        case WM_NCDESTROY: dialogs::FreeState<ProfileSelectColours>(dialog); return FALSE;
        }
        return FALSE;
    });
}
