// The handler switch of the message-box seam and the choice of a box's owner
// and of the thread that shows it, shared by both builds.
#include "platform/ui.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/thread.h"
#include "platform/ui_internal.h"

namespace ui {

// Message tries three places in turn: the calling thread's own list of kept boxes, then the
// process-wide handler, then the platform's real box. HeldMessages sets up that per-thread list
// and Show sends a kept box back through Message. The handler is shared by all threads and guarded
// by handlerMutex; the kept list needs no lock, being thread_local.
const char* const kOutOfMemoryText = "There is not enough memory to run this application";

namespace {
std::mutex handlerMutex;
MessageBoxHandler handler;
thread_local std::vector<HeldMessage>* held = nullptr;
thread_local Window threadOwner = nullptr;
std::atomic<const char*> programName{"Frameshelf"};

// Shows the box on this thread, owned as OwnerFor says.
int ShowHere(Window requested, const char* text, const char* caption, unsigned flags)
{
    Window owner = OwnerFor(requested);
    MessageBoxHandler current;
    {
        std::lock_guard<std::mutex> lock(handlerMutex);
        current = handler;
    }
    if (current) return current(owner, text, caption, flags);
    return PlatformMessageBox(owner, text, caption ? caption : ProgramName(), flags);
}

}  // namespace

void SetProgramName(const char* name) { programName = name; }
const char* ProgramName() { return programName.load(); }

Window OwnerFor(Window requested) { return PlatformOwnerFor(requested ? requested : threadOwner); }

BoxOwner::BoxOwner(Window window) : previous_(threadOwner) { threadOwner = window; }
BoxOwner::~BoxOwner() { threadOwner = previous_; }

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
    Window requested = owner ? owner : threadOwner;
    // A part of RunParts shows its box where it runs: the thread that runs
    // the parts waits for them and takes no hand-over meanwhile.
    if (!thread::OnGuiThread() && !thread::RunningParts() && PlatformShownByGuiThread(requested))
        return thread::RunOnGuiThread([&] { return ShowHere(requested, text, caption, flags); });
    return ShowHere(requested, text, caption, flags);
}

void ShowOutOfMemory() { Message(nullptr, kOutOfMemoryText, nullptr, kIconError); }

}  // namespace ui
