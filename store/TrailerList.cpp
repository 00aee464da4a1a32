// The trailer list over the list-file engine, and the trailer folders.
#include "store/TrailerList.h"

#include <algorithm>

#include "platform/files.h"
#include "store/ListFile.h"
#include "store/ListWriter.h"
#include "store/SubItems.h"
#include "store/TextUtil.h"

// Keeps trailer paths by movie number in memory, reads and writes them through the list-file
// engine, and joins them with the files found in a film's trailer folder. entries_ owns the
// entries, new ones at the end, while index_ answers look-ups by number, so each change to
// entries_ is also reported to index_. AddMovie has to come before AddPath, which does nothing for
// a number without an entry. Loaded records enter through ParseRecord, and Save writes the text
// that BuildText makes.
TrailerList Trailers;

namespace {

// The order must match the slot enum below: ParseRecord takes slot 0 as the number and any other
// slot as paths, and BuildText passes kSlotId along with these names.
const listfile::NameTable kNames = {"TrailerID", "TrailerPath"};
enum { kSlotId, kSlotPaths };

bool HasFilmExtension(const std::string& name)
{
    // Only the last three or four characters count; no dot is needed.
    auto endsWith = [&](const char* ext, size_t n) {
        // The length check comes first, since size() - n would wrap round on a shorter name and
        // substr would throw. For "clip.MPEG" and n = 4 the tail "MPEG" matches.
        return name.size() >= n && EqualsNoCase(name.substr(name.size() - n), ext);
    };
    return endsWith("avi", 3) || endsWith("mpg", 3) || endsWith("mov", 3) || endsWith("mp3", 3) || endsWith("mpeg", 4);
}

void AddUniqueNoCase(std::vector<std::string>& items, const std::string& text)
{
    for (const auto& item : items)
        if (EqualsNoCase(item, text)) return;
    items.push_back(text);
}

}  // namespace

std::string TrailerFolderPath(const std::string& profileFolder, int32_t movieNumber)
{
    return files::JoinPath(files::JoinPath(profileFolder, "Trailers"), std::to_string(movieNumber));
}

void TrailerList::AddMovie(int32_t movieNumber)
{
    if (FindEntry(movieNumber)) return;
    auto entry = std::make_unique<TrailerEntry>();
    entry->movieNumber = movieNumber;
    // The index gets the raw pointer before the move empties `entry`; the object itself stays in
    // place, so the pointer still holds after the push.
    index_.Appended(entry.get());
    entries_.push_back(std::move(entry));
}

void TrailerList::AddPath(int32_t movieNumber, const std::string& path)
{
    TrailerEntry* e = FindEntry(movieNumber);
    if (!e) return;
    for (const auto& p : e->paths)
        if (EqualsNoCase(p, path)) return;
    e->paths.push_back(path);
}

void TrailerList::RemovePath(int32_t movieNumber, const std::string& path)
{
    TrailerEntry* e = FindEntry(movieNumber);
    if (!e) return;
    auto it = std::find_if(e->paths.begin(), e->paths.end(),
                           [&](const std::string& p) { return EqualsNoCase(p, path); });
    if (it != e->paths.end()) e->paths.erase(it);
}

void TrailerList::RemoveMovie(int32_t movieNumber)
{
    TrailerEntry* e = FindEntry(movieNumber);
    if (!e) return;
    auto it = std::find_if(entries_.begin(), entries_.end(), [e](const auto& p) { return p.get() == e; });
    // Ownership is taken out before the erase, so the entry is still alive when index_.Removed
    // gets its pointer together with the shortened list.
    std::unique_ptr<TrailerEntry> gone = std::move(*it);
    entries_.erase(it);
    index_.Removed(entries_, movieNumber, gone.get());
}

int32_t TrailerList::HasMovie(int32_t movieNumber) { return FindEntry(movieNumber) ? movieNumber : 0; }

const TrailerEntry* TrailerList::Find(int32_t movieNumber) { return FindEntry(movieNumber); }

bool TrailerList::FillCombo(int32_t movieNumber, std::vector<std::string>& items, const std::string& profileFolder)
{
    std::string folder = TrailerFolderPath(profileFolder.empty() ? Config.dataFolder : profileFolder, movieNumber);
    if (!files::SetCurrentFolder(folder)) return false;
    items.clear();
    std::vector<files::FolderEntry> entries;
    files::ListFolder(folder, entries);
    for (const auto& e : entries)
        if (HasFilmExtension(e.name)) AddUniqueNoCase(items, e.name);
    // Whole texts are compared, so a recorded full path to a file of this folder is listed beside
    // that file's bare name.
    if (TrailerEntry* entry = FindEntry(movieNumber))
        for (const auto& p : entry->paths) AddUniqueNoCase(items, p);
    return true;
}

std::vector<std::string> TrailerList::LinkPaths(int32_t movieNumber, const std::string& profileFolder)
{
    std::vector<std::string> paths;
    if (TrailerEntry* entry = FindEntry(movieNumber)) paths = entry->paths;
    // The folder is listed by its full path, so the current folder stays.
    std::string folder = TrailerFolderPath(profileFolder.empty() ? Config.dataFolder : profileFolder, movieNumber);
    std::vector<files::FolderEntry> entries;
    if (!files::ListFolder(folder, entries)) return paths;
    // Unlike FillCombo, this asks for no film extension and drops no duplicates; the "Thumbs.db"
    // test is exact in letter case.
    for (const auto& e : entries)
        if (e.name != "Thumbs.db") paths.push_back(folder + "\\" + e.name);
    return paths;
}

void TrailerList::ParseRecord(std::string_view text, const FileFormat& format, const std::vector<int>& slots)
{
    auto entry = std::make_unique<TrailerEntry>();
    std::string id;
    auto fill = [&](int slot, std::string_view value, const FieldDef& def) {
        if (slot == kSlotId) return listfile::ExtractField(id, value, def, listfile::kKeepNullText);
        SplitSubItems(value, format.FieldSubDelimit, entry->paths);
        return 0;
    };
    int result = listfile::ForEachField(text, format, slots, fill);
    // A failed record is dropped whole: `entry` has not been handed over yet and is freed here, so
    // neither the list nor the index sees it half filled.
    if (result != 0) return;
    entry->movieNumber = ParseDecimal(id);
    // A second record of one number becomes a second entry; look-ups find
    // the first.
    index_.Appended(entry.get());
    entries_.push_back(std::move(entry));
}

int TrailerList::Load(const std::string& path, const FileFormat& format)
{
    return listfile::LoadListFile(*this, &TrailerList::ParseRecord, path, format, kNames);
}

int TrailerList::LoadText(std::string_view text, const FileFormat& format)
{
    return listfile::LoadListText(*this, &TrailerList::ParseRecord, text, format, kNames);
}

int TrailerList::BuildText(const FileFormat& format, std::string& text) const
{
    // The explicit return type of the second accessor makes it give the paths by reference;
    // without it the vector would be copied for each entry.
    return listfile::BuildKeyedItemsText(
        format, kNames, kSlotId, entries_, [](const auto& e) { return std::to_string(e->movieNumber); },
        [](const auto& e) -> const std::vector<std::string>& { return e->paths; }, text);
}

int TrailerList::Save(const std::string& path, const FileFormat& format) const
{
    return listfile::SaveText(path, [&](std::string& text) { return BuildText(format, text); });
}

void TrailerList::Clear()
{
    entries_.clear();
    // The index was given pointers to the entries just freed, so it must be told before the next
    // look-up.
    index_.Invalidate();
}
