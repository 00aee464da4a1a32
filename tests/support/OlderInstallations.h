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
    // The same single-user data of version 3.2, still in the program folder
    // beside the programs, as the first start finds it: no main ini, no
    // profiles, no Config.ini.
    kSingleUserV32InProgramFolder,
    // Single-user data in the older layout of the program folder's
    // Config.ini, still beside the programs: the files of "Anna" above.
    kSingleUserOlderLayout,
};

const char* GoldenName(Case which);

// Lays the case out in `programFolder` (an empty folder, no trailing '\').
void Make(Case which, const std::string& programFolder);
// The case of a golden name, for programs that lay one out; false when none
// has that name.
bool CaseNamed(const std::string& goldenName, Case& which);

// One record of the older layout, of a file in it.
std::string OlderRecord(std::initializer_list<std::string> fields);

// Every file and folder under `folder` by its path relative to it (folders
// end in '\' and map to nothing), with its bytes.
using Tree = std::map<std::string, std::string>;
Tree Snapshot(const std::string& folder);

}  // namespace older_install
