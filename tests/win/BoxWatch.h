// Watching the real message boxes and common dialogs of this process: a
// helper thread waits for the next one, notes what a user would see of it
// (its caption and text, the window that owns it and whether that window
// takes input meanwhile, the thread that runs it) and presses a button.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>

#include "platform/ui.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/win/WindowDriver.h"

namespace box_watch {

struct SeenBox {
    bool seen = false;
    HWND box = nullptr;
    HWND owner = nullptr;
    bool ownerEnabled = true;  // read while the box is up
    DWORD thread = 0;          // the thread that runs the box
    std::string caption;
    std::string text;  // a message box's message
    int defaultButton = 0;
};

// The push button drawn as the default, the one Enter presses; 0 for none.
inline int DefaultButtonOf(HWND box)
{
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char cls[16] = "";
        ::GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "Button") == 0 && (::GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return ::GetDlgCtrlID(child);
    }
    return 0;
}

// While it lives, the program's boxes are the system's real ones, whatever
// recorder a fixture installed.
class RealBoxes {
public:
    RealBoxes() : saved_(ui::SetMessageBoxHandler(nullptr)) {}
    ~RealBoxes() { ui::SetMessageBoxHandler(std::move(saved_)); }
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;

private:
    ui::MessageBoxHandler saved_;
};

struct MessageBoxSearch {
    HWND except = nullptr;
    HWND found = nullptr;
};

inline BOOL CALLBACK TakeMessageBox(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<MessageBoxSearch*>(lParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    char cls[16] = "";
    ::GetClassNameA(window, cls, sizeof cls);
    if (window == search->except || process != ::GetCurrentProcessId() || !::IsWindowVisible(window) ||
        lstrcmpA(cls, "#32770") != 0 || !::GetDlgItem(window, 0xFFFF))
        return TRUE;
    bool answers = false;
    for (int id : {IDOK, IDCANCEL, IDYES, IDNO}) answers = answers || ::GetDlgItem(window, id);
    if (!answers) return TRUE;
    search->found = window;
    return FALSE;
}

// A message box of this process that is up, not `except`: a dialog box
// with a message text and an answer button (a wait box has no button).
// Null after `timeoutMs`.
inline HWND WaitForMessageBox(HWND except = nullptr, int timeoutMs = testing_support::kWindowWaitMs)
{
    for (int waited = 0; waited <= timeoutMs; waited += 20) {
        MessageBoxSearch search;
        search.except = except;
        ::EnumWindows(TakeMessageBox, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        ::Sleep(20);
    }
    return nullptr;
}

// Notes what a user sees of a box or common dialog that is up.
inline SeenBox Look(HWND box)
{
    SeenBox seen;
    seen.seen = true;
    seen.box = box;
    seen.owner = ::GetWindow(box, GW_OWNER);
    seen.ownerEnabled = seen.owner && ::IsWindowEnabled(seen.owner);
    seen.thread = ::GetWindowThreadProcessId(box, nullptr);
    seen.caption = window_driver::TextOf(box);
    seen.text = window_driver::TextOf(::GetDlgItem(box, 0xFFFF));
    seen.defaultButton = DefaultButtonOf(box);
    return seen;
}

// Presses a button of a box and waits until the box has gone.
inline void Dismiss(HWND box, int button)
{
    testing_support::PressDialogButton(box, button);
    for (int i = 0; i < 1000 && ::IsWindow(box); ++i) ::Sleep(10);
}

// While it lives, a thread waits for the next dialog box of this process
// with `caption` (null: any) that is not `except`, notes it, and presses
// `button` in it (0: the default button, as Enter does). Seen() waits for
// the thread.
class BoxWatch {
public:
    explicit BoxWatch(int button, const char* caption = nullptr, HWND except = nullptr)
        : caption_(caption ? caption : ""), hasCaption_(caption != nullptr)
    {
        thread_ = std::thread([this, button, except] { Watch(button, except); });
    }
    ~BoxWatch()
    {
        if (thread_.joinable()) thread_.join();
    }
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;

    const SeenBox& Seen()
    {
        if (thread_.joinable()) thread_.join();
        return seen_;
    }
    bool Done() const { return done_; }

private:
    void Watch(int button, HWND except)
    {
        HWND box = testing_support::WaitForOwnDialog(hasCaption_ ? caption_.c_str() : nullptr, nullptr, except);
        if (box) {
            // A box fills its buttons and text as it is made: wait for them.
            for (int i = 0; i < 200 && !DefaultButtonOf(box); ++i) ::Sleep(10);
            seen_ = Look(box);
            Dismiss(box, button ? button : seen_.defaultButton);
        }
        done_ = true;
    }

    std::string caption_;
    bool hasCaption_;
    SeenBox seen_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace box_watch
