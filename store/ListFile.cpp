// The list-file engine every data-file class reads and writes through.
#include "store/ListFile.h"

#include <climits>
#include <cstring>
#include <new>

#include "platform/files.h"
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
    // A NUL byte ends the text, as it ends the C string the file was read into.
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (const void* nul = std::memchr(begin, '\0', text.size())) end = static_cast<const char*>(nul);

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

int LoadRecords(const std::string& path, const FileFormat& format,
                const std::function<void(std::string_view)>& onRecord)
{
    std::string text;
    try {
        if (!files::ReadWholeFile(path, text)) return 0;  // missing or unreadable: nothing parsed
    } catch (const std::bad_alloc&) {
        ui::ShowOutOfMemory();
        return 1;
    }
    if (text.empty()) return 0;
    SplitRecords(text, format.RowDelimit, onRecord);
    return 0;
}

FieldLocator::FieldLocator(std::string_view record, char fieldDelimit) : record_(record), delimit_(fieldDelimit) {}

std::string_view FieldLocator::Value(int order)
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
    for (; at < end; ++at) {
        if (*at != delimit_) continue;
        if (++seen == wanted) {
            open = at;
            break;
        }
    }
    if (!open) return std::string_view();  // the record lacks the field
    lastOrder_ = order;
    scan_ = static_cast<size_t>(open - begin);
    const char* close = open + 1;
    while (close < end && *close != delimit_) ++close;
    if (close >= end) {
        close_ = std::string_view::npos;
        return std::string_view();
    }
    close_ = static_cast<size_t>(close - begin);
    return std::string_view(open + 1, static_cast<size_t>(close - open - 1));
}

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

bool IsNullMarker(std::string_view value)
{
    return value.size() == 4 && FoldCase(value[0]) == 'N' && FoldCase(value[1]) == 'U' &&
           FoldCase(value[2]) == 'L' && FoldCase(value[3]) == 'L';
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
    }
}

void Writer::BeginRecord() { text_ += format_.RowDelimit; }

void Writer::Field(std::string_view value)
{
    text_ += format_.FieldDelimit;
    text_.append(value.data(), value.size());
    text_ += format_.FieldDelimit;
}

void Writer::FieldAsStored(std::string_view value, size_t i)
{
    if (!value.empty()) return Field(value);
    const std::string& fallback = format_.fields[i].defaultText;
    Field(fallback == "NOTNULL" ? std::string_view() : std::string_view(fallback));
}

void Writer::FieldWithDefault(std::string_view value, size_t i)
{
    Field(value.empty() ? std::string_view(format_.fields[i].defaultText) : value);
}

void Writer::AppendSubItem(std::string_view item)
{
    text_ += format_.FieldSubDelimit;
    text_.append(item.data(), item.size());
    text_ += format_.FieldSubDelimit;
}

void Writer::FieldItems(const std::vector<std::string>& items)
{
    OpenField();
    for (const std::string& item : items) AppendSubItem(item);
    CloseField();
}

void Writer::EndRecord()
{
    text_ += format_.RowDelimit;
    text_ += "\r\n";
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
