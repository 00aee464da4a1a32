// The "AKA Title Selection" dialog (IDD_AKA_SELECTION): one of the fetched
// alternative titles becomes the film's AKA.
#include "retrieval/AkaSelectionDialog.h"

#include <string>
#include <vector>

#include "app/AppState_win.h"
#include "gui/Controls_win.h"
#include "platform/guard.h"
#include "resources/resource.h"
#include "retrieval/PageScrapers.h"
#include "store/IMDbList.h"
#include "store/MovieList.h"

namespace {

// Fills the list, or ends the dialog at once when there are no lines to choose from. Ended during
// WM_INITDIALOG, the dialog is never shown.
INT_PTR OnInitDialog(HWND dialog)
{
    std::vector<std::string> lines = FillListFromLines(CurrentIMDbRecord.AKA.str());
    if (lines.empty()) {
        // One alternative title needs no choice.
        CurrentMovie.AKA = CurrentIMDbRecord.AKA;
        ::EndDialog(dialog, 0);
        return TRUE;
    }
    ::MessageBeep(MB_ICONEXCLAMATION);
    HWND list = ::GetDlgItem(dialog, IDC_AKA_SELECTION_LIST);
    FillListBoxFromNames(list, lines);
    ::SendMessageA(list, LB_SETCURSEL, 0, 0);
    return TRUE;
}

void OnOk(HWND dialog)
{
    HWND list = ::GetDlgItem(dialog, IDC_AKA_SELECTION_LIST);
    // LB_GETCURSEL gives LB_ERR (-1) when no row is selected; the film then keeps the AKA it had.
    int selected = static_cast<int>(::SendMessageA(list, LB_GETCURSEL, 0, 0));
    if (selected >= 0) CurrentMovie.AKA = ListBoxText(list, selected);
    ::EndDialog(dialog, 0);
}

// The result goes straight back as the dialog procedure's own, because WM_CTLCOLORSTATIC takes its
// brush from the return value.
INT_PTR OnColourStatic(WPARAM dc) { return ValueControlColours(reinterpret_cast<HDC>(dc)); }

}  // namespace

INT_PTR CALLBACK AkaSelectionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    return guard::Call("the AKA Title Selection dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_COMMAND:
            // Only the id in the low word is tested, so list notifications also arrive here and
            // are reported as handled without effect.
            if (LOWORD(wParam) == IDC_AKA_SELECTION_OK) OnOk(dialog);
            return TRUE;
        // Closing leaves CurrentMovie.AKA untouched. The dialog's result is 0 here as after OK, so
        // it does not tell the two apart.
        case WM_CLOSE: ::EndDialog(dialog, 0); return TRUE;
        case WM_CTLCOLORSTATIC: return OnColourStatic(wParam);
        default: return FALSE;
        }
    });
}
