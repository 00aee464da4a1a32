// Worker threads for both builds (the posix-model mingw runtime has
// std::thread), and the queue of hand-overs to the GUI thread.
#include "platform/thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/thread_internal.h"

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

size_t ProcessorCount()
{
    unsigned count = std::thread::hardware_concurrency();
    return count ? count : 1;
}

namespace {

// Set on the threads of the pool and on a thread while it runs parts: parts
// that cut their own work into parts run those on their own thread.
thread_local bool runningParts = false;

// One RunParts call: its parts are taken by number, by the calling thread
// and by the pool's threads alike.
struct Job {
    Job(size_t count, const std::function<void(size_t)>& each) : parts(count), work(each), failures(count) {}

    const size_t parts;
    const std::function<void(size_t)>& work;
    std::atomic<size_t> next{0};
    std::vector<std::exception_ptr> failures;
    size_t finished = 0;  // under the pool's lock
    size_t helpers = 0;   // pool threads inside the job, under the lock
};

// Threads kept for RunParts: starting threads costs far more than a part of
// a load, so they are started once, wait for work, and live as long as the
// program. The pool itself is never destroyed, so no thread outlives it.
class Pool {
public:
    static Pool& Instance()
    {
        static Pool* pool = new Pool;
        return *pool;
    }

    void Run(size_t parts, const std::function<void(size_t)>& work)
    {
        std::lock_guard<std::mutex> oneJob(jobLock_);
        Job job(parts, work);
        {
            std::lock_guard<std::mutex> lock(lock_);
            Grow(parts - 1);
            job_ = &job;
            ++generation_;
        }
        wake_.notify_all();

        runningParts = true;
        Drain(job);
        runningParts = false;
        {
            std::unique_lock<std::mutex> lock(lock_);
            done_.wait(lock, [&] { return job.finished == job.parts && job.helpers == 0; });
            job_ = nullptr;
        }
        for (const std::exception_ptr& failure : job.failures)
            if (failure) std::rethrow_exception(failure);
    }

private:
    // Up to `wanted` threads, no more than the other processors. A thread
    // that cannot be started leaves its parts to the others.
    void Grow(size_t wanted)
    {
        size_t most = ProcessorCount() - 1;
        if (wanted > most) wanted = most;
        while (threads_ < wanted) {
            try {
                std::thread([this] { Serve(); }).detach();
            } catch (const std::system_error&) {
                return;
            }
            ++threads_;
        }
    }

    void Drain(Job& job)
    {
        for (;;) {
            size_t part = job.next.fetch_add(1);
            if (part >= job.parts) return;
            try {
                job.work(part);
            } catch (...) {
                job.failures[part] = std::current_exception();
            }
            std::lock_guard<std::mutex> lock(lock_);
            if (++job.finished == job.parts) done_.notify_all();
        }
    }

    void Serve()
    {
        runningParts = true;
        uint64_t seen = 0;
        for (;;) {
            Job* job;
            {
                std::unique_lock<std::mutex> lock(lock_);
                wake_.wait(lock, [&] { return job_ && generation_ != seen; });
                seen = generation_;
                job = job_;
                ++job->helpers;
            }
            Drain(*job);
            std::lock_guard<std::mutex> lock(lock_);
            if (--job->helpers == 0 && job->finished == job->parts) done_.notify_all();
        }
    }

    std::mutex jobLock_;  // one job at a time
    std::mutex lock_;
    std::condition_variable wake_, done_;
    Job* job_ = nullptr;
    uint64_t generation_ = 0;
    size_t threads_ = 0;
};

// Every part on the calling thread, in order, with RunParts' rule for
// exceptions.
void RunInTurn(size_t parts, const std::function<void(size_t part)>& work)
{
    std::exception_ptr failure;
    for (size_t part = 0; part < parts; ++part) {
        try {
            work(part);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

bool RunningParts() { return runningParts; }

void RunParts(size_t parts, const std::function<void(size_t part)>& work)
{
    if (parts == 0) return;
    if (parts == 1 || runningParts || ProcessorCount() == 1) {
        RunInTurn(parts, work);
        return;
    }
    Pool::Instance().Run(parts, work);
}

void RunAllocatingParts(size_t parts, const std::function<void(size_t part)>& work)
{
    static const bool parallel = detail::HeapAllocatesInParallel();
    if (parallel)
        RunParts(parts, work);
    else
        RunInTurn(parts, work);
}

namespace {

// One change waiting for the GUI thread, owned by the worker that waits.
struct HandOver {
    const std::function<void()>* change;
    std::exception_ptr failure;
    detail::Completion done;
    std::function<void()> posted;  // a Post's own change: nobody waits, Run frees it
};

// The GUI thread and its queue of hand-overs, under one lock.
struct GuiQueue {
    std::mutex lock;
    std::condition_variable arrived;  // for the native pump
    std::deque<HandOver*> waiting;
    std::thread::id owner;
    bool named = false;
};

GuiQueue& Gui()
{
    static GuiQueue* queue = new GuiQueue;  // never destroyed: workers may outlive main
    return *queue;
}

void Run(HandOver& handOver)
{
    if (handOver.posted) {
        try {
            handOver.posted();
        } catch (...) {
        }
        delete &handOver;
        return;
    }
    try {
        (*handOver.change)();
    } catch (...) {
        handOver.failure = std::current_exception();
    }
    handOver.done.Signal();
}

}  // namespace

void BecomeGuiThread()
{
    GuiQueue& gui = Gui();
    {
        std::lock_guard<std::mutex> lock(gui.lock);
        if (gui.named && gui.owner == std::this_thread::get_id()) return;
    }
    LeaveGuiThread();  // another thread's role ends here
    detail::StartWaking();
    std::lock_guard<std::mutex> lock(gui.lock);
    gui.owner = std::this_thread::get_id();
    gui.named = true;
}

void LeaveGuiThread()
{
    GuiQueue& gui = Gui();
    std::deque<HandOver*> left;
    {
        std::lock_guard<std::mutex> lock(gui.lock);
        if (!gui.named) return;
        gui.named = false;
        left.swap(gui.waiting);
    }
    detail::StopWaking();
    for (HandOver* handOver : left) Run(*handOver);
}

bool OnGuiThread()
{
    GuiQueue& gui = Gui();
    std::lock_guard<std::mutex> lock(gui.lock);
    return !gui.named || gui.owner == std::this_thread::get_id();
}

void RunOnGuiThread(const std::function<void()>& change)
{
    if (OnGuiThread()) {
        change();  // the owner itself: at once
        return;
    }
    GuiQueue& gui = Gui();
    HandOver handOver{&change, nullptr, {}, {}};
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(gui.lock);
        if (gui.named && gui.owner != std::this_thread::get_id()) {
            gui.waiting.push_back(&handOver);
            queued = true;
        }
    }
    if (!queued) {
        change();  // the GUI thread gave up its role meanwhile
        return;
    }
    gui.arrived.notify_all();
    detail::WakeGuiThread();
    handOver.done.Wait();
    if (handOver.failure) std::rethrow_exception(handOver.failure);
}

bool Post(std::function<void()> change)
{
    if (!change) return false;
    GuiQueue& gui = Gui();
    auto* handOver = new HandOver{nullptr, nullptr, {}, std::move(change)};
    {
        std::lock_guard<std::mutex> lock(gui.lock);
        if (!gui.named) {
            delete handOver;
            return false;
        }
        gui.waiting.push_back(handOver);
    }
    gui.arrived.notify_all();
    detail::WakeGuiThread();
    return true;
}

size_t RunHandOvers()
{
    GuiQueue& gui = Gui();
    size_t ran = 0;
    for (;;) {
        HandOver* next;
        {
            std::lock_guard<std::mutex> lock(gui.lock);
            if (!gui.named || gui.owner != std::this_thread::get_id() || gui.waiting.empty()) return ran;
            next = gui.waiting.front();
            gui.waiting.pop_front();
        }
        Run(*next);
        ++ran;
    }
}

size_t PumpHandOvers(int milliseconds)
{
    GuiQueue& gui = Gui();
    {
        std::unique_lock<std::mutex> lock(gui.lock);
        gui.arrived.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return !gui.waiting.empty(); });
    }
    return RunHandOvers();
}

}  // namespace thread
