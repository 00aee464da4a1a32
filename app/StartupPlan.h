// The decisions of start-up and shut-down, free of any window: what the main
// ini says, the order of the start-up steps with the message each failure
// shows, and the questions of the closing sequence.
#pragma once

#include <functional>
#include <string>

#include "platform/ui.h"
#include "store/ProfileIni.h"

// ---- The version check before start-up ----

// What the main window does with DetectDataConversion's result (a
// ConversionNeed): nothing; the update dialog, converting the profiles from
// the older layouts of the program folder's Config.ini or from the line
// files of version 3.2; or an end without the start-up (the check showed its
// message where it has one).
struct UpdatePlan {
    bool runDialog = false;
    bool convertFromConfig = false;
    bool quit = false;
};
UpdatePlan PlanUpdate(int conversionNeed);

// ---- The start-up sequence ----

// The steps of start-up that can fail, in their order.
enum class StartupStep {
    ProgramFolder,   // the module path
    CurrentFolder,   // the program folder made current
    ConfigIni,       // Config.ini read and parsed (its own messages)
    DefaultProfile,  // the default profile's ini
    MissingProfile,  // the main ini names a profile whose folder is gone
    NoProfiles,      // no main ini, or not profile-enabled: Setwright
    SkinScript,
    SkinBitmaps,
    Com,  // COM: start-up goes on without trailers
};

struct StartupMessage {
    const char* text = nullptr;  // null: no message of its own
    const char* caption = nullptr;
    unsigned flags = 0;
    bool ends = true;  // the program ends after it
};

// The message each failing step shows and whether the program ends.
StartupMessage StartupFailureMessage(StartupStep step);

// The skin a profile falls back to when its own cannot be loaded.
extern const char* const kDefaultSkinName;  // "Default"

// The text shown when the default profile named by the main ini has no
// folder; start-up goes on as without a default profile.
std::string MissingProfileText(const std::string& profileName);
// The text shown when a profile's skin cannot be loaded and the "Default"
// skin is used instead: the failed step's own message first, then what
// happens. An empty skin name means the profile ini could not be read.
std::string SkinFallbackText(StartupStep failed, const std::string& profileName, const std::string& skinName);

// What the sequence calls; each answers 0 success, 1 failure, unless said.
// The window half fills these with the real operations, tests with fakes.
struct StartupActions {
    std::function<int()> findProgramFolder;
    std::function<int()> enterProgramFolder;
    std::function<int()> loadConfigIni;  // shows its own messages
    // Reads the main ini (kind NoProfiles when it cannot be read).
    std::function<MainIni()> readMainIni;
    // Whether the named profile's folder exists.
    std::function<bool(const std::string& profileName)> profileExists;
    // Reads the named profile's ini into the skin's name and script path
    // (an empty name when it cannot be read; answers 1 then).
    std::function<int(const std::string& profileName)> readProfileSkin;
    std::function<void()> runSetwright;
    // Claims the profile for this copy: 0 taken; 1 another running copy has
    // it open (its window has been brought forward), and the start ends.
    std::function<int(const std::string& profileName)> claimProfile;
    // The Profile Selection dialog: the chosen profile (its skin is set),
    // or an empty text when the "Profiles" folder holds no profile at all.
    std::function<std::string()> chooseProfile;
    // The name of the skin about to be loaded (the profile's).
    std::function<std::string()> skinName;
    std::function<int()> loadSkinScript;
    std::function<int()> loadSkinBitmaps;
    // Makes the "Default" skin the one to load; the profile ini is not
    // touched, so the profile keeps its own skin for the next start.
    std::function<void()> useDefaultSkin;
    std::function<void()> initCommonControls;
    std::function<int()> initCom;  // 0 ready
    std::function<void(bool ready)> setComReady;
    std::function<void()> createListBrush;
    std::function<void()> loadHandCursor;
    // Makes the profile folder the data folder and current directory.
    std::function<void(const std::string& profileName)> enterProfileFolder;
    std::function<void()> loadDataFiles;
    std::function<void()> loadMenus;
    std::function<void()> setInitialListState;
    std::function<void()> postQuit;
};

struct StartupResult {
    int result = 1;           // 0 the program can run
    std::string profileName;  // the active profile
    bool comReady = false;
    // The start ended by handing over to Setwright, which makes the
    // profiles and starts the program again: no failure.
    bool handedOver = false;
};

// InitApplication's order of steps; every failure shows its message (no
// owner) and answers 1 at once. Two failures do not end it: a default
// profile whose folder is gone is named and the user chooses another, as
// without a default; a profile skin that cannot be loaded gives way to the
// "Default" skin with a message. A profile that another running copy has
// open ends the start quietly once the profile is known (claimProfile).
StartupResult RunStartupSequence(const StartupActions& actions);

// ---- The closing sequence ----

extern const char* const kExitQuestion;         // "Exit, mmm?"
extern const char* const kSaveChangesQuestion;  // "Save Changes, mmm?"

struct CloseDecision {
    bool ends = false;  // the program ends
    bool save = false;  // the nine list files are written first
};

// With AutoSave the program saves and ends without a question; otherwise
// "Exit, mmm?" (anything but Yes keeps it running) and then "Save Changes,
// mmm?" (Yes saves). The questions go to `owner` through the ui seam.
CloseDecision DecideClose(bool autoSave, ui::Window owner);

// "Exit, mmm?" (caption "Confirmation", Yes/No, question icon).
int ConfirmExitQuestion(ui::Window owner);
