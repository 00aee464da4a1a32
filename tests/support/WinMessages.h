// Message pumping for the tests that drive real windows (Win32 builds only).
#pragma once

#include <windows.h>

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

}  // namespace testing_support
