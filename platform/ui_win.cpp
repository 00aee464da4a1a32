// The message-box seam on Win32: the real MessageBoxA, the choice of a box's
// owner among this thread's windows, and cursors.
#include <windows.h>

#include "platform/guard.h"
#include "platform/ui.h"
#include "platform/ui_internal.h"

namespace ui {

namespace {

bool OfThisThread(HWND window) { return ::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId(); }

// A window the user can work in: shown and taking input. Tooltips and menus
// come and go above the others and own nothing.
bool Usable(HWND window)
{
    if (!::IsWindowVisible(window) || !::IsWindowEnabled(window)) return false;
    return (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) == 0;
}

bool OwnedBy(HWND window, HWND owner)
{
    for (HWND w = ::GetWindow(window, GW_OWNER); w; w = ::GetWindow(w, GW_OWNER))
        if (w == owner) return true;
    return false;
}

BOOL CALLBACK TakeUppermost(HWND window, LPARAM found)
{
    return guard::Call("the search for the window on top", BOOL(FALSE), [&]() -> BOOL {
        if (!Usable(window)) return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    });
}

// The uppermost usable top-level window of this thread: while windows are
// modal, the one on top of the chain. The thread's windows come in z-order.
HWND UppermostWindow()
{
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), TakeUppermost, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The window above a disabled top-level window: the modal dialog that
// disabled it, the one the user works in now. Null when there is none on
// this thread (a window disabled while a worker runs).
HWND WindowAbove(HWND root)
{
    HWND popup = ::GetLastActivePopup(root);
    if (popup && popup != root && Usable(popup) && OfThisThread(popup)) return popup;
    HWND upper = UppermostWindow();
    if (upper && OwnedBy(upper, root)) return upper;
    return nullptr;
}

HWND Named(Window requested) { return static_cast<HWND>(requested); }

// This thread's own window for a box that names none: the active one, else
// the uppermost.
HWND ThreadWindow()
{
    HWND active = ::GetActiveWindow();
    if (active && ::IsWindowVisible(active)) return active;
    return UppermostWindow();
}

}  // namespace

Window PlatformOwnerFor(Window requested)
{
    HWND window = Named(requested);
    if (!window) window = ThreadWindow();
    if (!window) return nullptr;
    if (!::IsWindow(window)) return window;
    HWND root = ::GetAncestor(window, GA_ROOT);
    if (root && !::IsWindowEnabled(root))
        if (HWND above = WindowAbove(root)) return above;
    return window;
}

bool PlatformShownByGuiThread(Window requested)
{
    // A handle that names no window (any more) is passed on as it is, on
    // this thread.
    if (HWND window = Named(requested)) return ::IsWindow(window) && !OfThisThread(window);
    return ThreadWindow() == nullptr;
}

int PlatformMessageBox(Window owner, const char* text, const char* caption, unsigned flags)
{
    return ::MessageBoxA(static_cast<HWND>(owner), text, caption, flags);
}

void Beep() { ::MessageBeep(MB_ICONHAND); }
void BeepWarning() { ::MessageBeep(MB_ICONEXCLAMATION); }

WaitCursor::WaitCursor() : previous_(::SetCursor(::LoadCursorA(nullptr, IDC_WAIT))) {}
WaitCursor::~WaitCursor() { ::SetCursor(static_cast<HCURSOR>(previous_)); }

}  // namespace ui
