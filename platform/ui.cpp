// The handler switch of the message-box seam, shared by both builds.
#include "platform/ui.h"

#include <mutex>
#include <utility>

namespace ui {

// Message tries three places in turn: the calling thread's own list of kept boxes, then the
// process-wide handler, then the platform's real box. HeldMessages sets up that per-thread list
// and Show sends a kept box back through Message. The handler is shared by all threads and guarded
// by handlerMutex; the kept list needs no lock, being thread_local.
const char* const kOutOfMemoryText = "There is not enough memory to run this application";

int PlatformMessageBox(Window owner, const char* text, const char* caption, unsigned flags);

namespace {
std::mutex handlerMutex;
MessageBoxHandler handler;
thread_local std::vector<HeldMessage>* held = nullptr;
}  // namespace

HeldMessages::HeldMessages() { held = new std::vector<HeldMessage>; }

HeldMessages::~HeldMessages()
{
    delete held;
    held = nullptr;
}

std::vector<HeldMessage> HeldMessages::Take()
{
    std::vector<HeldMessage> taken;
    // The swap leaves an empty list in place, so holding goes on. Call this on the thread that
    // made the instance.
    taken.swap(*held);
    return taken;
}

void Show(Window owner, const HeldMessage& message)
{
    Message(owner, message.text.c_str(), message.hasCaption ? message.caption.c_str() : nullptr, message.flags);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler newHandler)
{
    std::lock_guard<std::mutex> lock(handlerMutex);
    std::swap(handler, newHandler);
    return newHandler;
}

int Message(Window owner, const char* text, const char* caption, unsigned flags)
{
    if (held) {
        held->push_back({text ? text : "", caption ? caption : "", caption != nullptr, flags});
        return kIdOk;
    }
    MessageBoxHandler current;
    {
        // The handler is copied and the lock released before the call, because a handler that
        // itself shows a box would otherwise deadlock here.
        std::lock_guard<std::mutex> lock(handlerMutex);
        current = handler;
    }
    if (current) return current(owner, text, caption, flags);
    return PlatformMessageBox(owner, text, caption, flags);
}

void ShowOutOfMemory() { Message(nullptr, kOutOfMemoryText, nullptr, kIconError); }

}  // namespace ui
