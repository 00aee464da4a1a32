// The start-up sequence run by WM_CREATE, the default profile and its skin,
// and Setwright at exit.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "app/AppState_win.h"
#include "app/DialogTable_win.h"
#include "app/MainWindow_win.h"
#include "app/ProfileSelectDialog.h"
#include "app/Skin.h"
#include "app/StartupPlan.h"
#include "app/StoreLink.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/ProfileHooks.h"
#include "store/ProfileIni.h"
#include "store/Profiles.h"
#include "store/ProgramFolder.h"
#include "store/Settings.h"

// The trailer player plays only when COM is ready; the closing sequence
// uninitialises COM only when it was initialised.
bool ComReady = false;

namespace {

// The skin named by a profile's ini becomes the skin to load.
bool TakeProfileSkin(const std::string& profileName, size_t limit)
{
    std::string skin;
    bool ok = ReadProfileSkinOf(ProgramFolder(), profileName, skin, limit);
    // Name and path are set whether or not the read succeeds, so a skin left from before cannot be
    // loaded in place of this profile's; the result only reports the read.
    CurrentSkin.name = skin;
    CurrentSkin.scriptPath = SkinScriptPath(ProgramFolder(), skin);
    return ok;
}

// A GDI brush keeps the colour it was created with, so a change of App.backgroundColor needs a new
// brush, made after the colour is stored.
void RemakeDialogBrush() { App.dialogBrush.Reset(::CreateSolidBrush(App.backgroundColor)); }

// The window steps of a profile switch and of a restore, and the dialog
// colours of the settings.
void InstallHooks()
{
    ProfileHooks hooks;
    hooks.setProfileName = [](const std::string& name) { App.profileName = name; };
    // The ini path is worked out at the call, so Config.dataFolder and App.profileName must
    // already be those of the profile that is to record the skin.
    hooks.applySkin = [](const std::string& skinName) {
        CurrentSkin.Apply(CurrentSkin.name, skinName, MainSkinWindows(),
                          ProfileIniPath(Config.dataFolder, App.profileName));
    };
    hooks.showMainList = [](bool focus) { ShowMainListAfterProfileChange(focus); };
    hooks.mainWindow = []() -> ui::Window { return App.mainWindow; };
    SetProfileHooks(std::move(hooks));

    ColourHooks colours;
    colours.setTextColor = [](uint32_t colour) { App.textColor = colour; };
    colours.setBackgroundColor = [](uint32_t colour) {
        App.backgroundColor = colour;
        RemakeDialogBrush();
    };
    UserSettings.SetColourHooks(std::move(colours));
}

std::string ChooseProfile()
{
    if (ProfileNames(ProgramFolder()).empty()) return std::string();
    // The dialog's answer is read from App.profileName, not from its return value. Clearing it
    // first keeps the name that readMainIni stored there from passing for a choice when the dialog
    // sets none or cannot open.
    App.profileName.clear();
    ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_PROFILE_SELECT), nullptr, ProfileSelectDlgProc, 0);
    return App.profileName;
}

void LoadMenus()
{
    App.mainMenuResource.Reset(::LoadMenuA(AppInstance, App.className));
    // GetSubMenu hands out a popup that belongs to the loaded menu and is destroyed with it, so
    // App keeps the resource as well. A failed load leaves the popup null.
    App.mainMenu = App.mainMenuResource ? ::GetSubMenu(App.mainMenuResource.Get(), 0) : nullptr;
    App.movieMenuResource.Reset(::LoadMenuA(AppInstance, MAKEINTRESOURCEA(IDM_MOVIE_LIST_MENU)));
    App.movieMenu = App.movieMenuResource ? ::GetSubMenu(App.movieMenuResource.Get(), 0) : nullptr;
}

void SetInitialListState()
{
    ViewState state = StartupViewState();
    App.view = static_cast<int16_t>(state.view);
    SetListTitle(state.listTitle);
    App.sortKey = static_cast<int16_t>(state.sortKey);
    App.sortOrder = static_cast<int16_t>(state.sortOrder);
    MarkViewState(state);
}

// Fits the real operations to the sequence's convention of 0 for success, so a bool true becomes
// 0. The lambdas capture nothing and read App, Config and CurrentSkin when they run, so each sees
// what earlier steps stored.
StartupActions RealStartup()
{
    StartupActions a;
    a.findProgramFolder = [] { return storelink::FindProgramFolder(); };
    a.enterProgramFolder = [] { return files::SetCurrentFolder(Config.dataFolder) ? 0 : 1; };
    a.loadConfigIni = [] { return storelink::LoadConfiguration(); };
    a.readMainIni = [] {
        MainIni ini;
        ReadMainIni(ProgramFolder(), ini);
        App.profileName = ini.text;
        return ini;
    };
    a.profileExists = [](const std::string& name) { return ProfileFolderExists(ProgramFolder(), name); };
    a.readProfileSkin = [](const std::string& name) {
        App.profileName = name;
        return TakeProfileSkin(name, 99) ? 0 : 1;
    };
    a.runSetwright = [] { RunSetwright(nullptr); };
    a.claimProfile = storelink::ClaimStartProfile;
    a.chooseProfile = ChooseProfile;
    a.skinName = [] { return CurrentSkin.name; };
    a.loadSkinScript = [] { return CurrentSkin.LoadScript(CurrentSkin.scriptPath); };
    a.loadSkinBitmaps = [] { return CurrentSkin.LoadBitmaps(); };
    a.useDefaultSkin = [] {
        CurrentSkin.name = kDefaultSkinName;
        CurrentSkin.scriptPath = SkinScriptPath(ProgramFolder(), kDefaultSkinName);
    };
    a.initCommonControls = [] {
        // The first member must hold the structure's size, or InitCommonControlsEx fails.
        INITCOMMONCONTROLSEX controls = {sizeof controls,
                                         ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_INTERNET_CLASSES | ICC_PROGRESS_CLASS};
        ::InitCommonControlsEx(&controls);
    };
    // S_FALSE, the answer when COM is already initialised on this thread, also counts as ready; it
    // too has to be matched by a CoUninitialize.
    a.initCom = [] { return SUCCEEDED(::CoInitialize(nullptr)) ? 0 : 1; };
    a.setComReady = [](bool ready) { ComReady = ready; };
    a.createListBrush = [] { CurrentSkin.MakeListBrush(); };
    a.loadHandCursor = [] { App.handCursor = ::LoadCursorA(AppInstance, MAKEINTRESOURCEA(IDC_HAND_CURSOR)); };
    a.enterProfileFolder = storelink::EnterProfileFolder;
    a.loadDataFiles = storelink::StartProfileDataFiles;
    a.loadMenus = LoadMenus;
    a.setInitialListState = SetInitialListState;
    // Only queues WM_QUIT: control comes back to the sequence, which then returns.
    a.postQuit = [] { ::PostQuitMessage(0); };
    return a;
}

}  // namespace

// Answers 0 when start-up may go on and 1 when it must not.
int RunUpdateCheck(HWND window)
{
    UpdatePlan plan = PlanUpdate(storelink::DetectDataConversion());
    if (plan.quit) return 1;
    if (!plan.runDialog) return 0;
    // Both flags are set before the dialog opens and share one value: 1 for kUpdate, 0 for
    // kNoConfigIni.
    App.convertFromConfig = App.useOlderFormats = plan.convertFromConfig ? 1 : 0;
    // A dialog that cannot be shown converts nothing: the start-up would
    // read the older files with the wrong layouts.
    if (RunDialog(window, IDD_CONVERSION) < 0) return 1;
    return App.conversionFailed ? 1 : 0;
}

namespace {
bool HandedOver = false;
}  // namespace

int InitApplication()
{
    // The hooks go in before the first step, so they are in place for whatever the sequence loads.
    InstallHooks();
    StartupResult result = RunStartupSequence(RealStartup());
    HandedOver = result.handedOver;
    // Only a completed start takes the name from the result; otherwise App.profileName keeps what
    // the steps left there.
    if (result.result == 0) App.profileName = result.profileName;
    return result.result;
}

// False until InitApplication has run; afterwards it tells a result of 1 that came from the
// handover from one that came from a failure.
bool StartupHandedOver() { return HandedOver; }
