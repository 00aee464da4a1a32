// Finding the windows a test drives. Several test programs share one
// display, so a search looks at one process's windows only: this one's
// unless another process is named.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

struct WindowQuery {
    DWORD process = 0;                // 0: this process
    const char* title = nullptr;      // the exact window text; null: any
    const char* className = nullptr;  // null: any
    HWND owner = nullptr;             // the owner it must have; null: any
    HWND except = nullptr;            // a window that does not count
};

// The first visible window that answers the query, or null.
HWND FindVisibleWindow(const WindowQuery& query);

// How long a test waits by default for a window it expects. Generous: a
// window that comes later than the wait is one that nobody closes, and a
// loaded machine has been seen to take many seconds for one.
constexpr int kWindowWaitMs = 60000;

// The same once it has appeared; null after `timeoutMs`.
HWND WaitForWindow(const WindowQuery& query, int timeoutMs = kWindowWaitMs);

// A visible top-level window of another process with that window class.
HWND WaitForProcessWindow(DWORD processId, const char* className, int timeoutMs = kWindowWaitMs);

// A visible window of this process with that title.
HWND WaitForOwnWindow(const char* title, int timeoutMs = kWindowWaitMs);
// A visible dialog box (message box, common dialog) of this process: with
// that caption (null: any), owned by `owner` (null: any), not `except`.
HWND WaitForOwnDialog(const char* caption = nullptr, HWND owner = nullptr, HWND except = nullptr,
                      int timeoutMs = kWindowWaitMs);

// Presses button `id` of a dialog as a click does (posted, so the caller
// never waits for the dialog's own loop).
void PressDialogButton(HWND dialog, int id);

// Selects `folder` in the shell's folder browser. The browser selects its
// own start folder once it has filled its tree, so the folder is chosen
// again until the tree has shown it for a while. False when the tree never
// showed it within a few minutes.
bool SelectInFolderBrowser(HWND browser, const std::string& folder);
// The same, and presses OK (Cancel when the folder never showed, so that
// nothing else is chosen in its place).
bool ChooseInFolderBrowser(HWND browser, const std::string& folder);

// While it lives, the temporary folders of this process (TMP and TEMP) are
// made in a folder of their own at the root of drive C: instead of the
// shared Temp folder. The folder browser crawls through a folder whose
// entries other test programs keep making and removing, so a test that
// browses to its folders keeps them here.
class QuietTempBase {
public:
    QuietTempBase();
    ~QuietTempBase();
    QuietTempBase(const QuietTempBase&) = delete;
    QuietTempBase& operator=(const QuietTempBase&) = delete;

private:
    std::string base_, oldTmp_, oldTemp_;
};

// Types `name` into the file-name field of an open or save dialog (the
// explorer dialog's combo box or the older dialog's edit) and presses OK.
void ChooseInFileDialog(HWND dialog, const std::string& name);

}  // namespace testing_support
