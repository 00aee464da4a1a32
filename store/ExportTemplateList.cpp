// Template groups over the list-file engine, and the template folders.
#include "store/ExportTemplateList.h"

#include <algorithm>

#include "platform/files.h"
#include "store/ListFile.h"
#include "store/ListWriter.h"
#include "store/SubItems.h"
#include "store/ProgramFolder.h"

// Keeps an ordered list of named groups, each with its own folders, and turns a folder's
// sub-folders into template names and paths. Construction seeds the built-in groups; loading then
// appends records whose group name is not yet present, and BuildText turns the list back into text
// for Save. Listing and finding templates both go through SubFolders, which reads the disk on
// every call and moves the current folder. This global is built during static initialization, so
// its constructor relies on kBuiltIn being constant data.
ExportTemplateList ExportTemplates;

namespace {

const listfile::NameTable kNames = {"TemplateGroup", "TemplatePath"};
// Same order as kNames: ParseRecord and BuildText tell the two fields apart by these values.
enum { kSlotGroup, kSlotPaths };

const char* const kBuiltIn[][2] = {
    {"HTML", "Export Templates\\HTML Templates"},
    {"XML", "Export Templates\\XML Templates"},
    {"CSV", "Export Templates\\CSV Templates"},
    {"Print", "Export Templates\\Print Templates"},
};

bool IsBuiltInName(const std::string& name)
{
    for (const auto& b : kBuiltIn)
        if (name == b[0]) return true;
    return false;
}

// The sub-folders of a folder, in the order the folder search returns them;
// false when the folder cannot be entered.
bool SubFolders(const std::string& folder, std::vector<std::string>& names)
{
    // Names are appended, so FillList can gather several folders in one vector. If listing fails
    // after this step, the current folder has still moved.
    if (!files::SetCurrentFolder(folder)) return false;
    std::vector<files::FolderEntry> entries;
    if (!files::ListFolder(folder, entries)) return false;
    for (const auto& e : entries)
        if (e.isFolder) names.push_back(e.name);
    return true;
}

}  // namespace

ExportTemplateList::ExportTemplateList() { AddBuiltInGroups(); }

void ExportTemplateList::AddBuiltInGroups(const std::string& programFolder)
{
    std::string folder = programFolder.empty() ? ProgramFolder() : programFolder;
    // "C:\App" becomes "C:\App\", giving "C:\App\Export Templates\HTML Templates" for the first
    // group. An empty folder gets no backslash, so the paths stay relative.
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    for (const auto& b : kBuiltIn) {
        // The result is ignored on purpose: when the group already exists, its folder is still
        // added below. A second call with another program folder therefore leaves two folders in
        // each group.
        AddGroup(b[0]);
        AddPath(b[0], folder + b[1]);
    }
}

// The pointer goes into groups_, so adding or removing a group can invalidate it; use it before
// the list changes.
TemplateGroup* ExportTemplateList::FindGroupMutable(const std::string& name)
{
    for (auto& g : groups_)
        if (g.name == name) return &g;
    return nullptr;
}

const TemplateGroup* ExportTemplateList::FindGroup(const std::string& name) const
{
    for (const auto& g : groups_)
        if (g.name == name) return &g;
    return nullptr;
}

int ExportTemplateList::AddGroup(const std::string& name)
{
    if (FindGroup(name)) return 1;
    groups_.push_back(TemplateGroup{name, {}});
    return 0;
}

int ExportTemplateList::AddPath(const std::string& groupName, const std::string& folder)
{
    TemplateGroup* g = FindGroupMutable(groupName);
    if (!g) return 0;
    // Folders are compared as exact text, so "C:\A" and "c:\a" count as two.
    if (std::find(g->paths.begin(), g->paths.end(), folder) != g->paths.end()) return 1;
    g->paths.push_back(folder);
    return 0;
}

void ExportTemplateList::RemoveGroup(const std::string& name)
{
    auto it = std::find_if(groups_.begin(), groups_.end(), [&](const TemplateGroup& g) { return g.name == name; });
    if (it != groups_.end()) groups_.erase(it);
}

void ExportTemplateList::RemovePath(const std::string& groupName, const std::string& folder)
{
    TemplateGroup* g = FindGroupMutable(groupName);
    if (!g) return;
    auto it = std::find(g->paths.begin(), g->paths.end(), folder);
    if (it != g->paths.end()) g->paths.erase(it);
}

std::vector<std::string> ExportTemplateList::FillUserGroupCombo() const
{
    std::vector<std::string> names;
    for (const auto& g : groups_)
        if (!IsBuiltInName(g.name)) names.push_back(g.name);
    return names;
}

std::vector<std::string> ExportTemplateList::FillList(const std::string& groupName, int mode) const
{
    std::vector<std::string> items;
    if (mode != 0 && mode != 1) return items;
    for (const auto& g : groups_) {
        if (g.name != groupName) continue;
        for (const std::string& folder : g.paths) {
            // Mode 1 yields bare names. A template present in two folders is listed twice, and
            // FindTemplate resolves both entries to the earlier folder.
            if (mode == 0)
                items.push_back(folder);
            else
                SubFolders(folder, items);
        }
    }
    return items;
}

std::string ExportTemplateList::FindTemplate(const std::string& groupName, const std::string& templateName) const
{
    const TemplateGroup* g = FindGroup(groupName);
    if (!g) return std::string();
    for (const std::string& folder : g->paths) {
        std::vector<std::string> names;
        if (!SubFolders(folder, names)) continue;  // gone or locked: the next folder may hold it
        for (const std::string& name : names)
            if (name == templateName) return folder + "\\" + templateName;
    }
    return std::string();
}

// Builds the group aside and appends it only once the whole record is accepted, so a refused
// record leaves the list untouched.
void ExportTemplateList::ParseRecord(std::string_view text, const FileFormat& format, const std::vector<int>& slots)
{
    TemplateGroup group;
    auto fill = [&](int slot, std::string_view value, const FieldDef& def) {
        // kKeepNullText keeps a null marker as literal group name text. A non-zero result, as for
        // an empty name whose Default is "NOTNULL", drops the record.
        if (slot == kSlotGroup) return listfile::ExtractField(group.name, value, def, listfile::kKeepNullText);
        // No group holds one folder twice, whatever the file says.
        std::vector<std::string> items;
        SplitSubItems(value, format.FieldSubDelimit, items);
        for (auto& item : items)
            if (std::find(group.paths.begin(), group.paths.end(), item) == group.paths.end())
                group.paths.push_back(std::move(item));
        return 0;
    };
    int result = listfile::ForEachField(text, format, slots, fill);
    // The group already in the list wins and the record's folders are not merged into it. To take
    // a built-in group's folders from the file, call Clear before loading.
    if (result != 0 || FindGroup(group.name)) return;
    groups_.push_back(std::move(group));
}

int ExportTemplateList::Load(const std::string& path, const FileFormat& format)
{
    return listfile::LoadListFile(*this, &ExportTemplateList::ParseRecord, path, format, kNames);
}

int ExportTemplateList::LoadText(std::string_view text, const FileFormat& format)
{
    return listfile::LoadListText(*this, &ExportTemplateList::ParseRecord, text, format, kNames);
}

int ExportTemplateList::BuildText(const FileFormat& format, std::string& text) const
{
    return listfile::BuildKeyedItemsText(
        format, kNames, kSlotGroup, groups_, [](const TemplateGroup& g) -> const std::string& { return g.name; },
        [](const TemplateGroup& g) -> const std::vector<std::string>& { return g.paths; }, text);
}

int ExportTemplateList::Save(const std::string& path, const FileFormat& format) const
{
    return listfile::SaveText(path, [&](std::string& text) { return BuildText(format, text); });
}
