// The native build has no windows: a box is written to standard error and
// every question is answered No, so that nothing destructive happens unasked.
// A box keeps the owner its caller named and is shown on the caller's thread.
#include <cstdio>

#include "platform/ui.h"
#include "platform/ui_internal.h"

namespace ui {

Window PlatformOwnerFor(Window requested) { return requested; }

bool PlatformShownByGuiThread(Window) { return false; }

int PlatformMessageBox(Window, const char* text, const char* caption, unsigned flags)
{
    std::fprintf(stderr, "[%s] %s\n", caption, text ? text : "");
    unsigned buttons = flags & 0xF;
    if (buttons == kOk) return kIdOk;
    if (buttons == kOkCancel) return kIdCancel;
    return kIdNo;
}

void Beep() {}
void BeepWarning() {}

WaitCursor::WaitCursor() : previous_(nullptr) {}
WaitCursor::~WaitCursor() {}

}  // namespace ui
