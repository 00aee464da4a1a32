// Start-up and shut-down decisions: the main ini's cases, the failure of each
// start-up step with its message, and the closing questions.
#include "app/StartupPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/ui_recorder.h"
#include "store/Conversion.h"

namespace {

// A start-up whose steps succeed except those in `failing` (each entry
// fails one call), recording the order.
struct FakeStartup {
    // Names of the steps in the order they ran. Most tests compare this list or index into it, so
    // recording a further action shifts the positions they rely on.
    std::vector<std::string> calls;
    // A multiset because a step can run twice, once for the profile's skin and once for "Default";
    // two equal entries make both runs fail.
    std::multiset<std::string> failing;
    MainIni ini = ParseMainIni("FSP: Anna");
    // What the profile chooser returns; an empty string stands for nothing chosen.
    std::string chosen = "Bea";
    std::set<std::string> profiles = {"Anna", "Bea"};
    // The skin in force. It changes during a run: a failed read of the profile ini empties it and
    // the fallback sets it to "Default".
    std::string skin = "Neon";

    // The call is recorded before the outcome is decided, so a failing step still appears in the
    // list, as its last entry when the sequence stops there. Returns 0 for success and 1 for
    // failure.
    int Step(const std::string& name)
    {
        calls.push_back(name);
        auto it = failing.find(name);
        if (it == failing.end()) return 0;
        // Erasing by iterator removes a single entry; erasing by name would remove all equal ones.
        // With "script" listed once, the first load fails and the second succeeds.
        failing.erase(it);
        return 1;
    }

    // The lambdas hold a pointer to this object, so it must stay in place and outlive the returned
    // actions. The tests keep it as a local variable for the whole run.
    StartupActions Actions()
    {
        StartupActions a;
        a.findProgramFolder = [this] { return Step("folder"); };
        a.enterProgramFolder = [this] { return Step("enter"); };
        a.loadConfigIni = [this] { return Step("config"); };
        a.readMainIni = [this] {
            calls.push_back("mainini");
            return ini;
        };
        // A plain query that leaves no entry in calls, as does skinName below; the expected lists
        // therefore do not show when either is asked.
        a.profileExists = [this](const std::string& name) { return profiles.count(name) > 0; };
        // The profile name is part of the recorded step, so a test can fail or look for the read
        // of one particular profile.
        a.readProfileSkin = [this](const std::string& name) {
            int result = Step("profileini:" + name);
            if (result != 0) skin.clear();
            return result;
        };
        a.runSetwright = [this] { calls.push_back("setwright"); };
        a.claimProfile = [this](const std::string& name) { return Step("claim:" + name); };
        a.chooseProfile = [this] {
            calls.push_back("choose");
            return chosen;
        };
        a.skinName = [this] { return skin; };
        // Changes skin as well as recording the call, so a later skinName answers "Default" and a
        // second failure is seen as that of the default skin.
        a.useDefaultSkin = [this] {
            calls.push_back("default-skin");
            skin = "Default";
        };
        a.loadSkinScript = [this] { return Step("script"); };
        a.loadSkinBitmaps = [this] { return Step("bitmaps"); };
        a.initCommonControls = [this] { calls.push_back("controls"); };
        a.initCom = [this] { return Step("com"); };
        // Records which value was passed, so the tests can tell a working COM library from a
        // failed one by the entry's name.
        a.setComReady = [this](bool ready) { calls.push_back(ready ? "com-ready" : "com-off"); };
        a.createListBrush = [this] { calls.push_back("brush"); };
        a.loadHandCursor = [this] { calls.push_back("cursor"); };
        a.enterProfileFolder = [this](const std::string& name) { calls.push_back("profile:" + name); };
        a.loadDataFiles = [this] { calls.push_back("data"); };
        a.loadMenus = [this] { calls.push_back("menus"); };
        a.setInitialListState = [this] { calls.push_back("liststate"); };
        a.postQuit = [this] { calls.push_back("quit"); };
        return a;
    }
};

TEST(UpdateCheck, EachResultHasItsStep)
{
    struct Case {
        int need;
        bool dialog, fromConfig, quit;
    };
    // Each need code maps to one combination of the three flags; no case both shows the dialog and
    // quits.
    const Case cases[] = {
        {kNothingToConvert, false, false, false},
        {kNoConfigIni, true, false, false},  // a fresh installation or version 3.2 data
        {kCannotCheck, false, false, true},
        {kUpdate, true, true, false},
    };
    for (const Case& c : cases) {
        UpdatePlan plan = PlanUpdate(c.need);
        EXPECT_EQ(c.dialog, plan.runDialog) << c.need;
        EXPECT_EQ(c.fromConfig, plan.convertFromConfig) << c.need;
        EXPECT_EQ(c.quit, plan.quit) << c.need;
    }
}

TEST(StartupSequence, RunsEveryStepInOrderWithTheDefaultProfile)
{
    ui::Recorder recorder;
    FakeStartup fake;
    StartupResult result = RunStartupSequence(fake.Actions());
    EXPECT_EQ(0, result.result);
    EXPECT_EQ("Anna", result.profileName);
    EXPECT_TRUE(result.comReady);
    // The full list pins the order: the profile is claimed before the skin loads, COM is settled
    // before the brush and cursor are made, and the data files are loaded only after the profile
    // folder is entered.
    const std::vector<std::string> expected = {"folder",     "enter",    "config",  "mainini",      "profileini:Anna",
                                               "claim:Anna", "script",   "bitmaps", "controls",     "com",
                                               "com-ready",  "brush",    "cursor",  "profile:Anna", "data",
                                               "menus",      "liststate"};
    EXPECT_EQ(expected, fake.calls);
    EXPECT_EQ(0u, recorder.Count());
}

TEST(StartupSequence, EachFailureShowsItsMessageAndStops)
{
    struct Case {
        std::string failing;
        std::string text;     // empty: no message
        std::string caption;  // empty: no caption
        std::string lastCall;
    };
    // "folder" and "config" fail without a box from the sequence, while the other three show one
    // error each.
    const Case cases[] = {
        {"folder", "", "", "folder"},
        {"enter", "Unable to find Frameshelf directory.", "Frameshelf", "enter"},
        {"config", "", "", "config"},
        // The "Default" skin itself has nothing to fall back to.
        {"script", "Could Not Load Skin Script.", "Skin Script Error", "script"},
        {"bitmaps", "Could Not Load Skin Bitmaps.", "Skin Script Error", "bitmaps"},
    };
    for (const Case& c : cases) {
        ui::Recorder recorder;
        FakeStartup fake;
        // With any other skin, a failed script or bitmap load would switch to "Default" and go on,
        // and this test would see a warning instead of the final error.
        fake.skin = "Default";
        fake.failing = {c.failing};
        StartupResult result = RunStartupSequence(fake.Actions());
        EXPECT_EQ(1, result.result) << c.failing;
        // The failing step must be the last one recorded, which proves that nothing ran after it.
        EXPECT_EQ(c.lastCall, fake.calls.back()) << c.failing;
        if (c.text.empty()) {
            EXPECT_EQ(0u, recorder.Count()) << c.failing;
        } else {
            ASSERT_EQ(1u, recorder.Count()) << c.failing;
            ui::RecordedBox box = recorder.Boxes()[0];
            EXPECT_EQ(c.text, box.text);
            EXPECT_EQ(c.caption, box.caption);
            // The one box shown without a caption of its own is recorded under "Frameshelf", so
            // that value marks the case where hasCaption must be false.
            EXPECT_EQ(c.caption != "Frameshelf", box.hasCaption);
            EXPECT_EQ(nullptr, box.owner);
            EXPECT_EQ(unsigned(ui::kIconError), box.flags);
        }
    }
}

TEST(StartupSequence, NoProfilesStartsSetwrightAndQuits)
{
    // An empty ini and one whose line lacks the "FSP:" prefix are both taken as having no
    // profiles.
    for (MainIni ini : {ParseMainIni(""), ParseMainIni("Anna")}) {
        ui::Recorder recorder;
        FakeStartup fake;
        fake.ini = ini;
        StartupResult result = RunStartupSequence(fake.Actions());
        EXPECT_EQ(1, result.result);
        // The result is 1 here as for a failure; handedOver is what tells the two apart.
        EXPECT_TRUE(result.handedOver);  // no failure: the program ends with 0
        // No profile is claimed and no skin is loaded; Setwright is started before the quit is
        // posted.
        const std::vector<std::string> expected = {"folder", "enter", "config", "mainini", "setwright", "quit"};
        EXPECT_EQ(expected, fake.calls);
        ASSERT_EQ(1u, recorder.Count());
        EXPECT_EQ("Frameshelf v3.x is now profile enabled.  Press OK to create your profiles", recorder.LastText());
        EXPECT_EQ("Profile Creation", recorder.Boxes()[0].caption);
        EXPECT_EQ(unsigned(ui::kIconInformation), recorder.Boxes()[0].flags);
    }
}

TEST(StartupSequence, NoDefaultAsksForTheProfile)
{
    ui::Recorder recorder;
    FakeStartup fake;
    fake.ini = ParseMainIni("FSP: NODEFAULT");
    StartupResult result = RunStartupSequence(fake.Actions());
    EXPECT_EQ(0, result.result);
    EXPECT_EQ("Bea", result.profileName);
    // Positions 0 to 3 are the folder, enter, config and mainini steps, so the choice follows
    // directly on the main ini, and the claim on the choice.
    EXPECT_EQ("choose", fake.calls[4]);
    EXPECT_EQ("claim:Bea", fake.calls[5]);
    EXPECT_EQ("script", fake.calls[6]);
    EXPECT_NE(fake.calls.end(), std::find(fake.calls.begin(), fake.calls.end(), "profile:Bea"));

    // An empty Profiles folder leaves nothing to choose: Setwright makes one.
    FakeStartup empty;
    // Uses the same NODEFAULT ini, so the empty choice is the only difference from the run above.
    empty.ini = fake.ini;
    empty.chosen.clear();
    StartupResult handedOver = RunStartupSequence(empty.Actions());
    EXPECT_EQ(1, handedOver.result);
    EXPECT_TRUE(handedOver.handedOver);
    EXPECT_EQ("quit", empty.calls.back());
    // Looks back at the first run: choosing a profile normally is not a hand-over.
    EXPECT_FALSE(result.handedOver);
}

// Another running copy has the profile open: the start ends once the
// profile is known, before its skin or any of its files is read, and
// without a message of the sequence's own (the claim brought that copy
// forward).
TEST(StartupSequence, AProfileOpenInAnotherCopyEndsTheStartBeforeItIsRead)
{
    // The two inis reach the claim by different routes, the default profile and the chooser.
    for (const char* mainIni : {"FSP: Anna", "FSP: NODEFAULT"}) {
        SCOPED_TRACE(mainIni);
        ui::Recorder recorder;
        FakeStartup fake;
        fake.ini = ParseMainIni(mainIni);
        // Makes the chooser return the profile whose claim fails; left at "Bea", the NODEFAULT run
        // would claim another name and succeed.
        fake.chosen = "Anna";
        fake.failing = {"claim:Anna"};
        StartupResult result = RunStartupSequence(fake.Actions());
        EXPECT_EQ(1, result.result);
        EXPECT_EQ("claim:Anna", fake.calls.back());
        EXPECT_EQ(0u, recorder.Count());
    }
}

TEST(StartupSequence, AMissingDefaultProfileIsNamedAndAnotherChosen)
{
    ui::Recorder recorder;
    FakeStartup fake;
    fake.ini = ParseMainIni("FSP: Gone");
    StartupResult result = RunStartupSequence(fake.Actions());
    EXPECT_EQ(0, result.result);
    EXPECT_EQ("Bea", result.profileName);
    // Only the first seven calls are compared. There is no "profileini:Gone" among them, so the
    // missing profile is noticed before its ini would be read.
    EXPECT_EQ((std::vector<std::string>{"folder", "enter", "config", "mainini", "choose", "claim:Bea", "script"}),
              std::vector<std::string>(fake.calls.begin(), fake.calls.begin() + 7));
    ASSERT_EQ(1u, recorder.Count());
    ui::RecordedBox box = recorder.Boxes()[0];
    EXPECT_EQ(MissingProfileText("Gone"), box.text);
    EXPECT_NE(std::string::npos, box.text.find("\"Gone\""));
    EXPECT_NE(std::string::npos, box.text.find("Profiles\\Gone"));
    EXPECT_EQ("Frameshelf Profiles", box.caption);
    EXPECT_EQ(nullptr, box.owner);
    EXPECT_EQ(unsigned(ui::kIconWarning), box.flags);

    // With no profile left at all, Setwright makes the first one.
    ui::Recorder second;
    FakeStartup none;
    none.ini = ParseMainIni("FSP: Gone");
    // Both must be emptied: profiles makes "Gone" missing, and the empty choice is what leads on
    // to Setwright.
    none.profiles.clear();
    none.chosen.clear();
    EXPECT_EQ(1, RunStartupSequence(none.Actions()).result);
    EXPECT_EQ((std::vector<std::string>{"folder", "enter", "config", "mainini", "choose", "setwright", "quit"}),
              none.calls);
    // The first recorder is still alive here, but the boxes of this run are expected in the newer
    // one: first the missing profile, then the profile creation.
    ASSERT_EQ(2u, second.Count());
    EXPECT_EQ(MissingProfileText("Gone"), second.Texts()[0]);
    EXPECT_EQ("Frameshelf v3.x is now profile enabled.  Press OK to create your profiles", second.Texts()[1]);
}

TEST(StartupSequence, AProfileSkinThatCannotLoadGivesWayToDefault)
{
    struct Case {
        std::multiset<std::string> failing;
        int result;
        std::vector<std::string> texts;
    };
    // The expected texts come from the same function the sequence is tested against, so the checks
    // after the loop look at their wording separately.
    const std::string scriptFallback = SkinFallbackText(StartupStep::SkinScript, "Anna", "Neon");
    const std::string bitmapFallback = SkinFallbackText(StartupStep::SkinBitmaps, "Anna", "Neon");
    // In the fourth case the script of "Neon" fails, the script of "Default" loads and then its
    // bitmaps fail. As "Default" is already in use, that second failure ends the start with 1.
    const Case cases[] = {
        {{"script"}, 0, {scriptFallback}},
        {{"bitmaps"}, 0, {bitmapFallback}},
        // "Default" fails as well: its own message ends the start.
        {{"script", "script"}, 1, {scriptFallback, "Could Not Load Skin Script."}},
        {{"script", "bitmaps"}, 1, {scriptFallback, "Could Not Load Skin Bitmaps."}},
        // A profile ini that cannot be read names no skin at all.
        {{"profileini:Anna", "script"}, 0, {SkinFallbackText(StartupStep::SkinScript, "Anna", "")}},
    };
    for (const Case& c : cases) {
        ui::Recorder recorder;
        FakeStartup fake;
        fake.failing = c.failing;
        StartupResult result = RunStartupSequence(fake.Actions());
        // The label is the alphabetically first entry of the multiset, so the script and bitmaps
        // case is reported as "bitmaps".
        EXPECT_EQ(c.result, result.result) << *c.failing.begin();
        EXPECT_EQ(c.texts, recorder.Texts());
        // Fatal, because the next lines read the first box. That box is the fallback warning even
        // in the cases that end with an error.
        ASSERT_FALSE(recorder.Boxes().empty());
        EXPECT_EQ("Skin Script Error", recorder.Boxes()[0].caption);
        EXPECT_EQ(unsigned(ui::kIconWarning), recorder.Boxes()[0].flags);
        EXPECT_NE(fake.calls.end(), std::find(fake.calls.begin(), fake.calls.end(), "default-skin"));
        if (c.result == 0) {
            EXPECT_EQ("Anna", result.profileName);
            // Reaching the last step shows that the start carried on to its end after the
            // fallback.
            EXPECT_EQ("liststate", fake.calls.back());
        }
    }
    EXPECT_EQ(0u, scriptFallback.find("Could Not Load Skin Script.\n\n"));
    EXPECT_NE(std::string::npos, scriptFallback.find("\"Neon\""));
    EXPECT_NE(std::string::npos, scriptFallback.find("\"Default\""));
    EXPECT_EQ(0u, bitmapFallback.find("Could Not Load Skin Bitmaps.\n\n"));
}

TEST(StartupSequence, ComFailureWarnsAndGoesOn)
{
    ui::Recorder recorder;
    FakeStartup fake;
    fake.failing = {"com"};
    StartupResult result = RunStartupSequence(fake.Actions());
    EXPECT_EQ(0, result.result);
    EXPECT_FALSE(result.comReady);
    ASSERT_EQ(1u, recorder.Count());
    EXPECT_EQ("Initialization of the COM library has failed; You will not be able to view any trailers.",
              recorder.LastText());
    EXPECT_FALSE(recorder.Boxes()[0].hasCaption);
    // Position 10 holds "com-ready" in a normal run. The action is called after a failure too,
    // with false, so the state is set either way.
    EXPECT_EQ("com-off", fake.calls[10]);
    EXPECT_EQ("liststate", fake.calls.back());
}

TEST(ClosingSequence, AutoSaveAndTheTwoAnswers)
{
    struct Case {
        bool autoSave;
        std::vector<int> answers;
        bool ends;
        bool save;
        std::vector<std::string> questions;
    };
    // Auto-save closes and saves without asking. Otherwise a No to the first question skips the
    // second and saves nothing, and after a Yes the second answer decides only the saving, not the
    // closing.
    const Case cases[] = {
        {true, {}, true, true, {}},
        {false, {ui::kIdNo}, false, false, {"Exit, mmm?"}},
        {false, {ui::kIdYes, ui::kIdNo}, true, false, {"Exit, mmm?", "Save Changes, mmm?"}},
        {false, {ui::kIdYes, ui::kIdYes}, true, true, {"Exit, mmm?", "Save Changes, mmm?"}},
    };
    for (const Case& c : cases) {
        ui::Recorder recorder;
        // The answers are queued before the call, in the order the questions come.
        for (int answer : c.answers) recorder.Answer(answer);
        // Only the address matters: it serves as a distinct window handle, so the loop below can
        // tell that the owner was passed on to each box.
        int owner = 0;
        CloseDecision decision = DecideClose(c.autoSave, &owner);
        EXPECT_EQ(c.ends, decision.ends);
        EXPECT_EQ(c.save, decision.save);
        EXPECT_EQ(c.questions, recorder.Texts());
        for (const ui::RecordedBox& box : recorder.Boxes()) {
            EXPECT_EQ("Confirmation", box.caption);
            EXPECT_EQ(unsigned(ui::kYesNo | ui::kIconQuestion), box.flags);
            EXPECT_EQ(static_cast<ui::Window>(&owner), box.owner);
        }
    }
}

}  // namespace
