// What the list dialogs of the status commands answer alike.
#include "app/ListDialogMessages_win.h"

#include "app/AppState_win.h"

INT_PTR ListDialogMessage(const ListDialogParts& parts, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the colour messages carry a device context in wParam; for the others this value goes
    // unused.
    HDC dc = reinterpret_cast<HDC>(wParam);
    switch (message) {
    case WM_INITDIALOG: return parts.onInit(dialog);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: return ValueControlColours(dc);
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<HWND>(lParam) == ::GetDlgItem(dialog, parts.countId) ? ValueControlColours(dc) : FALSE;
    case WM_COMMAND:
        // Escape reaches a dialog as the command IDCANCEL, so it ends here unanswered unless
        // parts.button is that id.
        if (LOWORD(wParam) != parts.button) return FALSE;
        parts.onButton(dialog);
        return TRUE;
    case WM_CLOSE: ::EndDialog(dialog, 0); return TRUE;
    case WM_NCDESTROY: parts.onNcDestroy(dialog); return FALSE;
    }
    return FALSE;
}
