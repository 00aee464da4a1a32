// The shell seam: starting a program or opening a document the way the
// desktop does (ShellExecuteA on Win32). Tests install a handler that records
// the calls instead of starting anything.
#pragma once

#include <functional>
#include <string>

#include "platform/ui.h"

namespace shell {

// Show modes, with the values of the Win32 API (SW_...).
enum : int {
    kShowNormal = 1,
    kShowMaximized = 3,
};

// Opens `path` with the default verb, no parameters and no working folder.
// True when the shell accepted the request.
bool Open(ui::Window owner, const std::string& path, int showMode);

// Replaces what Open does, for the whole process; an empty function restores
// the platform's own.
using OpenHandler = std::function<bool(ui::Window owner, const std::string& path, int showMode)>;
void SetOpenHandler(OpenHandler handler);

}  // namespace shell
