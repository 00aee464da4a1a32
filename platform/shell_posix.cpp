// The native build has no desktop shell: nothing is started, and the request
// is refused so that callers take their failure path.
#include "platform/shell.h"

namespace shell {

bool PlatformOpen(ui::Window, const std::string&, int) { return false; }

}  // namespace shell
