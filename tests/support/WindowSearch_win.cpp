// Window searches of the tests; see WindowSearch_win.h.
#include "tests/support/WindowSearch_win.h"

#include <commctrl.h>
#include <dlgs.h>
#include <shlobj.h>

#include <string>

#include "tests/support/TestSupport.h"

namespace testing_support {

namespace {

// Finds top-level windows by polling and drives dialogs with messages. WaitForWindow repeats
// FindVisibleWindow, which has EnumWindows pass windows to Visit until one matches; the more
// specific waits only fill in a query for it. Button presses are posted and return at once, while
// texts and folder selections are sent and return when handled. QuietTempBase changes TMP and TEMP
// for the whole process, so it must be constructed before the temporary folders it is to hold.
std::string TextOf(HWND window, bool className)
{
    // Longer texts are cut to 255 characters, so a longer title in a query never matches.
    char text[256] = "";
    if (className)
        ::GetClassNameA(window, text, sizeof text);
    else
        ::GetWindowTextA(window, text, sizeof text);
    return text;
}

// Carries the query into the EnumWindows callback and the result out. The process id is already
// resolved here, never the query's 0.
struct Search {
    const WindowQuery* query;
    DWORD process;
    HWND found;
};

BOOL CALLBACK Visit(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    const WindowQuery& q = *search->query;
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != search->process || window == q.except || !::IsWindowVisible(window)) return TRUE;
    if (q.owner && ::GetWindow(window, GW_OWNER) != q.owner) return TRUE;
    if (q.className && TextOf(window, true) != q.className) return TRUE;
    // The title comes last because reading it from a window of this process sends a message, which
    // waits for that window's thread.
    if (q.title && TextOf(window, false) != q.title) return TRUE;
    search->found = window;
    return FALSE;
}

std::string SelectedTreeItem(HWND browser)
{
    // Only direct children are searched. No tree and no selection both come back as an empty
    // string.
    HWND tree = ::FindWindowExA(browser, nullptr, "SysTreeView32", nullptr);
    if (!tree) return std::string();
    auto item = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (!item) return std::string();
    char text[MAX_PATH] = "";
    TVITEMA query{};
    query.mask = TVIF_TEXT;
    query.hItem = item;
    // The message passes a bare pointer to this buffer, so the browser must belong to this
    // process.
    query.pszText = text;
    query.cchTextMax = MAX_PATH;
    ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
    return text;
}

}  // namespace

HWND FindVisibleWindow(const WindowQuery& query)
{
    Search search{&query, query.process ? query.process : ::GetCurrentProcessId(), nullptr};
    ::EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForWindow(const WindowQuery& query, int timeoutMs)
{
    // The search comes before the time check, so a timeout of 0 still looks once. Only the sleeps
    // are counted, not the time the searches take.
    for (int waited = 0;; waited += 25) {
        if (HWND found = FindVisibleWindow(query)) return found;
        if (waited >= timeoutMs) return nullptr;
        ::Sleep(25);
    }
}

HWND WaitForProcessWindow(DWORD processId, const char* className, int timeoutMs)
{
    WindowQuery query;
    query.process = processId;
    query.className = className;
    return WaitForWindow(query, timeoutMs);
}

HWND WaitForOwnWindow(const char* title, int timeoutMs)
{
    WindowQuery query;
    query.title = title;
    return WaitForWindow(query, timeoutMs);
}

HWND WaitForOwnDialog(const char* caption, HWND owner, HWND except, int timeoutMs)
{
    WindowQuery query;
    // The system's window class for dialog boxes.
    query.className = "#32770";
    query.title = caption;
    query.owner = owner;
    query.except = except;
    return WaitForWindow(query, timeoutMs);
}

void PressDialogButton(HWND dialog, int id) { ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

bool SelectInFolderBrowser(HWND browser, const std::string& folder)
{
    // Only the last part of the path is compared: "C:\a\b" looks for "b", and another folder of
    // that name would match too. The path must not end in '\', which would leave an empty name.
    std::string name = folder.substr(folder.find_last_of('\\') + 1);
    const DWORD start = ::GetTickCount();
    // Five matches in a row, 20 ms apart, are needed; one mismatch starts the count again and
    // repeats the selection.
    for (int steady = 0; steady < 5;) {
        if (SelectedTreeItem(browser) == name) {
            ++steady;
        } else {
            steady = 0;
            // The unsigned difference stays right when the tick count wraps. The limit is four
            // minutes.
            if (::GetTickCount() - start > 240000) return false;
            ::SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(folder.c_str()));
        }
        ::Sleep(20);
    }
    return true;
}

bool ChooseInFolderBrowser(HWND browser, const std::string& folder)
{
    bool selected = SelectInFolderBrowser(browser, folder);
    PressDialogButton(browser, selected ? IDOK : IDCANCEL);
    return selected;
}

void ChooseInFileDialog(HWND dialog, const std::string& name)
{
    // Whichever of the two fields the dialog has gets the name. The text is sent, so it is in
    // place before the posted OK is handled.
    for (int id : {cmb13, edt1}) {
        HWND field = ::GetDlgItem(dialog, id);
        if (field) ::SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    PressDialogButton(dialog, IDOK);
}

namespace {

std::string Variable(const char* name)
{
    char value[MAX_PATH] = "";
    DWORD length = ::GetEnvironmentVariableA(name, value, sizeof value);
    // A length of at least the buffer size means the value did not fit. That, an unset variable
    // and an empty one all give an empty string.
    return length > 0 && length < sizeof value ? std::string(value) : std::string();
}

}  // namespace

QuietTempBase::QuietTempBase() : oldTmp_(Variable("TMP")), oldTemp_(Variable("TEMP"))
{
    static LONG counter = 0;
    for (int attempt = 0; attempt < 100 && base_.empty(); ++attempt) {
        std::string candidate = "C:\\fsquiet-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                std::to_string(::InterlockedIncrement(&counter));
        // Creation fails for an existing folder, so base_ only ever names one made here, which the
        // destructor may delete.
        if (::CreateDirectoryA(candidate.c_str(), nullptr)) base_ = candidate;
    }
    if (base_.empty()) return;  // the shared Temp folder stays in use
    ::SetEnvironmentVariableA("TMP", base_.c_str());
    ::SetEnvironmentVariableA("TEMP", base_.c_str());
}

QuietTempBase::~QuietTempBase()
{
    // With no base the variables were never changed. Otherwise they are restored before the folder
    // goes, and an empty saved value removes its variable.
    if (base_.empty()) return;
    ::SetEnvironmentVariableA("TMP", oldTmp_.empty() ? nullptr : oldTmp_.c_str());
    ::SetEnvironmentVariableA("TEMP", oldTemp_.empty() ? nullptr : oldTemp_.c_str());
    // Whatever the test's folders left behind goes with the base.
    RemoveTree(base_);
}

}  // namespace testing_support
