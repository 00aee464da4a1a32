// Setwright's planning and file work; the dialog only reads its controls and
// applies the outcome.
#include "wizard/SetupPlan.h"

#include <utility>

#include "app/Skin.h"
#include "store/ProfileIni.h"
#include "store/ProfileName.h"

namespace setwright {

namespace {

// Creates profiles under the program folder and, for the first default one, moves an old
// installation's files into it. SetupSession::Create checks the request, asks for consent, calls
// CreateProfileFolders and then, while no default exists, may go on through SetDefault to
// MakeDefaultProfile. That order matters, because MakeDefaultProfile makes only the backup folders
// and expects the profile's to exist. PlanMove merely picks names from a listing, and
// MoveFilesInto acts on them. Failures come back as return values and lists of names, which
// SetupSession turns into messages.
const char* const kCaptionConfirmation = "Confirmation";

bool AskYes(ui::Window owner, const char* text, const char* caption, unsigned icon)
{
    return ui::Message(owner, text, caption, ui::kYesNo | icon) == ui::kIdYes;
}

// Makes the folder unless it is there already; true when it is there now.
bool EnsureFolder(const std::string& path)
{
    files::MakeFolder(path);
    // Asking afterwards, instead of using the result of the making, lets a folder that was there
    // already count as success, while a plain file of that name does not.
    return files::IsFolder(path);
}

// A box listing a long run of names would not fit the screen: show the first
// few and say how many more there are.
std::string NotMovedText(const std::vector<std::string>& names)
{
    const size_t shown = 10;
    std::string text = "These files could not be moved into the profile and were left in the program folder:\n";
    for (size_t i = 0; i < names.size() && i < shown; ++i) text += "\n" + names[i];
    // With 12 names, ten are listed and the last line says "... and 2 more"; with exactly ten this
    // line is left out.
    if (names.size() > shown) text += "\n... and " + std::to_string(names.size() - shown) + " more";
    return text;
}

}  // namespace

std::string ProgramFolderOf(const std::string& modulePath)
{
    size_t slash = modulePath.rfind('\\');
    if (slash == std::string::npos) return std::string();
    return modulePath.substr(0, slash + 1);
}

std::string SkinsFolder(const std::string& programFolder) { return files::JoinPath(programFolder, "Skins"); }
std::string BackupFolder(const std::string& programFolder) { return files::JoinPath(programFolder, "Backup"); }
std::string FrameshelfPath(const std::string& programFolder)
{
    return files::JoinPath(programFolder, "Frameshelf.exe");
}

// A text shorter than four characters, the empty one included, simply compares unequal, so no
// length check is needed.
bool MainIniIsProfileEnabled(const std::string& mainIniText) { return mainIniText.compare(0, 4, "FSP:") == 0; }

bool StaysInProgramFolder(const std::string& name)
{
    if (name.size() < 3) return false;
    std::string ending = name.substr(name.size() - 3);
    // Case decides here: "errors.LOG" stays, while "errors.log" moves.
    return ending == "exe" || ending == "LOG" || ending == "ini" || ending == "chm";
}

std::vector<std::string> PlanMove(const std::vector<files::FolderEntry>& entries, bool keepByName)
{
    std::vector<std::string> names;
    for (const files::FolderEntry& entry : entries) {
        if (entry.isFolder || entry.name == "." || entry.name == "..") continue;
        if (keepByName && StaysInProgramFolder(entry.name)) continue;
        names.push_back(entry.name);
    }
    return names;
}

std::vector<std::string> MoveFilesInto(const std::string& from, const std::vector<std::string>& names,
                                       const std::string& target, const std::string& backup,
                                       const std::string& reportPrefix)
{
    std::vector<std::string> notMoved;
    for (const std::string& name : names) {
        std::string source = files::JoinPath(from, name);
        // Both copies are attempted so that each failure shows in one place;
        // the source goes only when the user's data lives on in both. A copy
        // that "Backup" holds already stays: it is the original of a file
        // that Frameshelf's update converted where it was, before this move.
        std::string kept = files::JoinPath(backup, name);
        bool intoProfile = files::Copy(source, files::JoinPath(target, name), false);
        // A folder of the same name in the backup does not count as a kept copy.
        bool intoBackup = (files::Exists(kept) && !files::IsFolder(kept)) || files::Copy(source, kept, false);
        // The deletion is reached only when both copies hold. If just one copy succeeded, it
        // remains beside the untouched source; if only the deletion failed, the name is reported
        // although both copies exist.
        if (!intoProfile || !intoBackup || !files::Delete(source)) notMoved.push_back(reportPrefix + name);
    }
    return notMoved;
}

int CreateProfileFolders(const std::string& programFolder, const std::string& name, const std::string& skinName)
{
    if (!IsValidProfileName(name)) return 1;
    std::string profile = ProfileFolderPath(programFolder, name);
    // The parent comes first, since the profile's folder is made inside it; if the parent fails,
    // the profile's folder is not tried.
    bool ok = EnsureFolder(ProfilesFolderPath(programFolder)) && EnsureFolder(profile);
    // EnsureFolder stands before "&& ok" so that the remaining folders are still tried after one
    // has failed, and the failure is remembered.
    for (const char* sub : {"Covers", "Trailers", "Gallery"}) ok = EnsureFolder(files::JoinPath(profile, sub)) && ok;
    if (!ok) return 1;
    // The ini comes last, so it is written only into a profile whose folders are all there.
    return WriteProfileSkin(ProfileIniPath(profile, name), skinName) ? 0 : 1;
}

DefaultProfileResult MakeDefaultProfile(const std::string& programFolder, const std::string& name)
{
    DefaultProfileResult result;
    std::string profile = ProfileFolderPath(programFolder, name);
    std::string backup = BackupFolder(programFolder);
    // The results need no check here: a copy into the backup that fails later leaves its source in
    // place and puts its name into notMoved.
    EnsureFolder(backup);
    EnsureFolder(files::JoinPath(backup, "Covers"));

    std::vector<files::FolderEntry> entries;
    if (files::ListFolder(programFolder, entries)) {
        // Keeping by name leaves the ini files of the program folder where they are, among them
        // the main ini that is written further down.
        result.notMoved = MoveFilesInto(programFolder, PlanMove(entries, true), profile, backup, "");
    }
    std::string covers = files::JoinPath(programFolder, "Covers");
    if (files::ListFolder(covers, entries)) {
        std::vector<std::string> kept = MoveFilesInto(covers, PlanMove(entries, false),
                                                      files::JoinPath(profile, "Covers"),
                                                      files::JoinPath(backup, "Covers"), "Covers\\");
        // The prefix tells a cover left behind from a file of the same name in the program folder
        // itself.
        result.notMoved.insert(result.notMoved.end(), kept.begin(), kept.end());
    }

    // The default is written even when some files could not be moved; the caller learns of both
    // results separately.
    result.mainIniWritten = WriteMainIniDefault(programFolder, name);
    // Both go only when empty, which keeps whatever could not be moved.
    files::RemoveFolder(covers);
    files::RemoveFolder(files::JoinPath(programFolder, "Trailers"));
    return result;
}

std::vector<std::string> SkinNames(const std::string& programFolder)
{
    std::vector<std::string> names;
    std::vector<files::FolderEntry> entries;
    // A "Skins" folder that cannot be listed gives the same empty list as one without usable
    // skins.
    if (!files::ListFolder(SkinsFolder(programFolder), entries)) return names;
    for (const files::FolderEntry& entry : entries)
        if (entry.isFolder && entry.name != "." && entry.name != ".." && SkinLoads(programFolder, entry.name))
            names.push_back(entry.name);
    return names;
}

bool FrameshelfWillOpenAProfile(const std::string& programFolder)
{
    return MainIniIsProfileEnabled(ReadMainIniText(programFolder)) && !ProfileNames(programFolder).empty();
}

std::string ReadMainIniText(const std::string& programFolder)
{
    MainIni ini;
    ReadMainIni(programFolder, ini);
    return ini.text;
}

// hadDefault_ is settled here from the text as it was at start and does not change later; a
// default set during this run shows only in defaultProfileMade_. DefaultStillOpen needs both to be
// false.
SetupSession::SetupSession(std::string programFolder, std::string mainIniText)
    : programFolder_(std::move(programFolder)), hadDefault_(MainIniIsProfileEnabled(mainIniText))
{
}

void SetupSession::SetDefault(ui::Window owner, const std::string& name)
{
    DefaultProfileResult result;
    {
        // The inner block ends the wait cursor before any message box below asks for the user's
        // attention.
        ui::WaitCursor wait;
        result = MakeDefaultProfile(programFolder_, name);
    }
    // The flag is set only after a successful write and is never cleared. After a failed write the
    // default stays open, so the next Create offers it again.
    if (result.mainIniWritten) defaultProfileMade_ = true;
    if (!result.notMoved.empty()) ui::Message(owner, NotMovedText(result.notMoved).c_str(), nullptr, ui::kIconError);
    if (!result.mainIniWritten)
        ui::Message(owner, "Unable to write Frameshelf.ini: the profile could not be made the default.", nullptr,
                    ui::kIconError);
}

// Each early return hands back an outcome with every flag false, so a refusal, a "no" or a failed
// creation leaves the dialog's controls as they are and the user can correct the entry.
CreateOutcome SetupSession::Create(ui::Window owner, const CreateRequest& request)
{
    CreateOutcome outcome;
    if (request.name.empty()) {
        ui::Message(owner, "You must enter a profile name.", nullptr, ui::kIconError);
        return outcome;
    }
    // The name becomes a folder and a file name: refuse it before anything is made.
    if (!IsValidProfileName(request.name)) {
        ui::Message(owner,
                    "This profile name cannot be used. A profile name may not contain any of \\ / : * ? \" < > | "
                    "and may not begin or end with a blank or a dot.",
                    nullptr, ui::kIconError);
        return outcome;
    }
    if (!request.skinChosen) {
        ui::Message(owner, "You must select a skin.", nullptr, ui::kIconError);
        return outcome;
    }
    if (!AskYes(owner, "Create profile?", kCaptionConfirmation, ui::kIconQuestion)) return outcome;

    if (CreateProfileFolders(programFolder_, request.name, request.skinName) != 0) {
        ui::Message(owner, "Unable to create profile.", nullptr, ui::kIconError);
        return outcome;
    }
    // From here on the profile counts as created, whatever becomes of the default.
    outcome.created = true;

    if (DefaultStillOpen()) {
        // A ticked box answers the question in advance, so the user is asked only when it is not
        // ticked.
        if (request.defaultChecked ||
            AskYes(owner,
                   "Would you like to set this is as your default profile? If this is your only profile you MUST "
                   "set this as you default profile or the program WILL NOT RUN.",
                   kCaptionConfirmation, ui::kIconQuestion)) {
            SetDefault(owner, request.name);
        }
    }
    outcome.enableFinish = true;
    // Read after SetDefault has run: if the main ini could not be written, the check box stays
    // usable for another attempt.
    outcome.disableDefaultCheck = defaultProfileMade_;

    if (AskYes(owner, "Profile successfully created. Would you like to create another profile?", kCaptionConfirmation,
               ui::kIconQuestion)) {
        outcome.resetForAnother = true;
    } else {
        outcome.endDialog = true;
    }
    return outcome;
}

bool SetupSession::Cancel(ui::Window owner)
{
    // A profile created without making it the default still leads to the warning, because only a
    // default counts here.
    if (!DefaultStillOpen()) return true;
    return AskYes(owner,
                  "You have not created a default profile.  If you choose to cancel this setup now you will not be "
                  "able to run Frameshelf.  Cancel anyway?",
                  "Warning", ui::kIconWarning);
}

}  // namespace setwright
