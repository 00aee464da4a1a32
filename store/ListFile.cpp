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
