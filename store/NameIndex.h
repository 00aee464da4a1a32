// An index beside a list of records that finds the first record of a name in
// list order, by exact name or ignoring letter case. The list stays the owner
// and keeps its order; the index is built by the first look-up after a load
// and then kept current on every insert, removal and rename. It holds only
// record pointers, hashed by the name without letter case, so one index
// serves both kinds of look-up and keeps no copy of a title. Only the list's
// owner changes it (see platform/thread.h); readers may look up from several
// threads at once (the parts of a load or an export), so the one build after
// a load is made under a lock.
#pragma once

#include <atomic>
#include <mutex>
#include <string_view>
#include <vector>

#include "store/RecordTable.h"
#include "store/TextUtil.h"

template <class Record>
class NameIndex {
public:
    enum Mode { kExact, kAnyCase };
    // `mode`: the look-up of First and All without a mode of their own.
    explicit NameIndex(Mode mode = kAnyCase) : mode_(mode) {}

    // The first record in list order whose MovieName matches, or null.
    template <class List>
    Record* First(const List& list, std::string_view name)
    {
        return First(list, name, mode_);
    }
    template <class List>
    Record* First(const List& list, std::string_view name, Mode mode)
    {
        Build(list);
        Record* first = nullptr;
        size_t matches = 0;
        table_.Find(HashName(name.data(), name.size(), true), [&](Record* r) {
            if (Matches(*r, name, mode) && matches++ == 0) first = r;
            return false;
        });
        if (matches <= 1) return first;
        // Names that repeat are rare: the list's order decides among them.
        for (const auto& r : list)
            if (Matches(*r, name, mode)) return &*r;
        return first;
    }

    // Every record whose MovieName matches, in list order.
    template <class List>
    std::vector<Record*> All(const List& list, std::string_view name, Mode mode)
    {
        Build(list);
        std::vector<Record*> all;
        table_.Find(HashName(name.data(), name.size(), true), [&](Record* r) {
            if (Matches(*r, name, mode)) all.push_back(r);
            return false;
        });
        if (all.size() <= 1) return all;
        all.clear();
        for (const auto& r : list)
            if (Matches(*r, name, mode)) all.push_back(&*r);
        return all;
    }

    // `record` has just been placed in `list` (anywhere).
    template <class List>
    void Added(const List&, Record* record)
    {
        if (valid_.load(std::memory_order_relaxed)) table_.Insert(record);
    }

    // `record` is about to leave the list, or to change its name.
    void Removing(Record* record)
    {
        if (valid_.load(std::memory_order_relaxed)) table_.Erase(record);
    }

    void Invalidate()
    {
        valid_.store(false, std::memory_order_relaxed);
        table_.Clear();
    }

private:
    struct Traits {
        static size_t Hash(const Record& r)
        {
            std::string_view name = r.MovieName;
            return HashName(name.data(), name.size(), true);
        }
    };

    static bool Matches(const Record& r, std::string_view name, Mode mode)
    {
        std::string_view own = r.MovieName;
        return mode == kExact ? own == name : EqualsNoCase(own, name);
    }

    // Builds the index unless it is current; two readers never build at once.
    template <class List>
    void Build(const List& list)
    {
        if (valid_.load(std::memory_order_acquire)) return;
        std::lock_guard<std::mutex> lock(buildLock_);
        if (valid_.load(std::memory_order_relaxed)) return;
        table_.Clear();
        table_.Reserve(list.size());
        for (const auto& r : list) table_.Insert(&*r);
        valid_.store(true, std::memory_order_release);
    }

    Mode mode_;
    RecordTable<Record, Traits> table_;
    std::atomic<bool> valid_{false};
    std::mutex buildLock_;
};
