// The start-up sequence run by WM_CREATE, the default profile and its skin,
// Setwright at exit, and the help file.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/MainWindow.h"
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

// Shared by the three functions further down: SetSetwrightAtExit writes it, SetwrightRequested
// reads it and RunSetwrightNow clears it.
bool SetwrightAtExit = false;

// The skin named by a profile's ini becomes the skin to load.
bool TakeProfileSkin(const std::string& profileName, size_t limit)
{
    // The local text starts empty, and both skin fields are overwritten even when the read fails,
    // so the skin of an earlier profile cannot stay behind and be loaded in its place. The caller
    // learns of the failure from the result.
    std::string skin;
    bool ok = ReadProfileSkinOf(ProgramFolder(), profileName, skin, limit);
    CurrentSkin.name = skin;
    CurrentSkin.scriptPath = SkinScriptPath(ProgramFolder(), skin);
    return ok;
}

void RemakeDialogBrush()
{
    // A GDI brush has to be freed by hand; without this a colour change would leak the old one.
    // The new brush takes App.backgroundColor, so the caller stores the colour first.
    if (App.dialogBrush) ::DeleteObject(App.dialogBrush);
    App.dialogBrush = ::CreateSolidBrush(App.backgroundColor);
}

// The window steps of a profile switch and of a restore, and the dialog
// colours of the settings.
void InstallHooks()
{
    ProfileHooks hooks;
    hooks.setProfileName = [](const std::string& name) { App.profileName = name; };
    hooks.applySkin = [](const std::string& skinName) {
        // App.profileName is read when the hook runs, not when it is installed. On a profile
        // switch setProfileName therefore has to come first, or the skin would be applied with the
        // ini path of the previous profile.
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

// Whether the "Profiles" folder holds any profile folder.
bool AnyProfileFolder()
{
    std::vector<files::FolderEntry> entries;
    // A folder that cannot be listed counts as holding no profile, which leads start-up to
    // Setwright. A link to a folder does not count either.
    if (!files::ListFolder(ProfilesFolderPath(ProgramFolder()), entries)) return false;
    for (const files::FolderEntry& entry : entries)
        if (entry.isFolder && !entry.isLink) return true;
    return false;
}

std::string ChooseProfile()
{
    if (!AnyProfileFolder()) return std::string();
    // The readMainIni step may have left the main ini's text here. After clearing it, a name found
    // once the modal dialog has closed was set during the dialog, whose own return value is not
    // used.
    App.profileName.clear();
    ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_PROFILE_SELECT), nullptr, ProfileSelectDlgProc, 0);
    return App.profileName;
}

void LoadMenus()
{
    HMENU main = ::LoadMenuA(AppInstance, App.className);
    // GetSubMenu only borrows the first popup of the loaded menu, so that menu must not be
    // destroyed while App.mainMenu is in use. A failed load leaves a null handle.
    App.mainMenu = main ? ::GetSubMenu(main, 0) : nullptr;
    HMENU movie = ::LoadMenuA(AppInstance, MAKEINTRESOURCEA(IDM_MOVIE_LIST_MENU));
    App.movieMenu = movie ? ::GetSubMenu(movie, 0) : nullptr;
}

// Start-up calls this after LoadMenus, so the menus are loaded before their items are marked.
void SetInitialListState()
{
    ViewState state = StartupViewState();
    App.view = static_cast<int16_t>(state.view);
    SetListTitle(state.listTitle);
    MarkMenuItem(state.viewMark);
    App.sortKey = static_cast<int16_t>(state.sortKey);
    MarkMenuItem(state.keyMark);
    App.sortOrder = static_cast<int16_t>(state.sortOrder);
    MarkMenuItem(state.orderMark);
}

StartupActions RealStartup()
{
    StartupActions a;
    a.findProgramFolder = [] { return storelink::FindProgramFolder(); };
    // Actions answer 0 for success, so the true of SetCurrentFolder is turned round.
    // Config.dataFolder still means the program folder here; enterProfileFolder changes it later.
    a.enterProgramFolder = [] { return files::SetCurrentFolder(Config.dataFolder) ? 0 : 1; };
    a.loadConfigIni = [] { return storelink::LoadConfiguration(); };
    a.readMainIni = [] {
        MainIni ini;
        ReadMainIni(ProgramFolder(), ini);
        // Provisional: the profile step replaces it with the default profile's name or the one
        // picked in the dialog.
        App.profileName = ini.text;
        return ini;
    };
    a.readProfileSkin = [](const std::string& name) {
        App.profileName = name;
        return TakeProfileSkin(name, 99) ? 0 : 1;
    };
    a.runSetwright = [] { RunSetwright(nullptr); };
    a.chooseProfile = ChooseProfile;
    // The path is read when the step runs, after the profile step has set it.
    a.loadSkinScript = [] { return CurrentSkin.LoadScript(CurrentSkin.scriptPath); };
    a.loadSkinBitmaps = [] { return CurrentSkin.LoadBitmaps(); };
    a.initCommonControls = [] {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_INTERNET_CLASSES};
        ::InitCommonControlsEx(&controls);
    };
    // SUCCEEDED also accepts S_FALSE, which CoInitialize answers when COM is already initialised
    // on this thread, so that case counts as ready too.
    a.initCom = [] { return SUCCEEDED(::CoInitialize(nullptr)) ? 0 : 1; };
    a.setComReady = [](bool ready) { ComReady = ready; };
    a.createListBrush = [] {
        // The colours belong to the loaded skin, so this step follows the skin step. The mask
        // keeps the low byte of a channel: 300 becomes 44 and -1 becomes 255.
        const int32_t* c = CurrentSkin.listBackgroundColor;
        if (CurrentSkin.listBrush) ::DeleteObject(CurrentSkin.listBrush);
        CurrentSkin.listBrush = ::CreateSolidBrush(RGB(c[0] & 0xFF, c[1] & 0xFF, c[2] & 0xFF));
    };
    a.loadHandCursor = [] { App.handCursor = ::LoadCursorA(AppInstance, MAKEINTRESOURCEA(IDC_HAND_CURSOR)); };
    a.enterProfileFolder = storelink::EnterProfileFolder;
    a.loadDataFiles = storelink::LoadProfileDataFiles;
    a.loadMenus = LoadMenus;
    a.setInitialListState = SetInitialListState;
    // Only queues WM_QUIT; the sequence itself still returns its failure result to the caller.
    a.postQuit = [] { ::PostQuitMessage(0); };
    return a;
}

}  // namespace

int InitApplication()
{
    // The hooks go in before the first step, so a step that reaches them finds them set.
    InstallHooks();
    StartupResult result = RunStartupSequence(RealStartup());
    if (result.result == 0) App.profileName = result.profileName;
    return result.result;
}

// Answers 0 when the profile's skin was read or no default is named, 1 when the profile's ini
// could not be read, and 2 when there are no profiles and Setwright has been run. Without a
// default, the name and path of the current skin stay as they were.
int Skin::ReadDefaultProfile()
{
    files::SetCurrentFolder(ProgramFolder());
    MainIni ini;
    ReadMainIni(ProgramFolder(), ini);
    App.profileName = ini.text;
    if (ini.kind == MainIniKind::NoProfiles) {
        StartupMessage message = StartupFailureMessage(StartupStep::NoProfiles);
        ui::Message(nullptr, message.text, message.caption, message.flags);
        RunSetwright(nullptr);
        return 2;
    }
    if (ini.kind == MainIniKind::NoDefault) return 0;
    App.profileName = ini.profileName;
    return TakeProfileSkin(ini.profileName, 99) ? 0 : 1;
}

void SetSetwrightAtExit(bool on) { SetwrightAtExit = on; }
bool SetwrightRequested() { return SetwrightAtExit; }

void RunSetwrightNow(HWND owner)
{
    // Cleared before the run, so the request is used up by it and one made during the run is not
    // wiped.
    SetwrightAtExit = false;
    RunSetwright(owner);
}

void OpenHelpFile(HWND owner)
{
    using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
    const UINT kDisplayTopic = 0;  // HH_DISPLAY_TOPIC
    // The name is appended directly, so ProgramFolder() has to end with a backslash.
    std::string file = ProgramFolder() + "Help.chm";
    if (!files::Exists(file)) {
        ui::Message(owner, "The help file Help.chm was not found in the program folder.", "Frameshelf",
                    ui::kIconWarning);
        return;
    }
    // Loaded once and kept: the help window lives on after this call.
    static HMODULE library = ::LoadLibraryA("hhctrl.ocx");
    HtmlHelpFunction htmlHelp = nullptr;
    if (library) {
        // GetProcAddress answers a generic pointer; void* bridges the cast.
        void* address = reinterpret_cast<void*>(::GetProcAddress(library, "HtmlHelpA"));
        htmlHelp = reinterpret_cast<HtmlHelpFunction>(address);
    }
    // Null for either of two reasons: hhctrl.ocx did not load, or it exports no HtmlHelpA. Both
    // give the same message.
    if (!htmlHelp) {
        ui::Message(owner, "HTML Help is not available on this computer, so the help file cannot be shown.",
                    "Frameshelf", ui::kIconWarning);
        return;
    }
    // The part after "::" names a page inside the compiled help file, so Help.chm opens at
    // Credits.htm.
    std::string topic = file + "::/Credits.htm";
    htmlHelp(owner, topic.c_str(), kDisplayTopic, 0);
}
