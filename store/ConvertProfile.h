// One profile folder's data files converted from an older layout into the
// current one, and that conversion undone. Every file a conversion changes
// is first copied into the profile's "Backup" folder, and what it changed is
// noted, so that a failure anywhere (in this profile or a later one) puts
// the folder back as it was, byte for byte.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/Conversion.h"

// What a profile's conversion changed, in the order it changed it.
struct ProfileUndo {
    std::string name;    // the profile's name
    std::string folder;  // its folder
    bool madeBackupFolder = false;
    // The files copied into "Backup", with what "Backup" held under that
    // name before (nothing: no such file).
    std::vector<std::pair<std::string, std::optional<std::string>>> backedUp;
    // The data files written, and whether each was there before (its copy is
    // then in "Backup").
    std::vector<std::pair<std::string, bool>> written;
    // Files of the older version that go once every profile is converted.
    std::vector<std::string> removeAfterwards;
    // The user's own backups in the older layout, which no restore could
    // read any more: they move into "Backup" then, beside the originals.
    std::vector<std::string> moveIntoBackup;
};

// Both read the profile's files in their older form and write them with the
// current set of layouts; the saves go through "Temp.dat" of Config's data
// folder, which the caller makes the profile folder. 0 converted, 1 failed
// (logged; `undo` tells what to put back). Records of a file that cannot be
// read are left out and logged with their count, and a copy of the file as
// it was is kept as "Backup\<name>.damaged", as a start-up keeps one; a file
// that holds bytes but not one record fails the conversion: converted, it
// would become an empty list.
//
// From the delimited files of a version with "Config.ini", laid out by the
// older set of layouts. The built-in template groups are those of
// `programFolder`.
int ConvertProfileSchema(ProfileUndo& undo, const std::string& programFolder, const ConversionLogLine& log);
// From the line files of version 3.2.
int ConvertProfileV32(ProfileUndo& undo, const ConversionLogLine& log);

// Puts the profile folder and its "Backup" folder back as they were before
// the conversion. False when anything could not be put back; when that is a
// data file, "Backup" stays as it is, with its copy.
bool RestoreProfileBackup(const ProfileUndo& undo);
// Removes the older version's files noted in `undo` and moves its backups
// into "Backup" (a file that cannot be copied there stays where it is;
// other failures are passed over).
void RemoveOlderFiles(const ProfileUndo& undo);
