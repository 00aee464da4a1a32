// Setwright's work without its windows: which entries of an old single-user
// installation move into the first default profile, creating a profile's
// folders and ini, and the Create / Cancel / Finish rules of the Setwright dialog.
// Every path is absolute and built from the program folder P (which ends in
// '\'): the three threads of Setwright share one current folder, so nothing
// here may depend on it.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/ui.h"

namespace setwright {

// The folder of the running program: the module path up to and with its last
// backslash. Empty when the path holds no backslash.
std::string ProgramFolderOf(const std::string& modulePath);

// P + "Skins", P + "Backup", P + "Covers", P + "Trailers", P + "Frameshelf.exe".
std::string SkinsFolder(const std::string& programFolder);
std::string BackupFolder(const std::string& programFolder);
std::string FrameshelfPath(const std::string& programFolder);

// True when the main ini text begins with "FSP:" (case counts): some default
// has been set, "FSP: NODEFAULT" included.
bool MainIniIsProfileEnabled(const std::string& mainIniText);

// The programs, logs, ini files and help stay in the program folder: names
// whose last three characters are "exe", "LOG", "ini" or "chm", compared with
// case, as installations have always been laid out.
bool StaysInProgramFolder(const std::string& name);

// The files of a folder listing that move (folders and links to folders never
// move), in listing order. `keepByName` applies StaysInProgramFolder; the
// "Covers" folder moves all of its files.
std::vector<std::string> PlanMove(const std::vector<files::FolderEntry>& entries, bool keepByName);

// Copies each named file of `from` into both targets and deletes it from
// `from` only when both copies succeeded. The copy in the profile replaces
// one of the same name; a copy that `backup` holds already is kept. Returns the names that were
// not moved, prefixed with `reportPrefix`; those stay where they were.
std::vector<std::string> MoveFilesInto(const std::string& from, const std::vector<std::string>& names,
                                       const std::string& target, const std::string& backup,
                                       const std::string& reportPrefix);

// Creates P + "Profiles\" + name with "Covers", "Trailers" and "Gallery"
// (existing folders are used) and writes "<name>.ini" holding the skin's
// name. 0 when everything is in place, 1 otherwise. The name must have passed
// IsValidProfileName.
int CreateProfileFolders(const std::string& programFolder, const std::string& name, const std::string& skinName);

struct DefaultProfileResult {
    bool mainIniWritten = false;
    std::vector<std::string> notMoved;  // relative to P, e.g. "Covers\1.jpg"
};

// Moves the single-user data of P into the profile and into P + "Backup",
// then writes "Frameshelf.ini" naming the profile and removes the emptied
// "Covers" and "Trailers" folders of P.
DefaultProfileResult MakeDefaultProfile(const std::string& programFolder, const std::string& name);

// The sub-folder names of P + "Skins" that hold a skin Frameshelf can load,
// in listing order: a profile given any other would not start.
std::vector<std::string> SkinNames(const std::string& programFolder);

// Whether Frameshelf, started now, would open a profile: the main ini is
// profile-enabled and the "Profiles" folder holds a profile. Otherwise it
// would only start Setwright again, so Setwright ends without starting it.
bool FrameshelfWillOpenAProfile(const std::string& programFolder);

// What the Setwright dialog passes to "Create", read from its controls.
struct CreateRequest {
    std::string name;
    bool skinChosen = false;
    std::string skinName;
    bool defaultChecked = false;
};

// What the Setwright dialog does to its controls after "Create".
struct CreateOutcome {
    bool created = false;  // folders and profile ini written
    bool enableFinish = false;
    bool disableDefaultCheck = false;
    bool resetForAnother = false;  // empty the name, uncheck, clear the skin, focus the name
    bool endDialog = false;        // the user wants no further profile
};

// One run of Setwright: the main ini as it was at start and whether this run
// has set the default profile. Used by the dialog thread only.
class SetupSession {
public:
    SetupSession(std::string programFolder, std::string mainIniText);

    const std::string& ProgramFolder() const { return programFolder_; }
    bool HadDefaultAtStart() const { return hadDefault_; }
    bool DefaultProfileMade() const { return defaultProfileMade_; }

    bool FinishEnabledAtStart() const { return defaultProfileMade_; }
    bool DefaultCheckEnabledAtStart() const { return !hadDefault_; }

    // The "Create" button, with its questions and messages owned by `owner`.
    CreateOutcome Create(ui::Window owner, const CreateRequest& request);
    // The "Cancel" button: true when the dialog is to end.
    bool Cancel(ui::Window owner);

private:
    bool DefaultStillOpen() const { return !defaultProfileMade_ && !hadDefault_; }
    void SetDefault(ui::Window owner, const std::string& name);

    std::string programFolder_;
    bool hadDefault_ = false;
    bool defaultProfileMade_ = false;
};

// Reads P + "Frameshelf.ini" as Setwright sees it: the text, or empty when
// the file cannot be read.
std::string ReadMainIniText(const std::string& programFolder);

}  // namespace setwright
