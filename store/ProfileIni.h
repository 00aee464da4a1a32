// The two small files that tie profiles together: the main ini
// "Frameshelf.ini" in the program folder, which names the default profile,
// and the profile ini "<name>.ini" in each profile folder, which names the
// profile's skin. Both are one text without a line end; every writer
// replaces the whole file.
//
//   main ini:     "FSP: " + profile name   a default profile
//                 "FSP: NODEFAULT"          no default: ask at each start
//                 missing, or not starting "FSP:" (case counts): no profiles
//                 yet, Setwright is to be started
//   profile ini:  the skin's name; only its first line counts
//
// Paths: the program folder ends in '\'; a profile folder is
// program folder + "Profiles\" + name, without a trailing '\'.
#pragma once

#include <string>
#include <vector>

extern const char* const kMainIniName;    // "Frameshelf.ini"
extern const char* const kNoDefaultText;  // "FSP: NODEFAULT"

enum class MainIniKind {
    NoProfiles,  // missing, or not beginning with "FSP:"
    NoDefault,   // exactly "FSP: NODEFAULT"
    Default,     // "FSP:" and a name (five characters are always dropped)
};

struct MainIni {
    MainIniKind kind = MainIniKind::NoProfiles;
    std::string text;         // its first line, without the line end
    std::string profileName;  // for Default: the text from its sixth character on
};

// Interprets the text of a main ini. Only its first line counts: the line
// end that every text editor adds when the file is saved by hand is not
// part of the name.
MainIni ParseMainIni(const std::string& text);
// Reads and interprets P + "Frameshelf.ini". False (kind NoProfiles) when the
// file cannot be read.
bool ReadMainIni(const std::string& programFolder, MainIni& out);
// Writes "FSP: " + name / "FSP: NODEFAULT" as the whole main ini. The name
// must pass IsValidProfileName, else nothing is written. False on failure.
bool WriteMainIniDefault(const std::string& programFolder, const std::string& profileName);
bool WriteMainIniNoDefault(const std::string& programFolder);
// True when the main ini text names exactly this profile as the default
// (the whole name, ignoring letter case as the file system does).
bool MainIniNamesProfile(const std::string& mainIniText, const std::string& profileName);

std::string MainIniPath(const std::string& programFolder);
// "%sProfiles" and "%sProfiles\%s".
std::string ProfilesFolderPath(const std::string& programFolder);
std::string ProfileFolderPath(const std::string& programFolder, const std::string& profileName);
// "%sProfiles\Deleted": where a removed profile goes when the Recycle Bin
// cannot take it. It is no profile unless it holds its own "Deleted.ini".
std::string RemovedProfilesFolderPath(const std::string& programFolder);
// The profile folders under P + "Profiles" (folders, not links to them, and
// not the removed profiles' folder), in listing order; empty when there is
// none or the folder cannot be listed.
std::vector<std::string> ProfileNames(const std::string& programFolder);
// True when the name is a valid profile name and its folder exists.
bool ProfileFolderExists(const std::string& programFolder, const std::string& profileName);
// "%s\%s.ini": the profile ini inside a profile folder.
std::string ProfileIniPath(const std::string& profileFolder, const std::string& profileName);
// "%sSkins\%s\%s.fsk".
std::string SkinScriptPath(const std::string& programFolder, const std::string& skinName);

// The first line of a profile ini (cut at CR or LF, at most `limit`
// characters). False, with an empty name, when the file cannot be read.
bool ReadProfileSkin(const std::string& iniPath, std::string& skinName, size_t limit = 255);
// The skin of profile `profileName` under the program folder. False when the
// name is no valid profile name or its ini cannot be read.
bool ReadProfileSkinOf(const std::string& programFolder, const std::string& profileName, std::string& skinName,
                       size_t limit = 255);
// Writes the skin's name, without a line end, as the whole profile ini.
bool WriteProfileSkin(const std::string& iniPath, const std::string& skinName);
