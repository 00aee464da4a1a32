// Sorting records by name ignoring letter case (CompareNoCase), stably, as
// std::stable_sort with that order sorts them, but reading each name once:
// the sort works on the first eight folded bytes of each name beside its
// place, and looks at two names themselves only when those are equal. A
// shuffled file of 100,000 films then sorts in a few milliseconds instead of
// the time its records take to come into the cache again and again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "store/TextUtil.h"

// The first eight bytes of a name, folded, as a number that orders as the
// bytes do (shorter names first, as CompareNoCase has them).
inline uint64_t NamePrefix(std::string_view name)
{
    uint64_t key = 0;
    for (size_t i = 0; i < 8; ++i) {
        unsigned char c = i < name.size() ? static_cast<unsigned char>(FoldCase(name[i])) : 0;
        key = (key << 8) | c;
    }
    return key;
}

// Sorts the elements of `records` (a vector or deque of record pointers)
// stably by nameOf(element) ignoring letter case.
template <class Records, class NameOf>
void StableSortByName(Records& records, NameOf&& nameOf)
{
    struct Key {
        uint64_t prefix;
        std::string_view name;
        size_t place;
    };
    std::vector<Key> keys;
    keys.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        std::string_view name = nameOf(records[i]);
        keys.push_back({NamePrefix(name), name, i});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        // Names of up to eight bytes with equal prefixes are equal.
        if (a.name.size() > 8 || b.name.size() > 8) {
            int c = CompareNoCase(a.name, b.name);
            if (c != 0) return c < 0;
        }
        return a.place < b.place;  // equal names keep their order
    });
    Records sorted;
    for (const Key& key : keys) sorted.push_back(std::move(records[key.place]));
    records.swap(sorted);
}

// What a load does with a record whose MovieName (ignoring letter case) a
// record before it has already: places it after that one, or drops it.
enum class SameName { kKeep, kDrop };

// Places the records of a load (`batch`, in file order) into `records` as
// inserting each in turn would. records[0, sortedPrefix) is the part of the
// list in MovieName order ignoring letter case; while anything follows it
// each record goes through insertSorted(record). Otherwise the batch is
// sorted stably and merged in at once, after the list's records of an equal
// name (kKeep) or without the names the list or an earlier record of the
// batch has (kDrop, the first of each name wins); `sortedPrefix` then covers
// the whole list and `index` is invalidated.
template <class Record, class Index, class InsertSorted>
void MergeLoadedByName(std::vector<std::unique_ptr<Record>>& records, size_t& sortedPrefix, Index& index,
                       std::vector<std::unique_ptr<Record>> batch, SameName same, InsertSorted&& insertSorted)
{
    if (batch.empty()) return;
    if (sortedPrefix != records.size()) {
        for (auto& record : batch) insertSorted(std::move(record));
        return;
    }
    auto less = [](const std::unique_ptr<Record>& a, const std::unique_ptr<Record>& b) {
        return CompareNoCase(a->MovieName, b->MovieName) < 0;
    };
    if (!std::is_sorted(batch.begin(), batch.end(), less))
        StableSortByName(batch, [](const std::unique_ptr<Record>& r) { return std::string_view(r->MovieName); });
    if (same == SameName::kKeep && records.empty()) {
        records = std::move(batch);
    } else {
        std::vector<std::unique_ptr<Record>> merged;
        merged.reserve(records.size() + batch.size());
        if (same == SameName::kKeep) {
            std::merge(std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()),
                       std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()),
                       std::back_inserter(merged), less);
        } else {
            size_t i = 0;
            for (auto& record : batch) {
                while (i < records.size() && less(records[i], record)) merged.push_back(std::move(records[i++]));
                if (i < records.size() && !less(record, records[i])) continue;  // the list has the name
                if (!merged.empty() && !less(merged.back(), record)) continue;  // an earlier record has it
                merged.push_back(std::move(record));
            }
            while (i < records.size()) merged.push_back(std::move(records[i++]));
        }
        records.swap(merged);
    }
    sortedPrefix = records.size();
    index.Invalidate();
}
