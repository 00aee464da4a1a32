// The earlier backups of a profile. A backup replaces the ".bak" copies
// beside the data files, which "Load Backup File(s)" restores; so that it
// never destroys the backup before it, that one is first copied into a
// dated folder "Backup\yyyy-mm-dd hh-mm-ss" of the profile (the time it was
// replaced), and the ten newest such folders are kept. They are the user's
// to open by hand; nothing in the program reads them.
#pragma once

#include <string>
#include <vector>

#include "platform/clock.h"

// How many dated folders a profile keeps.
constexpr size_t kKeptBackupGenerations = 10;

// The profile's "Backup" folder, which also holds the originals of a data
// conversion and the copies of damaged files.
std::string BackupFolderOf(const std::string& profileFolder);

// "2024-05-01 10-30-00" for that time.
std::string GenerationName(const clk::DateTime& time);
// True for a name GenerationName gives, alone or followed by " (n)", as a
// second folder of the same second is named.
bool IsGenerationName(const std::string& name);

// Copies the files `names` of `profileFolder` that exist into a new dated
// folder named after `time`. True when every one was copied (or none
// exists); false when the folder could not be made or a copy failed: the
// folder made is removed again, the files are untouched, and `why` says
// what failed, with the system's reason.
bool KeepGeneration(const std::string& profileFolder, const std::vector<std::string>& names, const clk::DateTime& time,
                    std::string& why);

// Deletes the oldest dated folders beyond kKeptBackupGenerations; nothing
// else in "Backup" is touched. Failures are passed over: a folder left is
// deleted by a later backup.
void PruneGenerations(const std::string& profileFolder);

// The dated folders of a profile, oldest first.
std::vector<std::string> GenerationFolders(const std::string& profileFolder);
