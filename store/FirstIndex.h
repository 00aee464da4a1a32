// An index beside a list of records that finds the first record of a key in
// list order, as the lists' look-ups are defined. Appends keep it current;
// the rare changes that could move which record is first (a load, a rename
// onto an existing key) mark it stale, and it is rebuilt in one pass by the
// next look-up, under a lock, since readers may look up from several threads
// at once (only the list's owner changes it; see platform/thread.h). It
// holds record pointers only: no key is copied.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/RecordTable.h"

// The hash of a key: a title byte by byte, a number mixed.
inline size_t HashKey(std::string_view key) { return HashName(key.data(), key.size(), false); }
inline size_t HashKey(int32_t key)
{
    uint64_t x = static_cast<uint32_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(x ^ (x >> 29));
}

template <class Record, class Key, class KeyOf>
class FirstIndex {
public:
    using List = std::vector<std::unique_ptr<Record>>;

    // `key` is a Key or what compares equal to one (a view of a title).
    template <class K>
    Record* Find(const List& list, const K& key)
    {
        Build(list);
        return Lookup(key);
    }

    // A record appended at the end of the list.
    void Appended(Record* record)
    {
        // An earlier record of that key keeps its place.
        if (valid_ && !Lookup(KeyOf()(*record))) table_.Insert(record);
    }

    // A record placed anywhere: only a key that is new is certainly first.
    void Inserted(Record* record)
    {
        if (!valid_) return;
        if (Lookup(KeyOf()(*record)))
            Invalidate();
        else
            table_.Insert(record);
    }

    // After `record`, which had `key`, left the list (or changed its key).
    void Removed(const List& list, const Key& key, const Record* record)
    {
        if (!valid_) return;
        // Found by its pointer: its key may be another by now.
        if (!table_.EraseWithHash(record, HashKey(key))) return;  // it was not the first of its key
        for (const auto& r : list)
            if (r.get() != record && KeyOf()(*r) == key) {
                table_.Insert(r.get());
                break;
            }
    }

    void Invalidate()
    {
        valid_ = false;
        table_.Clear();
    }

private:
    struct Traits {
        static size_t Hash(const Record& r) { return HashKey(KeyOf()(r)); }
    };

    template <class K>
    Record* Lookup(const K& key) const
    {
        return table_.Find(HashKey(key), [&](Record* r) { return KeyOf()(*r) == key; });
    }

    void Build(const List& list)
    {
        if (valid_.load(std::memory_order_acquire)) return;
        std::lock_guard<std::mutex> lock(buildLock_);
        if (valid_.load(std::memory_order_relaxed)) return;
        table_.Clear();
        table_.Reserve(list.size());
        for (const auto& r : list)
            if (!Lookup(KeyOf()(*r))) table_.Insert(r.get());
        valid_.store(true, std::memory_order_release);
    }

    RecordTable<Record, Traits> table_;
    std::atomic<bool> valid_{true};
    std::mutex buildLock_;
};

// The edits of a list of films by title whose leading run of `sortedPrefix`
// records is in title order (the history and film-database lists): the
// first record of a title found through `index`, removed or renamed in
// place, with the index and the sorted run kept current. Absent: nothing.
template <class Record, class KeyOf>
void RemoveFirstOf(std::vector<std::unique_ptr<Record>>& list, FirstIndex<Record, std::string, KeyOf>& index,
                   size_t& sortedPrefix, const std::string& name)
{
    Record* r = index.Find(list, name);
    if (!r) return;
    auto it = std::find_if(list.begin(), list.end(), [r](const auto& p) { return p.get() == r; });
    size_t position = static_cast<size_t>(it - list.begin());
    std::unique_ptr<Record> gone = std::move(*it);
    list.erase(it);
    if (position < sortedPrefix) --sortedPrefix;
    index.Removed(list, name, gone.get());
}

// A whole load taken over from another list object of the kind (its records
// `loaded`, its sorted run `loadedPrefix`): an empty list takes
// it as it is; into one with records, `place` puts the batch as a load
// would have placed it.
template <class Record, class KeyOf, class Place>
void TakeOverLoadOf(std::vector<std::unique_ptr<Record>>& list, FirstIndex<Record, std::string, KeyOf>& index,
                    size_t& sortedPrefix, std::vector<std::unique_ptr<Record>>& loaded, size_t loadedPrefix,
                    Place&& place)
{
    if (list.empty()) {
        list.swap(loaded);
        sortedPrefix = loadedPrefix;
        index.Invalidate();
    } else {
        place(std::move(loaded));
    }
}

template <class Record, class KeyOf>
void RenameFirstOf(std::vector<std::unique_ptr<Record>>& list, FirstIndex<Record, std::string, KeyOf>& index,
                   size_t& sortedPrefix, const std::string& oldName, const std::string& newName)
{
    Record* r = index.Find(list, oldName);
    if (!r) return;
    r->MovieName = newName;
    index.Removed(list, oldName, r);
    index.Inserted(r);
    // The record keeps its place, which may break the title order of the
    // leading run; only the part before it is still known to be sorted.
    auto it = std::find_if(list.begin(), list.end(), [r](const auto& p) { return p.get() == r; });
    size_t position = static_cast<size_t>(it - list.begin());
    if (position < sortedPrefix) sortedPrefix = position;
}
