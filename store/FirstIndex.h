// An index beside a list of records that finds the first record of a key in
// list order, as the lists' look-ups are defined. Appends keep it current;
// the rare changes that could move which record is first (a load, a rename
// onto an existing key) mark it stale, and it is rebuilt in one pass by the
// next look-up.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

template <class Record, class Key, class KeyOf>
class FirstIndex {
public:
    using List = std::vector<std::unique_ptr<Record>>;

    Record* Find(const List& list, const Key& key)
    {
        if (!valid_) Rebuild(list);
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
    void Rebuild(const List& list)
    {
        map_.clear();
        map_.reserve(list.size());
        for (const auto& r : list) map_.emplace(KeyOf()(*r), r.get());
        valid_ = true;
    }

    std::unordered_map<Key, Record*> map_;
    bool valid_ = true;
};
