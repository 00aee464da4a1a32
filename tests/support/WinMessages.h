// Message pumping and waiting for the tests that drive real windows (Win32
// builds only).
#pragma once

#include <windows.h>

#include <functional>

namespace testing_support {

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

// Waits until `condition` holds, asking every 20 ms; false when it still
// does not after `timeoutMs`.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 20000)
{
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (condition()) return true;
        ::Sleep(20);
    }
    return condition();
}

}  // namespace testing_support
