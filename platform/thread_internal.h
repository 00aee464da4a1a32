// The platform halves of the hand-over to the GUI thread (thread.cpp holds
// the queue): how a waiting worker is woken, and how the GUI thread learns
// that a hand-over has arrived.
#pragma once

namespace thread {
namespace detail {

// One worker's wait for its hand-over to have run.
class Completion {
public:
    Completion();
    ~Completion();
    Completion(const Completion&) = delete;
    Completion& operator=(const Completion&) = delete;

    void Signal();
    // Returns once Signal was called. On Win32 the waiting thread still takes
    // the messages that other threads send to its own windows meanwhile, so
    // a GUI thread that sends to a worker's window (an owned wait box) while
    // the worker waits cannot hang either.
    void Wait();

private:
    void* state_;
};

// Called on the thread that becomes the GUI thread (Win32: makes the hidden
// window there), and when it gives the role up.
void StartWaking();
void StopWaking();
// A hand-over has been queued: the GUI thread should run RunHandOvers.
void WakeGuiThread();

// Whether threads allocate memory side by side at full speed.
bool HeapAllocatesInParallel();

}  // namespace detail
}  // namespace thread
