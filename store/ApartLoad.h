// A list's file loaded apart: on a worker, into a list of the worker's own,
// which the GUI thread's list takes over at its first use or when the
// worker's end reaches the GUI thread, whichever comes first.
//
// The film-database, history and media lists of a start-up load so, while
// the window is made and shown. The worker never waits on the GUI thread: it
// reads and parses with every box the load shows kept (ui::HeldMessages),
// marks the load done and ends with a Post. So the GUI thread may wait for
// it, and does, in the list's gate: every member of such a list settles a
// pending load first, so that no caller ever sees it half loaded or empty,
// and no save writes an empty list over its file. What the load told (an
// unreadable or damaged file, memory running out) waits in one queue of
// the GUI thread until a window owns it (TellLoadMessages).
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui.h"
#include "store/DataConfig.h"

namespace listfile {

// The boxes of loads taken over wait here until a window owns them.
void QueueLoadMessages(std::vector<ui::HeldMessage> messages);
// Shows the queued boxes as one (CombineLoadMessages), owned by the owner
// set; nothing while none is set or while they are held.
void TellLoadMessages();
// The window that owns the boxes from now on (null: none, they wait); the
// boxes waiting are shown at once when one is set.
void SetLoadMessageOwner(ui::Window owner);
// While held, the queued boxes wait even with an owner: a start holds them
// until its last load has ended, so that what all its loads told comes in
// one box. Letting go tells them.
void HoldLoadMessages(bool hold);
// One box for what several loads told: each text once, in order, a blank
// line between them; the first box's caption and flags. Empty: none.
std::vector<ui::HeldMessage> CombineLoadMessages(std::vector<ui::HeldMessage> messages);

// The load of one file into `loaded`, a list of its own; made on the GUI
// thread, run on a worker, or on the GUI thread when it waits for a load no
// worker has begun (or none can be started).
template <class List>
class ApartLoad {
public:
    // The layout is copied: the GUI thread's may change while the load runs.
    ApartLoad(std::string path, const FileFormat& format) : path_(std::move(path))
    {
        format_.fields = format.fields;
        format_.RowDelimit = format.RowDelimit;
        format_.FieldDelimit = format.FieldDelimit;
        format_.FieldSubDelimit = format.FieldSubDelimit;
        format_.FieldNumber = format.FieldNumber;
    }

    // The load itself, unless a thread has begun it: what List::Load does,
    // its boxes kept. Never throws.
    void Run()
    {
        {
            std::lock_guard<std::mutex> lock(lock_);
            if (begun_) return;
            begun_ = true;
        }
        try {
            ui::HeldMessages held;
            try {
                loaded_.Load(path_, format_);
            } catch (const std::bad_alloc&) {
                ui::ShowOutOfMemory();  // kept as well
            }
            messages_ = held.Take();
        } catch (...) {
            // Memory ran out for the boxes themselves: what was read stays.
        }
        std::lock_guard<std::mutex> lock(lock_);
        done_ = true;
        ready_.notify_all();
    }

    bool Done()
    {
        std::lock_guard<std::mutex> lock(lock_);
        return done_;
    }
    // Waits for the load's end; runs it here first when no thread has begun
    // it (a start-up begins its worker only once its window shows).
    void Wait()
    {
        Run();
        std::unique_lock<std::mutex> lock(lock_);
        ready_.wait(lock, [&] { return done_; });
    }

    // After Wait: the list read, and what the load told.
    List& Loaded() { return loaded_; }
    std::vector<ui::HeldMessage>& Messages() { return messages_; }

private:
    const std::string path_;
    FileFormat format_;
    List loaded_;
    std::vector<ui::HeldMessage> messages_;
    std::mutex lock_;
    std::condition_variable ready_;
    bool begun_ = false;
    bool done_ = false;
};

// The gate of a list that may be loaded apart: the list derives from
// ApartGate<List>, calls Settle() at the top of every member, and gives the
// gate its TakeOver(List& loaded) as a friend. GUI thread only.
template <class List>
class ApartGate {
public:
    // Loads apart: from now on the list is what it would be after Load of
    // that file once `load` has run; a load pending before is taken over
    // first.
    void LoadApart(std::shared_ptr<ApartLoad<List>> load)
    {
        Settle();
        pending_ = std::move(load);
    }

    // Waits for a pending load apart and hands it to the list, as every
    // member does first; its messages join the queue of TellLoadMessages.
    // The list is a GUI-thread object that is never const itself, so its
    // const members may take the load over.
    void Settle() const
    {
        if (!pending_) return;
        std::shared_ptr<ApartLoad<List>> load = std::move(pending_);
        pending_.reset();
        load->Wait();
        const_cast<List&>(static_cast<const List&>(*this)).TakeOver(load->Loaded());
        QueueLoadMessages(std::move(load->Messages()));
    }
    // The same only for a load that has ended: never waits.
    void SettleIfLoaded()
    {
        if (pending_ && pending_->Done()) Settle();
    }

protected:
    ApartGate() = default;
    ~ApartGate() = default;

private:
    mutable std::shared_ptr<ApartLoad<List>> pending_;
};

}  // namespace listfile
