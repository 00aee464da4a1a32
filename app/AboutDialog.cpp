// The About box (dialog 112): version, credits, the skin in use and the two
// links to the project's pages, each opened after a connection check.
#include <windows.h>

#include <new>
#include <wininet.h>

#include "app/AppState.h"
#include "app/MainWindow.h"
#include "app/Skin.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/win_controls.h"
#include "resources/resource.h"

namespace {

HBRUSH LinkBrush = nullptr;

void MakeLinkBrush()
{
    if (LinkBrush) ::DeleteObject(LinkBrush);
    LinkBrush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
}

void EndAbout(HWND dialog)
{
    if (LinkBrush) ::DeleteObject(LinkBrush);
    LinkBrush = nullptr;
    ::EndDialog(dialog, 0);
}

// The hand over the two links, for as long as the pointer is over them.
LRESULT CALLBACK LinkSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC base = reinterpret_cast<WNDPROC>(::GetPropA(window, "FrameshelfLinkProc"));
    if (message == WM_SETCURSOR) {
        ::SetCursor(App.handCursor ? App.handCursor : ::LoadCursorA(AppInstance, MAKEINTRESOURCEA(IDC_HAND_CURSOR)));
        return TRUE;
    }
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
        ::RemovePropA(window, "FrameshelfLinkProc");
    }
    return ::CallWindowProcA(base, window, message, wParam, lParam);
}

void SubclassLink(HWND dialog, int id)
{
    HWND link = ::GetDlgItem(dialog, id);
    if (!link) return;
    LONG_PTR base = ::SetWindowLongPtrA(link, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LinkSubclassProc));
    ::SetPropA(link, "FrameshelfLinkProc", reinterpret_cast<HANDLE>(base));
}

BOOL OnInitDialog(HWND dialog)
{
    MakeLinkBrush();
    SubclassLink(dialog, IDC_ABOUT_HOMEPAGE);
    SubclassLink(dialog, IDC_ABOUT_FORUM);
    ::SetDlgItemTextA(dialog, IDC_ABOUT_SKIN_NAME, CurrentSkin.name.c_str());
    ::SetDlgItemTextA(dialog, IDC_ABOUT_SKIN_AUTHOR, CurrentSkin.author.c_str());
    return TRUE;
}

// "Connect to the Internet?" when offline. True when the link may open.
bool CheckConnection(HWND dialog)
{
    DWORD state = 0;
    if (::InternetGetConnectedState(&state, 0)) return true;
    ::MessageBeep(MB_ICONEXCLAMATION);
    if (ui::Message(dialog, "Connect to the Internet?", "Frameshelf", ui::kYesNo | ui::kIconQuestion) != ui::kIdYes)
        return false;
    if (::InternetAttemptConnect(0) != ERROR_SUCCESS) {
        ui::Message(dialog, "Unable to Connect.", "Frameshelf", ui::kIconError);
        return false;
    }
    return true;
}

void OnLink(HWND dialog, int id)
{
    if (!CheckConnection(dialog)) return;
    // The address is the link's own text, fixed in the dialog template.
    std::string address = GetWindowTextString(::GetDlgItem(dialog, id));
    shell::Open(dialog, address, shell::kShowMaximized);
    EndAbout(dialog);
}

}  // namespace

namespace {

INT_PTR HandleAboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog(dialog);
    case WM_SYSCOLORCHANGE:
        MakeLinkBrush();
        return TRUE;
    case WM_CTLCOLORSTATIC: {
        int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (id != IDC_ABOUT_HOMEPAGE && id != IDC_ABOUT_FORUM) return FALSE;
        HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(dc, RGB(0, 0, 255));
        ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
        ::SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(LinkBrush);
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_ABOUT_HOMEPAGE:
        case IDC_ABOUT_FORUM:
            if (HIWORD(wParam) == STN_CLICKED) OnLink(dialog, LOWORD(wParam));
            return TRUE;
        case IDCANCEL:
            EndAbout(dialog);
            if (App.mainList) ::SetFocus(App.mainList);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return HandleAboutDlgProc(dialog, message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        ui::ShowOutOfMemory();
    } catch (...) {
    }
    return FALSE;
}
