// The wait boxes' procedure.
#include "app/WaitDialog.h"
#include "platform/guard.h"

#include "app/AppState_win.h"

namespace {

// Shows a modeless box that takes the mouse capture and sets the hourglass when it is created, and
// gives both back when it is destroyed. ShowWaitBox returns at once, so the caller does its work
// and then destroys the box.
INT_PTR OnInitDialog(HWND dialog)
{
    ::SetCapture(dialog);
    ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    return TRUE;
}

void OnDestroy()
{
    ::ReleaseCapture();
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
}

}  // namespace

INT_PTR CALLBACK WaitDlgProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    return guard::Call("a wait box", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_DESTROY: OnDestroy(); return FALSE;
        default: return FALSE;
        }
    });
}

HWND ShowWaitBox(HWND owner, int templateId)
{
    HWND box = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(templateId), owner, WaitDlgProc, 0);
    // UpdateWindow paints the box at once, since a busy caller may not get to its message loop for
    // a while. A failed creation returns null.
    if (box) {
        ::ShowWindow(box, SW_SHOW);
        ::UpdateWindow(box);
    }
    return box;
}
