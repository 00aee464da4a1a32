// Pictures of the windows a test drives, kept under the build folder
// ("screenshots"), one bitmap file per name.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

// Repaints the window and its children and saves what the screen shows of
// it as "<name>.bmp". Callable from any thread while the window's own
// thread serves messages. False when nothing could be written.
bool SaveWindowShot(HWND window, const std::string& name);

}  // namespace testing_support
