// The handler switch of the shell seam, shared by both builds.
#include "platform/shell.h"

#include <mutex>

namespace shell {

// Sends each shell request to the handler installed for it or, when that handler is empty, to the
// Platform function declared here, which each build defines. One mutex guards all the handler
// slots; a request copies its handler under the lock and calls it after release. OpenLink passes
// through the connection check and then Open, so handlers of both kinds affect it.
bool PlatformOpen(ui::Window owner, const std::string& path, int showMode);
bool PlatformConnected();
bool PlatformAttemptConnect();
bool PlatformMoveToRecycleBin(ui::Window owner, const std::string& path);

namespace {
std::mutex handlerMutex;
OpenHandler handler;
ConnectionHandlers connection;
RecycleHandler recycleHandler;
}  // namespace

void SetOpenHandler(OpenHandler newHandler)
{
    std::lock_guard<std::mutex> lock(handlerMutex);
    handler = std::move(newHandler);
}

bool Open(ui::Window owner, const std::string& path, int showMode)
{
    // Calling a copy outside the lock lets a handler call SetOpenHandler without deadlock, and
    // keeps it alive if another thread replaces it meanwhile.
    OpenHandler current;
    {
        std::lock_guard<std::mutex> lock(handlerMutex);
        current = handler;
    }
    if (current) return current(owner, path, showMode);
    return PlatformOpen(owner, path, showMode);
}

void SetRecycleHandler(RecycleHandler newHandler)
{
    std::lock_guard<std::mutex> lock(handlerMutex);
    recycleHandler = std::move(newHandler);
}

bool MoveToRecycleBin(ui::Window owner, const std::string& path)
{
    RecycleHandler current;
    {
        std::lock_guard<std::mutex> lock(handlerMutex);
        current = recycleHandler;
    }
    if (current) return current(owner, path);
    return PlatformMoveToRecycleBin(owner, path);
}

void SetConnectionHandlers(ConnectionHandlers handlers)
{
    std::lock_guard<std::mutex> lock(handlerMutex);
    connection = std::move(handlers);
}

namespace {

bool AskToConnect(ui::Window owner, const char* question, unsigned icon, bool beep)
{
    ConnectionHandlers current;
    {
        std::lock_guard<std::mutex> lock(handlerMutex);
        current = connection;
    }
    // Each function falls back separately: with only `connected` set, a false answer followed by
    // Yes still reaches PlatformAttemptConnect.
    if (current.connected ? current.connected() : PlatformConnected()) return true;
    if (beep) ui::BeepWarning();
    // Any answer but Yes ends here, with no attempt and no error box.
    if (ui::Message(owner, question, "Frameshelf", ui::kYesNo | icon) != ui::kIdYes) return false;
    if (!(current.attemptConnect ? current.attemptConnect() : PlatformAttemptConnect())) {
        ui::Message(owner, "Unable to Connect.", "Frameshelf", ui::kIconError);
        return false;
    }
    return true;
}

}  // namespace

bool CheckConnection(ui::Window owner)
{
    return AskToConnect(owner, "Connect to the Internet?", ui::kIconQuestion, true);
}

bool CheckConnection(ui::Window owner, const char* question, unsigned icon)
{
    return AskToConnect(owner, question, icon, false);
}

bool OpenLink(ui::Window owner, const std::string& address)
{
    // A false check short-circuits, so Open runs only once connected.
    return CheckConnection(owner) && Open(owner, address, kShowMaximized);
}

}  // namespace shell
