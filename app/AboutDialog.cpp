// The About box (IDD_ABOUT): version, credits, the skin in use and the two
// links to the project's pages, each opened after a connection check.
#include "app/AboutDialog.h"

#include "app/AppState_win.h"
#include "app/Skin.h"
#include "gui/Controls_win.h"
#include "gui/DialogState_win.h"
#include "platform/guard.h"
#include "platform/handles_win.h"
#include "platform/shell.h"
#include "resources/resource.h"

namespace {

// The box's own while it is open: the background of the two links, made
// again when the system colours change.
struct AboutLinks {
    gdi::Brush brush;
};

const char kLinkProcProperty[] = "FrameshelfLinkProc";

void EndAbout(HWND dialog) { ::EndDialog(dialog, 0); }

bool IsLink(int id) { return id == IDC_ABOUT_HOMEPAGE || id == IDC_ABOUT_FORUM; }

// The hand over the two links, for as long as the pointer is over them.
LRESULT CALLBACK LinkSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("a link of the About box", LRESULT(0), [&]() -> LRESULT {
        WNDPROC base = reinterpret_cast<WNDPROC>(::GetPropA(window, kLinkProcProperty));
        if (message == WM_SETCURSOR) {
            ::SetCursor(App.handCursor ? App.handCursor
                                       : ::LoadCursorA(AppInstance, MAKEINTRESOURCEA(IDC_HAND_CURSOR)));
            return TRUE;
        }
        if (message == WM_NCDESTROY) {
            ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
            ::RemovePropA(window, kLinkProcProperty);
        }
        return ::CallWindowProcA(base, window, message, wParam, lParam);
    });
}

void SubclassLink(HWND dialog, int id)
{
    HWND link = ::GetDlgItem(dialog, id);
    if (!link) return;
    LONG_PTR base = ::SetWindowLongPtrA(link, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LinkSubclassProc));
    ::SetPropA(link, kLinkProcProperty, reinterpret_cast<HANDLE>(base));
}

INT_PTR OnInitDialog(HWND dialog)
{
    dialogs::MakeState<AboutLinks>(dialog).brush.Reset(::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE)));
    SubclassLink(dialog, IDC_ABOUT_HOMEPAGE);
    SubclassLink(dialog, IDC_ABOUT_FORUM);
    SetEditText(dialog, IDC_ABOUT_SKIN_NAME, CurrentSkin.name);
    SetEditText(dialog, IDC_ABOUT_SKIN_AUTHOR, CurrentSkin.author);
    return TRUE;
}

INT_PTR OnSysColorChange(HWND dialog)
{
    if (AboutLinks* links = dialogs::StateOf<AboutLinks>(dialog))
        links->brush.Reset(::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE)));
    return TRUE;
}

// The links are blue on the dialog's face; other statics keep the system's.
INT_PTR OnCtlColorStatic(HWND dialog, HDC dc, HWND control)
{
    AboutLinks* links = dialogs::StateOf<AboutLinks>(dialog);
    if (!links || !IsLink(::GetDlgCtrlID(control))) return FALSE;
    ::SetTextColor(dc, RGB(0, 0, 255));
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    ::SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<INT_PTR>(links->brush.Get());
}

void OnLink(HWND dialog, int id)
{
    // The address is the link's own text, fixed in the dialog template.
    if (!shell::OpenLink(dialog, GetEditText(dialog, id))) return;
    EndAbout(dialog);
}

void OnClose(HWND dialog)
{
    EndAbout(dialog);
    if (App.mainList) ::SetFocus(App.mainList);
}

INT_PTR OnCommand(HWND dialog, int id, int code)
{
    if (IsLink(id)) {
        if (code == STN_CLICKED) OnLink(dialog, id);
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnClose(dialog);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the About box", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_SYSCOLORCHANGE: return OnSysColorChange(dialog);
        case WM_CTLCOLORSTATIC:
            return OnCtlColorStatic(dialog, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        case WM_NCDESTROY: dialogs::FreeState<AboutLinks>(dialog); return FALSE;
        }
        return FALSE;
    });
}
