// The list-file reader and the save tail every data-file class goes through.
#include "store/ListFile.h"

#include <cstring>
#include <new>

#include "platform/files.h"
#include "platform/ui.h"

namespace listfile {

const char* const kInvalidFieldNameText = "Invalid field name present in Config.ini. Unable to save data.";
const char* const kSaveFailedText = "Unable to save data.";

int FindSlot(const NameTable& table, const std::string& name, NameMatch match)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (match == kExactNames ? name == table[i] : EqualsNoCase(table[i], name)) return static_cast<int>(i);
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
    return OrOutOfMemory([&] { return files::ReadWholeFile(path, text) ? 0 : 2; });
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

int SaveText(const std::string& path, const std::function<int(std::string&)>& build)
{
    std::string text;
    bool unknownName = false;
    if (OrOutOfMemory([&] {
            unknownName = build(text) != 0;
            return 0;
        }) != 0)
        return 1;
    if (unknownName) return FailUnknownFieldName();
    return Commit(path, text);
}

}  // namespace listfile
