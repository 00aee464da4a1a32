// The thread seam: workers started detached, work cut into parts that run at
// once, and the hand-over of changes to the GUI thread.
//
// Who owns what. The lists (every MovieList, the film-database, history,
// media and trailer lists, the free numbers, the name lists, the template
// groups), the settings, the current records (CurrentMovie,
// CurrentIMDbRecord, CurrentMediaInfo), App and every window of the main
// window's thread belong to the GUI thread: only the GUI thread reads or
// changes them. A worker (a download, a probe, a folder scan, a mass
// operation, a conversion) works like this:
//
//   1. it takes what it needs from the lists with a hand-over that copies it
//      out:   std::string url = thread::RunOnGuiThread([&] { return CurrentIMDbRecord.URL; });
//   2. it does its slow part on its own data, touching no list;
//   3. it hands the change to the GUI thread and waits until it is applied:
//          thread::RunOnGuiThread([&] {
//              IMDbDataList.Set(fetched);
//              if (UserSettings.AutoSave == 1) SaveAllData();
//              RefreshCurrentView(&MainMovieList, title);
//          });
//
// A hand-over runs on the GUI thread between two messages: in the main
// message loop, and just as well inside any modal loop there (a dialog box,
// a message box, a menu), so a worker whose modal progress dialog is open
// is served. Called on the GUI thread itself, RunOnGuiThread runs the
// closure at once. While no GUI thread has been named (start-up before the
// main window exists, the core tests, the benchmarks) every thread counts as
// the owner and the closure runs at once on the caller's thread.
//
// What the rule asks in return:
//   - A closure is short: it changes or copies list data and returns. It
//     may show a message box (a save that fails does); other hand-overs can
//     then run inside that box's loop, as any message can.
//   - GUI-thread code holds no pointer or iterator into a list across a
//     message box or a dialog, since a hand-over may change the list there.
//   - The GUI thread never blocks waiting for a worker (no join, no wait on
//     a worker's event): it learns of a worker's end from a hand-over. A
//     worker waiting on the GUI thread that waits on the worker would hang.
//   - The parts of RunParts work on their own data and never hand over: the
//     thread that called RunParts waits for them.
// The functions of the main window that refresh the list box and its
// status texts (RefreshCurrentView, RerunLastSearch, UpdateListStatus,
// SetListTitle) and SaveAllData hand themselves over when a worker calls
// them, so a worker may call them directly.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace thread {

// Starts `entry` on a new thread with the default stack. False when no
// thread could be started.
bool Start(std::function<void()> entry);

// Runs work(0) ... work(parts - 1) at once and returns when every part has
// ended. The calling thread takes parts too, beside threads that are started
// once and kept; when none can be started, it runs every part itself, as it
// does when called from inside a part. An exception thrown by a part is
// thrown again here (the first by part number), once every part has ended.
void RunParts(size_t parts, const std::function<void(size_t part)>& work);

// The same for parts that do little besides allocating memory (the records
// of a list, each with strings of its own): side by side where threads
// allocate side by side, as with the C library's per-thread arenas; one after
// another on the calling thread where the system's heap takes one allocation
// at a time, as Wine's does (there 100,000 film-database entries parse in
// 1.6 s on four threads and in 0.4 s on one).
void RunAllocatingParts(size_t parts, const std::function<void(size_t part)>& work);

// True on a thread while it runs a part of RunParts (and on the threads
// kept for them): the caller waits for the part and serves no hand-over.
bool RunningParts();

// The processors this program can run on, at least 1.
size_t ProcessorCount();

// --- The GUI thread --------------------------------------------------------

// Names the calling thread the GUI thread, the owner of the lists. On Win32
// it also makes the hidden window whose messages carry the hand-overs, so
// it is called on the thread that runs the message loop, before the first
// worker starts. Calling it again on the same thread changes nothing.
void BecomeGuiThread();
// The GUI thread gives up its role (tests, and the end of the program):
// hand-overs still waiting run first, later ones run on their caller.
void LeaveGuiThread();
// True on the GUI thread, and on every thread while none is named.
bool OnGuiThread();

// Runs `change` on the GUI thread and returns once it has run there; an
// exception it throws is thrown again here. See the rule above.
void RunOnGuiThread(const std::function<void()>& change);

// The same for a closure that returns a value (a copy of list data): the
// value comes back to the caller.
template <class Read, class Result = std::invoke_result_t<Read&>,
          std::enable_if_t<!std::is_void<Result>::value, int> = 0>
Result RunOnGuiThread(Read&& read)
{
    std::optional<Result> result;
    RunOnGuiThread(std::function<void()>([&] { result.emplace(read()); }));
    return std::move(*result);
}

// Queues `change` for the GUI thread and returns at once, without waiting
// for it to run: the end of a worker that nobody waits for. False (and
// `change` never runs) when no GUI thread is named. An exception it throws
// is dropped: a change that can fail tells the user itself.
bool Post(std::function<void()> change);

// The GUI thread runs the hand-overs waiting for it; the number run. On
// Win32 the hidden window does this for every loop; the native build has no
// window, and its tests call PumpHandOvers in their own loop instead.
// Nothing is run when called on another thread.
size_t RunHandOvers();
// Waits up to `milliseconds` for a hand-over to arrive unless one waits
// already, then runs all that wait: the native GUI thread's message loop.
size_t PumpHandOvers(int milliseconds);

}  // namespace thread
