// Recursive delete and copy over the file seam. Paths are joined explicitly
// instead of walking with the current folder, so a worker thread's view of
// the current folder never matters.
#include "store/FolderTree.h"

#include <vector>

#include "platform/files.h"

namespace {

// The entry of the folder's parent that names it, so that a link given as
// the top folder is recognised before anything is listed through it.
bool IsLink(const std::string& path)
{
    size_t cut = path.find_last_of('\\');
    std::string parent = cut == std::string::npos ? std::string(".") : path.substr(0, cut);
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    if (parent.empty()) parent = "\\";
    if (name.empty()) return false;
    std::vector<files::FolderEntry> entries;
    if (!files::ListFolder(parent, entries)) return false;
    for (const auto& e : entries)
        if (e.name == name) return e.isLink;
    return false;
}

std::string StripTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '\\') path.pop_back();
    return path;
}

// A drive or a root ("\\", "C:", "C:\\"): never a tree to delete or copy.
// "C:" alone would even mean the drive's current folder.
bool IsRoot(const std::string& path)
{
    if (path.empty() || path == "\\" || path == "/") return true;
    return path.size() <= 3 && path.size() >= 2 && path[1] == ':' && (path.size() == 2 || path[2] == '\\');
}

int DeleteContents(const std::string& folder)
{
    std::vector<files::FolderEntry> entries;
    if (!files::ListFolder(folder, entries)) return 1;
    for (const auto& e : entries) {
        std::string path = files::JoinPath(folder, e.name);
        if (e.isLink) {
            // Remove the link, never what it points to.
            if (!(e.isFolder ? files::RemoveFolder(path) : files::Delete(path))) files::Delete(path);
            continue;
        }
        if (e.isFolder) {
            if (DeleteContents(path) != 0) return 1;
            if (!files::RemoveFolder(path)) return 1;
            continue;
        }
        files::Delete(path);  // a failure shows when the folder will not go
    }
    return 0;
}

int CopyContents(const std::string& source, const std::string& target)
{
    std::vector<files::FolderEntry> entries;
    if (!files::ListFolder(source, entries)) return 1;
    for (const auto& e : entries) {
        std::string from = files::JoinPath(source, e.name);
        std::string to = files::JoinPath(target, e.name);
        if (e.isLink) {
            if (!files::CopyLink(from, to)) return 1;
            continue;
        }
        if (e.isFolder) {
            if (!files::MakeFolder(to) && !files::IsFolder(to)) return 1;
            if (CopyContents(from, to) != 0) return 1;
            continue;
        }
        if (!files::Copy(from, to, false)) return 1;
    }
    return 0;
}

}  // namespace

int DeleteFolderTree(const std::string& folder)
{
    if (IsRoot(folder)) return 1;
    std::string path = StripTrailingSlash(folder);
    if (IsRoot(path)) return 1;
    if (IsLink(path)) return files::RemoveFolder(path) || files::Delete(path) ? 0 : 1;
    if (!files::IsFolder(path)) return 1;
    if (DeleteContents(path) != 0) return 1;
    return files::RemoveFolder(path) ? 0 : 1;
}

int CopyFolderTree(const std::string& source, const std::string& target)
{
    if (IsRoot(source)) return 1;
    std::string from = StripTrailingSlash(source);
    std::string to = StripTrailingSlash(target);
    if (IsRoot(from) || to.empty() || !files::IsFolder(from) || !files::IsFolder(to)) return 1;
    return CopyContents(from, to);
}
