// The native build has no desktop shell: nothing is started and nothing goes
// to a Recycle Bin; the request is refused so that callers take their
// failure path.
#include "platform/shell.h"

namespace shell {

bool PlatformOpen(ui::Window, const std::string&, int) { return false; }
// Nothing to connect: links fail at Open.
bool PlatformConnected() { return true; }
bool PlatformAttemptConnect() { return true; }
bool PlatformMoveToRecycleBin(ui::Window, const std::string&) { return false; }

}  // namespace shell
