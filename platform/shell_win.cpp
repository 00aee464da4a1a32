// The shell seam on Win32: ShellExecuteA with the default verb, the Recycle
// Bin through SHFileOperationA, and the connection state of WinINet.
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

bool PlatformMoveToRecycleBin(ui::Window owner, const std::string& path)
{
    // A drive without a bin (under Wine: no trash folder under HOME) would
    // have the delete made for good: the path stays instead.
    SHQUERYRBINFO bin = {};
    bin.cbSize = sizeof bin;
    if (FAILED(::SHQueryRecycleBinA(path.c_str(), &bin))) return false;
    // A list of paths, each ended by a NUL, the list by one more: the
    // string's own terminator is the second.
    std::string from = path;
    from.push_back('\0');
    SHFILEOPSTRUCTA operation = {};
    operation.hwnd = static_cast<HWND>(owner);
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    // No question (the caller asked its own) and no progress; but a path
    // the bin cannot take is deleted for good only after the system's
    // warning, which the user may answer No.
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI | FOF_WANTNUKEWARNING;
    if (::SHFileOperationA(&operation) != 0 || operation.fAnyOperationsAborted) return false;
    return ::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

bool PlatformConnected()
{
    DWORD state = 0;
    return ::InternetGetConnectedState(&state, 0) != FALSE;
}

bool PlatformAttemptConnect() { return ::InternetAttemptConnect(0) == ERROR_SUCCESS; }

}  // namespace shell
