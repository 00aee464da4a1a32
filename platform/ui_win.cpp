// The message-box seam on Win32: the real MessageBoxA and cursors.
#include <windows.h>

#include "platform/ui.h"

namespace ui {

int PlatformMessageBox(Window owner, const char* text, const char* caption, unsigned flags)
{
    return ::MessageBoxA(static_cast<HWND>(owner), text, caption, flags);
}

void Beep() { ::MessageBeep(MB_ICONHAND); }
void BeepWarning() { ::MessageBeep(MB_ICONEXCLAMATION); }

WaitCursor::WaitCursor() : previous_(::SetCursor(::LoadCursorA(nullptr, IDC_WAIT))) {}
WaitCursor::~WaitCursor() { ::SetCursor(static_cast<HCURSOR>(previous_)); }

}  // namespace ui
