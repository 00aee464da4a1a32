// The shell seam on Win32: ShellExecuteA with the default verb, and the
// connection state of WinINet.
#include <windows.h>
#include <shellapi.h>
#include <wininet.h>

#include "platform/shell.h"

namespace shell {

bool PlatformOpen(ui::Window owner, const std::string& path, int showMode)
{
    HINSTANCE result = ::ShellExecuteA(static_cast<HWND>(owner), nullptr, path.c_str(), nullptr, nullptr, showMode);
    // Values above 32 mean success, as the API documents.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

bool PlatformConnected()
{
    DWORD state = 0;
    return ::InternetGetConnectedState(&state, 0) != FALSE;
}

bool PlatformAttemptConnect() { return ::InternetAttemptConnect(0) == ERROR_SUCCESS; }

}  // namespace shell
