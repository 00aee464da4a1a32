// What each build's half of the message-box seam gives the shared half.
#pragma once

#include "platform/ui.h"

namespace ui {

// The real box (a line on standard error in the native build). `caption`
// is never null.
int PlatformMessageBox(Window owner, const char* text, const char* caption, unsigned flags);

// The owner of a box shown on this thread for `requested` (null: none
// named), as Message describes it.
Window PlatformOwnerFor(Window requested);

// True when a worker's box for `requested` belongs to the GUI thread: it
// names a window of another thread, or none while the worker has no window
// of its own.
bool PlatformShownByGuiThread(Window requested);

}  // namespace ui
