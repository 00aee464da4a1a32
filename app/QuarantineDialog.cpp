// The Quarantine dialog (IDD_QUARANTINE): the titles the list exchange
// skips, and taking one off that list.
#include "app/QuarantineDialog.h"

#include <string>

#include "app/AppState_win.h"
#include "app/StoreLink.h"
#include "gui/Controls_win.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "store/MovieList.h"

namespace {

HWND QuarantineBox(HWND dialog) { return ::GetDlgItem(dialog, IDC_QUARANTINE_LIST); }

INT_PTR OnInitDialog(HWND dialog)
{
    FillListBoxFromNames(QuarantineBox(dialog), QuarantineList.Names());
    return TRUE;
}

void OnRemove(HWND dialog)
{
    HWND list = QuarantineBox(dialog);
    std::string title = ListBoxSelectedText(list);
    if (title.empty()) return;
    std::string question = "Remove \"" + title + "\" From Quarantine?";
    if (ui::Message(dialog, question.c_str(), "Confirmation", ui::kYesNo | ui::kIconQuestion | ui::kDefaultNo) !=
        ui::kIdYes)
        return;
    // A quarantined title has no movie number of its own to give back.
    QuarantineList.Remove(title, true);
    FillListBoxFromNames(list, QuarantineList.Names());
    storelink::SaveListsWhenAutoSave();
}

void OnExit(HWND dialog)
{
    if (storelink::AutoSaveOn()) storelink::SaveAllLists();
    ::EndDialog(dialog, 0);
    if (App.mainList) ::SetFocus(App.mainList);
}

}  // namespace

INT_PTR CALLBACK QuarantineDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Quarantine dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_CTLCOLORLISTBOX: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        // Exit is the only way out: no close box, and Escape does nothing.
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
            case IDC_QUARANTINE_REMOVE: OnRemove(dialog); return TRUE;
            case IDC_QUARANTINE_EXIT: OnExit(dialog); return TRUE;
            }
            return FALSE;
        }
        (void)lParam;
        return FALSE;
    });
}
