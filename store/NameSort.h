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
