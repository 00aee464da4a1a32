// The handler switch of the message-box seam, shared by both builds.
#include "platform/ui.h"

#include <mutex>
#include <utility>

namespace ui {

const char* const kOutOfMemoryText = "There is not enough memory to run this application";

int PlatformMessageBox(Window owner, const char* text, const char* caption, unsigned flags);

namespace {
std::mutex handlerMutex;
MessageBoxHandler handler;
}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler newHandler)
{
    std::lock_guard<std::mutex> lock(handlerMutex);
    std::swap(handler, newHandler);
    return newHandler;
}

int Message(Window owner, const char* text, const char* caption, unsigned flags)
{
    MessageBoxHandler current;
    {
        std::lock_guard<std::mutex> lock(handlerMutex);
        current = handler;
    }
    if (current) return current(owner, text, caption, flags);
    return PlatformMessageBox(owner, text, caption, flags);
}

void ShowOutOfMemory() { Message(nullptr, kOutOfMemoryText, nullptr, kIconError); }

}  // namespace ui
