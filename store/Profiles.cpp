// Profile switch, delete and rename, backup, restore and save-all.
#include "store/Profiles.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/thread.h"
#include "store/BackupGenerations.h"
#include "store/BrokenLinkList.h"
#include "store/DataConfig.h"
#include "store/ExportTemplateList.h"
#include "store/FolderTree.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/ListFile.h"
#include "store/ProfileClaim.h"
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

// Every save-all runs on the GUI thread, one at a time: `saving` while its
// files are written and while its message is up; a save asked for meanwhile
// (from that message's loop: the user in the still usable window, or a
// worker's hand-over) sets `saveAgain` and is made right after it.
bool saving = false;
bool saveAgain = false;

// The order in which a backup copies, a restore loads and a save-all writes.
const int kBackupOrder[] = {kMainListFile, kBrokenLinkFile, kUpcomingFile,       kQuarantineFile,
                            kGimmeFile,    kIMDbFile,       kTrailerFile,        kHistoryFile,
                            kMediaFile,    kSettingsFile,   kExportTemplatesFile};
const int kRestoreOrder[] = {kMainListFile, kUpcomingFile, kGimmeFile, kQuarantineFile, kBrokenLinkFile,     kIMDbFile,
                             kTrailerFile,  kHistoryFile,  kMediaFile, kSettingsFile,   kExportTemplatesFile};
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
    std::string programFolder = ProgramFolder();
    files::SetCurrentFolder(ProfilesFolderPath(programFolder));
    return ProfileNames(programFolder);
}

int OpenProfile(const std::string& name)
{
    if (!IsValidProfileName(name)) {
        ShowProfileError(kInvalidProfileNameText);
        return 1;
    }
    std::string programFolder = ProgramFolder();
    // Two copies on one profile would each save over the other's changes.
    if (ClaimProfileFolder(ProfileFolderPath(programFolder, name)) != 0) {
        ShowProfileError(ProfileOpenElsewhereText(name).c_str());
        return 1;
    }
    // A load apart of the profile it leaves ends first and is told, so that
    // none lands in the new profile's lists.
    SettleProfileDataFiles();
    ConnectFreeNumbersToMovieLists();
    EmptyProfileLists();
    UserSettings.Clear();
    ExportTemplates.Clear();
    ExportTemplates.AddBuiltInGroups();

    if (Hooks().setProfileName) Hooks().setProfileName(name);
    Config.dataFolder = ProfileFolderPath(programFolder, name);
    files::SetCurrentFolder(Config.dataFolder);

    LoadProfileDataFiles();

    std::string skin;
    ReadProfileSkin(ProfileIniPath(Config.dataFolder, name), skin, 255);
    if (Hooks().applySkin) Hooks().applySkin(skin);

    if (Hooks().showMainList) Hooks().showMainList(false);
    return 0;
}

namespace {

// A folder in "Profiles\Deleted" for the profile: its name, or with " (2)",
// " (3)"... when a profile of that name was removed there before.
std::string FreeRemovedProfileFolder(const std::string& removedFolder, const std::string& name)
{
    std::string folder = files::JoinPath(removedFolder, name);
    for (int n = 2; files::Exists(folder); ++n)
        folder = files::JoinPath(removedFolder, name + " (" + std::to_string(n) + ")");
    return folder;
}

// Where the profile's folder went: "" for the Recycle Bin, else the folder
// in "Profiles\Deleted" it was moved to. False when it is still in place.
bool PutProfileAway(ui::Window owner, const std::string& programFolder, const std::string& name, std::string& movedTo)
{
    std::string folder = ProfileFolderPath(programFolder, name);
    movedTo.clear();
    if (shell::MoveToRecycleBin(owner, folder)) return true;
    std::string removed = RemovedProfilesFolderPath(programFolder);
    files::MakeFolder(removed);
    if (!files::IsFolder(removed)) return false;
    movedTo = FreeRemovedProfileFolder(removed, name);
    return files::Move(folder, movedTo);
}

}  // namespace

int DeleteProfile(const std::string& name, ui::Window owner)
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
    if (!files::SetCurrentFolder(ProfilesFolderPath(programFolder))) {
        ShowProfileError("Unable to remove profile.");
        return 1;
    }
    // Nothing of a profile is deleted for good here: its films, covers,
    // gallery and trailers go to the Recycle Bin, or aside into
    // "Profiles\Deleted" where the bin cannot take them.
    std::string movedTo;
    if (!PutProfileAway(owner, programFolder, name, movedTo)) {
        ShowProfileError("Unable to remove profile.");
        return 1;
    }
    // The default changes only once the profile has gone.
    if (MainIniNamesProfile(ini.text, name)) WriteMainIniNoDefault(programFolder);
    std::string told = movedTo.empty() ? "The profile \"" + name + "\" was moved to the Recycle Bin."
                                       : "The Recycle Bin could not take the profile \"" + name +
                                             "\"; it was moved to \"" + movedTo + "\".";
    ui::Message(owner, told.c_str(), nullptr, ui::kIconInformation);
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

void RunSetwright(ui::Window owner) { shell::Open(owner, ProgramFolder() + "Setwright.exe", shell::kShowMaximized); }

int BackupDataFiles()
{
    std::vector<std::string> backups;
    for (int index : kBackupOrder) backups.push_back(BackupName(Config.dataFileNames[index]));
    // The backup before this one is kept as soon as one of its copies
    // would change; copies that would stay as they are keep nothing, so
    // that backups of an unchanged profile do not push older ones out.
    bool kept = false;
    for (size_t i = 0; i < backups.size(); ++i) {
        std::string data;
        std::string from = Config.DataFilePath(kBackupOrder[i]);
        if (files::IsFolder(from) || !files::ReadWholeFile(from, data)) continue;
        std::string to = Config.DataPath(backups[i]);
        std::string old;
        if (!kept && files::Exists(to) && (!files::ReadWholeFile(to, old) || old != data)) {
            std::string why;
            if (!KeepGeneration(Config.dataFolder, backups, clk::LocalNow(), why)) {
                ui::ShowError(
                    "Unable to back up the movie lists: the previous backup could not be kept, and Frameshelf "
                    "does not replace it without a copy.\n\n" +
                    why + ".");
                return 1;
            }
            kept = true;
        }
        files::WriteFileReplacing(to, Config.DataPath("Temp.dat"), data);
    }
    if (kept) PruneGenerations(Config.dataFolder);
    return 0;
}

void RestoreDataFiles()
{
    SettleProfileDataFiles();  // a load apart still running would land in the restored lists
    EmptyProfileLists();
    UserSettings.Clear();
    ExportTemplates.Clear();
    LoadProfileFilesTellingOnce([] {
        for (int index : kRestoreOrder)
            LoadProfileList(index, Config.DataPath(BackupName(Config.dataFileNames[index])));
    });
    // Without groups no template could be found until the next start.
    if (ExportTemplates.Groups().empty()) ExportTemplates.AddBuiltInGroups();
}

int RestoreBackupCommand()
{
    ui::Window owner = Hooks().mainWindow ? Hooks().mainWindow() : nullptr;
    // The lists in memory are replaced: No is the default.
    if (ui::Message(owner, "Load Backup File(s)?", "Confirmation", ui::kYesNo | ui::kIconQuestion | ui::kDefaultNo) !=
        ui::kIdYes)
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

int SaveAllData()
{
    // The lists belong to the GUI thread: a worker's save runs there.
    if (!thread::OnGuiThread()) return thread::RunOnGuiThread([] { return SaveAllData(); });
    if (saving) {
        saveAgain = true;
        return 2;
    }
    saving = true;
    int result = 0;
    do {
        saveAgain = false;
        listfile::SaveFailures failures;
        files::SetCurrentFolder(Config.dataFolder);
        for (int index : kSaveAllOrder) SaveProfileList(index, Config.DataFilePath(index));
        failures.Stop();
        result = failures.Any() ? 1 : 0;
        // No lock is held here: the message's loop may run anything.
        if (failures.Any()) ui::ShowError(failures.Text());
    } while (saveAgain);
    saving = false;
    return result;
}

int SaveAllDataWhenAutoSave() { return UserSettings.AutoSaveOn() ? SaveAllData() : 0; }

bool SaveAllInProgress() { return saving; }
