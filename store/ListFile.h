// The delimited list-file format shared by every data file: reading a whole
// file into records, locating a record's fields by Order, the empty-value and
// NULL-marker rules, and the one save tail every list ends with (the checked
// save through "Temp.dat").
//
// A list class supplies only its name table, its NULL rule, its slot mapping
// and how it writes each slot. A typical class:
//
//   static const listfile::NameTable kNames = {"MovieNumber"};
//
//   int BrokenLinkList::Load(const std::string& path, const FileFormat& format) {
//       // ParseRecord's result does not stop the load
//       return listfile::LoadListFile(*this, &BrokenLinkList::ParseRecord, path, format, kNames);
//   }
//   int BrokenLinkList::ParseRecord(std::string_view record, const FileFormat& format,
//                                   const listfile::SlotMap& slots) {
//       std::string number;
//       int result = listfile::ForEachField(record, format, slots,
//           [&](int slot, std::string_view value, const FieldDef& def) {
//               return listfile::ExtractField(number, value, def, listfile::kKeepNullText);
//           });
//       if (result != 0) return 1;                         // required field empty: dropped
//       Insert(ParseDecimal(number));
//       return 0;
//   }
//   int BrokenLinkList::Save(const std::string& path, const FileFormat& format) const {
//       return listfile::SaveText(path, [&](std::string& text) { return BuildText(format, text); });
//   }
//   // BuildText: 1 when the format names a field the writer does not know
//   // and there is a record to write (listfile::Writer::NamesKnown).
//
// The large lists (the movie lists, the media list) parse through the same
// rules with the callables inlined (FieldPlan.h) and load and save in runs on
// several threads (ListRuns.h); the writer is ListWriter.h.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/ui.h"
#include "store/DataConfig.h"
#include "store/TextUtil.h"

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

// Runs work() and gives its result; when memory runs out inside it, shows
// the out-of-memory message and gives 1 (what was taken so far stays).
template <class Work>
int OrOutOfMemory(Work&& work)
{
    try {
        return work();
    } catch (const std::bad_alloc&) {
        ui::ShowOutOfMemory();
        return 1;
    }
}

// Reads the whole file at `path` into `text`, for a load to split. 0 read
// (the text may be empty); 2 missing: nothing to parse, the list stays as
// it is; 3 there but unreadable: kUnreadableFormat was shown, nothing is
// parsed and `path` is guarded (below) until a load reads it; 1 when memory
// ran out (message shown).
int ReadListText(const std::string& path, files::FileText& text);

// The message of a data file that is there but cannot be read: the path and
// the system's reason.
extern const char* const kUnreadableFormat;

// Files that must not be saved over: one that could not be read when its
// list was loaded (its list is empty, and saving would replace the
// collection by nothing), and a damaged one of which no copy could be made.
// A save of a guarded path writes nothing: a save of all lists passes over
// it silently (the user was told when it was loaded), a save of that file
// alone says so. A load that reads the file again lifts the guard.
bool IsGuarded(const std::string& path);
void Guard(const std::string& path);
void Unguard(const std::string& path);

// Tells a damaged file once: copies `original` (the file as it was read) to
// "<name>.damaged" in the "Backup" folder beside it, and shows how many
// records could not be read and where the copy is. When no copy can be
// made, `path` is guarded instead, and the message says so. A file of which
// not one record of `format` can be read (of another version, or not a
// list file at all) is no list that happens to be empty: it is guarded and
// told as a file Frameshelf cannot read (kNoRecordFormat), and no copy is
// made, since it stays as it is.
void ReportDamage(const std::string& path, std::string_view original, size_t damaged, const FileFormat& format);

// The message of a file that holds bytes but no record: the path.
extern const char* const kNoRecordFormat;

// Copies `original` to "<name>.damaged" in `folder` (a number before
// ".damaged" when one is there already: an earlier copy may be the only
// one of an older damage). The copy's path, or empty when none could be
// made (files::LastErrorText() says why).
std::string KeepDamagedCopy(const std::string& folder, const std::string& name, std::string_view original);

// Reads the whole file at `path` and calls `onRecord` with the text of every
// record ForEachRecord finds; a damaged file is told (ReportDamage). 0 when
// the file was read, missing, empty or could not be read (told); 1 when
// memory ran out (message shown).
int LoadRecords(const std::string& path, const FileFormat& format,
                const std::function<void(std::string_view record)>& onRecord);

// The same splitting, on text already in memory (fuzzing, exchange
// buffers): the number of damaged places, nothing told.
size_t SplitRecords(std::string_view text, char rowDelimit, char fieldDelimit,
                    const std::function<void(std::string_view record)>& onRecord);

// The load of a list that parses each record with a member of its own: the
// slots of `names` (exact names) mapped once, then (list.*parse)(record,
// format, slots) for every record of the file at `path`, as LoadRecords
// reads it. Memory running out anywhere in it is told and ends the load. 0
// loaded (or missing, or told unreadable), 1 memory ran out.
//   return listfile::LoadListFile(*this, &TrailerList::ParseRecord, path, format, kNames);
template <class List>
using ParseMember = void (List::*)(std::string_view record, const FileFormat& format, const SlotMap& slots);
template <class List>
int LoadListFile(List& list, ParseMember<List> parse, const std::string& path, const FileFormat& format,
                 const NameTable& names)
{
    return OrOutOfMemory([&] {
        SlotMap slots = MapReaderSlots(format, names, kExactNames);
        return LoadRecords(path, format, [&](std::string_view record) { (list.*parse)(record, format, slots); });
    });
}
// The same on text in memory, as SplitRecords reads it (damage untold):
// 0, or 1 when memory ran out (told).
template <class List>
int LoadListText(List& list, ParseMember<List> parse, std::string_view text, const FileFormat& format,
                 const NameTable& names)
{
    return OrOutOfMemory([&] {
        SlotMap slots = MapReaderSlots(format, names, kExactNames);
        SplitRecords(text, format.RowDelimit, format.FieldDelimit,
                     [&](std::string_view record) { (list.*parse)(record, format, slots); });
        return 0;
    });
}

// True when `c` may stand between two records: the line ends.
inline bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
// True when [at, end) holds only line ends.
inline bool OnlyLineEnds(const char* at, const char* end)
{
    for (; at < end; ++at)
        if (!IsLineEnd(*at)) return false;
    return true;
}

// The records of a file's text, read so as to lose as little as can be.
// A sound text is records (RowDelimit, the fields, RowDelimit) with nothing
// but line ends between them; each record's text (the bytes strictly
// between its two RowDelimits) goes to onRecord. Damage is anything else:
//   - other bytes between two records, or after the last one;
//   - a NUL byte, inside a record or outside: a damaged byte, not the end
//     of the text; a record that holds one is not read;
//   - a record that is opened and never closed. Since no value can hold a
//     RowDelimit, a RowDelimit at the start of a line and followed by a
//     FieldDelimit opens a record and cannot close one: when it comes while
//     a record is open, that record is not read and reading starts again
//     there. Without it a lost closing delimiter would pair every later
//     delimiter the wrong way round, and every later record would be lost.
// The result is the number of damaged places, each counted once however
// long it is (a place ends at the next record read): usually one for each
// record that could not be read. fieldDelimit '\0' never starts again.
template <class OnRecord>
size_t ForEachRecord(std::string_view text, char rowDelimit, char fieldDelimit, OnRecord&& onRecord)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* pos = begin;
    size_t damaged = 0;
    bool inDamage = false;
    auto damage = [&] {
        if (!inDamage) ++damaged;
        inDamage = true;
    };
    while (pos < end) {
        const char* open = static_cast<const char*>(std::memchr(pos, rowDelimit, static_cast<size_t>(end - pos)));
        if (!OnlyLineEnds(pos, open ? open : end)) damage();
        if (!open) break;
        const char* close = nullptr;
        for (;;) {
            close = open + 1 < end ? static_cast<const char*>(
                                         std::memchr(open + 1, rowDelimit, static_cast<size_t>(end - open - 1)))
                                   : nullptr;
            if (!close) break;
            bool opensARecord = fieldDelimit != '\0' && close > open + 1 && close[-1] == '\n' && close + 1 < end &&
                                close[1] == fieldDelimit;
            if (!opensARecord) break;
            damage();  // the record opened before is never closed
            open = close;
        }
        if (!close) {
            if (!OnlyLineEnds(open + 1, end)) damage();
            break;
        }
        std::string_view record(open + 1, static_cast<size_t>(close - open - 1));
        if (std::memchr(record.data(), '\0', record.size())) {
            damage();
        } else {
            onRecord(record);
            inDamage = false;
        }
        pos = close + 1;
    }
    return damaged;
}

// The records of a run (ListRuns.h): a text without NUL that begins at an
// opening RowDelimit. The records are those of pairing its delimiters from
// the start. False when the run is not sound (other bytes than line ends
// outside its records, or a record left open at its end); the load then
// reads the whole text again with ForEachRecord.
template <class OnRecord>
bool ForEachRecordOfRun(std::string_view run, char rowDelimit, OnRecord&& onRecord)
{
    const char* begin = run.data();
    const char* end = begin + run.size();
    const char* cursor = begin;
    bool sound = true;
    while (cursor < end) {
        const char* open = static_cast<const char*>(std::memchr(cursor, rowDelimit, end - cursor));
        if (!open) return sound && OnlyLineEnds(cursor, end);
        if (sound && open != cursor && !OnlyLineEnds(cursor, open)) sound = false;
        const char* close = static_cast<const char*>(std::memchr(open + 1, rowDelimit, end - open - 1));
        // An opening delimiter that nothing closes: damage, unless nothing
        // but line ends follows it (nothing is lost).
        if (!close) return sound && OnlyLineEnds(open + 1, end);
        onRecord(std::string_view(open + 1, close - open - 1));
        cursor = close + 1;
    }
    return sound;
}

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
    size_t scan_ = 0;                        // the opening delimiter of the last located field
    size_t close_ = std::string_view::npos;  // its closing one, when it has one
    int lastOrder_ = 0;
};

// Walks the FieldDefs of `format` over `record`; for every FieldDef with a
// slot (slots[i] >= 0) calls fill(slot, value, def). The first fill that
// returns non-zero ends the walk with 1; otherwise 0.
int ForEachField(std::string_view record, const FileFormat& format, const SlotMap& slots,
                 const std::function<int(int slot, std::string_view value, const FieldDef& def)>& fill);

// The value rule shared by every reader. A non-empty value: the slot is left
// empty when nullRule is kNullMarksEmpty and the value is "NULL" in any
// letter case, unless the field is required (Default "NOTNULL": such a value
// is text, a film may be called Null), else receives the value. An empty value: 1 when the Default is
// exactly "NOTNULL" (required field missing), else the slot receives the
// Default text. 0 when the slot was handled.
int ExtractField(std::string& slot, std::string_view value, const FieldDef& def, NullRule nullRule);

// True when `value` is the NULL marker (the four letters, any letter case).
inline bool IsNullMarker(std::string_view value) { return value.size() == 4 && EqualsNoCase(value, "NULL"); }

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

// One file a save could not write, and why.
struct SaveFailure {
    std::string path;
    std::string reason;  // the system's words, or the save's own message
};

// A save of several files that tells its failures once. While an instance
// lives, the saves of this thread that fail (Commit, SaveText) add their
// file and reason to it instead of showing a message each; the caller shows
// Text() when it is done, after the instance has stopped gathering, so that
// saves made while that message is up report as usual.
class SaveFailures {
public:
    SaveFailures();
    ~SaveFailures();
    SaveFailures(const SaveFailures&) = delete;
    SaveFailures& operator=(const SaveFailures&) = delete;

    // Ends the gathering early (the destructor ends it too).
    void Stop();
    bool Any() const { return !failures_.empty(); }
    const std::vector<SaveFailure>& Files() const { return failures_; }
    // kSaveFailedText, a blank line, "Not saved, in <folder>:" and a line
    // per file of that folder: "<name>: <reason>".
    std::string Text() const;

    // Called by the failing save; false when nothing gathers on this thread.
    static bool Add(const std::string& path, const std::string& reason);

private:
    std::vector<SaveFailure> failures_;
    SaveFailures* outer_;
    bool gathering_ = true;
};

// The scratch file every save goes through.
std::string ScratchPath();

// The tail of every list's Save: build(text) writes the list's text and
// gives 1 when the format names a field the list cannot write (nothing is
// written then: FailUnknownFieldName); the text is then committed to `path`.
// Memory running out while the text is built shows its message. 0 saved,
// 1 failed (message shown, `path` left as it was). A guarded path is not
// written (see IsGuarded).
int SaveText(const std::string& path, const std::function<int(std::string& text)>& build);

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

}  // namespace listfile
