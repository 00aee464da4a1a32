// The Movie List Exchange dialog (IDD_MOVIE_LIST_EXCHANGE): its list shows
// ReceivedList, sorted by the list box; the list's own procedure keeps the
// selection to single lines from the keyboard and the mouse, opens the
// context menu IDM_LIST_IMPORT_MENU with its items enabled by the selection,
// and runs its commands. Closing drops what was not moved anywhere.
#include "exchange/MovieListExchangeDialog.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/AppState_win.h"
#include "app/DialogTable_win.h"
#include "app/FileDialogs_win.h"
#include "app/MainWindow_win.h"
#include "app/StoreLink.h"
#include "exchange/ReceivedListActions.h"
#include "gui/Controls_win.h"
#include "gui/DialogState_win.h"
#include "platform/guard.h"
#include "platform/handles_win.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "store/MediaList.h"
#include "store/Settings.h"

namespace {

// Shows the received films in a subclassed list box and acts on them. OnInitDialog loads the menu,
// installs ReceivedListSubclassProc and fills the box; from then on that procedure sees keys,
// clicks and menu commands before the box does. Commands start from line indices, read the film
// names out of the box and pass those names to the received list actions. The box and menu handles
// are shared through App until OnClose clears them.
const char kBaseProcProperty[] = "FrameshelfReceivedListProc";
const char* const kConnectQuestion = "You Must Be Connected To The Internet To Access the IMDb; Connect?";

// The dialog's own while it is open: the list's context menu, which
// App.listImportMenu points into.
struct ListImportMenu {
    win::Menu resource;
};

// The selected lines, first to last.
std::vector<int> SelectedLines(HWND list)
{
    // LB_ERR is negative, so a failed count also gives an empty selection.
    LRESULT count = ::SendMessageA(list, LB_GETSELCOUNT, 0, 0);
    if (count <= 0) return {};
    std::vector<int> lines(static_cast<size_t>(count));
    LRESULT got = ::SendMessageA(list, LB_GETSELITEMS, lines.size(), reinterpret_cast<LPARAM>(lines.data()));
    lines.resize(got > 0 ? static_cast<size_t>(got) : 0);
    // ForEachLine relies on ascending order.
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<int> AllLines(HWND list)
{
    // A negative count would turn into a huge size, hence the floor of 0.
    std::vector<int> lines(static_cast<size_t>(std::max(0, ListBoxCount(list))));
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = static_cast<int>(i);
    return lines;
}

int CaretLine(HWND list) { return static_cast<int>(::SendMessageA(list, LB_GETCARETINDEX, 0, 0)); }

// From the last line to the first, so that the indices stay valid: each
// line leaves the list before its film is acted on.
void ForEachLine(HWND list, const std::vector<int>& lines, const std::function<void(const std::string&)>& act)
{
    for (auto at = lines.rbegin(); at != lines.rend(); ++at) {
        std::string name = ListBoxText(list, *at);
        ListBoxDelete(list, *at);
        act(name);
    }
}

void AddToUpcoming(HWND list, const std::vector<int>& lines)
{
    ForEachLine(list, lines, [](const std::string& name) {
        // Only a film that is new in the upcoming list gets a line there: a
        // kept or replaced entry has one already.
        if (MoveReceivedToUpcoming(name) == ReceivedMove::kAdded && ViewIsShown(ViewUpcomingList)) {
            ListBoxAdd(App.mainList, name);
            UpdateListStatus(ListBoxCount(App.mainList), "Upcoming Movie List");
        }
    });
    storelink::SaveListsWhenAutoSave();
}

bool AskAll(HWND list, const char* question)
{
    return ui::Message(list, question, "Confirmation", ui::kYesNo) == ui::kIdYes;
}

void OnSearch(HWND list)
{
    int line = CaretLine(list);
    // In an empty box a caret of 0 is not below the count of 0, so this stops that case too.
    if (line < 0 || line >= ListBoxCount(list)) return;
    std::string url = ReceivedSearchUrl(UserSettings.IMDbSubdomain, ListBoxText(list, line));
    if (!shell::CheckConnection(list, kConnectQuestion, ui::kIconWarning)) return;
    shell::Open(list, url, shell::kShowMaximized);
}

void OnSaveToFile(HWND list)
{
    FileChoice choice = AskSaveFile(::GetParent(list));
    if (!choice.chosen) return;
    // This is the received list's own writer, not the free function of that name; here too,
    // nonzero means failure.
    if (ReceivedList.WriteExchangeFile(choice.path) != 0) ui::ShowError("Unable to save data.");
}

void OnInfo(HWND list)
{
    int line = CaretLine(list);
    if (line < 0 || line >= ListBoxCount(list)) return;
    // The info dialog is started without a film argument, so the values wait in this shared
    // record. Clearing it first keeps an earlier film's values from showing through, and clearing
    // it afterwards leaves nothing behind.
    CurrentMediaInfo.Clear();
    ReceivedList.GetInfo(ListBoxText(list, line), CurrentMediaInfo);
    RunDialog(::GetParent(list), IDD_MOVIE_IMPORT_INFO);
    CurrentMediaInfo.Clear();
}

void QuarantineLines(HWND list, const std::vector<int>& lines)
{
    ForEachLine(list, lines, QuarantineReceived);
    storelink::SaveListsWhenAutoSave();
}

bool OnListCommand(HWND list, int id)
{
    switch (id) {
    case IDM_RECEIVED_ADD_TO_UPCOMING: AddToUpcoming(list, SelectedLines(list)); return true;
    case IDM_RECEIVED_ADD_ALL_TO_UPCOMING:
        if (AskAll(list, "Add All Movies To the Upcoming Movie List?")) AddToUpcoming(list, AllLines(list));
        return true;
    case IDM_RECEIVED_QUARANTINE: QuarantineLines(list, SelectedLines(list)); return true;
    case IDM_RECEIVED_QUARANTINE_ALL:
        if (AskAll(list, "Add All Movies To Quarantine?")) QuarantineLines(list, AllLines(list));
        return true;
    case IDM_RECEIVED_SEARCH_IMDB: OnSearch(list); return true;
    case IDM_RECEIVED_REMOVE: ForEachLine(list, SelectedLines(list), RemoveReceived); return true;
    case IDM_RECEIVED_SAVE_TO_FILE: OnSaveToFile(list); return true;
    case IDM_RECEIVED_INFO: OnInfo(list); return true;
    }
    return false;
}

void EnableItems(HMENU menu, std::initializer_list<int> items, bool on)
{
    for (int item : items) ::EnableMenuItem(menu, item, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

void OnContextMenu(HWND list)
{
    HMENU menu = App.listImportMenu;
    if (!menu) return;
    size_t selected = SelectedLines(list).size();
    if (selected == 0) {
        // The two "all" items are left as they are here, since they do not depend on a selection.
        EnableItems(menu,
                    {IDM_RECEIVED_ADD_TO_UPCOMING, IDM_RECEIVED_QUARANTINE, IDM_RECEIVED_SEARCH_IMDB,
                     IDM_RECEIVED_INFO},
                    false);
    } else {
        EnableItems(menu,
                    {IDM_RECEIVED_ADD_TO_UPCOMING, IDM_RECEIVED_ADD_ALL_TO_UPCOMING, IDM_RECEIVED_QUARANTINE_ALL,
                     IDM_RECEIVED_QUARANTINE},
                    true);
        // Search and info work on the caret's single line, so they are offered for exactly one
        // selected line.
        EnableItems(menu, {IDM_RECEIVED_SEARCH_IMDB, IDM_RECEIVED_INFO}, selected == 1);
    }
    // Naming `list` as the menu's owner sends the chosen command to the list box as WM_COMMAND,
    // where the subclass procedure picks it up.
    POINT at;
    ::GetCursorPos(&at);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, list, nullptr);
}

// Up and Down move a single selection; the first and last lines stop it.
bool OnArrowKey(HWND list, WPARAM key)
{
    if (key != VK_UP && key != VK_DOWN) return false;
    int caret = CaretLine(list);
    // With three lines and the caret on 2, Down gives 3, which is not below the count, so nothing
    // moves.
    int target = key == VK_UP ? caret - 1 : caret + 1;
    if (caret >= 0 && target >= 0 && target < ListBoxCount(list)) {
        ::SendMessageA(list, LB_SETSEL, FALSE, -1);
        ::SendMessageA(list, LB_SETSEL, TRUE, target);
        ::SendMessageA(list, LB_SETCARETINDEX, target, FALSE);
    }
    // The key is used up even at the ends. Passed on, Shift with an arrow could extend the
    // selection in the base procedure.
    return true;
}

// The high bit says the key is down; the low bit is only its toggle state.
bool ShiftHeld() { return (::GetKeyState(VK_SHIFT) & 0x8000) != 0; }

}  // namespace

LRESULT CALLBACK ReceivedListSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Fetched before any handling, because the WM_NCDESTROY branch removes the property while that
    // message must still reach the base procedure.
    WNDPROC base = reinterpret_cast<WNDPROC>(::GetPropA(list, kBaseProcProperty));
    bool handled = guard::Call("the received list", false, [&] {
        switch (message) {
        case WM_KEYDOWN: return OnArrowKey(list, wParam);
        case WM_CHAR: return ShiftHeld();
        // A Shift click would select a range, so the box never sees it.
        case WM_LBUTTONDOWN: return (wParam & MK_SHIFT) != 0;
        // Moves with the left button down are held back, as dragging would select several lines.
        case WM_MOUSEMOVE: return (wParam & MK_LBUTTON) != 0;
        case WM_LBUTTONDBLCLK: OnInfo(list); return true;
        case WM_RBUTTONUP: OnContextMenu(list); return true;
        case WM_COMMAND: return OnListCommand(list, LOWORD(wParam));
        }
        return false;
    });
    if (handled) return 0;
    // The last message a window gets: the base procedure is put back and the property removed, as
    // Windows expects before a window is gone.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
        ::RemovePropA(list, kBaseProcProperty);
    }
    return ::CallWindowProcA(base, list, message, wParam, lParam);
}

namespace {

INT_PTR OnInitDialog(HWND dialog)
{
    win::Menu& menu = dialogs::MakeState<ListImportMenu>(dialog).resource;
    menu.Reset(::LoadMenuA(AppInstance, MAKEINTRESOURCEA(IDM_LIST_IMPORT_MENU)));
    App.listImportMenu = menu ? ::GetSubMenu(menu.Get(), 0) : nullptr;
    HWND list = ::GetDlgItem(dialog, IDC_MOVIE_LIST_EXCHANGE_LIST);
    App.receivedListBox = list;
    LONG_PTR base = ::SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ReceivedListSubclassProc));
    ::SetPropA(list, kBaseProcProperty, reinterpret_cast<HANDLE>(base));
    FillListBoxFromNames(list, ReceivedList.Names());
    if (ListBoxCount(list) > 0) {
        ::SendMessageA(list, LB_SETSEL, TRUE, 0);
        ::SendMessageA(list, LB_SETCARETINDEX, 0, FALSE);
    }
    return TRUE;
}

void OnClose(HWND dialog)
{
    ReceivedList.FreeNodes();
    if (storelink::AutoSaveOn()) storelink::SaveAllLists();
    App.receivedListBox = nullptr;
    App.listImportMenu = nullptr;
    ::EndDialog(dialog, 0);
}

}  // namespace

INT_PTR CALLBACK MovieListExchangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Movie List Exchange dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_CTLCOLORLISTBOX: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) OnClose(dialog);
            return TRUE;
        case WM_NCDESTROY: dialogs::FreeState<ListImportMenu>(dialog); return FALSE;
        }
        (void)lParam;
        return FALSE;
    });
}
