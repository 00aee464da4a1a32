// Temporary folders and fixture paths for the tests.
#include "tests/support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testing_support {

namespace {

// Gives tests scratch folders, source-tree paths and whole-file access. Paths pass between the
// helpers as strings with '\' separators: CorePath makes that form, and NativePath turns it back
// just before a file-system call. A TempFolder creates its folder when constructed and hands it to
// RemoveTree when destroyed. MakeSkin is built from the copy, read and write helpers.
std::string CorePath(const fs::path& path)
{
    std::string text = path.string();
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

fs::path NativePath(const std::string& path)
{
    std::string text = path;
#ifndef _WIN32
    for (char& c : text)
        if (c == '\\') c = '/';
#endif
    return fs::path(text);
}

}  // namespace

TempFolder::TempFolder()
{
    // The counter keeps folders of one process apart even when two are made within the same clock
    // tick.
    static std::atomic<unsigned> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::ostringstream name;
        name << "fstest-" << stamp << "-" << counter++;
        fs::path candidate = base / name.str();
        std::error_code error;
        // An existing folder makes this return false, so a clash moves on to the next number and a
        // folder made by someone else is never adopted, nor later deleted.
        if (fs::create_directory(candidate, error)) {
            path_ = CorePath(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

namespace {

// A folder that is current cannot be removed (on Windows): the current folder
// moves out of `folder` first, as a dialog of the program may have left it.
void LeaveFolder(const fs::path& folder)
{
    std::error_code error;
    fs::path current = fs::current_path(error);
    if (error) return;
    // Gives "." for the folder itself, a plain name for one inside it, a leading ".." for one
    // outside, and an empty path when the two have no common root.
    std::string inside = current.lexically_relative(folder).string();
    if (!inside.empty() && inside.compare(0, 2, "..") != 0) fs::current_path(folder.parent_path(), error);
}

}  // namespace

void RemoveTree(const std::string& path)
{
    std::error_code error;
    LeaveFolder(NativePath(path));
    // Failures are dropped, not thrown, because destructors call this.
    fs::remove_all(NativePath(path), error);
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::string TempFolder::operator/(const std::string& name) const { return path_ + "\\" + name; }

std::string TreePath(const std::string& buildPath)
{
    // On Windows "/build/app.exe" becomes "Z:\build\app.exe"; a path that does not start with '/'
    // only has its separators changed.
    std::string path = buildPath;
#ifdef _WIN32
    // Under Wine the Linux file system is reached through drive Z:.
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
#endif
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string SourcePath(const std::string& relative) { return TreePath(std::string(FS_SOURCE_DIR) + "/" + relative); }

std::string FixturePath(const std::string& relative) { return SourcePath("tests/fixtures/" + relative); }

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(NativePath(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& data)
{
    // The folder must exist already, and a failed open or write is not reported.
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    out << data;
}

void CopyFolder(const std::string& from, const std::string& to)
{
    // Files already in the target that the source lacks stay there.
    fs::create_directories(NativePath(to));
    fs::copy(NativePath(from), NativePath(to), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void MakeSkin(const std::string& programFolder, const std::string& name)
{
    // "P" and "P\" both lead to "P\Skins\name"; an empty program folder gives a relative path.
    std::string folder = programFolder + (programFolder.empty() || programFolder.back() == '\\' ? "" : "\\") +
                         "Skins\\" + name;
    CopyFolder(SourcePath("dist/Skins/Default"), folder);
    std::string script = ReadFile(folder + "\\Default.fsk");
    const std::string tag = "<Name>Default</Name>";
    size_t at = script.find(tag);
    if (at != std::string::npos) script.replace(at, tag.size(), "<Name>" + name + "</Name>");
    // Removing comes before writing: with the name "Default" both are the same file, and the other
    // order would delete the new script.
    fs::remove(NativePath(folder + "\\Default.fsk"));
    WriteFile(folder + "\\" + name + ".fsk", script);
}

void SetReadOnly(const std::string& path, bool readOnly)
{
    fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Only write bits change. Clearing the state grants writing to owner, group and others,
    // whatever was set before.
    fs::permissions(NativePath(path), write, readOnly ? fs::perm_options::remove : fs::perm_options::add);
}

}  // namespace testing_support
