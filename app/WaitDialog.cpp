// The wait boxes' procedure.
#include "app/WaitDialog.h"
#include "platform/guard.h"

#include "app/AppState_win.h"
#include "gui/DialogState_win.h"
#include "platform/handles_win.h"
#include "resources/resource.h"

namespace {

// What a box keeps while it exists: its picture. A static control never
// frees a picture it was given, nor (under Wine) one it loaded itself from
// its template, so the box loads it and frees it when it ends; every
// retrieval shows a box.
struct WaitBox {
    gdi::Bitmap picture;
};

INT_PTR OnInitDialog(HWND dialog)
{
    WaitBox& box = dialogs::MakeState<WaitBox>(dialog);
    box.picture.Reset(static_cast<HBITMAP>(
        ::LoadImageA(AppInstance, MAKEINTRESOURCEA(IDB_WAIT_PICTURE), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
    if (box.picture)
        ::SendDlgItemMessageA(dialog, IDC_WAIT_PICTURE, STM_SETIMAGE, IMAGE_BITMAP,
                              reinterpret_cast<LPARAM>(box.picture.Get()));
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
        // The picture control has gone with the box's children: its
        // picture goes now.
        case WM_NCDESTROY: dialogs::FreeState<WaitBox>(dialog); return FALSE;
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
