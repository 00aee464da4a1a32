// Message pumping for the tests that drive real windows (Win32 builds only).
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

struct ProcessWindowSearch {
    DWORD processId;
    const char* className;
    HWND found;
};

inline BOOL CALLBACK FindProcessWindow(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<ProcessWindowSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char name[64] = "";
    ::GetClassNameA(window, name, sizeof name);
    if (owner != search->processId || std::string(name) != search->className || !::IsWindowVisible(window))
        return TRUE;
    search->found = window;
    return FALSE;
}

// A visible top-level window of another process with that window class, or
// null when none appeared within `timeoutMs`.
inline HWND WaitForProcessWindow(DWORD processId, const char* className, int timeoutMs = 15000)
{
    ProcessWindowSearch search = {processId, className, nullptr};
    for (int waited = 0; waited <= timeoutMs && !search.found; waited += 25) {
        ::EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
        if (!search.found) ::Sleep(25);
    }
    return search.found;
}

// Runs the messages queued for this thread; true when the quit message was
// among them (it is taken off the queue, not dispatched).
inline bool PumpQueuedMessages()
{
    MSG message;
    bool quit = false;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quit = true;
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return quit;
}

}  // namespace testing_support
