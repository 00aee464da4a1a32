// Driving this process's own windows in the Win32 tests: waiting for a
// dialog that a modal call opens (from a helper thread, while the test's
// thread is inside that call), pressing its buttons, and keeping a
// screenshot of a window under the build folder.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/TestSupport.h"

namespace window_driver {

struct DialogSearch {
    HWND except;
    const char* caption;
    HWND found;
};

inline BOOL CALLBACK FindOwnDialog(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<DialogSearch*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    char className[16] = "";
    ::GetClassNameA(window, className, sizeof className);
    if (process != ::GetCurrentProcessId() || std::string(className) != "#32770" || !::IsWindowVisible(window) ||
        window == search->except)
        return TRUE;
    if (search->caption) {
        char caption[256] = "";
        ::GetWindowTextA(window, caption, sizeof caption);
        if (std::string(caption) != search->caption) return TRUE;
    }
    search->found = window;
    return FALSE;
}

// A visible dialog of this process (other test programs share the
// display), with that caption when one is given; null after `timeoutMs`.
inline HWND WaitForOwnDialog(const char* caption = nullptr, HWND except = nullptr, int timeoutMs = 10000)
{
    for (int waited = 0; waited <= timeoutMs; waited += 20) {
        DialogSearch search{except, caption, nullptr};
        ::EnumWindows(FindOwnDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        ::Sleep(20);
    }
    return nullptr;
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
    LRESULT got = ::SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

// The folder of the screenshots, under the build folder.
inline std::string ShotFolder()
{
    std::string folder = testing_support::TreePath(FS_SCREENSHOT_DIR);
    files::MakeFolder(folder);
    return folder;
}

// Saves what the screen shows of the window as "<name>.bmp" in ShotFolder.
// True when the file was written.
inline bool SaveWindowShot(HWND window, const std::string& name)
{
    RECT frame;
    if (!::GetWindowRect(window, &frame)) return false;
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    if (width <= 0 || height <= 0) return false;
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP picture = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = ::SelectObject(memory, picture);
    ::BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
    ::SelectObject(memory, previous);

    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
    std::vector<char> pixels(stride * static_cast<size_t>(height));
    int rows = ::GetDIBits(memory, picture, 0, static_cast<UINT>(height), pixels.data(),
                           reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ::DeleteObject(picture);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    if (rows != height) return false;

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
    std::string data(reinterpret_cast<const char*>(&file), sizeof file);
    data.append(reinterpret_cast<const char*>(&info), sizeof info);
    data.append(pixels.data(), pixels.size());
    return files::WriteWholeFile(files::JoinPath(ShotFolder(), name + ".bmp"), data);
}

}  // namespace window_driver
