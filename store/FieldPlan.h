// The fast field walk of the large lists: the FieldDefs of a format planned
// once per load, and the delimiter scans that locate every field of a
// record in one pass (eight bytes, or with SSE2 sixteen, at a time).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "store/ListFile.h"
#include "store/RecordText.h"

namespace listfile {

// One FieldDef of a format as a reader walks it: its Order, its slot (-1:
// located, then skipped) and its Default rule, worked out once per load.
struct PlannedField {
    int order;
    int slot;
    bool required;  // Default "NOTNULL": an empty value drops the record
    const FieldDef* def;
};

// The FieldDefs of a format with their reader slots, for loops that parse
// many records: ForEachField without the per-field look-ups and calls.
// Lives no longer than the format it was made from.
class FieldPlan {
public:
    FieldPlan(const FileFormat& format, const SlotMap& slots);

    // Calls fill(field, value) for every field with a slot, in the format's
    // order; the first non-zero result ends the walk with 1, else 0.
    template <class Fill>
    int Visit(std::string_view record, Fill&& fill) const
    {
        if (consecutive_) return VisitConsecutive(record, fill);
        FieldLocator locator(record, delimit_);
        for (const PlannedField& field : fields_) {
            std::string_view value = locator.Value(field.order);
            if (field.slot < 0) continue;
            if (fill(field, value) != 0) return 1;
        }
        return 0;
    }

private:
    // Orders 0, 1, 2... (every shipped layout): field k is framed by the
    // first two delimiters after field k-1, which is what FieldLocator's
    // count gives; once a field is missing, no later one is there either.
    template <class Fill>
    int VisitConsecutive(std::string_view record, Fill& fill) const;
#if defined(__SSE2__) && defined(__GNUC__)
    // VisitConsecutive sixteen bytes at a time.
    template <class Fill>
    int VisitMarked(std::string_view record, Fill& fill) const;
#endif

    std::vector<PlannedField> fields_;
    char delimit_;
    bool consecutive_ = true;
};

// ExtractField for a planned field: the same rule.
inline int ExtractPlanned(std::string& slot, std::string_view value, const PlannedField& field, NullRule nullRule)
{
    if (!value.empty()) {
        if (nullRule == kNullMarksEmpty && value.size() == 4 && !field.required && IsNullMarker(value))
            slot.clear();
        else if (slot.empty())
            slot.append(value.data(), value.size());  // the short path of a fresh record
        else
            slot.assign(value.data(), value.size());
        return 0;
    }
    if (field.required) return 1;
    slot = field.def->defaultText;
    return 0;
}

// ExtractPlanned for a record text: a value from a file text that the list
// keeps is pointed to (`kept`), any other is copied.
inline int ExtractText(RecordText& slot, std::string_view value, const PlannedField& field, NullRule nullRule,
                       bool kept)
{
    if (!value.empty()) {
        if (nullRule == kNullMarksEmpty && value.size() == 4 && !field.required && IsNullMarker(value))
            slot.clear();
        else if (kept)
            slot.SetKept(value);
        else
            slot = value;
        return 0;
    }
    if (field.required) return 1;
    slot = field.def->defaultText;
    return 0;
}

template <class Fill>
int FieldPlan::VisitConsecutive(std::string_view record, Fill& fill) const
{
#if defined(__SSE2__) && defined(__GNUC__)
    return VisitMarked(record, fill);
#else
    const char* at = record.data();
    const char* end = at + record.size();
    bool more = true;
    for (const PlannedField& field : fields_) {
        std::string_view value;
        if (more) {
            const char* open = FindByte(at, end, delimit_);
            const char* close = open ? FindByte(open + 1, end, delimit_) : nullptr;
            if (close) {
                value = std::string_view(open + 1, static_cast<size_t>(close - open - 1));
                at = close + 1;
            } else {
                more = false;
            }
        }
        if (field.slot < 0) continue;
        if (fill(field, value) != 0) return 1;
    }
    return 0;
#endif
}

#if defined(__SSE2__) && defined(__GNUC__)
// The bytes equal to `c` in the 64 bytes from `from` (fewer at the end of
// the record), as bits, sixteen bytes at a time.
inline uint64_t DelimiterBits(const char* begin, size_t size, size_t from, __m128i pattern, char c)
{
    uint64_t bits = 0;
    for (size_t part = 0; part < 4 && from + 16 * part < size; ++part) {
        const char* at = begin + from + 16 * part;
        size_t left = size - from - 16 * part;
        __m128i bytes;
        if (left >= 16) {
            bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        } else {
            // The record's last bytes, padded with a byte that is not `c`.
            char tail[16];
            std::memset(tail, ~c, sizeof tail);
            std::memcpy(tail, at, left);
            bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tail));
        }
        uint64_t hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern)));
        bits |= hits << (16 * part);
    }
    return bits;
}

template <class Fill>
int FieldPlan::VisitMarked(std::string_view record, Fill& fill) const
{
    // The delimiters in order, from a bit mask of 64 bytes at a time: field
    // k lies between the (2k)-th and the (2k+1)-th.
    const char* begin = record.data();
    const size_t size = record.size();
    const __m128i pattern = _mm_set1_epi8(delimit_);
    size_t window = 0;
    uint64_t bits = DelimiterBits(begin, size, 0, pattern, delimit_);
    auto next = [&](size_t& at) {
        while (bits == 0) {
            window += 64;
            if (window >= size) return false;
            bits = DelimiterBits(begin, size, window, pattern, delimit_);
        }
        at = window + static_cast<size_t>(__builtin_ctzll(bits));
        bits &= bits - 1;
        return true;
    };
    bool more = true;
    for (const PlannedField& field : fields_) {
        std::string_view value;
        if (more) {
            size_t open, close;
            if (next(open) && next(close))
                value = std::string_view(begin + open + 1, close - open - 1);
            else
                more = false;
        }
        if (field.slot < 0) continue;
        if (fill(field, value) != 0) return 1;
    }
    return 0;
}
#endif

}  // namespace listfile
