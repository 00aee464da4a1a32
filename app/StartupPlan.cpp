// Start-up and shut-down decisions; see StartupPlan.h.
#include "app/StartupPlan.h"

#include "store/Conversion.h"
#include "store/TextUtil.h"

const char* const kExitQuestion = "Exit, mmm?";
const char* const kSaveChangesQuestion = "Save Changes, mmm?";
const char* const kDefaultSkinName = "Default";

// The parameter is a plain int, so any value outside the three named cases also lands in `default`
// and ends the program. kNoConfigIni sets runDialog alone, which RunUpdateCheck turns into 0 for
// both of its older-layout flags; kUpdate gives 1.
UpdatePlan PlanUpdate(int conversionNeed)
{
    UpdatePlan plan;
    switch (conversionNeed) {
    case kNothingToConvert: break;
    case kNoConfigIni: plan.runDialog = true; break;
    case kUpdate:
        plan.runDialog = true;
        plan.convertFromConfig = true;
        break;
    default: plan.quit = true; break;
    }
    return plan;
}

// The texts and captions are string literals, so the returned pointers stay valid for the whole
// run. A null text makes Show display nothing.
StartupMessage StartupFailureMessage(StartupStep step)
{
    const unsigned error = ui::kIconError;
    switch (step) {
    case StartupStep::ProgramFolder: return {nullptr, nullptr, 0, true};
    case StartupStep::CurrentFolder: return {"Unable to find Frameshelf directory.", nullptr, error, true};
    case StartupStep::ConfigIni: return {nullptr, nullptr, 0, true};
    case StartupStep::DefaultProfile: return {"Could Not Load Configuration File", "Skin Script Error", error, true};
    case StartupStep::MissingProfile:
        return {nullptr, "Frameshelf Profiles", ui::kIconWarning, false};  // text: MissingProfileText
    case StartupStep::NoProfiles:
        return {"Frameshelf v3.x is now profile enabled.  Press OK to create your profiles", "Profile Creation",
                ui::kIconInformation, true};
    case StartupStep::SkinScript: return {"Could Not Load Skin Script.", "Skin Script Error", error, true};
    case StartupStep::SkinBitmaps: return {"Could Not Load Skin Bitmaps.", "Skin Script Error", error, true};
    case StartupStep::Com:
        return {"Initialization of the COM library has failed; You will not be able to view any trailers.", nullptr,
                error, false};
    }
    // Every enumerator returns above, so only a value cast from outside the enum gets here: no
    // text, `ends` true.
    return {};
}

std::string MissingProfileText(const std::string& profileName)
{
    return "The default profile \"" + profileName + "\" named in Frameshelf.ini was not found: its folder " +
           "Profiles\\" + profileName + " is missing.";
}

std::string SkinFallbackText(StartupStep failed, const std::string& profileName, const std::string& skinName)
{
    StartupMessage own = StartupFailureMessage(failed);
    // Building a std::string from a null pointer is undefined, and some steps have no text. For
    // SkinScript the result begins with "Could Not Load Skin Script.", then a blank line, then the
    // sentence with the names.
    std::string text = own.text ? own.text : "";
    if (skinName.empty()) {
        text += "\n\nThe profile \"" + profileName + "\" names no skin that can be read (" + profileName +
                ".ini), so Frameshelf starts with the \"" + kDefaultSkinName + "\" skin.";
    } else {
        // The last sentence holds because the real useDefaultSkin changes only the skin in memory;
        // an action that wrote the profile ini would make it false.
        text += "\n\nThe skin \"" + skinName + "\" of the profile \"" + profileName +
                "\" cannot be loaded, so Frameshelf starts with the \"" + kDefaultSkinName +
                "\" skin. The profile keeps \"" + skinName + "\" as its skin.";
    }
    return text;
}

namespace {

// MissingProfile has a null text and would show nothing through here, so RunStartupSequence puts
// that message together itself.
void Show(StartupStep step)
{
    StartupMessage message = StartupFailureMessage(step);
    if (message.text) ui::Message(nullptr, message.text, message.caption, message.flags);
}

// An action left unset counts as success, so a test may fill in only the steps it needs. The
// overloads are not ambiguous: an exact std::function type beats the conversion from int() to
// void().
int Call(const std::function<int()>& action) { return action ? action() : 0; }
void Call(const std::function<void()>& action)
{
    if (action) action();
}

// The profile's skin, or "Default" in its place: 0 loaded, 1 the program
// ends (the message has been shown).
int LoadSkin(const StartupActions& a, const std::string& profileName)
{
    std::string skin = a.skinName ? a.skinName() : std::string();
    // Moves on to SkinBitmaps only once the script has loaded, so the message names the step that
    // stopped the skin.
    StartupStep failed = StartupStep::SkinScript;
    if (Call(a.loadSkinScript) == 0) {
        failed = StartupStep::SkinBitmaps;
        if (Call(a.loadSkinBitmaps) == 0) return 0;
    }
    // A skin named "default", in any letter case, gets no second try, which would only load the
    // same skin again. An empty name does go on to the fallback.
    if (!a.useDefaultSkin || (!skin.empty() && EqualsNoCase(skin, kDefaultSkinName))) {
        Show(failed);
        return 1;
    }
    ui::Message(nullptr, SkinFallbackText(failed, profileName, skin).c_str(), "Skin Script Error", ui::kIconWarning);
    // Has to come before the reload, since the real loadSkinScript reads the script path that this
    // call replaces.
    a.useDefaultSkin();
    if (Call(a.loadSkinScript) != 0) {
        Show(StartupStep::SkinScript);
        return 1;
    }
    if (Call(a.loadSkinBitmaps) != 0) {
        Show(StartupStep::SkinBitmaps);
        return 1;
    }
    return 0;
}

}  // namespace

StartupResult RunStartupSequence(const StartupActions& a)
{
    // The result starts as 1, so each early return below reports a start that did not complete.
    StartupResult out;
    if (Call(a.findProgramFolder) != 0) return out;
    if (Call(a.enterProgramFolder) != 0) {
        Show(StartupStep::CurrentFolder);
        return out;
    }
    if (Call(a.loadConfigIni) != 0) return out;

    MainIni ini = a.readMainIni ? a.readMainIni() : MainIni{};
    // Changing the kind before the switch sends a missing profile down the chooser's path: if the
    // ini names "A" and its folder is gone, the warning appears, readProfileSkin is skipped and
    // chooseProfile runs.
    if (ini.kind == MainIniKind::Default && a.profileExists && !a.profileExists(ini.profileName)) {
        // Named but gone: the user picks another one, as without a default.
        StartupMessage missing = StartupFailureMessage(StartupStep::MissingProfile);
        ui::Message(nullptr, MissingProfileText(ini.profileName).c_str(), missing.caption, missing.flags);
        ini.kind = MainIniKind::NoDefault;
    }
    switch (ini.kind) {
    case MainIniKind::NoProfiles:
        // Setwright creates the profiles; this run ends without a save.
        Show(StartupStep::NoProfiles);
        Call(a.runSetwright);
        Call(a.postQuit);
        // The result stays 1; this flag alone tells the handover from a failure.
        out.handedOver = true;
        return out;
    case MainIniKind::Default:
        // A profile ini that cannot be read leaves no skin name; the skin
        // step below then falls back to "Default".
        if (a.readProfileSkin) a.readProfileSkin(ini.profileName);
        out.profileName = ini.profileName;
        break;
    case MainIniKind::NoDefault:
        out.profileName = a.chooseProfile ? a.chooseProfile() : std::string();
        if (out.profileName.empty()) {
            // Nothing to choose from: Setwright makes the first profile.
            Show(StartupStep::NoProfiles);
            Call(a.runSetwright);
            Call(a.postQuit);
            out.handedOver = true;
            return out;
        }
        break;
    }

    // Before anything of the profile is read: a copy that has it open
    // already is the one the user gets.
    if (a.claimProfile && a.claimProfile(out.profileName) != 0) return out;
    if (LoadSkin(a, out.profileName) != 0) return out;
    Call(a.initCommonControls);
    out.comReady = Call(a.initCom) == 0;
    if (!out.comReady) Show(StartupStep::Com);
    // Gets either outcome, so the program-wide flag agrees with the result after a failure too.
    if (a.setComReady) a.setComReady(out.comReady);
    Call(a.createListBrush);
    Call(a.loadHandCursor);
    // Comes before loadDataFiles, so that the data folder is the profile's by then and no longer
    // the program's.
    if (a.enterProfileFolder) a.enterProfileFolder(out.profileName);
    Call(a.loadDataFiles);
    Call(a.loadMenus);
    Call(a.setInitialListState);
    out.result = 0;
    return out;
}

int ConfirmExitQuestion(ui::Window owner)
{
    return ui::Message(owner, kExitQuestion, "Confirmation", ui::kYesNo | ui::kIconQuestion);
}

CloseDecision DecideClose(bool autoSave, ui::Window owner)
{
    CloseDecision decision;
    if (autoSave) {
        decision.ends = true;
        decision.save = true;
        return decision;
    }
    // A refusal returns with both fields false and skips the save question. Yes followed by No
    // gives `ends` true and `save` false: the program closes without writing the lists.
    if (ConfirmExitQuestion(owner) != ui::kIdYes) return decision;
    decision.ends = true;
    decision.save = ui::Message(owner, kSaveChangesQuestion, "Confirmation", ui::kYesNo | ui::kIconQuestion) ==
                    ui::kIdYes;
    return decision;
}
