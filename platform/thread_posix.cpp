// The hand-over's platform half for the native build: no window; the GUI
// thread's loop is a test's own, which waits in PumpHandOvers.
#include <condition_variable>
#include <mutex>

#include "platform/thread_internal.h"

namespace thread {
namespace detail {

namespace {
struct Flag {
    std::mutex lock;
    std::condition_variable changed;
    bool set = false;
};
}  // namespace

Completion::Completion() : state_(new Flag) {}
Completion::~Completion() { delete static_cast<Flag*>(state_); }

void Completion::Signal()
{
    auto* s = static_cast<Flag*>(state_);
    std::lock_guard<std::mutex> lock(s->lock);
    s->set = true;
    s->changed.notify_all();
}

void Completion::Wait()
{
    auto* s = static_cast<Flag*>(state_);
    std::unique_lock<std::mutex> lock(s->lock);
    s->changed.wait(lock, [&] { return s->set; });
}

void StartWaking() {}
void StopWaking() {}
void WakeGuiThread() {}

// The C library gives each thread an arena of its own.
bool HeapAllocatesInParallel() { return true; }

}  // namespace detail
}  // namespace thread
