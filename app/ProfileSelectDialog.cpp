// The Profile Selection dialog (IDD_PROFILE_SELECT), in fixed colours of its
// own: a light face and statics, a dark list.
#include "app/ProfileSelectDialog.h"

#include <string>

#include "app/AppState_win.h"
#include "app/Skin.h"
#include "gui/Controls_win.h"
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

gdi::Brush LightBrush;
gdi::Brush DarkBrush;

INT_PTR OnInitDialog(HWND dialog)
{
    LightBrush.Reset(::CreateSolidBrush(kLight));
    DarkBrush.Reset(::CreateSolidBrush(kDark));
    FillListBoxFromNames(::GetDlgItem(dialog, IDC_PROFILE_SELECT_LIST), ListProfileFolders());
    return TRUE;
}

INT_PTR Colours(HDC dc, COLORREF text, COLORREF background, const gdi::Brush& brush)
{
    return ColourControl(dc, text, background, brush.Get());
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
    LightBrush.Reset();
    DarkBrush.Reset();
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
        HDC dc = reinterpret_cast<HDC>(wParam);
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(LightBrush.Get());
        case WM_CTLCOLORSTATIC: return Colours(dc, RGB(0, 0, 0), kLight, LightBrush);
        case WM_CTLCOLORLISTBOX: return Colours(dc, kListText, kDark, DarkBrush);
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
        }
        return FALSE;
    });
}
