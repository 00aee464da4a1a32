// The program's own HTML preview window (IDD_HTML_PREVIEW).
#include "export/HtmlPreviewDialog.h"

#include "app/AppState_win.h"
#include "gui/Controls_win.h"
#include "platform/guard.h"
#include "resources/resource.h"

namespace {

// The HTML dialog's size, 45 by 30 of its em units of 16 pixels.
constexpr int kWidth = 45 * 16;
constexpr int kHeight = 30 * 16;

// Runs at start-up and on each WM_SIZE, so the text control keeps filling the client area.
void FitText(HWND dialog)
{
    RECT client;
    ::GetClientRect(dialog, &client);
    ::MoveWindow(::GetDlgItem(dialog, IDC_HTML_PREVIEW_TEXT), 0, 0, client.right, client.bottom, TRUE);
}

INT_PTR OnInitDialog(HWND dialog, const std::string* text)
{
    SetEditText(dialog, IDC_HTML_PREVIEW_TEXT, text ? *text : std::string());
    RECT owner{};
    HWND parent = ::GetParent(dialog);
    if (parent) ::GetWindowRect(parent, &owner);
    // Centres on the owner: one spanning 100 to 1100 gives 100 + (1000 - 720) / 2 = 240.
    int x = parent ? owner.left + (owner.right - owner.left - kWidth) / 2 : CW_USEDEFAULT;
    int y = parent ? owner.top + (owner.bottom - owner.top - kHeight) / 2 : CW_USEDEFAULT;
    // An owner narrower than the dialog can give a negative x; CW_USEDEFAULT is negative too, so
    // without an owner both coordinates become 0.
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    ::SetWindowPos(dialog, nullptr, x, y, kWidth, kHeight, SWP_NOZORDER);
    FitText(dialog);
    ShowFromTop(::GetDlgItem(dialog, IDC_HTML_PREVIEW_TEXT));
    // FALSE keeps the dialog manager from setting the default focus, which would select an edit
    // control's whole text.
    return FALSE;
}

}  // namespace

// Passing the string's address is enough, as the modal call returns only after the dialog has
// ended.
void ShowHtmlPreviewWindow(HWND owner, const std::string& text)
{
    ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_HTML_PREVIEW), owner, HtmlPreviewDlgProc,
                      reinterpret_cast<LPARAM>(&text));
}

INT_PTR CALLBACK HtmlPreviewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the HTML preview", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog, reinterpret_cast<const std::string*>(lParam));
        case WM_SIZE: FitText(dialog); return TRUE;
        case WM_COMMAND:
            // Esc arrives here as IDCANCEL.
            if (LOWORD(wParam) == IDCANCEL) ::EndDialog(dialog, 0);
            return TRUE;
        case WM_CLOSE: ::EndDialog(dialog, 0); return TRUE;
        // A read-only edit sends this message too; the brush is returned directly, not through
        // DWLP_MSGRESULT.
        case WM_CTLCOLORSTATIC: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        }
        return FALSE;
    });
}
