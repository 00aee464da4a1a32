// The list-file reader and the save tail every data-file class goes through.
#include "store/ListFile.h"

#include <cstring>
#include <mutex>
#include <new>
#include <set>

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

size_t SplitRecords(std::string_view text, char rowDelimit, char fieldDelimit,
                    const std::function<void(std::string_view)>& onRecord)
{
    return ForEachRecord(text, rowDelimit, fieldDelimit, onRecord);
}

const char* const kUnreadableFormat =
    "\"%s\" is there but cannot be read (%s).\n\nIts list stays empty, and Frameshelf does not save over the "
    "file until it can read it.";

namespace {

std::mutex guardLock;
std::set<std::string>& GuardedPaths()
{
    static std::set<std::string> paths;
    return paths;
}

}  // namespace

bool IsGuarded(const std::string& path)
{
    std::lock_guard<std::mutex> lock(guardLock);
    return GuardedPaths().count(path) != 0;
}

void Guard(const std::string& path)
{
    std::lock_guard<std::mutex> lock(guardLock);
    GuardedPaths().insert(path);
}

void Unguard(const std::string& path)
{
    std::lock_guard<std::mutex> lock(guardLock);
    GuardedPaths().erase(path);
}

int ReadListText(const std::string& path, files::FileText& text)
{
    return OrOutOfMemory([&] {
        switch (files::ReadDataFile(path, text)) {
        case files::ReadResult::kRead: Unguard(path); return 0;
        case files::ReadResult::kMissing: Unguard(path); return 2;
        case files::ReadResult::kUnreadable: break;
        }
        // Taken for an empty list, the next save would write the collection
        // away: the user is told, and the file is not saved over.
        Guard(path);
        std::string message = kUnreadableFormat;
        message.replace(message.find("%s"), 2, path);
        message.replace(message.find("%s"), 2, files::LastErrorText());
        ui::ShowError(message);
        return 3;
    });
}

const char* const kNoRecordFormat =
    "\"%s\" holds no record that Frameshelf can read: it may be damaged, or written by another version.\n\nIts "
    "list stays empty, and Frameshelf does not save over the file while it runs.";

std::string KeepDamagedCopy(const std::string& folder, const std::string& name, std::string_view original)
{
    if (!files::IsFolder(folder)) files::MakeFolder(folder);
    std::string copy = files::JoinPath(folder, name + ".damaged");
    for (int n = 2; files::Exists(copy) && n < 1000; ++n)
        copy = files::JoinPath(folder, name + "." + std::to_string(n) + ".damaged");
    if (files::Exists(copy) || !files::WriteWholeFile(copy, std::string(original))) return std::string();
    return copy;
}

void ReportDamage(const std::string& path, std::string_view original, size_t damaged, const FileFormat& format)
{
    if (damaged == 0) return;
    bool anyRecord = false;
    ForEachRecord(original, format.RowDelimit, format.FieldDelimit, [&](std::string_view) { anyRecord = true; });
    if (!anyRecord) {
        // Taken for an empty list, the next save would write every record
        // of it away.
        Guard(path);
        std::string message = kNoRecordFormat;
        message.replace(message.find("%s"), 2, path);
        ui::ShowError(message);
        return;
    }
    size_t cut = path.find_last_of('\\');
    std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut);
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    std::string copy = KeepDamagedCopy(files::JoinPath(folder, "Backup"), name, original);
    std::string message = "\"" + path + "\" is damaged: " + std::to_string(damaged) +
                          (damaged == 1 ? " record" : " records") + " could not be read; every other record is loaded.";
    if (!copy.empty()) {
        message += "\n\nThe file as it was is kept as \"" + copy + "\".";
    } else {
        Guard(path);
        message += "\n\nNo copy of it could be made (" + files::LastErrorText() +
                   "), so Frameshelf does not save over the file until it is read again.";
    }
    ui::ShowError(message);
}

int LoadRecords(const std::string& path, const FileFormat& format,
                const std::function<void(std::string_view)>& onRecord)
{
    // Memory may run out in the records as well as in the text: the records
    // taken so far stay, the message is shown, and the caller goes on.
    return OrOutOfMemory([&] {
        files::FileText text;
        int read = ReadListText(path, text);
        if (read == 1) return 1;
        if (read != 0 || text.empty()) return 0;  // missing, or unreadable (told)
        size_t damaged = ForEachRecord(text.view(), format.RowDelimit, format.FieldDelimit, onRecord);
        ReportDamage(path, text.view(), damaged, format);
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
    if (IsGuarded(path)) {
        // The user was told when it was loaded; a save of all lists passes
        // over it, a save of this file alone says why it is not written.
        if (gathering) return 0;
        ui::ShowError(std::string(kSaveFailedText) + "\n\n" + path +
                      ": it could not be read when it was loaded, and saving would replace it.");
        return 1;
    }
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
