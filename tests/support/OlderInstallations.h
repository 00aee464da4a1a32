// Installations as a new version finds them at its first start, made in a
// test's folder: the new "Config.ini" waits in "Install", beside the data of
// an older version. Each is small and shows what the conversion must keep.
#pragma once

#include <map>
#include <string>

namespace older_install {

// The cases of the conversion, with the folder name of their golden files
// under tests/fixtures/conversion.
enum class Case {
    // Version 3.2, single-user: its line files in the program folder, which
    // Setwright has moved into the first profile "Anna", as it does before
    // Frameshelf's first start; no Config.ini.
    kSingleUserV32,
    // A version with Config.ini: its older layout ('^' records, '|' fields,
    // '<' items) in the program folder's Config.ini; the profile "Anna"
    // holds all eleven files in it and "Bea", converted once before, a
    // "Backup" folder of that time and settings in the older line format.
    kOlderLayout,
    // A fresh installation: no Config.ini, no profiles.
    kFreshInstallation,
    // An update of an installation that has no profiles yet.
    kUpdateWithoutProfiles,
};

const char* GoldenName(Case which);

// Lays the case out in `programFolder` (an empty folder, no trailing '\').
void Make(Case which, const std::string& programFolder);

// One record of the older layout, of a file in it.
std::string OlderRecord(std::initializer_list<std::string> fields);

// Every file and folder under `folder` by its path relative to it (folders
// end in '\' and map to nothing), with its bytes.
using Tree = std::map<std::string, std::string>;
Tree Snapshot(const std::string& folder);

}  // namespace older_install
