// Helpers shared by the test programs.
#pragma once

#include <string>

namespace testing_support {

// A fresh, empty folder that is removed with everything in it when the
// object dies. Its path uses the core's '\' separators.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    // The path of a name inside the folder.
    std::string operator/(const std::string& name) const;

private:
    std::string path_;
};

// Removes a folder with everything in it, leaving it first when it is the
// current folder (or inside it).
void RemoveTree(const std::string& path);

// The path of a file under tests/fixtures, with '\' separators.
std::string FixturePath(const std::string& relative);

// The path of a file in the source tree, with '\' separators.
std::string SourcePath(const std::string& relative);

// A path the build names (a Linux path such as a target's file) as the test
// program reaches it: with '\' separators, under Wine through drive Z:.
std::string TreePath(const std::string& buildPath);

// Whole-file helpers for checking what reached the disk.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& data);
// Copies a folder and everything in it (core paths).
void CopyFolder(const std::string& from, const std::string& to);
// A skin that loads, named `name`, in P + "Skins": the shipped Default skin,
// its script renamed after the folder and naming it.
void MakeSkin(const std::string& programFolder, const std::string& name);
// Sets or clears a file's read-only state (the attribute on Windows, the
// write permissions elsewhere).
void SetReadOnly(const std::string& path, bool readOnly);

}  // namespace testing_support
