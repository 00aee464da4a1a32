// Setwright's planner: the move of an old single-user installation into the
// first default profile, the ini texts and the Create / Cancel rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "tests/support/SetwrightTexts.h"
#include "tests/support/TestSupport.h"
#include "wizard/SetupPlan.h"

using setwright_texts::kAnotherQuestion;
using setwright_texts::kCancelWarning;
using setwright_texts::kCreateQuestion;
using setwright_texts::kDefaultQuestion;
using testing_support::FixturePath;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Runs the planner on real folders under a temporary path and then compares what is on disk. The
// SetupPlan tests call the free functions directly; CreateProfileFolders comes first there,
// because MakeDefaultProfile fills the profile folder it made. The SetupSession tests reach the
// same work through Create and Cancel, with ui::Recorder giving queued answers and keeping the
// boxes shown. A write fault set through files::SetWriteFault is shared by the whole program, so
// the tests that set one clear it again. This helper copies a fixture folder by recursion, so that
// moves and deletes never touch the fixture itself.
void CopyTree(const std::string& from, const std::string& to)
{
    std::vector<files::FolderEntry> entries;
    ASSERT_TRUE(files::ListFolder(from, entries)) << from;
    for (const files::FolderEntry& e : entries) {
        std::string source = files::JoinPath(from, e.name), target = files::JoinPath(to, e.name);
        if (e.isFolder) {
            ASSERT_TRUE(files::MakeFolder(target));
            CopyTree(source, target);
        } else {
            ASSERT_TRUE(files::Copy(source, target, true)) << source;
        }
    }
}

// Folders get a trailing backslash, so a file "Covers" cannot pass for the folder "Covers\". The
// names are sorted by byte value because the order of a folder listing is not part of any test. A
// folder that cannot be listed gives an empty result, just like an empty one.
std::vector<std::string> SortedNames(const std::string& folder)
{
    std::vector<files::FolderEntry> entries;
    std::vector<std::string> names;
    if (!files::ListFolder(folder, entries)) return names;
    for (const files::FolderEntry& e : entries) names.push_back(e.name + (e.isFolder ? "\\" : ""));
    std::sort(names.begin(), names.end());
    return names;
}

// A copy of the single-user fixture installation with an empty "Trailers".
struct Installation {
    TempFolder temp;
    // Ends in a backslash, as the planner expects of a program folder. The operator below
    // therefore only appends: inst / "Backup" is the temporary path, a backslash and "Backup".
    std::string p;
    Installation()
    {
        CopyTree(FixturePath("setwright\\single-user"), temp.Path());
        // Holds no files, so the move has nothing to copy out of it and must still remove it from
        // the program folder.
        files::MakeFolder(temp / "Trailers");
        p = temp.Path() + "\\";
    }
    std::string operator/(const std::string& name) const { return p + name; }
};

// Kept in byte order, since a sorted list is compared with it directly.
const std::vector<std::string> kMovingFiles = {"Frameshelf.bak", "Frameshelf.dat", "IMDb.dat",     "README.EXE",
                                               "Settings.dat",   "Upcoming.bak",   "Upcoming.dat", "Update.log"};
const std::vector<std::string> kStayingFiles = {"Config.ini",     "Error.LOG", "Frameshelf.exe",
                                                "Frameshelf.ini", "Help.chm",  "Setwright.exe"};

// With the box unchecked a session without a default has to ask the default question; with it
// checked that question is skipped.
setwright::CreateRequest Request(const std::string& name, bool checked = false)
{
    setwright::CreateRequest r;
    r.name = name;
    r.skinChosen = true;
    r.skinName = "Default";
    r.defaultChecked = checked;
    return r;
}

}  // namespace

// The name of the program does not matter, only the last backslash, which stays in the result. A
// path without one gives an empty folder. FrameshelfPath relies on that backslash, because it puts
// none in itself.
TEST(SetupPlan, ProgramFolderIsTheModulePathUpToItsLastBackslash)
{
    EXPECT_EQ("C:\\Apps\\Frameshelf\\", setwright::ProgramFolderOf("C:\\Apps\\Frameshelf\\Setwright.exe"));
    EXPECT_EQ("C:\\Apps\\Frameshelf\\", setwright::ProgramFolderOf("C:\\Apps\\Frameshelf\\setup.EXE"));
    EXPECT_EQ("", setwright::ProgramFolderOf("Setwright.exe"));
    EXPECT_EQ("C:\\Apps\\Frameshelf\\Frameshelf.exe", setwright::FrameshelfPath("C:\\Apps\\Frameshelf\\"));
}

// PlanMove works on a listing and returns names, so this test can run on the fixture itself:
// nothing is moved. The fixture's subfolders are in the listing too but not in the plan.
TEST(SetupPlan, MovePlanOfASingleUserInstallation)
{
    std::vector<files::FolderEntry> entries;
    ASSERT_TRUE(files::ListFolder(FixturePath("setwright\\single-user"), entries));
    // The flag is true for the program folder and false, further down, for a subfolder such as
    // "Covers".
    std::vector<std::string> moving = setwright::PlanMove(entries, true);
    std::sort(moving.begin(), moving.end());
    // Capital "EXE" and small "log" move: the endings are compared with case.
    EXPECT_EQ(kMovingFiles, moving);

    ASSERT_TRUE(files::ListFolder(FixturePath("setwright\\single-user\\Covers"), entries));
    std::vector<std::string> covers = setwright::PlanMove(entries, false);
    std::sort(covers.begin(), covers.end());
    EXPECT_EQ((std::vector<std::string>{"1.gif", "2.jpg"}), covers);
}

// A name stays when its last three characters are exe, LOG, ini or chm in exactly that case. No
// dot is needed, so the bare "exe" stays too. "ab" is shorter than any ending and must count as no
// match.
TEST(SetupPlan, EndingsThatStay)
{
    struct Case {
        const char* name;
        bool stays;
    } cases[] = {{"Frameshelf.exe", true}, {"a.EXE", false},     {"x.LOG", true},
                 {"x.log", false},         {"Config.ini", true}, {"c.INI", false},
                 {"Help.chm", true},       {"ab", false},        {"exe", true},
                 {"Trailer.dat", false}};
    for (const Case& c : cases) EXPECT_EQ(c.stays, setwright::StaysInProgramFolder(c.name)) << c.name;
}

TEST(SetupPlan, MakeDefaultProfileMovesTheDataIntoTheProfileAndBackup)
{
    Installation inst;
    // Makes the profile's ini and its three subfolders, which the move then fills.
    ASSERT_EQ(0, setwright::CreateProfileFolders(inst.p, "Anna", "Default"));
    setwright::DefaultProfileResult result = setwright::MakeDefaultProfile(inst.p, "Anna");
    EXPECT_TRUE(result.mainIniWritten);
    EXPECT_TRUE(result.notMoved.empty());

    std::vector<std::string> left = kStayingFiles;
    // "Backup" and "Profiles" are new. "Notes" is a folder the move does not know, so it stays
    // with its contents.
    left.insert(left.end(), {"Backup\\", "Notes\\", "Profiles\\"});
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, SortedNames(inst.p));  // "Covers" and the empty "Trailers" are gone

    std::vector<std::string> inProfile = kMovingFiles;
    // "Anna.ini" and "Gallery" come from CreateProfileFolders and the rest from the move. Sorting
    // again after the insert is needed because the added names belong between the others.
    inProfile.insert(inProfile.end(), {"Anna.ini", "Covers\\", "Gallery\\", "Trailers\\"});
    std::sort(inProfile.begin(), inProfile.end());
    EXPECT_EQ(inProfile, SortedNames(inst / "Profiles\\Anna"));
    std::vector<std::string> inBackup = kMovingFiles;
    // "Trailers" is absent here, since it had no file to back up.
    inBackup.push_back("Covers\\");
    std::sort(inBackup.begin(), inBackup.end());
    EXPECT_EQ(inBackup, SortedNames(inst / "Backup"));

    // Each file must arrive twice, in the profile and in "Backup", with its bytes unchanged.
    for (const std::string& name : kMovingFiles) {
        std::string original = ReadFile(FixturePath("setwright\\single-user\\" + name));
        EXPECT_EQ(original, ReadFile(inst / ("Profiles\\Anna\\" + name))) << name;
        EXPECT_EQ(original, ReadFile(inst / ("Backup\\" + name))) << name;
    }
    for (const char* cover : {"1.gif", "2.jpg"}) {
        std::string original = ReadFile(FixturePath(std::string("setwright\\single-user\\Covers\\") + cover));
        EXPECT_EQ(original, ReadFile(inst / (std::string("Profiles\\Anna\\Covers\\") + cover)));
        EXPECT_EQ(original, ReadFile(inst / (std::string("Backup\\Covers\\") + cover)));
    }
    EXPECT_EQ("a note\n", ReadFile(inst / "Notes\\todo.txt"));
    // The two ini texts: no line end after either.
    EXPECT_EQ("FSP: Anna", ReadFile(inst / "Frameshelf.ini"));
    // The profile's ini holds the skin name given to CreateProfileFolders and nothing else; the
    // move leaves it alone.
    EXPECT_EQ("Default", ReadFile(inst / "Profiles\\Anna\\Anna.ini"));
}

TEST(SetupPlan, AFailedCopyKeepsTheSourceAndTheRestStillMoves)
{
    Installation inst;
    ASSERT_EQ(0, setwright::CreateProfileFolders(inst.p, "Anna", "Default"));
    // One fault hits a backup copy and the other a profile copy, to show that either failure alone
    // keeps the source file.
    std::string backupDat = inst / "Backup\\Frameshelf.dat";
    std::string profileCover = inst / "Profiles\\Anna\\Covers\\2.jpg";
    // The comparison is on the whole path, so only these two targets fail and the other copy of
    // each file can still be written.
    files::SetWriteFault([&](const std::string& path) { return path == backupDat || path == profileCover; });
    setwright::DefaultProfileResult result = setwright::MakeDefaultProfile(inst.p, "Anna");
    // Cleared before the checks, so that a failing check cannot leave the fault set for the next
    // test.
    files::SetWriteFault(nullptr);

    // The names are relative to the program folder, and its own files come before those of
    // "Covers".
    EXPECT_EQ((std::vector<std::string>{"Frameshelf.dat", "Covers\\2.jpg"}), result.notMoved);
    EXPECT_EQ(ReadFile(FixturePath("setwright\\single-user\\Frameshelf.dat")), ReadFile(inst / "Frameshelf.dat"));
    EXPECT_EQ(ReadFile(FixturePath("setwright\\single-user\\Covers\\2.jpg")), ReadFile(inst / "Covers\\2.jpg"));
    // "Covers" still holds the kept picture, so it stays.
    EXPECT_EQ((std::vector<std::string>{"2.jpg"}), SortedNames(inst / "Covers"));
    EXPECT_FALSE(files::Exists(inst / "Upcoming.dat"));
    EXPECT_TRUE(files::Exists(inst / "Profiles\\Anna\\Upcoming.dat"));
    // A file left behind does not stop the profile from becoming the default.
    EXPECT_TRUE(result.mainIniWritten);
}

// The update of a single-user installation converted its files where they
// were and kept their originals in "Backup": the move keeps those.
TEST(SetupPlan, ACopyThatBackupHoldsAlreadyIsKept)
{
    Installation inst;
    ASSERT_EQ(0, setwright::CreateProfileFolders(inst.p, "Anna", "Default"));
    ASSERT_TRUE(files::MakeFolder(inst / "Backup"));
    // The text differs from the fixture's file, so the checks can tell which of the two ends up
    // where.
    WriteFile(inst / "Backup\\Frameshelf.dat", "the original");
    setwright::DefaultProfileResult result = setwright::MakeDefaultProfile(inst.p, "Anna");
    EXPECT_TRUE(result.notMoved.empty());
    // An existing backup is not overwritten, or the converted file would replace the only copy of
    // the original.
    EXPECT_EQ("the original", ReadFile(inst / "Backup\\Frameshelf.dat"));
    std::string moved = ReadFile(FixturePath("setwright\\single-user\\Frameshelf.dat"));
    // The profile gets the file from the program folder, not the older one in "Backup".
    EXPECT_EQ(moved, ReadFile(inst / "Profiles\\Anna\\Frameshelf.dat"));
    EXPECT_FALSE(files::Exists(inst / "Frameshelf.dat"));
    // The rule goes file by file: what "Backup" lacked is still copied into it.
    EXPECT_EQ(ReadFile(FixturePath("setwright\\single-user\\Upcoming.dat")), ReadFile(inst / "Backup\\Upcoming.dat"));
}

TEST(SetupPlan, CreateProfileFoldersWritesTheProfileIni)
{
    TempFolder temp;
    std::string p = temp.Path() + "\\";
    // Twenty characters is the longest name taken; the list of bad names below has the same
    // letters with a "U" added, 21 in all.
    const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
    ASSERT_EQ(20u, twenty.size());
    ASSERT_EQ(0, setwright::CreateProfileFolders(p, twenty, "Blue Steel"));
    for (const char* sub : {"Covers", "Trailers", "Gallery"})
        EXPECT_TRUE(files::IsFolder(p + "Profiles\\" + twenty + "\\" + sub)) << sub;
    EXPECT_EQ("Blue Steel", ReadFile(p + "Profiles\\" + twenty + "\\" + twenty + ".ini"));

    // An existing profile is used again and its ini replaced.
    WriteFile(p + "Profiles\\" + twenty + "\\Frameshelf.dat", "kept");
    ASSERT_EQ(0, setwright::CreateProfileFolders(p, twenty, "Default"));
    EXPECT_EQ("Default", ReadFile(p + "Profiles\\" + twenty + "\\" + twenty + ".ini"));
    EXPECT_EQ("kept", ReadFile(p + "Profiles\\" + twenty + "\\Frameshelf.dat"));

    // A name that is no safe folder name makes nothing at all.
    for (const char* bad : {"..", "a\\..\\..\\x", "ABCDEFGHIJKLMNOPQRSTU", "x:y", " Anna"}) {
        // The return value 1 means failure and 0 success. The names cover a parent folder, a path
        // that climbs out, one character too many, a colon and a leading space.
        EXPECT_EQ(1, setwright::CreateProfileFolders(p, bad, "Default")) << bad;
    }
    // Only the good profile from above exists: a refused name must be turned down before any
    // folder is made, inside "Profiles" or beside it.
    EXPECT_EQ((std::vector<std::string>{twenty + "\\"}), SortedNames(p + "Profiles"));
    EXPECT_EQ((std::vector<std::string>{"Profiles\\"}), SortedNames(p));

    // A profile ini that cannot be written is a failure.
    files::SetWriteFault(
        [](const std::string& path) { return path.size() > 8 && path.substr(path.size() - 8) == "\\Bea.ini"; });
    // The fault catches the last eight characters of the path, "\Bea.ini", so the folders are not
    // affected. The result must still be 1, as a profile without its ini names no skin.
    EXPECT_EQ(1, setwright::CreateProfileFolders(p, "Bea", "Default"));
    files::SetWriteFault(nullptr);
}

TEST(SetupPlan, SkinNamesAreTheSkinFoldersThatLoad)
{
    TempFolder temp;
    std::string p = temp.Path() + "\\";
    // Without a "Skins" folder the list is empty; that is no error.
    EXPECT_TRUE(setwright::SkinNames(p).empty());
    files::MakeFolder(p + "Skins");
    testing_support::MakeSkin(p, "Default");
    testing_support::MakeSkin(p, "Blue Steel");
    testing_support::CopyFolder(testing_support::FixturePath("skins\\Alternate"), p + "Skins\\Alternate");
    WriteFile(p + "Skins\\readme.txt", "not a skin");
    // Folders Frameshelf could not load a skin from: a profile given one of
    // them would not start.
    files::MakeFolder(p + "Skins\\Empty");
    testing_support::MakeSkin(p, "Broken Script");
    // Replaces the script with one whose elements are never closed, so it cannot be parsed.
    WriteFile(p + "Skins\\Broken Script\\Broken Script.fsk", "<FrameshelfSkin><Attributes>");
    testing_support::MakeSkin(p, "No Logo");
    // One bitmap missing is enough to drop the skin.
    files::Delete(p + "Skins\\No Logo\\Logo.bmp");
    testing_support::MakeSkin(p, "Bad Bitmap");
    // Begins with the two letters of a bitmap file but has no valid header after them, so checking
    // the letters alone would let it through.
    WriteFile(p + "Skins\\Bad Bitmap\\Main.bmp", "BM not really");
    testing_support::MakeSkin(p, "Other Name");
    // Puts the script of "Default" into a folder of another name; such a skin is left out of the
    // list as well.
    files::Copy(p + "Skins\\Default\\Default.fsk", p + "Skins\\Other Name\\Other Name.fsk", false);

    std::vector<std::string> names = setwright::SkinNames(p);
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"Alternate", "Blue Steel", "Default"}), names);
}

// Frameshelf started without a profile to open would only start Setwright
// again, so Setwright starts it only when it will open one.
TEST(SetupPlan, FrameshelfIsStartedOnlyWhenItWillOpenAProfile)
{
    struct Case {
        const char* ini;  // nullptr: no main ini
        bool profile;     // a folder under "Profiles"
        bool starts;
    } cases[] = {
        {nullptr, false, false},        {nullptr, true, false},     {"FSP: NODEFAULT", false, false},
        {"FSP: NODEFAULT", true, true}, {"FSP: Anna", true, true},  {"FSP: Anna\r\n", true, true},
        {"FSP: Anna", false, false},    {"fsp: Anna", true, false},
    };
    // Two things are needed: a main ini that begins with "FSP:" in capitals, and a folder under
    // "Profiles". "FSP: NODEFAULT" is enough for the first, so it starts with a profile present
    // and not without.
    for (const Case& c : cases) {
        TempFolder temp;
        std::string p = temp.Path() + "\\";
        if (c.ini) WriteFile(p + "Frameshelf.ini", c.ini);
        files::MakeFolder(p + "Profiles");
        // A plain file under "Profiles" must not count as a profile, so it is there in every case.
        WriteFile(p + "Profiles\\notes.txt", "no profile");
        if (c.profile) files::MakeFolder(p + "Profiles\\Anna");
        EXPECT_EQ(c.starts, setwright::FrameshelfWillOpenAProfile(p)) << (c.ini ? c.ini : "(missing)") << c.profile;
    }
}

// Only the beginning of the text counts, compared with case. "FSP:" with nothing after it is a
// default already set, while "fsp: Anna" is not, nor is "FSP: x" on the second line.
TEST(SetupSession, TheMainIniDecidesWhetherADefaultIsStillToBeSet)
{
    struct Case {
        const char* ini;  // nullptr: no main ini
        bool profileEnabled;
    } cases[] = {{nullptr, false}, {"", false},          {"FSP: Anna", true},       {"FSP: NODEFAULT", true},
                 {"FSP:", true},   {"fsp: Anna", false}, {"[Old]\r\nFSP: x", false}};
    for (const Case& c : cases) {
        TempFolder temp;
        std::string p = temp.Path() + "\\";
        if (c.ini) WriteFile(p + "Frameshelf.ini", c.ini);
        // The session is handed the ini text once, when it is made; a missing file has to read as
        // text without a default.
        setwright::SetupSession session(p, setwright::ReadMainIniText(p));
        std::string label = c.ini ? c.ini : "(missing)";
        EXPECT_EQ(c.profileEnabled, session.HadDefaultAtStart()) << label;
        EXPECT_EQ(!c.profileEnabled, session.DefaultCheckEnabledAtStart()) << label;
        // Finish is off at first even where a default exists; a successful Create is what enables
        // it.
        EXPECT_FALSE(session.FinishEnabledAtStart()) << label;
    }
}

TEST(SetupSession, FirstProfileMadeDefaultOnYesAndASecondNeverAsks)
{
    Installation inst;
    ui::Recorder boxes;
    setwright::SetupSession session(inst.p, setwright::ReadMainIniText(inst.p));
    // Answers are queued and used in the order the questions come up, so they must be set before
    // Create is called.
    boxes.Answer(ui::kIdYes);  // create?
    boxes.Answer(ui::kIdYes);  // default?
    boxes.Answer(ui::kIdYes);  // another?
    setwright::CreateOutcome first = session.Create(nullptr, Request("Anna"));
    EXPECT_TRUE(first.created);
    EXPECT_TRUE(first.enableFinish);
    EXPECT_TRUE(first.disableDefaultCheck);
    EXPECT_TRUE(first.resetForAnother);
    EXPECT_FALSE(first.endDialog);
    EXPECT_EQ((std::vector<std::string>{kCreateQuestion, kDefaultQuestion, kAnotherQuestion}), boxes.Texts());
    for (const ui::RecordedBox& box : boxes.Boxes()) {
        EXPECT_EQ("Confirmation", box.caption);
        EXPECT_EQ(ui::kYesNo | ui::kIconQuestion, box.flags);
    }
    EXPECT_TRUE(session.DefaultProfileMade());
    EXPECT_EQ("FSP: Anna", ReadFile(inst / "Frameshelf.ini"));
    EXPECT_TRUE(files::Exists(inst / "Profiles\\Anna\\Frameshelf.dat"));

    // A second profile: no default question, nothing moves, Cancel needs no warning.
    WriteFile(inst / "Frameshelf.dat", "new single-user data");
    boxes.Clear();
    boxes.Answer(ui::kIdYes);
    boxes.Answer(ui::kIdNo);
    // The box is checked here, yet it has no effect once the session has made a default.
    setwright::CreateOutcome second = session.Create(nullptr, Request("Bea", true));
    EXPECT_TRUE(second.created);
    // A No to the question about another profile ends the dialog; the Yes above asked for a reset
    // instead.
    EXPECT_TRUE(second.endDialog);
    EXPECT_EQ((std::vector<std::string>{kCreateQuestion, kAnotherQuestion}), boxes.Texts());
    EXPECT_EQ("new single-user data", ReadFile(inst / "Frameshelf.dat"));
    EXPECT_EQ("FSP: Anna", ReadFile(inst / "Frameshelf.ini"));
    EXPECT_EQ("Default", ReadFile(inst / "Profiles\\Bea\\Bea.ini"));
    boxes.Clear();
    // With a default made, Cancel agrees at once and shows no box.
    EXPECT_TRUE(session.Cancel(nullptr));
    EXPECT_EQ(0u, boxes.Count());
}

TEST(SetupSession, DefaultDeclinedStillEnablesFinishAndCancelWarns)
{
    Installation inst;
    ui::Recorder boxes;
    setwright::SetupSession session(inst.p, setwright::ReadMainIniText(inst.p));
    boxes.Answer(ui::kIdYes);
    boxes.Answer(ui::kIdNo);  // not the default
    boxes.Answer(ui::kIdYes);
    setwright::CreateOutcome outcome = session.Create(nullptr, Request("Anna"));
    EXPECT_TRUE(outcome.created);
    EXPECT_TRUE(outcome.enableFinish);
    EXPECT_FALSE(outcome.disableDefaultCheck);
    EXPECT_FALSE(session.DefaultProfileMade());
    // This is the fixture's own main ini, untouched. It does not begin with "FSP:", which is why
    // the session started without a default.
    EXPECT_EQ("Version=2\r\n", ReadFile(inst / "Frameshelf.ini"));
    EXPECT_TRUE(files::Exists(inst / "Frameshelf.dat"));
    // Without a default nothing is moved, so not even the backup folder is made.
    EXPECT_FALSE(files::Exists(inst / "Backup"));

    // Cancel returns true only on Yes. After a No the session is unchanged, so the second round
    // gets the same warning.
    for (int answer : {ui::kIdNo, ui::kIdYes}) {
        boxes.Clear();
        boxes.Answer(answer);
        EXPECT_EQ(answer == ui::kIdYes, session.Cancel(nullptr));
        ASSERT_EQ(1u, boxes.Count());
        EXPECT_EQ(kCancelWarning, boxes.Boxes()[0].text);
        EXPECT_EQ("Warning", boxes.Boxes()[0].caption);
        EXPECT_EQ(ui::kYesNo | ui::kIconWarning, boxes.Boxes()[0].flags);
    }

    // The next profile is asked again, and the checked box needs no question.
    boxes.Clear();
    boxes.Answer(ui::kIdYes);
    boxes.Answer(ui::kIdNo);
    // Three questions become two, because the checked box stands in for the Yes to the default
    // question; the data then moves into this profile and not into the one made first.
    EXPECT_TRUE(session.Create(nullptr, Request("Bea", true)).endDialog);
    EXPECT_EQ((std::vector<std::string>{kCreateQuestion, kAnotherQuestion}), boxes.Texts());
    EXPECT_EQ("FSP: Bea", ReadFile(inst / "Frameshelf.ini"));
    EXPECT_TRUE(files::Exists(inst / "Profiles\\Bea\\Frameshelf.dat"));
}

// Both texts begin with "FSP:", so the default counts as decided before the session starts. Cancel
// needs no warning, and a checked box in the request neither rewrites the main ini nor moves any
// data.
TEST(SetupSession, NoDefaultLineCountsAsAnExistingDefault)
{
    for (const char* ini : {"FSP: NODEFAULT", "FSP: Carl"}) {
        Installation inst;
        WriteFile(inst / "Frameshelf.ini", ini);
        ui::Recorder boxes;
        setwright::SetupSession session(inst.p, setwright::ReadMainIniText(inst.p));
        EXPECT_FALSE(session.DefaultCheckEnabledAtStart());
        EXPECT_TRUE(session.Cancel(nullptr));
        EXPECT_EQ(0u, boxes.Count());

        boxes.Answer(ui::kIdYes);
        boxes.Answer(ui::kIdNo);
        setwright::CreateOutcome outcome = session.Create(nullptr, Request("Anna", true));
        EXPECT_TRUE(outcome.created);
        EXPECT_TRUE(outcome.enableFinish);
        EXPECT_EQ((std::vector<std::string>{kCreateQuestion, kAnotherQuestion}), boxes.Texts()) << ini;
        EXPECT_EQ(ini, ReadFile(inst / "Frameshelf.ini"));
        EXPECT_TRUE(files::Exists(inst / "Frameshelf.dat"));
        EXPECT_FALSE(files::Exists(inst / "Profiles\\Anna\\Frameshelf.dat"));
    }
}

TEST(SetupSession, RefusedInputCreatesNothing)
{
    struct Case {
        const char* name;
        bool skinChosen;
        // The expected text, or nullptr where the test only asks for some error box.
        const char* message;
    } cases[] = {
        {"", true, "You must enter a profile name."},
        {"", false, "You must enter a profile name."},
        {"Anna", false, "You must select a skin."},
        {"..\\Evil", true, nullptr},
        {"a/b", true, nullptr},
        {"Anna.", true, nullptr},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        std::string p = temp.Path() + "\\";
        ui::Recorder boxes;
        // An empty ini text means no default yet, so the checked box in the request would count if
        // the name and skin were accepted.
        setwright::SetupSession session(p, "");
        setwright::CreateRequest request = Request(c.name, true);
        request.skinChosen = c.skinChosen;
        setwright::CreateOutcome outcome = session.Create(nullptr, request);
        EXPECT_FALSE(outcome.created) << c.name;
        EXPECT_FALSE(outcome.enableFinish) << c.name;
        // Exactly one box: input is checked before the create question. With both name and skin
        // missing, only the name is reported.
        ASSERT_EQ(1u, boxes.Count()) << c.name;
        ui::RecordedBox box = boxes.Boxes()[0];
        if (c.message) {
            EXPECT_EQ(c.message, box.text);
        }
        EXPECT_FALSE(box.hasCaption);
        EXPECT_EQ(ui::kIconError, box.flags);
        // Not even "Profiles" may be left behind by a refused request.
        EXPECT_TRUE(SortedNames(p).empty()) << c.name;
    }
}

TEST(SetupSession, NoSuccessMessageUnlessTheProfileWasWritten)
{
    TempFolder temp;
    std::string p = temp.Path() + "\\";
    ui::Recorder boxes;
    setwright::SetupSession session(p, "");

    boxes.Answer(ui::kIdNo);  // "Create profile?" declined
    setwright::CreateOutcome declined = session.Create(nullptr, Request("Anna"));
    // None of the three may be set after a No, so the dialog stays open as it was.
    EXPECT_FALSE(declined.created || declined.enableFinish || declined.endDialog);
    EXPECT_EQ((std::vector<std::string>{kCreateQuestion}), boxes.Texts());
    EXPECT_FALSE(files::Exists(p + "Profiles\\Anna"));

    boxes.Clear();
    files::SetWriteFault([](const std::string& path) { return path.find("Anna.ini") != std::string::npos; });
    setwright::CreateOutcome failed = session.Create(nullptr, Request("Anna", true));
    files::SetWriteFault(nullptr);
    EXPECT_FALSE(failed.created || failed.enableFinish || failed.endDialog);
    // The failure ends the run: neither the default question nor the one about another profile
    // follows.
    EXPECT_EQ((std::vector<std::string>{kCreateQuestion, "Unable to create profile."}), boxes.Texts());
    EXPECT_FALSE(session.DefaultProfileMade());
    // The box was checked, but the main ini is written only after the profile, so it cannot name
    // one that failed.
    EXPECT_FALSE(files::Exists(p + "Frameshelf.ini"));
}

TEST(SetupSession, FilesThatCouldNotMoveAreReportedOnce)
{
    Installation inst;
    ui::Recorder boxes;
    setwright::SetupSession session(inst.p, "");
    // Makes every write into "Backup" fail while the profile can still be written, so no file gets
    // both of its copies.
    files::SetWriteFault([](const std::string& path) { return path.find("\\Backup\\") != std::string::npos; });
    boxes.Answer(ui::kIdYes);
    boxes.Answer(ui::kIdNo);
    setwright::CreateOutcome outcome = session.Create(nullptr, Request("Anna", true));
    files::SetWriteFault(nullptr);
    EXPECT_TRUE(outcome.created);
    std::vector<std::string> texts = boxes.Texts();
    // One box lists all the files, between the create question and the one about another profile.
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ(kCreateQuestion, texts[0]);
    EXPECT_EQ(0u, texts[1].find("These files could not be moved"));
    // Each name stands on a line of its own, with its subfolder in front where it has one.
    EXPECT_NE(std::string::npos, texts[1].find("\nFrameshelf.dat"));
    EXPECT_NE(std::string::npos, texts[1].find("\nCovers\\1.gif"));
    EXPECT_EQ(kAnotherQuestion, texts[2]);
    // Every source must still be in place, since its backup failed.
    for (const std::string& name : kMovingFiles) EXPECT_TRUE(files::Exists(inst / name)) << name;
    // The profile is the default all the same, although its data has stayed in the program folder.
    EXPECT_EQ("FSP: Anna", ReadFile(inst / "Frameshelf.ini"));
}
