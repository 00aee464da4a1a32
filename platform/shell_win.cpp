// The shell seam on Win32: ShellExecuteA with the default verb.
#include <windows.h>
#include <shellapi.h>

#include "platform/shell.h"

namespace shell {

bool PlatformOpen(ui::Window owner, const std::string& path, int showMode)
{
    HINSTANCE result = ::ShellExecuteA(static_cast<HWND>(owner), nullptr, path.c_str(), nullptr, nullptr, showMode);
    // Values above 32 mean success, as the API documents.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace shell
