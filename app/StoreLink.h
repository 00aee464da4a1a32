// The main window's calls into the collection store, in one place: the
// window, its commands and its dialogs reach the lists, the settings and the
// profile operations only through these functions.
#pragma once

#include <string>
#include <vector>

#include "app/ListViews.h"
#include "platform/ui.h"
#include "store/ListNames.h"

namespace storelink {

// Config.ini: the program folder found, Config.ini read and parsed into the
// file layouts, and the layouts checked. 0 done, 1 failed (the parser's or
// the checker's message shown).
int FindProgramFolder();
int LoadConfiguration();
// The program folder, with its trailing backslash.
std::string ProgramFolderPath();

// Makes P + "Profiles\" + name the data folder and the current directory.
void EnterProfileFolder(const std::string& profileName);
std::string DataFolder();
// The eleven data files in the start-up order; "Settings.dat" is written
// back at once unless its read ran out of memory.
void LoadProfileDataFiles();
// The same with the history, film-database and media lists loaded apart,
// taken over at their first use, on a worker begun by BeginSideListLoads
// once the window shows (StartProfileDataFiles); the settle of those loads
// that a close makes first; the window that owns what they tell (null:
// none yet, or no longer).
void StartProfileDataFiles();
void BeginSideListLoads();
void SettleProfileDataFiles();
void SetLoadMessageOwner(void* window);
// The nine list files: SaveAllData's result (0 saved, 1 a file failed and
// the one message was shown, 2 put after the save that is running).
int SaveAllLists();
// With "AutoSave" on, the nine list files at once (a committed change);
// nothing with it off.
int SaveListsWhenAutoSave();
// A save of all lists is writing or its failure message is up.
bool SaveInProgress();
// "AutoSave" is 1 (any other value counts as off).
bool AutoSaveOn();

// The titles a view shows, in the order it shows them.
ListNames NamesFor(ListFill fill, int sortKey, int sortOrder);
// The titles of `list` as the main list box shows them in `view`: stored
// order for views 1 to 3, else sorted by key and order.
ListNames NamesOf(const MovieList& list, int view, int sortKey, int sortOrder);
ImportedListInfo ImportedInfo();
size_t MainListCount();
size_t GimmeListCount();

// A name exchange file read into the imported Gimme list. 1 accepted; on
// refusal the imported list stays as it was.
int ImportGimmeFile(const std::string& path);
// 0 written.
int SaveImportedGimmeFile(const std::string& path);
void CloseImportedGimme();
// Deletes "Gimme.dat" of the profile folder and empties the Gimme list.
void DeleteGimmeList();

void BackupDataFiles();
bool BackupExists();  // "Frameshelf.bak" in the profile folder
void RestoreDataFiles();

// The start's claim on its profile (store/ProfileClaim.h): 0 this copy has
// it; 1 another running copy has it open and has been brought forward.
int ClaimStartProfile(const std::string& profileName);
// Whether another running copy has the named profile open.
bool ProfileOpenElsewhere(const std::string& profileName);
// The window a later start on this profile brings forward.
void PublishProfileWindow(void* window);

// The profile operations of the Profiles dialog. 0 done, 1 failed (message
// shown).
void OpenProfile(const std::string& profileName);
int DeleteProfile(const std::string& profileName, ui::Window owner);
int RenameProfile(const std::string& oldName, const std::string& newName);

// The version check before start-up, on the program folder: a
// ConversionNeed (0 nothing to convert).
int DetectDataConversion();

}  // namespace storelink
