// Start-up and shut-down decisions; see StartupPlan.h.
#include "app/StartupPlan.h"

const char* const kExitQuestion = "Exit, mmm?";
const char* const kSaveChangesQuestion = "Save Changes, mmm?";

StartupMessage StartupFailureMessage(StartupStep step)
{
    const unsigned error = ui::kIconError;
    switch (step) {
    case StartupStep::ProgramFolder: return {nullptr, nullptr, 0, true};
    case StartupStep::CurrentFolder: return {"Unable to find Frameshelf directory.", nullptr, error, true};
    case StartupStep::ConfigIni: return {nullptr, nullptr, 0, true};
    case StartupStep::DefaultProfile:
        return {"Could Not Load Configuration File", "Skin Script Error", error, true};
    case StartupStep::NoProfiles:
        return {"Frameshelf v3.x is now profile enabled.  Press OK to create your profiles", "Profile Creation",
                ui::kIconInformation, true};
    case StartupStep::SkinScript: return {"Could Not Load Skin Script.", "Skin Script Error", error, true};
    case StartupStep::SkinBitmaps: return {"Could Not Load Skin Bitmaps.", "Skin Script Error", error, true};
    case StartupStep::Com:
        return {"Initialization of the COM library has failed; You will not be able to view any trailers.",
                nullptr, error, false};
    }
    return {};
}

namespace {

void Show(StartupStep step)
{
    StartupMessage message = StartupFailureMessage(step);
    if (message.text) ui::Message(nullptr, message.text, message.caption, message.flags);
}

int Call(const std::function<int()>& action) { return action ? action() : 0; }
void Call(const std::function<void()>& action)
{
    if (action) action();
}

}  // namespace

StartupResult RunStartupSequence(const StartupActions& a)
{
    StartupResult out;
    if (Call(a.findProgramFolder) != 0) return out;
    if (Call(a.enterProgramFolder) != 0) {
        Show(StartupStep::CurrentFolder);
        return out;
    }
    if (Call(a.loadConfigIni) != 0) return out;

    MainIni ini = a.readMainIni ? a.readMainIni() : MainIni{};
    switch (ini.kind) {
    case MainIniKind::NoProfiles:
        // Setwright creates the profiles; this run ends without a save.
        Show(StartupStep::NoProfiles);
        Call(a.runSetwright);
        Call(a.postQuit);
        return out;
    case MainIniKind::Default:
        if (!a.readProfileSkin || a.readProfileSkin(ini.profileName) != 0) {
            Show(StartupStep::DefaultProfile);
            return out;
        }
        out.profileName = ini.profileName;
        break;
    case MainIniKind::NoDefault:
        out.profileName = a.chooseProfile ? a.chooseProfile() : std::string();
        if (out.profileName.empty()) {
            // Nothing to choose from: Setwright makes the first profile.
            Show(StartupStep::NoProfiles);
            Call(a.runSetwright);
            Call(a.postQuit);
            return out;
        }
        break;
    }

    if (Call(a.loadSkinScript) != 0) {
        Show(StartupStep::SkinScript);
        return out;
    }
    if (Call(a.loadSkinBitmaps) != 0) {
        Show(StartupStep::SkinBitmaps);
        return out;
    }
    Call(a.initCommonControls);
    out.comReady = Call(a.initCom) == 0;
    if (!out.comReady) Show(StartupStep::Com);
    if (a.setComReady) a.setComReady(out.comReady);
    Call(a.createListBrush);
    Call(a.loadHandCursor);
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
    if (ConfirmExitQuestion(owner) != ui::kIdYes) return decision;
    decision.ends = true;
    decision.save =
        ui::Message(owner, kSaveChangesQuestion, "Confirmation", ui::kYesNo | ui::kIconQuestion) == ui::kIdYes;
    return decision;
}
