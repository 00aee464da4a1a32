// The list-file engine every data-file class reads and writes through.
#include "store/ListFile.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/files.h"
#include "platform/thread.h"
#include "platform/ui.h"

namespace listfile {

const char* const kInvalidFieldNameText = "Invalid field name present in Config.ini. Unable to save data.";
const char* const kSaveFailedText = "Unable to save data.";

namespace {

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(const char* a, const std::string& b, NameMatch match)
{
    size_t length = std::strlen(a);
    if (length != b.size()) return false;
    if (match == kExactNames) return std::memcmp(a, b.data(), length) == 0;
    for (size_t i = 0; i < length; ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

}  // namespace

int FindSlot(const NameTable& table, const std::string& name, NameMatch match)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (SameName(table[i], name, match)) return static_cast<int>(i);
    return -1;
}

SlotMap MapReaderSlots(const FileFormat& format, const NameTable& table, NameMatch match)
{
    SlotMap slots;
    slots.reserve(format.fields.size());
    for (const FieldDef& def : format.fields) slots.push_back(FindSlot(table, def.name, match));
    return slots;
}

void SplitRecords(std::string_view text, char rowDelimit, const std::function<void(std::string_view)>& onRecord)
{
    ForEachRecord(text, rowDelimit, onRecord);
}

int ReadListText(const std::string& path, std::string& text)
{
    try {
        return files::ReadWholeFile(path, text) ? 0 : 2;
    } catch (const std::bad_alloc&) {
        ui::ShowOutOfMemory();
        return 1;
    }
}

int LoadRecords(const std::string& path, const FileFormat& format,
                const std::function<void(std::string_view)>& onRecord)
{
    std::string text;
    int read = ReadListText(path, text);
    if (read == 1) return 1;
    if (read != 0 || text.empty()) return 0;  // missing or unreadable: nothing parsed
    ForEachRecord(text, format.RowDelimit, onRecord);
    return 0;
}

namespace {

const size_t kDefaultRunBytes = 256 * 1024;
const size_t kDefaultRunRecords = 2048;
size_t runBytes = kDefaultRunBytes;
size_t runRecords = kDefaultRunRecords;

// Runs are claimed by whichever thread is free, so a few runs a processor
// keep every thread busy even when some start late.
const size_t kRunsAProcessor = 4;

// One run a `perRun` of `amount`, at least one, no more than a few a
// processor.
size_t RunsOf(size_t amount, size_t perRun)
{
    size_t runs = amount / perRun;
    size_t processors = thread::ProcessorCount();
    if (runs > kRunsAProcessor * processors) runs = kRunsAProcessor * processors;
    return runs ? runs : 1;
}

// The bytes equal to `c` in [at, at + length), eight at a time: a byte of
// the word that equals `c` becomes zero, and each zero byte sets its high
// bit exactly (no borrow runs between bytes); the flags are summed per byte
// lane and the lanes added up before any can overflow.
size_t CountByte(const char* at, size_t length, char c)
{
    const uint64_t lows = 0x7f7f7f7f7f7f7f7full;
    const uint64_t pattern = 0x0101010101010101ull * static_cast<unsigned char>(c);
    size_t count = 0;
    while (length >= 8) {
        uint64_t lanes = 0;
        for (int i = 0; i < 255 && length >= 8; ++i, at += 8, length -= 8) {
            uint64_t word;
            std::memcpy(&word, at, 8);
            word ^= pattern;
            uint64_t zero = ~(((word & lows) + lows) | word | lows);
            lanes += zero >> 7;
        }
        for (int lane = 0; lane < 8; ++lane) count += (lanes >> (8 * lane)) & 0xff;
    }
    for (; length; --length, ++at) count += *at == c;
    return count;
}

}  // namespace

size_t RunBytes() { return runBytes; }
void SetRunBytes(size_t bytes) { runBytes = bytes ? bytes : kDefaultRunBytes; }
size_t RunsFor(size_t bytes) { return RunsOf(bytes, runBytes); }

size_t RunRecords() { return runRecords; }
void SetRunRecords(size_t records) { runRecords = records ? records : kDefaultRunRecords; }
size_t RunsForRecords(size_t records) { return RunsOf(records, runRecords); }

std::vector<std::string_view> SplitRuns(std::string_view text, char rowDelimit, size_t runs)
{
    std::vector<std::string_view> result;
    if (runs == 0 || text.empty()) return result;
    if (runs == 1) {
        // The text up to a NUL; records pair their delimiters from its start.
        const void* nul = std::memchr(text.data(), '\0', text.size());
        size_t end = nul ? static_cast<size_t>(static_cast<const char*>(nul) - text.data()) : text.size();
        if (end) result.push_back(text.substr(0, end));
        return result;
    }
    if (runs > text.size()) runs = text.size();
    const char* begin = text.data();
    size_t chunk = text.size() / runs;

    // Each stretch of the text: where a NUL ends it, if it holds one, and
    // how many delimiters it has before that. Records pair the delimiters
    // from the start, so the count before a stretch tells whether its first
    // delimiter opens or closes a record.
    struct Stretch {
        size_t from, to;
        size_t delimiters = 0;
        bool endsText = false;
    };
    std::vector<Stretch> stretches(runs);
    for (size_t i = 0; i < runs; ++i) {
        stretches[i].from = i * chunk;
        stretches[i].to = i + 1 == runs ? text.size() : (i + 1) * chunk;
    }
    thread::RunParts(runs, [&](size_t i) {
        Stretch& s = stretches[i];
        const char* from = begin + s.from;
        size_t length = s.to - s.from;
        if (const void* nul = std::memchr(from, '\0', length)) {
            s.to = static_cast<size_t>(static_cast<const char*>(nul) - begin);
            s.endsText = true;
            length = s.to - s.from;
        }
        s.delimiters = CountByte(from, length, rowDelimit);
    });

    size_t end = text.size();
    for (const Stretch& s : stretches)
        if (s.endsText) {
            end = s.to;
            break;
        }

    // A run starts at the first opening delimiter at or after its stretch;
    // it ends where the next run starts, which is after the closing
    // delimiter of its last record.
    std::vector<size_t> starts;
    size_t before = 0;  // delimiters before the current stretch
    for (const Stretch& s : stretches) {
        if (s.from >= end) break;
        const char* at = begin + s.from;
        const char* limit = begin + end;
        const char* open = static_cast<const char*>(std::memchr(at, rowDelimit, static_cast<size_t>(limit - at)));
        if (open && before % 2 == 1) {
            // The first delimiter here closes a record begun before.
            open = open + 1 < limit ? static_cast<const char*>(
                                          std::memchr(open + 1, rowDelimit, static_cast<size_t>(limit - open - 1)))
                                    : nullptr;
        }
        before += s.delimiters;
        if (!open) continue;
        size_t start = static_cast<size_t>(open - begin);
        if (starts.empty() || start > starts.back()) starts.push_back(start);
    }
    for (size_t i = 0; i < starts.size(); ++i) {
        size_t to = i + 1 < starts.size() ? starts[i + 1] : end;
        result.push_back(text.substr(starts[i], to - starts[i]));
    }
    return result;
}

FieldLocator::FieldLocator(std::string_view record, char fieldDelimit) : record_(record), delimit_(fieldDelimit) {}

int ForEachField(std::string_view record, const FileFormat& format, const SlotMap& slots,
                 const std::function<int(int, std::string_view, const FieldDef&)>& fill)
{
    FieldLocator locator(record, format.FieldDelimit);
    for (size_t i = 0; i < format.fields.size(); ++i) {
        const FieldDef& def = format.fields[i];
        std::string_view value = locator.Value(def.order);
        int slot = i < slots.size() ? slots[i] : -1;
        if (slot < 0) continue;
        if (fill(slot, value, def) != 0) return 1;
    }
    return 0;
}

FieldPlan::FieldPlan(const FileFormat& format, const SlotMap& slots) : delimit_(format.FieldDelimit)
{
    fields_.reserve(format.fields.size());
    for (size_t i = 0; i < format.fields.size(); ++i) {
        const FieldDef& def = format.fields[i];
        fields_.push_back({def.order, i < slots.size() ? slots[i] : -1, def.defaultText == "NOTNULL", &def});
        if (def.order != static_cast<int>(i)) consecutive_ = false;
    }
}

int ExtractField(std::string& slot, std::string_view value, const FieldDef& def, NullRule nullRule)
{
    if (!value.empty()) {
        if (nullRule == kNullMarksEmpty && IsNullMarker(value))
            slot.clear();
        else
            slot.assign(value.data(), value.size());
        return 0;
    }
    if (def.defaultText == "NOTNULL") return 1;
    slot = def.defaultText;
    return 0;
}

int32_t ParseDecimal(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT32_MAX) + 1) value = static_cast<long long>(INT32_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    return static_cast<int32_t>(value);
}

Writer::Writer(const FileFormat& format, const NameTable& table) : format_(format)
{
    slots_.reserve(format.fields.size());
    for (const FieldDef& def : format.fields) {
        int slot = FindSlot(table, def.name, kAnyCaseNames);
        if (slot < 0) namesKnown_ = false;
        slots_.push_back(slot);
        asStored_.push_back(def.defaultText == "NOTNULL" ? std::string_view() : std::string_view(def.defaultText));
    }
}

void Writer::Grow(size_t bytes)
{
    size_t wanted = used_ + bytes;
    size_t size = text_.size() < 256 ? 256 : text_.size();
    while (size < wanted) size *= 2;
    if (text_.capacity() > size) size = text_.capacity();  // a Reserve made room already
    text_.resize(size);
}

void Writer::FieldWithDefault(std::string_view value, size_t i)
{
    Field(value.empty() ? std::string_view(format_.fields[i].defaultText) : value);
}

void Writer::AppendSubItem(std::string_view item)
{
    char* at = Room(item.size() + 2);
    at[0] = format_.FieldSubDelimit;
    if (!item.empty()) std::memcpy(at + 1, item.data(), item.size());
    at[item.size() + 1] = format_.FieldSubDelimit;
}

void Writer::FieldItems(const std::vector<std::string>& items)
{
    OpenField();
    for (const std::string& item : items) AppendSubItem(item);
    CloseField();
}

void Writer::EndRecord()
{
    char* at = Room(3);
    at[0] = format_.RowDelimit;
    at[1] = '\r';
    at[2] = '\n';
}

int FailUnknownFieldName()
{
    ui::ShowError(kInvalidFieldNameText);
    return 1;
}

std::string ScratchPath() { return Config.DataPath("Temp.dat"); }

int Commit(const std::string& path, const std::string& text)
{
    if (files::WriteFileReplacing(path, ScratchPath(), text)) return 0;
    ui::ShowError(kSaveFailedText);
    return 1;
}

}  // namespace listfile
