// The page files of an export before and after it; see ExportPages.h.
#include "export/ExportPages.h"

#include <algorithm>
#include <utility>

#include "platform/files.h"
#include "store/TextUtil.h"

// Works out which numbered page files an export writes and sorts the ones already in its folder
// into those it overwrites and those beyond its last page. The page count feeds FindExistingPages,
// whose result words the question and then names the files to delete. Page numbers start at 0
// throughout, and names are recognised by the same stem, underscore, number and extension that
// PageFile builds, so the two must change together.
const char* const kReplacePagesCaption = "Confirm Save As";

namespace {

std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
// returned.
std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

// The page number of a file name of the export, or -1 for any other file.
long long PageNumberOf(const std::string& name, const std::string& prefix, const std::string& extension)
{
    // Leaves room for at least one digit, so prefix and extension cannot overlap and the length
    // computed for the digits below cannot wrap.
    if (name.size() <= prefix.size() + extension.size()) return -1;
    if (!StartsWithNoCase(name, prefix)) return -1;
    if (!EqualsNoCase(std::string_view(name).substr(name.size() - extension.size()), extension)) return -1;
    std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
    // Ten digits at most keep std::stoll from overflowing, which would throw. With an empty
    // extension, "films_0.html" leaves "0.html" here and is refused.
    if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    if (digits.size() > 1 && digits[0] == '0') return -1;
    return std::stoll(digits);
}

// "a", "a and b", "a, b and c", "a, b and 5 more pages".
std::string NameList(const std::vector<std::string>& names)
{
    std::string text;
    // Four names show two and "2 more pages", so the remainder is never a single page.
    size_t shown = names.size() <= 3 ? names.size() : 2;
    for (size_t i = 0; i < shown; ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    if (shown < names.size()) text += " and " + std::to_string(names.size() - shown) + " more pages";
    return text;
}

}  // namespace

int32_t ExportPageCount(size_t films, int32_t filmsPerFile)
{
    int32_t total = static_cast<int32_t>(films);
    int32_t perPage = filmsPerFile < 1 || filmsPerFile > total ? total : filmsPerFile;
    // 10 films at 4 a page give 10 / 4 = 2 full pages and one for the remaining 2, so 3. No films
    // still make one page, and the test avoids dividing by zero.
    return perPage == 0 ? 1 : total / perPage + (total % perPage ? 1 : 0);
}

ExistingPages FindExistingPages(const ExportNames& names, int32_t pages)
{
    ExistingPages existing;
    std::string folder = FolderOf(names.stem);
    std::vector<files::FolderEntry> entries;
    if (folder.empty() || !files::ListFolder(folder, entries)) return existing;
    std::string prefix = FileNameOf(names.stem) + "_";
    std::vector<std::pair<long long, std::string>> found;
    for (const files::FolderEntry& e : entries) {
        if (e.isFolder) continue;
        long long number = PageNumberOf(e.name, prefix, names.extension);
        if (number >= 0) found.emplace_back(number, e.name);
    }
    // Sorts by number first, so page 10 follows page 9 rather than page 1.
    std::sort(found.begin(), found.end());
    // With 3 pages, numbers 0 to 2 are replaced and 3 onwards is left over.
    for (const auto& [number, name] : found) (number < pages ? existing.replaced : existing.leftover).push_back(name);
    return existing;
}

std::string ReplacePagesQuestion(const ExistingPages& existing)
{
    std::string text;
    if (!existing.replaced.empty())
        text = NameList(existing.replaced) +
               (existing.replaced.size() == 1 ? " already exists.\n" : " already exist.\n");
    if (!existing.leftover.empty())
        text += NameList(existing.leftover) + ", left by an earlier export of more pages, will be deleted.\n";
    if (existing.replaced.empty())
        text += "Do you want to continue?";
    else
        text += existing.replaced.size() == 1 ? "Do you want to replace it?" : "Do you want to replace them?";
    return text;
}

void DeleteLeftoverPages(const ExportNames& names, const ExistingPages& existing)
{
    std::string folder = FolderOf(names.stem);
    // Works from the list gathered earlier, without searching the folder again, so the files
    // deleted are those the question named.
    for (const std::string& name : existing.leftover) files::Delete(files::JoinPath(folder, name));
}

std::string WrittenPagesText(const ExportNames& names, int32_t pages)
{
    if (pages <= 1) return "The page is " + names.PageFile(0) + ".";
    return "The first of its " + std::to_string(pages) + " pages is " + names.PageFile(0) + "; the last is " +
           FileNameOf(names.PageFile(pages - 1)) + ".";
}
