// An index beside a list of records that finds the first record of a key in
// list order, as the lists' look-ups are defined. Appends keep it current;
// the rare changes that could move which record is first (a load, a rename
// onto an existing key) mark it stale, and it is rebuilt in one pass by the
// next look-up, under a lock, since readers may look up from several threads
// at once (only the list's owner changes it; see platform/thread.h).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

template <class Record, class Key, class KeyOf>
class FirstIndex {
public:
    using List = std::vector<std::unique_ptr<Record>>;

    Record* Find(const List& list, const Key& key)
    {
        Build(list);
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : it->second;
    }

    // A record appended at the end of the list.
    void Appended(Record* record)
    {
        if (valid_) map_.emplace(KeyOf()(*record), record);  // an earlier record keeps its place
    }

    // A record placed anywhere: only a key that is new is certainly first.
    void Inserted(Record* record)
    {
        if (!valid_) return;
        if (!map_.emplace(KeyOf()(*record), record).second) Invalidate();
    }

    // After `record`, which had `key`, left the list (or changed its key).
    void Removed(const List& list, const Key& key, const Record* record)
    {
        if (!valid_) return;
        auto it = map_.find(key);
        if (it == map_.end() || it->second != record) return;
        map_.erase(it);
        for (const auto& r : list)
            if (r.get() != record && KeyOf()(*r) == key) {
                map_.emplace(key, r.get());
                break;
            }
    }

    void Invalidate()
    {
        valid_ = false;
        map_.clear();
    }

private:
    void Build(const List& list)
    {
        if (valid_.load(std::memory_order_acquire)) return;
        std::lock_guard<std::mutex> lock(buildLock_);
        if (valid_.load(std::memory_order_relaxed)) return;
        map_.clear();
        map_.reserve(list.size());
        for (const auto& r : list) map_.emplace(KeyOf()(*r), r.get());
        valid_.store(true, std::memory_order_release);
    }

    std::unordered_map<Key, Record*> map_;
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

