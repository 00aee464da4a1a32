// Reading and writing the main ini and the profile ini.
#include "store/ProfileIni.h"

#include "platform/files.h"
#include "store/ProfileName.h"
#include "store/TextUtil.h"

// Keeps two small text files: a main ini in the program folder, whose first line tells whether
// profiles are used and which one is the default, and an ini in each profile's folder that holds a
// skin name. The main ini is read whole, cut at a NUL and parsed into a MainIni; the writers
// produce the same "FSP: " form that the parser takes apart. The path helpers build on one
// another, so the folder layout is defined here alone. No state is held between calls.
const char* const kMainIniName = "Frameshelf.ini";
const char* const kNoDefaultText = "FSP: NODEFAULT";

MainIni ParseMainIni(const std::string& fileText)
{
    // Only the first line counts. "FSP: Anna" gives Default with the name "Anna", taken from
    // offset 5; a bare "FSP:" is still Default, but with an empty name.
    MainIni ini;
    std::string text = fileText.substr(0, fileText.find_first_of("\r\n"));
    ini.text = text;
    if (text.compare(0, 4, "FSP:") != 0 || text.size() < 4) {
        ini.kind = MainIniKind::NoProfiles;
    } else if (text == kNoDefaultText) {
        ini.kind = MainIniKind::NoDefault;
    } else {
        ini.kind = MainIniKind::Default;
        ini.profileName = text.size() > 5 ? text.substr(5) : std::string();
    }
    return ini;
}

bool ReadMainIni(const std::string& programFolder, MainIni& out)
{
    std::string text;
    if (!files::ReadWholeFile(MainIniPath(programFolder), text)) {
        // A failed read resets `out`, so no values of an earlier read remain in it.
        out = MainIni();
        return false;
    }
    // The file is one text; a NUL ends it as it ends any C text.
    size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    out = ParseMainIni(text);
    return true;
}

bool WriteMainIniDefault(const std::string& programFolder, const std::string& profileName)
{
    if (!IsValidProfileName(profileName)) return false;
    return files::WriteWholeFile(MainIniPath(programFolder), "FSP: " + profileName);
}

bool WriteMainIniNoDefault(const std::string& programFolder)
{
    return files::WriteWholeFile(MainIniPath(programFolder), kNoDefaultText);
}

bool MainIniNamesProfile(const std::string& mainIniText, const std::string& profileName)
{
    if (profileName.empty() || mainIniText.size() < 6) return false;
    // Without this test a profile called "nodefault" would match the marker, since the comparison
    // below ignores letter case.
    if (mainIniText == kNoDefaultText) return false;
    return EqualsNoCaseAnsi(mainIniText.substr(5), profileName);
}

std::string MainIniPath(const std::string& programFolder) { return files::JoinPath(programFolder, kMainIniName); }

std::string ProfilesFolderPath(const std::string& programFolder) { return files::JoinPath(programFolder, "Profiles"); }

std::string ProfileFolderPath(const std::string& programFolder, const std::string& profileName)
{
    return files::JoinPath(ProfilesFolderPath(programFolder), profileName);
}

std::string RemovedProfilesFolderPath(const std::string& programFolder)
{
    return ProfileFolderPath(programFolder, "Deleted");
}

namespace {

// The removed profiles' folder, unless a profile of that name owns it.
bool IsRemovedProfilesFolder(const std::string& programFolder, const std::string& name)
{
    return EqualsNoCase(name, "Deleted") &&
           !files::Exists(ProfileIniPath(ProfileFolderPath(programFolder, name), name));
}

}  // namespace

std::vector<std::string> ProfileNames(const std::string& programFolder)
{
    std::vector<std::string> names;
    std::vector<files::FolderEntry> entries;
    if (!files::ListFolder(ProfilesFolderPath(programFolder), entries)) return names;
    for (const files::FolderEntry& entry : entries)
        if (entry.isFolder && !entry.isLink && entry.name != "." && entry.name != ".." &&
            !IsRemovedProfilesFolder(programFolder, entry.name))
            names.push_back(entry.name);
    return names;
}

bool ProfileFolderExists(const std::string& programFolder, const std::string& profileName)
{
    // The name is checked first, so an invalid one never becomes part of a path.
    return IsValidProfileName(profileName) && files::IsFolder(ProfileFolderPath(programFolder, profileName));
}

std::string ProfileIniPath(const std::string& profileFolder, const std::string& profileName)
{
    return files::JoinPath(profileFolder, profileName + ".ini");
}

std::string SkinScriptPath(const std::string& programFolder, const std::string& skinName)
{
    return files::JoinPath(files::JoinPath(files::JoinPath(programFolder, "Skins"), skinName), skinName + ".fsk");
}

bool ReadProfileSkin(const std::string& iniPath, std::string& skinName, size_t limit)
{
    skinName.clear();
    std::string text;
    if (!files::ReadWholeFile(iniPath, text)) return false;
    // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
    size_t end = text.find_first_of(std::string("\r\n\0", 3));
    if (end != std::string::npos) text.resize(end);
    // `limit` counts bytes and applies after the line is cut: "Dark" with a limit of 3 gives
    // "Dar". An empty file still returns true, with an empty name.
    if (text.size() > limit) text.resize(limit);
    skinName = text;
    return true;
}

bool ReadProfileSkinOf(const std::string& programFolder, const std::string& profileName, std::string& skinName,
                       size_t limit)
{
    // Cleared here too, because an invalid profile name returns before ReadProfileSkin could do
    // it.
    skinName.clear();
    if (!IsValidProfileName(profileName)) return false;
    return ReadProfileSkin(ProfileIniPath(ProfileFolderPath(programFolder, profileName), profileName), skinName, limit);
}

bool WriteProfileSkin(const std::string& iniPath, const std::string& skinName)
{
    return files::WriteWholeFile(iniPath, skinName);
}
