// The Movie Status Change dialog (IDD_STATUS_CHANGE): the titles selected in
// the focus list are marked present or absent at a new location, each with
// a line of loan history; its list drops titles through its context menu.
#include "app/StatusChangeDialog.h"

#include <windowsx.h>

#include <string>
#include <vector>

#include "app/AppState_win.h"
#include "app/ListDialogMessages_win.h"
#include "app/MainWindow_win.h"
#include "app/StatusChange.h"
#include "app/StoreLink.h"
#include "gui/Controls_win.h"
#include "gui/DialogState_win.h"
#include "platform/guard.h"
#include "platform/handles_win.h"
#include "resources/resource.h"
#include "store/StringList.h"

namespace {

WNDPROC StatusListBaseProc = nullptr;

// The dialog's own while it is open: the list's context menu, which
// App.statusListMenu points into.
struct StatusChangeMenu {
    win::Menu resource;
};

HWND StatusList(HWND dialog) { return ::GetDlgItem(dialog, IDC_STATUS_CHANGE_LIST); }

void ShowCount(HWND dialog)
{
    ::SetDlgItemInt(dialog, IDC_STATUS_CHANGE_COUNT, static_cast<UINT>(ListBoxCount(StatusList(dialog))), FALSE);
}

INT_PTR OnInitDialog(HWND dialog)
{
    HWND list = StatusList(dialog);
    App.statusCountStatic = ::GetDlgItem(dialog, IDC_STATUS_CHANGE_COUNT);
    // Titles are read whole, by their length; a selected empty line is no
    // title.
    for (int row : ListBoxSelectedRows(App.focusList)) {
        std::string title = ListBoxText(App.focusList, row);
        if (!title.empty()) ListBoxAdd(list, title);
    }
    ShowCount(dialog);
    SetCheck(dialog, IDC_STATUS_CHANGE_PRESENT, true);
    StatusListBaseProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StatusListSubclassProc)));
    win::Menu& menu = dialogs::MakeState<StatusChangeMenu>(dialog).resource;
    menu.Reset(::LoadMenuA(AppInstance, MAKEINTRESOURCEA(IDM_STATUS_LIST_MENU)));
    App.statusListMenu = menu ? ::GetSubMenu(menu.Get(), 0) : nullptr;
    FillComboBoxFromNames(::GetDlgItem(dialog, IDC_STATUS_CHANGE_LOCATION), LocationNames.Names());
    return TRUE;
}

void OnOk(HWND dialog)
{
    HWND list = StatusList(dialog);
    int count = ListBoxCount(list);
    if (count > 0) {
        std::string location;
        if (!ReadTypedText(dialog, IDC_STATUS_CHANGE_LOCATION, "New Location", location)) return;
        std::vector<std::string> titles;
        for (int i = 0; i < count; ++i) titles.push_back(ListBoxText(list, i));
        bool absent = !GetCheck(dialog, IDC_STATUS_CHANGE_PRESENT);
        ApplyStatusChange(titles, location, absent);
        // The search results follow the change (a presence search shows it).
        if (App.focusList != App.mainList) RerunLastSearch(App.searchDialog);
        storelink::SaveListsWhenAutoSave();
    }
    ::EndDialog(dialog, 0);
}

void OnNcDestroy(HWND dialog)
{
    App.statusListMenu = nullptr;
    App.statusCountStatic = nullptr;
    dialogs::FreeState<StatusChangeMenu>(dialog);
}

// The list's context menu: "Remove" while lines are selected.
LRESULT OnListRightButtonUp(HWND list, LPARAM lParam)
{
    // The 1 returned here and below ends the message in the subclass, so the list's own procedure
    // never sees the right button's release.
    if (!App.statusListMenu) return 1;
    bool any = !ListBoxSelectedRows(list).empty();
    ::EnableMenuItem(App.statusListMenu, IDM_STATUS_LIST_REMOVE, MF_BYCOMMAND | (any ? MF_ENABLED : MF_GRAYED));
    // The mouse position is relative to the list, while TrackPopupMenu wants screen coordinates.
    // The list is named as the menu's owner, so the chosen command arrives in
    // StatusListSubclassProc and not in the dialog procedure.
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ClientToScreen(list, &point);
    ::TrackPopupMenu(App.statusListMenu, TPM_RIGHTBUTTON, point.x, point.y, 0, list, nullptr);
    return 1;
}

void OnListRemove(HWND list)
{
    std::vector<int> rows = ListBoxSelectedRows(list);
    if (rows.empty()) return;
    // Deletes from the bottom up because each deletion renumbers the rows below it. With rows 1
    // and 3 selected, removing 1 first would turn row 3 into row 2, and the second deletion would
    // hit the wrong title. This relies on the rows coming in ascending order.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) ListBoxDelete(list, *row);
    ShowCount(::GetParent(list));
}

const ListDialogParts kParts = {OnInitDialog, IDC_STATUS_CHANGE_OK, OnOk, IDC_STATUS_CHANGE_COUNT, OnNcDestroy};

}  // namespace

INT_PTR CALLBACK StatusChangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Movie Status Change dialog", INT_PTR(FALSE),
                       [&] { return ListDialogMessage(kParts, dialog, message, wParam, lParam); });
}

LRESULT CALLBACK StatusListSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Movie Status Change list", LRESULT(0), [&]() -> LRESULT {
        switch (message) {
        case WM_RBUTTONUP: return OnListRightButtonUp(list, lParam);
        case WM_COMMAND:
            // Other commands leave the switch and reach the list's own procedure.
            if (LOWORD(wParam) != IDM_STATUS_LIST_REMOVE) break;
            OnListRemove(list);
            return 0;
        }
        return ::CallWindowProcA(StatusListBaseProc, list, message, wParam, lParam);
    });
}
