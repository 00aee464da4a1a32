// The version check and the update dialog's conversion; see Conversion.h.
// Files are addressed by their full paths; the folders are still entered
// as the steps go, so that a folder that cannot be entered stops the
// conversion before anything in it is touched.
#include "store/Conversion.h"

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/ui.h"
#include "store/ConvertProfile.h"
#include "store/DataConfig.h"
#include "store/ProfileIni.h"
#include "store/TextUtil.h"

const char* const kApplicationPathText = "Unable to locate application path";
const char* const kPreparingText = "Preparing to convert data files";

namespace {

const char* const kConfigIniName = "Config.ini";
const char* const kCopyConfigText = "Unable to copy Config.ini to root directory";
const char* const kEnterProfilesText = "Unable to enter Profiles directory";
const char* const kReadConfigText = "Error reading Config.ini";
const char* const kParseConfigText = "Error parsing Config.ini";
const char* const kDeleteInstallText = "Unable to delete Install folder. Please do this manually before continuing";

// The name under which the entries hold "Config.ini", in any letter case
// (the file system does not tell the two apart); empty when none do.
std::string ConfigIniName(const std::vector<files::FolderEntry>& entries)
{
    for (const files::FolderEntry& entry : entries)
        if (!entry.isFolder && EqualsNoCase(entry.name, kConfigIniName)) return entry.name;
    return std::string();
}

std::string ConfigIniIn(const std::string& folder)
{
    std::vector<files::FolderEntry> entries;
    files::ListFolder(folder, entries);
    std::string name = ConfigIniName(entries);
    return files::JoinPath(folder, name.empty() ? kConfigIniName : name);
}

// Back to the state of a start: no text of a Config.ini, no layouts.
void ForgetLayouts(const std::string& programFolder)
{
    Config.Reset();
    OldConfig.Reset();
    ClearFormats(0);
    ClearFormats(1);
    Config.dataFolder = programFolder;
}

// An older Default must not bring a delimiter of the current layout into
// the values it stands for.
void CleanOlderDefaults()
{
    for (int index = 0; index < kDataFileCount; ++index)
        for (FieldDef& field : FormatOf(index, 1).fields)
            if (field.defaultText != "NOTNULL") SanitizeDelimiters(field.defaultText, FormatOf(index, 0));
}

class ConversionRun {
public:
    ConversionRun(const ConversionRequest& request, const ConversionLogLine& log)
        : request_(request),
          log_(log),
          program_(request.programFolder),
          install_(program_ + "Install"),
          profiles_(program_ + "Profiles")
    {
    }

    int Run()
    {
        if (!files::SetCurrentFolder(program_)) return Fail(kApplicationPathText);
        bool singleUser = HoldsSingleUserData();
        bool hasProfiles = files::Exists(profiles_);
        if (!hasProfiles && !singleUser) return InstallConfigIni();
        if (hasProfiles) {
            if (!files::SetCurrentFolder(profiles_)) return Fail(kEnterProfilesText);
            if (!files::SetCurrentFolder(program_)) return Fail("Unable to exit Profiles directory");
        }
        if (ReadLayouts() != 0) return 1;
        if (singleUser && ConvertProgramFolder() != 0) return 1;
        if (hasProfiles && ConvertProfiles() != 0) return 1;
        return Finish();
    }

    // After a fault that left Run: the profiles converted so far go back,
    // unless the new Config.ini is in place already.
    void RollBackAfterFault()
    {
        if (!undo_.empty() && !committed_) RollBack();
    }

private:
    int Fail(const char* text)
    {
        if (text) log_(text);
        return 1;
    }

    // No profiles yet: the new Config.ini is all there is to install. It
    // replaces an older one, which no data depends on.
    int InstallConfigIni()
    {
        std::string text;
        if (!files::ReadWholeFile(ConfigIniIn(install_), text) || !ReplaceConfigIni(text)) return Fail(kCopyConfigText);
        RemoveInstallFolder();
        log_("Data conversion complete");
        return 0;
    }

    bool ReplaceConfigIni(const std::string& text)
    {
        return files::WriteFileReplacing(ConfigIniIn(program_), program_ + "Temp.dat", text);
    }

    void RemoveInstallFolder()
    {
        files::Delete(ConfigIniIn(install_));
        if (!files::RemoveFolder(install_)) ui::ShowError(kDeleteInstallText);
    }

    // The older layouts from P's Config.ini (an update), then the new ones
    // from "Install". The program folder's own Config.ini is never changed
    // here: a failure leaves the installation as it was.
    int ReadLayouts()
    {
        if (request_.convertFromConfig) {
            log_("Reading Old Config.ini");
            if (OldConfig.LoadConfigIni(program_) != 0) return Fail(kReadConfigText);
            log_("Parsing Old Config.ini");
            if (OldConfig.ParseConfigIni(1) != 0 || CheckLayouts(OldConfig, 1) != 0) return Fail(kParseConfigText);
        }
        if (!files::SetCurrentFolder(install_)) return Fail("Unable to enter Install directory");
        Config.dataFolder = program_;
        log_("Reading Config.ini");
        if (Config.LoadConfigIni(install_) != 0) return Fail(kReadConfigText);
        log_("Parsing Config.ini");
        // A layout that would lose records never writes a converted file.
        if (Config.ParseConfigIni(0) != 0 || CheckLayouts(Config, 0) != 0) return Fail(kParseConfigText);
        if (request_.convertFromConfig) CleanOlderDefaults();
        return 0;
    }

    // The data of a single-user installation that has no default profile
    // yet: Setwright moves the files of the program folder into the first
    // one as they are, so they are converted here, where they are, before
    // the start-up hands over to Setwright. Frameshelf has never read them
    // otherwise.
    bool HoldsSingleUserData() const
    {
        MainIni ini;
        ReadMainIni(program_, ini);
        std::string main = files::JoinPath(program_, "Frameshelf.dat");
        return ini.kind == MainIniKind::NoProfiles && files::Exists(main) && !files::IsFolder(main);
    }

    int ConvertProgramFolder()
    {
        // Entered as a profile folder is (and "Install" left, which goes
        // once the conversion is done).
        if (!files::SetCurrentFolder(program_)) return Fail(kApplicationPathText);
        log_("Converting the data files of the program folder");
        std::string folder = program_.substr(0, program_.size() - 1);  // without its '\'
        undo_.emplace_back();
        undo_.back().folder = folder;  // and no profile name
        Config.dataFolder = folder;
        int result = request_.convertFromConfig ? ConvertProfileSchema(undo_.back(), program_, log_)
                                                : ConvertProfileV32(undo_.back(), log_);
        Config.dataFolder = program_;
        return result != 0 ? RollBackAndFail() : 0;
    }

    // The profile folders, in the order of their names (as the system's
    // folder search gives them on Windows); folders only, not links, which
    // may lead out of the installation.
    bool ListProfiles(std::vector<std::string>& names)
    {
        std::vector<files::FolderEntry> entries;
        if (!files::ListFolder(profiles_, entries)) return false;
        for (const files::FolderEntry& entry : entries)
            if (entry.isFolder && !entry.isLink) names.push_back(entry.name);
        std::sort(names.begin(), names.end(),
                  [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
        return true;
    }

    int ConvertProfiles()
    {
        std::vector<std::string> names;
        if (!files::SetCurrentFolder(program_) || !files::SetCurrentFolder(profiles_) || !ListProfiles(names))
            return Fail(kEnterProfilesText);
        for (const std::string& name : names) {
            std::string folder = files::JoinPath(profiles_, name);
            if (!files::SetCurrentFolder(folder)) {
                log_("Unable to enter \"" + name + "\" profile directory.");
                return RollBackAndFail();
            }
            log_("Entering " + name + " profile folder");
            undo_.emplace_back();
            undo_.back().name = name;
            undo_.back().folder = folder;
            // The saves write their scratch file into the profile folder.
            Config.dataFolder = folder;
            int result = request_.convertFromConfig ? ConvertProfileSchema(undo_.back(), program_, log_)
                                                    : ConvertProfileV32(undo_.back(), log_);
            Config.dataFolder = program_;
            if (result != 0) return RollBackAndFail();
            if (!files::SetCurrentFolder(profiles_)) {
                log_("Unable to exit \"" + name + "\" profile directory.");
                return RollBackAndFail();
            }
        }
        return 0;
    }

    // Every profile is converted: the new Config.ini takes the place of the
    // old one in one step. Only then are the older files removed.
    int Finish()
    {
        std::string text;
        if (!files::ReadWholeFile(ConfigIniIn(install_), text) || !ReplaceConfigIni(text)) {
            log_(kCopyConfigText);
            return RollBackAndFail();
        }
        committed_ = true;
        for (const ProfileUndo& undo : undo_) RemoveOlderFiles(undo);
        RemoveInstallFolder();
        log_("Data successfully converted");
        return 0;
    }

    int RollBackAndFail()
    {
        RollBack();
        return 1;
    }

    // Every profile this run touched goes back as it was; the program
    // folder's Config.ini and "Install" have not been changed.
    void RollBack()
    {
        log_("Beginning RollBack");
        bool complete = true;
        for (const ProfileUndo& undo : undo_) {
            if (RestoreProfileBackup(undo)) continue;
            log_(undo.name.empty() ? std::string("Unable to restore the data files of the program folder from their "
                                                 "backup.")
                                   : "Unable to restore \"" + undo.name + "\" profile from its backup.");
            complete = false;
        }
        undo_.clear();
        if (complete) log_("RollBack complete");
    }

    const ConversionRequest& request_;
    const ConversionLogLine& log_;
    const std::string program_, install_, profiles_;
    std::vector<ProfileUndo> undo_;
    bool committed_ = false;
};

}  // namespace

ConversionNeed DetectDataConversion(const std::string& programFolder)
{
    if (!files::SetCurrentFolder(programFolder)) {
        ui::ShowError(kApplicationPathText);
        return kCannotCheck;
    }
    std::vector<files::FolderEntry> entries;
    if (!files::ListFolder(programFolder, entries)) return kCannotCheck;
    bool hasConfig = !ConfigIniName(entries).empty();
    std::string install = programFolder + "Install";
    bool hasInstall = files::Exists(install);
    // A folder "Install" that cannot be entered cannot be installed from.
    if (hasInstall && !files::SetCurrentFolder(install)) return kCannotCheck;
    if (hasConfig) return hasInstall ? kUpdate : kNothingToConvert;
    return kNoConfigIni;
}

int RunDataConversion(const ConversionRequest& request, const ConversionLogLine& log)
{
    ForgetLayouts(request.programFolder);
    ConversionRun run(request, log);
    int result = 1;
    try {
        result = run.Run();
    } catch (...) {
        run.RollBackAfterFault();
        ForgetLayouts(request.programFolder);
        throw;
    }
    ForgetLayouts(request.programFolder);
    return result;
}
