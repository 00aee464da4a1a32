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
    // Memory may run out in the records as well as in the text: the records
    // taken so far stay, the message is shown, and the caller goes on.
    return OrOutOfMemory([&] {
        std::string text;
        if (!files::ReadWholeFile(path, text) || text.empty()) return 0;  // missing or unreadable
        ForEachRecord(text, format.RowDelimit, onRecord);
        return 0;
    });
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
        // A required field's value is never the marker: a film called Null
        // keeps its title.
        if (nullRule == kNullMarksEmpty && IsNullMarker(value) && def.defaultText != "NOTNULL")
            slot.clear();
        else
            slot.assign(value.data(), value.size());
        return 0;
    }
    if (def.defaultText == "NOTNULL") return 1;
    slot = def.defaultText;
    return 0;
}

namespace {

// The saves of this thread gather their failures here while it is set.
thread_local SaveFailures* gathering = nullptr;

// The reason given for a file whose block names a field it cannot hold.
const char* const kInvalidFieldNameReason = "Invalid field name present in Config.ini.";

}  // namespace

SaveFailures::SaveFailures() : outer_(gathering) { gathering = this; }
SaveFailures::~SaveFailures() { Stop(); }

void SaveFailures::Stop()
{
    if (!gathering_) return;
    gathering_ = false;
    if (gathering == this) gathering = outer_;
}

bool SaveFailures::Add(const std::string& path, const std::string& reason)
{
    if (!gathering) return false;
    gathering->failures_.push_back({path, reason.empty() ? std::string("Unknown error.") : reason});
    return true;
}

std::string SaveFailures::Text() const
{
    // The folder once (a save of all writes into one), then a short line a file.
    std::string text = kSaveFailedText;
    std::string folder;
    for (size_t i = 0; i < failures_.size(); ++i) {
        const std::string& path = failures_[i].path;
        size_t cut = path.find_last_of('\\');
        std::string in = cut == std::string::npos ? std::string() : path.substr(0, cut);
        if (i == 0 || in != folder) {
            text += in.empty() ? "\n\nNot saved:" : "\n\nNot saved, in " + in + ":";
            folder = in;
        }
        text += "\n" + path.substr(cut == std::string::npos ? 0 : cut + 1) + ": " + failures_[i].reason;
    }
    return text;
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
    if (!SaveFailures::Add(path, files::LastErrorText())) ui::ShowError(kSaveFailedText);
    return 1;
}

int SaveText(const std::string& path, const std::function<int(std::string&)>& build)
{
    std::string text;
    bool unknownName = false;
    try {
        unknownName = build(text) != 0;
    } catch (const std::bad_alloc&) {
        std::string().swap(text);  // what was built goes before the message
        if (!SaveFailures::Add(path, ui::kOutOfMemoryText)) ui::ShowOutOfMemory();
        return 1;
    }
    if (unknownName) {
        if (!SaveFailures::Add(path, kInvalidFieldNameReason)) FailUnknownFieldName();
        return 1;
    }
    try {
        return Commit(path, text);
    } catch (const std::bad_alloc&) {
        if (!SaveFailures::Add(path, ui::kOutOfMemoryText)) ui::ShowOutOfMemory();
        return 1;
    }
}

}  // namespace listfile
