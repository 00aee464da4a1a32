// The native build has no windows: a box is written to standard error and
// every question is answered No, so that nothing destructive happens unasked.
#include <cstdio>

#include "platform/ui.h"

namespace ui {

int PlatformMessageBox(Window, const char* text, const char* caption, unsigned flags)
{
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "Error", text ? text : "");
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
