// Watching the real message boxes and common dialogs of this process: a
// helper thread waits for the next one, notes what a user would see of it
// (its caption and text, the window that owns it and whether that window
// takes input meanwhile, the thread that runs it) and presses a button.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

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

// While it lives, a thread waits for the next dialog box of this process
// with `caption` (null: any) that is not `except`, notes it, and presses
// `button` in it. Seen() waits for the thread.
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
            for (int i = 0; i < 200 && !::GetDlgItem(box, button); ++i) ::Sleep(10);
            seen_.seen = true;
            seen_.box = box;
            seen_.owner = ::GetWindow(box, GW_OWNER);
            seen_.ownerEnabled = seen_.owner && ::IsWindowEnabled(seen_.owner);
            seen_.thread = ::GetWindowThreadProcessId(box, nullptr);
            seen_.caption = window_driver::TextOf(box);
            seen_.text = window_driver::TextOf(::GetDlgItem(box, 0xFFFF));
            seen_.defaultButton = DefaultButtonOf(box);
            testing_support::PressDialogButton(box, button);
            for (int i = 0; i < 1000 && ::IsWindow(box); ++i) ::Sleep(10);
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
