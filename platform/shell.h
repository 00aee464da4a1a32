// The shell seam: starting a program or opening a document the way the
// desktop does (ShellExecuteA on Win32), and the connection check every link
// of a dialog makes first. Tests install handlers that record the calls and
// say whether the machine is online, instead of starting or asking anything.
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

// Moves a file or folder (a full path) to the Recycle Bin as the desktop
// deletes with undo (under Wine: the desktop's trash under HOME). A path the
// bin cannot take stays where it is, unless the system's warning about it
// is answered with deleting it for good. True when the path is gone.
bool MoveToRecycleBin(ui::Window owner, const std::string& path);

// Replaces what MoveToRecycleBin does, for the whole process (tests: a bin
// that refuses); an empty function restores the platform's own.
using RecycleHandler = std::function<bool(ui::Window owner, const std::string& path)>;
void SetRecycleHandler(RecycleHandler handler);

// The links of dialogs: when the machine is offline, the warning beep and
// "Connect to the Internet?" (Yes/No, owned by `owner`); Yes attempts to
// connect, and a failed attempt shows "Unable to Connect.". True when the
// link may open.
bool CheckConnection(ui::Window owner);
// The same check with a question of the caller's own (and no beep): the
// browser searches of the lists ask why they need the connection.
bool CheckConnection(ui::Window owner, const char* question, unsigned icon);
// CheckConnection, then Open of `address`, maximised. True when it opened.
bool OpenLink(ui::Window owner, const std::string& address);

// Replaces the connection state and the attempt to connect (WinINet on
// Win32; the native build is always online), for the whole process; empty
// functions restore the platform's own.
struct ConnectionHandlers {
    std::function<bool()> connected;
    std::function<bool()> attemptConnect;
};
void SetConnectionHandlers(ConnectionHandlers handlers);

}  // namespace shell
