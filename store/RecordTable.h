// A hash table of record pointers for the name and number indexes of the
// lists: open addressing with linear probing, the keys read from the
// records themselves. It keeps no copy of any key, so an index costs two
// pointers a record at most, whatever the titles are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Traits: size_t Hash(const Record&), and the comparison of a record with a
// key is the caller's (Find takes a predicate).
template <class Record, class Traits>
class RecordTable {
public:
    void Clear()
    {
        slots_.clear();
        slots_.shrink_to_fit();
        count_ = 0;
    }
    // Room for `records` without regrowing.
    void Reserve(size_t records)
    {
        size_t capacity = 16;
        while (capacity < records * 2) capacity *= 2;
        if (capacity > slots_.size()) Rehash(capacity);
    }
    size_t Count() const { return count_; }

    void Insert(Record* record)
    {
        if ((count_ + 1) * 2 > slots_.size()) Rehash(slots_.size() < 16 ? 16 : slots_.size() * 2);
        Place(record);
        ++count_;
    }

    // Calls visit(record) for every record whose hash is `hash` until visit
    // gives true; that record, or null.
    template <class Visit>
    Record* Find(size_t hash, Visit&& visit) const
    {
        if (slots_.empty()) return nullptr;
        size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Record* r = slots_[i];
            if (!r) return nullptr;
            if (visit(r)) return r;
        }
    }

    // Takes `record` (this very pointer) out; false when it is not there.
    bool Erase(const Record* record) { return EraseWithHash(record, Traits::Hash(*record)); }
    // The same for a record whose key has changed since it was inserted:
    // `hash` is the one it was inserted with.
    bool EraseWithHash(const Record* record, size_t hash)
    {
        if (slots_.empty()) return false;
        size_t mask = slots_.size() - 1;
        size_t i = hash & mask;
        while (slots_[i] != record) {
            if (!slots_[i]) return false;
            i = (i + 1) & mask;
        }
        // Backward shift: each later record of the run moves up unless its
        // home lies after the hole (cyclically), so no look-up meets a gap.
        for (size_t j = (i + 1) & mask; slots_[j]; j = (j + 1) & mask) {
            size_t home = Traits::Hash(*slots_[j]) & mask;
            bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (stays) continue;
            slots_[i] = slots_[j];
            i = j;
        }
        slots_[i] = nullptr;
        --count_;
        return true;
    }

private:
    void Place(Record* record)
    {
        size_t mask = slots_.size() - 1;
        size_t i = Traits::Hash(*record) & mask;
        while (slots_[i]) i = (i + 1) & mask;
        slots_[i] = record;
    }
    void Rehash(size_t capacity)
    {
        std::vector<Record*> old;
        old.swap(slots_);
        slots_.assign(capacity, nullptr);
        for (Record* r : old)
            if (r) Place(r);
    }

    std::vector<Record*> slots_;  // a power of two, at most half full
    size_t count_ = 0;
};

// The FNV-1a hash of a name, with or without its letter case.
inline size_t HashName(const char* data, size_t size, bool fold)
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        if (fold && c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        h = (h ^ c) * 1099511628211ull;
    }
    return static_cast<size_t>(h ^ (h >> 32));
}
