// The main window's calls into the collection store; see StoreLink.h.
#include "app/StoreLink.h"

#include "exchange/ExchangeFiles.h"
#include "platform/files.h"
#include "store/ApartLoad.h"
#include "store/Conversion.h"
#include "store/DataConfig.h"
#include "store/MovieList.h"
#include "store/ProfileClaim.h"
#include "store/ProfileIni.h"
#include "store/ProfileLists.h"
#include "store/Profiles.h"
#include "store/ProgramFolder.h"
#include "store/Settings.h"
#include "store/TextUtil.h"

namespace storelink {

int FindProgramFolder()
{
    // ProgramFolder() is the module's folder unless a test has set another.
    std::string folder = ProgramFolder();
    if (folder.empty()) return 1;
    return Config.SetProgramFolder(folder + "Frameshelf.exe");
}

int LoadConfiguration()
{
    if (Config.LoadConfigIni(Config.dataFolder) != 0) return 1;
    if (Config.ParseConfigIni(0) != 0) return 1;
    // A layout that would lose records never reaches a load or a save.
    return CheckLayouts(Config, 0);
}

std::string ProgramFolderPath() { return ProgramFolder(); }

void EnterProfileFolder(const std::string& profileName)
{
    Config.dataFolder = ProfileFolderPath(ProgramFolder(), profileName);
    files::SetCurrentFolder(Config.dataFolder);
}

std::string DataFolder() { return Config.dataFolder; }

void LoadProfileDataFiles() { ::LoadProfileDataFiles(); }
void StartProfileDataFiles() { ::StartProfileDataFiles(); }
void BeginSideListLoads() { ::BeginSideListLoads(); }
void SettleProfileDataFiles() { ::SettleProfileDataFiles(); }
void SetLoadMessageOwner(void* window) { listfile::SetLoadMessageOwner(window); }

int SaveAllLists() { return SaveAllData(); }

int SaveListsWhenAutoSave() { return SaveAllDataWhenAutoSave(); }

bool SaveInProgress() { return SaveAllInProgress(); }

bool AutoSaveOn() { return UserSettings.AutoSaveOn(); }

ListNames NamesOf(const MovieList& list, int view, int sortKey, int sortOrder)
{
    return list.FillListBoxNames(view, sortKey, sortOrder, HistoryEntryDates());
}

ListNames NamesFor(ListFill fill, int sortKey, int sortOrder)
{
    switch (fill) {
    case ListFill::MainSorted: return NamesOf(MainMovieList, ViewMainList, sortKey, sortOrder);
    case ListFill::Upcoming: return NamesOf(UpcomingList, ViewUpcomingList, sortKey, sortOrder);
    case ListFill::Gimme: return NamesOf(GimmeList, ViewGimmeList, sortKey, sortOrder);
    case ListFill::Imported: return NamesOf(ImportedGimmeList, ViewImportedGimmeList, sortKey, sortOrder);
    default: return {};
    }
}

ImportedListInfo ImportedInfo()
{
    ImportedListInfo info;
    info.hasRecords = ImportedGimmeList.Count() > 0;
    if (info.hasRecords) info.requester = ImportedGimmeList.Items().front()->Location;
    return info;
}

size_t MainListCount() { return MainMovieList.Count(); }
size_t GimmeListCount() { return GimmeList.Count(); }

int ImportGimmeFile(const std::string& path)
{
    // The command refuses a second import, so the imported list is empty
    // here. A file cut short before its "end" is refused but keeps the
    // titles read up to the cut: "Imported Gimme List" shows them and
    // "Close Imported Gimme List" drops them.
    if (ImportedGimmeList.Count() != 0) return 0;
    return MovieList::LoadRequestFile(path);
}

int SaveImportedGimmeFile(const std::string& path)
{
    if (ImportedGimmeList.Count() == 0) return 1;
    std::string source = ImportedGimmeList.Items().front()->Location.str();
    AppendStar(source);
    return WriteNameExchangeFile(ImportedGimmeList, path, source);
}

void CloseImportedGimme() { ImportedGimmeList.FreeNodes(); }

void DeleteGimmeList()
{
    files::Delete(Config.DataFilePath(kGimmeFile));
    GimmeList.FreeNodes();
}

void BackupDataFiles() { ::BackupDataFiles(); }

bool BackupExists()
{
    std::string path = Config.DataPath(BackupName(Config.dataFileNames[kMainListFile]));
    return files::Exists(path) && !files::IsFolder(path);
}

void RestoreDataFiles() { ::RestoreDataFiles(); }

int ClaimStartProfile(const std::string& profileName)
{
    // Long enough for a copy that is still reading its files to show its
    // window, or for one that is closing to end.
    const int kWaitForWindowMs = 10000;
    return ClaimProfileAtStart(profileName, ProfileFolderPath(ProgramFolder(), profileName), kWaitForWindowMs);
}

bool ProfileOpenElsewhere(const std::string& profileName)
{
    return ProfileFolderOpenElsewhere(ProfileFolderPath(ProgramFolder(), profileName));
}

void PublishProfileWindow(void* window) { ::PublishProfileWindow(window); }

void OpenProfile(const std::string& profileName) { ::OpenProfile(profileName); }
int DeleteProfile(const std::string& profileName, ui::Window owner) { return ::DeleteProfile(profileName, owner); }
int RenameProfile(const std::string& oldName, const std::string& newName) { return ::RenameProfile(oldName, newName); }

int DetectDataConversion() { return ::DetectDataConversion(ProgramFolder()); }

}  // namespace storelink
