// The handler switch of the shell seam, shared by both builds.
#include "platform/shell.h"

#include <mutex>

namespace shell {

bool PlatformOpen(ui::Window owner, const std::string& path, int showMode);

namespace {
std::mutex handlerMutex;
OpenHandler handler;
}  // namespace

void SetOpenHandler(OpenHandler newHandler)
{
    std::lock_guard<std::mutex> lock(handlerMutex);
    handler = std::move(newHandler);
}

bool Open(ui::Window owner, const std::string& path, int showMode)
{
    OpenHandler current;
    {
        std::lock_guard<std::mutex> lock(handlerMutex);
        current = handler;
    }
    if (current) return current(owner, path, showMode);
    return PlatformOpen(owner, path, showMode);
}

}  // namespace shell
