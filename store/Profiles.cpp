// Profile switch, delete and rename, backup, restore and save-all.
#include "store/Profiles.h"

#include <mutex>

#include "platform/files.h"
#include "platform/shell.h"
#include "platform/thread.h"
#include "store/BrokenLinkList.h"
#include "store/DataConfig.h"
#include "store/ExportTemplateList.h"
#include "store/FolderTree.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/ProfileIni.h"
#include "store/ProfileLists.h"
#include "store/ProfileName.h"
#include "store/ProgramFolder.h"
#include "store/Settings.h"
#include "store/StringList.h"
#include "store/TrailerList.h"

const char* const kInvalidProfileNameText = "Invalid profile name.";
const char* const kSelectProfileText = "You must select a profile.";

namespace {

ProfileHooks& Hooks()
{
    static ProfileHooks hooks;
    return hooks;
}

// Saves of every kind share "Temp.dat"; one save-all at a time keeps the nine
// files of one call together when a worker and the GUI thread both save.
std::mutex& SaveAllLock()
{
    static std::mutex lock;
    return lock;
}

// The order in which a backup copies, a restore loads and a save-all writes.
const int kBackupOrder[] = {kMainListFile, kBrokenLinkFile, kUpcomingFile, kQuarantineFile,
                            kGimmeFile,    kIMDbFile,       kTrailerFile,  kHistoryFile,
                            kMediaFile,    kSettingsFile,   kExportTemplatesFile};
const int kRestoreOrder[] = {kMainListFile, kUpcomingFile, kGimmeFile,  kQuarantineFile,
                             kBrokenLinkFile, kIMDbFile,   kTrailerFile, kHistoryFile,
                             kMediaFile,    kSettingsFile, kExportTemplatesFile};
const int kSaveAllOrder[] = {kMainListFile, kUpcomingFile, kBrokenLinkFile, kQuarantineFile, kGimmeFile,
                             kIMDbFile,     kHistoryFile,  kMediaFile,      kTrailerFile};

void ShowProfileError(const char* text) { ui::ShowError(text); }

}  // namespace

void SetProfileHooks(ProfileHooks hooks) { Hooks() = std::move(hooks); }
const ProfileHooks& GetProfileHooks() { return Hooks(); }

std::string BackupName(const std::string& dataFileName)
{
    size_t dot = dataFileName.find_last_of('.');
    return (dot == std::string::npos ? dataFileName : dataFileName.substr(0, dot)) + ".bak";
}

std::vector<std::string> ListProfileFolders()
{
    std::string folder = ProfilesFolderPath(ProgramFolder());
    files::SetCurrentFolder(folder);
    std::vector<files::FolderEntry> entries;
    std::vector<std::string> names;
    if (files::ListFolder(folder, entries))
        for (const files::FolderEntry& entry : entries)
            if (entry.isFolder && !entry.isLink) names.push_back(entry.name);
    return names;
}

int OpenProfile(const std::string& name)
{
    if (!IsValidProfileName(name)) {
        ShowProfileError(kInvalidProfileNameText);
        return 1;
    }
    ConnectFreeNumbersToMovieLists();
    EmptyProfileLists();
    UserSettings.Clear();
    ExportTemplates.Clear();
    ExportTemplates.AddBuiltInGroups();

    if (Hooks().setProfileName) Hooks().setProfileName(name);
    std::string programFolder = ProgramFolder();
    Config.dataFolder = ProfileFolderPath(programFolder, name);
    files::SetCurrentFolder(Config.dataFolder);

    LoadProfileDataFiles();

    std::string skin;
    ReadProfileSkin(ProfileIniPath(Config.dataFolder, name), skin, 255);
    if (Hooks().applySkin) Hooks().applySkin(skin);

    if (Hooks().showMainList) Hooks().showMainList(false);
    return 0;
}

int DeleteProfile(const std::string& name)
{
    if (!IsValidProfileName(name)) {
        ShowProfileError(kInvalidProfileNameText);
        return 1;
    }
    std::string programFolder = ProgramFolder();
    files::SetCurrentFolder(programFolder);
    MainIni ini;
    if (!ReadMainIni(programFolder, ini)) {
        ShowProfileError("Unable to open Frameshelf.ini");
        return 1;
    }
    if (MainIniNamesProfile(ini.text, name)) WriteMainIniNoDefault(programFolder);
    if (!files::SetCurrentFolder(ProfilesFolderPath(programFolder))) {
        ShowProfileError("Unable to remove profile.");
        return 1;
    }
    if (DeleteFolderTree(ProfileFolderPath(programFolder, name)) != 0) {
        ShowProfileError("Unable to remove entire contents of profile");
        return 1;
    }
    return 0;
}

int RenameProfile(const std::string& oldName, const std::string& newName)
{
    if (!IsValidProfileName(oldName) || !IsValidProfileName(newName)) {
        ShowProfileError(kInvalidProfileNameText);
        return 1;
    }
    std::string programFolder = ProgramFolder();
    if (!files::SetCurrentFolder(programFolder) || !files::SetCurrentFolder(ProfilesFolderPath(programFolder))) {
        ShowProfileError("Unable to remove profile.");
        return 1;
    }
    std::string oldFolder = ProfileFolderPath(programFolder, oldName);
    std::string newFolder = ProfileFolderPath(programFolder, newName);
    if (!files::MakeFolder(newFolder)) {
        ShowProfileError("Unable to create new profile directory.");
        return 1;
    }
    if (CopyFolderTree(oldFolder, newFolder) != 0) {
        ShowProfileError("Unable to copy entire contents of profile.");
        DeleteFolderTree(newFolder);
        return 1;
    }
    files::SetCurrentFolder(programFolder);
    MainIni ini;
    if (!ReadMainIni(programFolder, ini)) {
        ShowProfileError("Unable to open Frameshelf.ini");
        DeleteFolderTree(newFolder);
        return 1;
    }
    // The ini is copied before the main ini changes, so a failed copy leaves
    // the default profile as it was.
    if (!files::Copy(ProfileIniPath(oldFolder, oldName), ProfileIniPath(newFolder, newName), false)) {
        ShowProfileError("Unable to modify INI file.");
        DeleteFolderTree(newFolder);
        return 1;
    }
    if (MainIniNamesProfile(ini.text, oldName)) WriteMainIniNoDefault(programFolder);
    files::Delete(ProfileIniPath(newFolder, oldName));
    DeleteFolderTree(oldFolder);
    return 0;
}

void RunSetwright(ui::Window owner)
{
    shell::Open(owner, ProgramFolder() + "Setwright.exe", shell::kShowMaximized);
}

void BackupDataFiles()
{
    for (int index : kBackupOrder) {
        std::string data;
        std::string from = Config.DataFilePath(index);
        if (!files::IsFolder(from) && files::ReadWholeFile(from, data))
            files::WriteFileReplacing(Config.DataPath(BackupName(Config.dataFileNames[index])),
                                      Config.DataPath("Temp.dat"), data);
    }
}

void RestoreDataFiles()
{
    EmptyProfileLists();
    UserSettings.Clear();
    ExportTemplates.Clear();
    for (int index : kRestoreOrder)
        LoadProfileList(index, Config.DataPath(BackupName(Config.dataFileNames[index])));
    // Without groups no template could be found until the next start.
    if (ExportTemplates.Groups().empty()) ExportTemplates.AddBuiltInGroups();
}

int RestoreBackupCommand()
{
    ui::Window owner = Hooks().mainWindow ? Hooks().mainWindow() : nullptr;
    if (ui::Message(owner, "Load Backup File(s)?", "Confirmation", ui::kYesNo | ui::kIconQuestion) != ui::kIdYes)
        return 1;
    files::SetCurrentFolder(Config.dataFolder);
    std::string backup = Config.DataPath(BackupName(Config.dataFileNames[kMainListFile]));
    // One that exists but cannot be read (locked, no access) would restore
    // an empty main list, which the next save would write over the data.
    std::string probe;
    if (files::IsFolder(backup) || !files::ReadWholeFile(backup, probe)) {
        ui::Message(owner, "Backup File Does Not Exist!", "Error", ui::kOk | ui::kIconWarning);
        return 1;
    }
    RestoreDataFiles();
    if (Hooks().showMainList) Hooks().showMainList(true);
    return 0;
}

void SaveAllData()
{
    // The lists belong to the GUI thread: a worker's save runs there.
    if (!thread::OnGuiThread()) {
        thread::RunOnGuiThread([] { SaveAllData(); });
        return;
    }
    std::lock_guard<std::mutex> lock(SaveAllLock());
    files::SetCurrentFolder(Config.dataFolder);
    for (int index : kSaveAllOrder) SaveProfileList(index, Config.DataFilePath(index));
}
