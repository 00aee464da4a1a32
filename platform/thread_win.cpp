// The hand-over's platform half on Win32: a hidden message-only window on the
// GUI thread receives one posted message per hand-over. Every message loop
// of that thread dispatches it (the main loop, dialog boxes, message boxes,
// menus), so hand-overs run inside modal loops too.
#include <windows.h>

#include <atomic>

#include "platform/guard.h"
#include "platform/thread.h"
#include "platform/thread_internal.h"

namespace thread {
namespace detail {

namespace {

const UINT kHandOverMessage = WM_APP + 1;
const char kWindowClass[] = "FrameshelfHandOver";

// Written by the GUI thread, read by the workers that wake it.
std::atomic<HWND> handOverWindow{nullptr};
std::atomic<DWORD> windowThread{0};

LRESULT CALLBACK HandOverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the hand-over to the window's thread", LRESULT(0), [&]() -> LRESULT {
        if (message == kHandOverMessage) {
            RunHandOvers();
            return 0;
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    });
}

}  // namespace

Completion::Completion() : state_(::CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}
Completion::~Completion()
{
    if (state_) ::CloseHandle(static_cast<HANDLE>(state_));
}

void Completion::Signal()
{
    if (state_) ::SetEvent(static_cast<HANDLE>(state_));
}

void Completion::Wait()
{
    HANDLE event = static_cast<HANDLE>(state_);
    if (!event) return;  // no event could be made: nothing to wait on
    for (;;) {
        DWORD woken = ::MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_SENDMESSAGE);
        if (woken == WAIT_OBJECT_0) return;
        if (woken == WAIT_OBJECT_0 + 1) {
            // Delivers the messages sent to this thread's windows, and
            // nothing posted.
            MSG message;
            ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            continue;
        }
        ::WaitForSingleObject(event, INFINITE);
        return;
    }
}

void StartWaking()
{
    if (handOverWindow && windowThread == ::GetCurrentThreadId()) return;
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = HandOverProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    ::RegisterClassA(&windowClass);  // fails harmlessly when registered before
    handOverWindow = ::CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    windowThread = ::GetCurrentThreadId();
}

void StopWaking()
{
    // Only its own thread can destroy the window; another thread's is left
    // to the end of the program.
    HWND window = handOverWindow.exchange(nullptr);
    if (window && windowThread == ::GetCurrentThreadId()) ::DestroyWindow(window);
    windowThread = 0;
}

void WakeGuiThread()
{
    if (HWND window = handOverWindow.load()) ::PostMessageA(window, kHandOverMessage, 0, 0);
}

// Windows' heap lets threads allocate side by side; Wine's takes one
// allocation at a time for the whole process, so that threads allocating at
// once wait for each other longer than one thread takes alone. Wine's own
// library tells it apart.
bool HeapAllocatesInParallel()
{
    HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return !(ntdll && ::GetProcAddress(ntdll, "wine_get_version"));
}

}  // namespace detail
}  // namespace thread
