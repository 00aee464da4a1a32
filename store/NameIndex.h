// An index beside a list of records that finds the first record of a name in
// list order, by exact name or ignoring letter case. The list stays the owner
// and keeps its order; the index is built by the first look-up after a load
// and then kept current on every insert, removal and rename. Only the list's
// owner changes it (see platform/thread.h); readers may look up from several
// threads at once (the parts of a load or an export), so the one build after
// a load is made under a lock.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/TextUtil.h"


template <class Record>
class NameIndex {
public:
    enum Mode { kExact, kAnyCase };
    explicit NameIndex(Mode mode) : map_(0, Hash{mode == kAnyCase}, Same{mode == kAnyCase}) {}

    // The first record in list order whose MovieName matches, or null.
    template <class List>
    Record* First(const List& list, const std::string& name)
    {
        Build(list);
        auto it = map_.find(name);
        return it == map_.end() ? nullptr : it->second.front();
    }

    // Every record whose MovieName matches, in list order.
    template <class List>
    const std::vector<Record*>* All(const List& list, const std::string& name)
    {
        Build(list);
        auto it = map_.find(name);
        return it == map_.end() ? nullptr : &it->second;
    }

    // `record` has just been placed in `list` (anywhere).
    template <class List>
    void Added(const List& list, Record* record)
    {
        if (!valid_) return;
        std::vector<Record*>& same = map_[KeyOf(record->MovieName)];
        if (same.empty()) {
            same.push_back(record);
            return;
        }
        // Another record has this name: their order is the list's, which
        // only a walk can tell. Names rarely repeat, so this stays rare.
        same.clear();
        const Same equal = map_.key_eq();
        for (const auto& r : list)
            if (equal(r->MovieName, record->MovieName)) same.push_back(&*r);
    }

    // `record` is about to leave the list, or to change its name.
    void Removing(Record* record)
    {
        if (!valid_) return;
        auto it = map_.find(KeyOf(record->MovieName));
        if (it == map_.end()) return;
        std::vector<Record*>& same = it->second;
        for (size_t i = 0; i < same.size(); ++i)
            if (same[i] == record) {
                same.erase(same.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        if (same.empty()) map_.erase(it);
    }

    void Invalidate()
    {
        valid_ = false;
        map_.clear();
    }

private:
    // The key of a record's name, whether the record keeps it as a string or
    // as a record text.
    template <class Text>
    static std::string KeyOf(const Text& name)
    {
        return std::string(std::string_view(name));
    }

    // Names hash and compare with or without letter case, so a look-up
    // needs no folded copy of the name.
    struct Hash {
        bool fold;
        size_t operator()(const std::string& name) const
        {
            if (!fold) return std::hash<std::string>()(name);
            size_t h = 1469598103934665603ull & static_cast<size_t>(-1);
            for (char c : name) h = (h ^ static_cast<unsigned char>(FoldCase(c))) * static_cast<size_t>(1099511628211ull);
            return h;
        }
    };
    struct Same {
        bool fold;
        bool operator()(std::string_view a, std::string_view b) const
        {
            return fold ? EqualsNoCase(a, b) : a == b;
        }
    };

    // Builds the index unless it is current; two readers never build at once.
    template <class List>
    void Build(const List& list)
    {
        if (valid_.load(std::memory_order_acquire)) return;
        std::lock_guard<std::mutex> lock(buildLock_);
        if (valid_.load(std::memory_order_relaxed)) return;
        map_.clear();
        map_.reserve(list.size());
        for (const auto& r : list) map_[KeyOf(r->MovieName)].push_back(&*r);
        valid_.store(true, std::memory_order_release);
    }

    std::atomic<bool> valid_{false};
    std::mutex buildLock_;
    std::unordered_map<std::string, std::vector<Record*>, Hash, Same> map_;
};
