// Worker threads for both builds (the posix-model mingw runtime has std::thread).
#include "platform/thread.h"

#include <system_error>
#include <thread>

namespace thread {

bool Start(std::function<void()> entry)
{
    try {
        std::thread(std::move(entry)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace thread
