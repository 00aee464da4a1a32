// Driving this process's own windows in the Win32 tests: waiting for a
// dialog that a modal call opens (from a helper thread, while the test's
// thread is inside that call), pressing its buttons, reading its lists,
// and keeping a screenshot of a window under the build folder.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/WindowSearch_win.h"
#include "tests/win/WindowPicture.h"

namespace window_driver {

// A visible dialog of this process (other test programs share the
// display), with that caption when one is given; null after `timeoutMs`.
inline HWND WaitForOwnDialog(const char* caption = nullptr, HWND except = nullptr,
                             int timeoutMs = testing_support::kWindowWaitMs)
{
    return testing_support::WaitForOwnDialog(caption, nullptr, except, timeoutMs);
}

// A click on a button, posted, so that a helper thread never waits for the
// dialog's thread.
inline void PostClick(HWND dialog, int id)
{
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// A user's click on a control of a dialog of this thread: a radio or check
// box checks itself, and the dialog is told.
inline void Click(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Every line of a list box of a dialog of this thread.
inline std::vector<std::string> ListLines(HWND dialog, int id)
{
    HWND list = ::GetDlgItem(dialog, id);
    std::vector<std::string> lines;
    LRESULT count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        LRESULT length = ::SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        std::string text(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
        LRESULT got = ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&text[0]));
        text.resize(got > 0 ? static_cast<size_t>(got) : 0);
        lines.push_back(text);
    }
    return lines;
}

// A window's text read from another thread.
inline std::string TextOf(HWND window)
{
    LRESULT length = ::SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    LRESULT got = ::SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(length + 1),
                                 reinterpret_cast<LPARAM>(&text[0]));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

// Keeps a picture of the window as "<name>.bmp" among the screenshots of
// the build.
inline void SaveWindowShot(HWND window, const std::string& name) { WindowPicture(window).Save(name); }

}  // namespace window_driver
