// Whole profiles: switching the running program to another profile,
// deleting and renaming profile folders, starting Setwright, backing up and
// restoring the eleven data files, and saving the nine list files at once.
// Every data file is addressed by its full path in the profile folder
// (Config.dataFolder); the current folder is still set where dialogs rely on
// it. Window steps go through the ProfileHooks.
#pragma once

#include <string>
#include <vector>

#include "platform/ui.h"
#include "store/ProfileHooks.h"

// The message shown when a profile name would be unsafe as a folder name.
extern const char* const kInvalidProfileNameText;  // "Invalid profile name."
// The message of the profile dialogs when no profile is selected.
extern const char* const kSelectProfileText;  // "You must select a profile."

// The profile folders under P + "Profiles" (folders, not links), in
// listing order; the profile dialogs' lists. That folder becomes the current
// folder, as the dialogs expect.
std::vector<std::string> ListProfileFolders();

// Empties every list, makes P + "Profiles\" + name the data folder and the
// current folder, loads the eleven files, writes "Settings.dat" back, applies
// the profile's skin and shows the main list. 0 done; 1 when the name is not a
// valid profile name, or another running copy has that profile open (message
// shown, nothing changed). This copy's claim moves to the new profile.
int OpenProfile(const std::string& name);
// Removes a profile: its folder goes to the Recycle Bin or, where the bin
// cannot take it, into P + "Profiles\Deleted" (under a name of its own), and
// a message owned by `owner` says where; a main ini naming it as the default
// names none afterwards. 0 done, 1 failed (message shown, nothing moved).
int DeleteProfile(const std::string& name, ui::Window owner = nullptr);
// 0 done, 1 failed (message shown).
int RenameProfile(const std::string& oldName, const std::string& newName);

// Starts P + "Setwright.exe" through the shell, maximised.
void RunSetwright(ui::Window owner = nullptr);

// Copies each data file of the data folder to its ".bak" beside it; a
// missing data file leaves its old ".bak" in place. Before a ".bak" that
// would change is replaced, every ".bak" is kept in a dated folder of
// "Backup" (store/BackupGenerations.h). 0 done; 1 when that could not be
// done (told): no ".bak" was replaced.
int BackupDataFiles();
// Empties the lists and loads the ".bak" files; writes nothing.
void RestoreDataFiles();
// The restore command: asks "Load Backup File(s)?", checks "Frameshelf.bak",
// restores and shows the main list. 0 restored, 1 refused or no backup.
int RestoreBackupCommand();
// Writes the nine list files (not "Settings.dat", not "ExportTemplates.dat"),
// each on its own: a file that fails leaves its old copy whole and the
// others are still written. The files that failed are told in one message
// at the end: "Unable to save data." and a line per file with the reason.
// Called from a worker, it runs on the GUI thread (platform/thread.h).
// A save asked for while one runs or its message is up is made right after
// it. 0 saved; 1 a file failed (message shown); 2 put after the running one.
int SaveAllData();
// With "AutoSave" on, a change is written when it is committed: SaveAllData's
// result. With it off nothing is written (0) until the user saves.
int SaveAllDataWhenAutoSave();
// True while a save-all writes or shows its message: a close or a profile
// switch then waits for the user to answer it (they are refused).
bool SaveAllInProgress();

// The ".bak" name of a data file name ("Frameshelf.dat" -> "Frameshelf.bak").
std::string BackupName(const std::string& dataFileName);
