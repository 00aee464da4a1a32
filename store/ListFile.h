// The delimited list-file format shared by every data file: reading a whole
// file into records, locating a record's fields by Order, the empty-value and
// NULL-marker rules, and the checked save through "Temp.dat".
//
// A list class supplies only its name table, its NULL rule, its slot mapping
// and how it writes each slot. A typical class:
//
//   static const listfile::NameTable kNames = {"MovieNumber"};
//
//   int BrokenLinkList::Load(const std::string& path, const FileFormat& format) {
//       listfile::SlotMap slots = listfile::MapReaderSlots(format, kNames, listfile::kExactNames);
//       return listfile::LoadRecords(path, format, [&](std::string_view record) {
//           ParseRecord(record, format, slots);            // result does not stop the load
//       });
//   }
//   int BrokenLinkList::ParseRecord(std::string_view record, const FileFormat& format,
//                                   const listfile::SlotMap& slots) {
//       std::string number;
//       int result = listfile::ForEachField(record, format, slots,
//           [&](int slot, std::string_view value, const FieldDef& def) {
//               return listfile::ExtractField(number, value, def, listfile::kKeepNullText);
//           });
//       if (result != 0) return 1;                         // required field empty: dropped
//       Insert(listfile::ParseDecimal(number));
//       return 0;
//   }
//   int BrokenLinkList::Save(const FileFormat& format) {
//       listfile::Writer writer(format, kNames);
//       if (head && !writer.NamesKnown()) return listfile::FailUnknownFieldName();
//       for (node ...) {
//           writer.BeginRecord();
//           for (size_t i = 0; i < writer.FieldCount(); ++i) writer.Field(std::to_string(node->number));
//           writer.EndRecord();
//       }
//       return listfile::Commit(Config.DataFilePath(kBrokenLinkFile), writer.Text());
//   }
//
// The large lists (the movie lists, the media list) parse through the same
// rules with the callables inlined: ForEachRecord, a FieldPlan made once per
// load, ExtractPlanned; their writers hand the text over with TakeText.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/thread.h"
#include "store/DataConfig.h"
#include "store/RecordBlocks.h"
#include "store/RecordText.h"

namespace listfile {

// A class's field names, in the order that maps each name to a slot: the
// index of a name in the table is its slot number.
using NameTable = std::vector<const char*>;

// How a reader matches the names of Config.ini against its table. Writers
// always ignore letter case.
enum NameMatch { kExactNames = 0, kAnyCaseNames = 1 };

// Whether a reader treats the whole value "NULL" (any letter case) as an
// empty slot.
enum NullRule { kKeepNullText = 0, kNullMarksEmpty = 1 };

// The slot of each FieldDef of a format, in the format's order; -1 for a name
// that is not in the table (the reader skips it).
using SlotMap = std::vector<int>;

// The slot of `name` in `table`, or -1.
int FindSlot(const NameTable& table, const std::string& name, NameMatch match);

// The reader's slots for every FieldDef of `format`; build it once per load.
SlotMap MapReaderSlots(const FileFormat& format, const NameTable& table, NameMatch match);

// Reads the whole file at `path` into `text`, for a load to split. 0 read
// (the text may be empty); 2 missing or unreadable, nothing to parse; 1 when
// memory ran out (message shown).
int ReadListText(const std::string& path, std::string& text);

// Reads the whole file at `path` and calls `onRecord` with the text of every
// record (the bytes strictly between an opening and a closing RowDelimit; a
// NUL byte ends the text). 0 when the file was read, missing, empty or could
// not be read; 1 when memory ran out (message shown).
int LoadRecords(const std::string& path, const FileFormat& format,
                const std::function<void(std::string_view record)>& onRecord);

// The same splitting, on text already in memory (fuzzing, exchange buffers).
void SplitRecords(std::string_view text, char rowDelimit,
                  const std::function<void(std::string_view record)>& onRecord);

// SplitRecords with the callable inlined, for the load loops of large lists.
template <class OnRecord>
void ForEachRecordOfRun(std::string_view run, char rowDelimit, OnRecord&& onRecord);

template <class OnRecord>
void ForEachRecord(std::string_view text, char rowDelimit, OnRecord&& onRecord)
{
    // A NUL byte ends the text, as it ends the C string the file was read into.
    size_t size = text.size();
    if (const void* nul = std::memchr(text.data(), '\0', size))
        size = static_cast<size_t>(static_cast<const char*>(nul) - text.data());
    ForEachRecordOfRun(text.substr(0, size), rowDelimit, onRecord);
}

// ForEachRecord on a text known to hold no NUL, such as a run.
template <class OnRecord>
void ForEachRecordOfRun(std::string_view run, char rowDelimit, OnRecord&& onRecord)
{
    const char* begin = run.data();
    const char* end = begin + run.size();
    const char* cursor = begin;
    while (cursor < end) {
        const char* open = static_cast<const char*>(std::memchr(cursor, rowDelimit, end - cursor));
        if (!open) return;
        const char* close = static_cast<const char*>(std::memchr(open + 1, rowDelimit, end - open - 1));
        if (!close) return;  // an opening delimiter that nothing closes
        onRecord(std::string_view(open + 1, close - open - 1));
        cursor = close + 1;
    }
}

// Large files are parsed in runs of whole records, several at once. A run
// is text that ForEachRecord splits into exactly the records it would give
// for that stretch of the whole text: taken in order, the runs of a text give
// its records in file order, and no run holds a NUL byte.
//
// How many runs a load of `bytes` of text is cut into: one a RunBytes()
// (at least one), no more than four a processor.
size_t RunsFor(size_t bytes);
// The bytes of text a run is given at least (256 KiB unless set; 0 sets it
// back), so that tests reach runs with small files.
size_t RunBytes();
void SetRunBytes(size_t bytes);
// Cuts `text` into at most `runs` runs (none when it holds no record start).
std::vector<std::string_view> SplitRuns(std::string_view text, char rowDelimit, size_t runs);

// The records one run of a load gave, in file order, in blocks of their own.
template <class Record>
struct LoadedRun {
    std::vector<RecordPtr<Record>> records;
    RecordBlocks<Record> blocks;
    bool inOrder = true;  // the records are in name order
};

// Parses the records of `run`: parse(text, record) fills a fresh record and
// gives 0 to keep it; `less` is the name order of two record pointers. The
// run builds its records apart and hands them over at its end: runs filled
// side by side in memory would share cache lines on every record added.
template <class Record, class Parse, class Less>
LoadedRun<Record> ParseRun(std::string_view run, char rowDelimit, Parse&& parse, Less&& less)
{
    LoadedRun<Record> out;
    ForEachRecordOfRun(run, rowDelimit, [&](std::string_view record) {
        if (parse(record, out.blocks.Next()) != 0) {
            out.blocks.Spare();  // dropped: its leftovers go
            return;
        }
        RecordPtr<Record> built = out.blocks.Take();
        // The order is told while the record is still in the cache.
        if (out.inOrder && !out.records.empty() && less(built, out.records.back())) out.inOrder = false;
        out.records.push_back(std::move(built));
    });
    return out;
}

// Joins the runs in file order into `batch` and their blocks into `keep`;
// true when the batch is in name order.
template <class Record, class Less>
bool JoinRuns(std::vector<LoadedRun<Record>>& runs, RecordBlocks<Record>& keep, std::vector<RecordPtr<Record>>& batch,
              Less&& less)
{
    size_t count = 0;
    for (const LoadedRun<Record>& run : runs) count += run.records.size();
    batch.reserve(batch.size() + count);
    bool inOrder = true;
    for (LoadedRun<Record>& run : runs) {
        run.blocks.MoveInto(keep);
        if (run.records.empty()) continue;
        inOrder = inOrder && run.inOrder && (batch.empty() || !less(run.records.front(), batch.back()));
        for (auto& record : run.records) batch.push_back(std::move(record));
    }
    return inOrder;
}

// Locates the fields of one record by Order. Fields must be asked for in the
// format's order (ascending Order); equal Orders give the same field. A field
// that the record lacks (too few FieldDelimits, or a negative Order) is empty.
class FieldLocator {
public:
    FieldLocator(std::string_view record, char fieldDelimit);
    inline std::string_view Value(int order);

private:
    std::string_view record_;
    char delimit_;
    size_t scan_ = 0;  // the opening delimiter of the last located field
    size_t close_ = std::string_view::npos;  // its closing one, when it has one
    int lastOrder_ = 0;
};

// Walks the FieldDefs of `format` over `record`; for every FieldDef with a
// slot (slots[i] >= 0) calls fill(slot, value, def). The first fill that
// returns non-zero ends the walk with 1; otherwise 0.
int ForEachField(std::string_view record, const FileFormat& format, const SlotMap& slots,
                 const std::function<int(int slot, std::string_view value, const FieldDef& def)>& fill);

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

// The value rule shared by every reader. A non-empty value: the slot is left
// empty when nullRule is kNullMarksEmpty and the value is "NULL" in any
// letter case, else receives the value. An empty value: 1 when the Default is
// exactly "NOTNULL" (required field missing), else the slot receives the
// Default text. 0 when the slot was handled.
int ExtractField(std::string& slot, std::string_view value, const FieldDef& def, NullRule nullRule);

// True when `value` is the NULL marker (the four letters, any letter case).
inline bool IsNullMarker(std::string_view value)
{
    auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    return value.size() == 4 && fold(value[0]) == 'N' && fold(value[1]) == 'U' && fold(value[2]) == 'L' &&
           fold(value[3]) == 'L';
}

// ExtractField for a planned field: the same rule.
inline int ExtractPlanned(std::string& slot, std::string_view value, const PlannedField& field, NullRule nullRule)
{
    if (!value.empty()) {
        if (nullRule == kNullMarksEmpty && value.size() == 4 && IsNullMarker(value))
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
        if (nullRule == kNullMarksEmpty && value.size() == 4 && IsNullMarker(value))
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

// A decimal number as the lists store it (movie ids, free numbers): optional
// blanks and sign, then digits up to the first other character; no digits
// give 0; values beyond 32 bits are clamped.
int32_t ParseDecimal(std::string_view text);

// CompareNoCase (only 'A'-'Z' fold, to small letters) for the load's order
// checks: equal bytes are skipped eight at a time, and only a difference is
// folded.
inline int CompareNamesNoCase(std::string_view a, std::string_view b)
{
    size_t common = a.size() < b.size() ? a.size() : b.size();
    const char* x = a.data();
    const char* y = b.data();
    size_t i = 0;
    while (i < common) {
        if (i + 8 <= common) {
            uint64_t p, q;
            std::memcpy(&p, x + i, 8);
            std::memcpy(&q, y + i, 8);
            if (p == q) {
                i += 8;
                continue;
            }
        }
        if (x[i] != y[i]) {
            unsigned char c = static_cast<unsigned char>(x[i]);
            unsigned char d = static_cast<unsigned char>(y[i]);
            if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
            if (d >= 'A' && d <= 'Z') d = static_cast<unsigned char>(d - 'A' + 'a');
            if (c != d) return c < d ? -1 : 1;
        }
        ++i;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Builds the text of a file record by record. The FieldDefs of the format are
// matched against the writer's table ignoring letter case.
class Writer {
public:
    Writer(const FileFormat& format, const NameTable& table);

    // False when a FieldDef names a field the writer does not know; the save
    // must then stop (FailUnknownFieldName) unless no record is written.
    bool NamesKnown() const { return namesKnown_; }
    size_t FieldCount() const { return slots_.size(); }
    // The writer slot of FieldDef i (-1 when unknown) and the FieldDef itself.
    int Slot(size_t i) const { return slots_[i]; }
    const FieldDef& Def(size_t i) const { return format_.fields[i]; }

    void BeginRecord() { *Room(1) = format_.RowDelimit; }
    // One field: FieldDelimit, the value, FieldDelimit.
    void Field(std::string_view value)
    {
        char* at = Room(value.size() + 2);
        at[0] = format_.FieldDelimit;
        if (!value.empty()) std::memcpy(at + 1, value.data(), value.size());
        at[value.size() + 1] = format_.FieldDelimit;
    }
    // A slot written "as stored": an empty value writes the Default text of
    // FieldDef i, or nothing when that Default is "NOTNULL", so that a file
    // always reads back as it was written.
    void FieldAsStored(std::string_view value, size_t i) { Field(value.empty() ? asStored_[i] : value); }
    // A slot written "or the Default": an empty value writes the Default text
    // of FieldDef i, whatever it is.
    void FieldWithDefault(std::string_view value, size_t i);
    // A multi-valued field: each item framed by FieldSubDelimit on both sides.
    void FieldItems(const std::vector<std::string>& items);
    void EndRecord();

    const std::string& Text() const
    {
        text_.resize(used_);
        return text_;
    }
    // Hands the text over without a copy; the writer is then empty.
    std::string TakeText()
    {
        text_.resize(used_);
        used_ = 0;
        return std::move(text_);
    }
    // Room for `bytes` of text in all, so a large file is not regrown.
    void Reserve(size_t bytes) { text_.reserve(bytes); }
    size_t Size() const { return used_; }

    // Appends raw bytes inside the current field (between Field-less calls:
    // OpenField, Append..., CloseField) for classes that stream a value.
    void OpenField() { *Room(1) = format_.FieldDelimit; }
    void Append(std::string_view bytes)
    {
        if (!bytes.empty()) std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    }
    void AppendSubItem(std::string_view item);
    void CloseField() { *Room(1) = format_.FieldDelimit; }

private:
    // `bytes` more at the end of the text, for the caller to fill. The text
    // is kept longer than what was written (used_), so that small writes
    // are stores, not calls; Text and TakeText cut it to what was written.
    char* Room(size_t bytes)
    {
        if (text_.size() - used_ < bytes) Grow(bytes);
        char* at = &text_[used_];
        used_ += bytes;
        return at;
    }
    void Grow(size_t bytes);

    const FileFormat& format_;
    std::vector<int> slots_;
    // What an empty "as stored" slot of FieldDef i writes: its Default, or
    // nothing for "NOTNULL".
    std::vector<std::string_view> asStored_;
    bool namesKnown_ = true;
    mutable std::string text_;
    size_t used_ = 0;
};

// A writer of many records reserves its whole text once it has written this
// many, from their size; EstimatedSize is that guess with a margin.
const size_t kSizingRecords = 256;
inline size_t EstimatedSize(size_t bytesSoFar, size_t recordsSoFar, size_t records)
{
    size_t perRecord = recordsSoFar ? bytesSoFar / recordsSoFar + 1 : 0;
    return perRecord * records + perRecord * records / 8 + 4096;
}

// Large lists are written in runs of records too, several at once, each by
// a Writer of its own; the texts of the runs are then joined in order.
// How many runs a list of `records` is written in: one a RunRecords() (at
// least one), no more than four a processor.
size_t RunsForRecords(size_t records);
// The records a run is given at least (2048 unless set; 0 sets it back).
size_t RunRecords();
void SetRunRecords(size_t records);

// The text of `records` records: writeRun(writer, from, to) writes records
// [from, to) with `writer`, a Writer of `format` and `table` made for that
// run. The runs must only read what they write from.
template <class WriteRun>
std::string WriteInRuns(const FileFormat& format, const NameTable& table, size_t records, WriteRun&& writeRun)
{
    size_t runs = RunsForRecords(records);
    std::vector<std::string> texts(runs);
    thread::RunParts(runs, [&](size_t run) {
        Writer writer(format, table);
        writeRun(writer, records * run / runs, records * (run + 1) / runs);
        texts[run] = writer.TakeText();
    });
    if (runs == 1) return std::move(texts[0]);
    size_t size = 0;
    for (const std::string& text : texts) size += text.size();
    std::string joined;
    joined.reserve(size);
    for (const std::string& text : texts) joined += text;
    return joined;
}

// The message of a save that meets a field name it does not know.
extern const char* const kInvalidFieldNameText;
// The message of a save whose writing or replacing failed.
extern const char* const kSaveFailedText;

// Shows kInvalidFieldNameText and returns 1; the destination stays as it was.
int FailUnknownFieldName();

// Writes `text` into "Temp.dat" of the data folder, checks every write and the
// close, then replaces `path` by it in one step. 0 done; 1 when anything
// failed (kSaveFailedText shown, `path` left whole, "Temp.dat" removed).
int Commit(const std::string& path, const std::string& text);

// The scratch file every save goes through.
std::string ScratchPath();

// The first `c` in [at, end), or null. Fields are mostly short, where a
// call of memchr costs more than the search: the first bytes are looked at
// eight at a time here (a word whose byte equal to `c` becomes zero; the
// lowest flagged byte is the first such byte), longer runs go to memchr.
inline const char* FindByte(const char* at, const char* end, char c)
{
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const uint64_t ones = 0x0101010101010101ull;
    const uint64_t highs = 0x8080808080808080ull;
    const uint64_t pattern = ones * static_cast<unsigned char>(c);
    for (int i = 0; i < 6 && end - at >= 8; ++i, at += 8) {
        uint64_t word;
        std::memcpy(&word, at, 8);
        word ^= pattern;
        uint64_t zero = (word - ones) & ~word & highs;
        if (zero) return at + (__builtin_ctzll(zero) >> 3);
    }
    if (end - at < 8) {
        for (; at < end; ++at)
            if (*at == c) return at;
        return nullptr;
    }
#endif
    if (at >= end) return nullptr;
    return static_cast<const char*>(std::memchr(at, c, static_cast<size_t>(end - at)));
}

inline std::string_view FieldLocator::Value(int order)
{
    // The count restarts at the last located field's opening delimiter, which
    // counts as the first; so a step of k fields reaches the (2k+1)-th one.
    // When that field was closed, its closing delimiter is the second, and
    // counting on after it gives the same delimiter sooner.
    int step = order - lastOrder_;
    if (step < 0) return std::string_view();
    long long wanted = 2LL * step + 1;
    const char* begin = record_.data();
    const char* end = begin + record_.size();
    const char* at = begin + scan_;
    long long seen = 0;
    if (step > 0 && close_ != std::string_view::npos) {
        at = begin + close_ + 1;
        seen = 2;
    }
    const char* open = nullptr;
    while (at < end) {
        const char* hit = FindByte(at, end, delimit_);
        if (!hit) break;
        if (++seen == wanted) {
            open = hit;
            break;
        }
        at = hit + 1;
    }
    if (!open) return std::string_view();  // the record lacks the field
    lastOrder_ = order;
    scan_ = static_cast<size_t>(open - begin);
    const char* close = FindByte(open + 1, end, delimit_);
    if (!close) {
        close_ = std::string_view::npos;
        return std::string_view();
    }
    close_ = static_cast<size_t>(close - begin);
    return std::string_view(open + 1, static_cast<size_t>(close - open - 1));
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
