// The dated folders of earlier backups; see BackupGenerations.h.
#include "store/BackupGenerations.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "platform/files.h"
#include "store/FolderTree.h"

namespace {

// "yyyy-mm-dd hh-mm-ss": the digits and the separators between them.
const char kPattern[] = "dddd-dd-dd dd-dd-dd";
const size_t kBaseLength = sizeof kPattern - 1;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The number of a " (n)" suffix, 0 for none, -1 for anything else.
long SuffixNumber(const std::string& name)
{
    if (name.size() == kBaseLength) return 0;
    if (name.size() < kBaseLength + 4 || name.compare(kBaseLength, 2, " (") != 0 || name.back() != ')') return -1;
    std::string digits = name.substr(kBaseLength + 2, name.size() - kBaseLength - 3);
    if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), IsDigit)) return -1;
    return std::stol(digits);
}

}  // namespace

std::string BackupFolderOf(const std::string& profileFolder) { return files::JoinPath(profileFolder, "Backup"); }

std::string GenerationName(const clk::DateTime& time)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d-%02d-%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return text;
}

bool IsGenerationName(const std::string& name)
{
    if (name.size() < kBaseLength) return false;
    for (size_t i = 0; i < kBaseLength; ++i)
        if (kPattern[i] == 'd' ? !IsDigit(name[i]) : name[i] != kPattern[i]) return false;
    return SuffixNumber(name) >= 0;
}

std::vector<std::string> GenerationFolders(const std::string& profileFolder)
{
    std::vector<files::FolderEntry> entries;
    std::vector<std::pair<std::string, long>> found;
    if (files::ListFolder(BackupFolderOf(profileFolder), entries))
        for (const files::FolderEntry& entry : entries)
            if (entry.isFolder && !entry.isLink && IsGenerationName(entry.name))
                found.emplace_back(entry.name, SuffixNumber(entry.name));
    // The time first, then the folders of one second in the order made.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        int base = a.first.compare(0, kBaseLength, b.first, 0, kBaseLength);
        return base != 0 ? base < 0 : a.second < b.second;
    });
    std::vector<std::string> names;
    for (auto& f : found) names.push_back(std::move(f.first));
    return names;
}

bool KeepGeneration(const std::string& profileFolder, const std::vector<std::string>& names, const clk::DateTime& time,
                    std::string& why)
{
    std::vector<std::string> present;
    for (const std::string& name : names)
        if (files::Exists(files::JoinPath(profileFolder, name))) present.push_back(name);
    if (present.empty()) return true;

    std::string backup = BackupFolderOf(profileFolder);
    if (!files::IsFolder(backup) && !files::MakeFolder(backup)) {
        why = "\"" + backup + "\" could not be made (" + files::LastErrorText() + ")";
        return false;
    }
    // Two backups within one second: the later folder gets a number.
    std::string base = files::JoinPath(backup, GenerationName(time));
    std::string folder = base;
    for (int n = 2; files::Exists(folder) && n < 1000; ++n) folder = base + " (" + std::to_string(n) + ")";
    if (files::Exists(folder) || !files::MakeFolder(folder)) {
        why = "\"" + folder + "\" could not be made (" + files::LastErrorText() + ")";
        return false;
    }
    for (const std::string& name : present) {
        if (files::Copy(files::JoinPath(profileFolder, name), files::JoinPath(folder, name), true)) continue;
        why = "\"" + name + "\" could not be copied into \"" + folder + "\" (" + files::LastErrorText() + ")";
        DeleteFolderTree(folder);  // copies only: the files themselves are still in place
        return false;
    }
    return true;
}

void PruneGenerations(const std::string& profileFolder)
{
    std::vector<std::string> folders = GenerationFolders(profileFolder);
    if (folders.size() <= kKeptBackupGenerations) return;
    std::string backup = BackupFolderOf(profileFolder);
    for (size_t i = 0; i + kKeptBackupGenerations < folders.size(); ++i)
        DeleteFolderTree(files::JoinPath(backup, folders[i]));
}
