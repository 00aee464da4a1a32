// Whole profiles in a temporary program folder: switching, deleting and
// renaming, Setwright, backup and restore, saving all; each checks the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/shell_recorder.h"
#include "platform/thread.h"
#include "platform/ui_recorder.h"
#include "store/BrokenLinkList.h"
#include "store/ExportTemplateList.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/ListFile.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/ApartLoad.h"
#include "store/BackupGenerations.h"
#include "store/ProfileIni.h"
#include "store/ProfileLists.h"
#include "store/Profiles.h"
#include "store/ProgramFolder.h"
#include "store/Settings.h"
#include "store/TrailerList.h"
#include "tests/core/SideListSupport.h"

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Builds two small profiles on disk, runs the real profile functions on them and compares lists,
// messages and file bytes with what was written. The fixture points the program folder at a
// temporary one and replaces the window steps by a log. The lists, Config, the hooks, the current
// folder and the read and write faults are shared by the whole process, so each test starts from
// fresh files and TearDown puts the shared state back. Later tests inject faults or hold reads to
// reach failures and thread overlaps that plain files would not show.
const char* const kMovie = "^|%s||SINGLE||Shelf||Horror||Present||DVD||8/10||NULL||NULL||NULL||NULL||%d||%d|^\r\n";

// Gives the exact bytes of one main-list record, so a test can both write a file with it and
// compare a saved file against it.
std::string MovieLine(const std::string& name, int id)
{
    // The fixed part of the record takes up much of these 256 bytes, and snprintf cuts what does
    // not fit, so film names here must stay short.
    char buffer[256];
    // The id fills both number fields: MovieLine("Alien", 1) ends in "||1||1|^" and a line break.
    std::snprintf(buffer, sizeof buffer, kMovie, name.c_str(), id, id);
    return buffer;
}

// What the window layer would have done, in order.
struct HookLog {
    // One entry per hook call, the hook's word first and then its argument, such as "skin Green";
    // comparing the whole vector checks order and count together.
    std::vector<std::string> calls;
};

class ProfilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The record layouts must be loaded before a profile is opened, as the list files are read
        // and written by them.
        side_test::LoadLayouts(side_test::CaretFolder());
        // OpenProfile moves the current folder into the profile, so the old one is kept here for
        // TearDown.
        before_ = files::CurrentFolder();
        savedFolder_ = Config.dataFolder;
        p_ = program_.Path() + "\\";
        // From here on the profile functions work below the temporary folder; p_ ends in a
        // backslash, so names are appended to it directly.
        SetProgramFolderForTests(p_);
        ASSERT_TRUE(files::MakeFolder(program_ / "Profiles"));
        MakeProfile("Anna", "Alien", 1, "Blue");
        MakeProfile("Bea", "Brazil", 2, "Green");
        WriteFile(program_ / "Frameshelf.ini", "FSP: Anna");

        ProfileHooks hooks;
        // The hooks capture this fixture, so they must not outlive it; TearDown replaces them with
        // empty ones.
        hooks.setProfileName = [this](const std::string& n) { log_.calls.push_back("name " + n); };
        hooks.applySkin = [this](const std::string& s) { log_.calls.push_back("skin " + s); };
        hooks.showMainList = [this](bool focus) { log_.calls.push_back(focus ? "show+focus" : "show"); };
        SetProfileHooks(hooks);
    }

    void TearDown() override
    {
        SetProfileHooks(ProfileHooks());
        SetProgramFolderForTests("");
        files::SetCurrentFolder(before_);
        Config.dataFolder = savedFolder_;
        files::SetWriteFault(nullptr);
        files::SetReadFault(nullptr);
        files::SetOperationFault(nullptr);
        clk::SetClockForTests(nullptr);
    }

    // Joins without checking the name, so Folder("") is the Profiles folder itself and
    // Folder("..") leads back to the program folder.
    std::string Folder(const std::string& name) { return p_ + "Profiles\\" + name; }

    // Writes a complete profile with one record per list, so a count of 1 means "loaded" and 0
    // means "empty" throughout the tests. The film name and id differ between profiles, which
    // shows whose data a list holds.
    void MakeProfile(const std::string& name, const std::string& film, int id, const std::string& skin)
    {
        std::string f = Folder(name);
        ASSERT_TRUE(files::MakeFolder(f));
        for (const char* sub : {"Covers", "Gallery", "Trailers"}) ASSERT_TRUE(files::MakeFolder(f + "\\" + sub));
        WriteFile(f + "\\Covers\\" + std::to_string(id) + ".jpg", "jpeg");
        // The ini holds nothing but the skin name, which the skin hook is expected to receive
        // unchanged.
        WriteFile(f + "\\" + name + ".ini", skin);
        WriteFile(f + "\\Frameshelf.dat", MovieLine(film, id));
        WriteFile(f + "\\Upcoming.dat", "^|Soon||Cinema|^\r\n");
        WriteFile(f + "\\Gimme.dat", "^|Wish|^\r\n");
        WriteFile(f + "\\Quarantine.dat", "^|Doubt|^\r\n");
        WriteFile(f + "\\IMDb.dat",
                  "^|" + film + "||" + std::to_string(id) +
                      "||T||NULL||1979||NULL||NULL||NULL||NULL||NULL||NULL||NULL||NULL||NULL||NULL||NULL||0|^\r\n");
        WriteFile(f + "\\History.dat", "^|" + film + "||2001/3/7||2|||^\r\n");
        WriteFile(f + "\\Media.dat", "^|" + film + "||AVI||1||90||640||480||25||1000||DivX||128||MP3||2||44100|^\r\n");
        // The free number is the id plus 10, so Anna has 11 and Bea 12, and neither is mistaken
        // for a film's own number.
        WriteFile(f + "\\BrokenLink.dat", "^|" + std::to_string(id + 10) + "|^\r\n");
        WriteFile(f + "\\Trailer.dat", "^|" + std::to_string(id) + "||<t.avi<|^\r\n");
        // HTML is also a built-in group, here with a path of its own: opening a profile replaces
        // that path, while a restore keeps it. The second group carries the profile's name to show
        // where it came from.
        WriteFile(f + "\\ExportTemplates.dat", "^|HTML||<elsewhere<|^\r\n^|Own-" + name + "||<D:\\T<|^\r\n");
        WriteFile(f + "\\Settings.dat",
                  "^|DECIMAL_BASED||NULL||NUMBER_BYID||1||0||1||URL||NULL||1||1||1||255||0|^\r\n");
    }

    TempFolder program_;
    std::string p_, before_, savedFolder_;
    HookLog log_;
};

// Returns the group names in list order, so a comparison also catches a built-in group that is
// doubled or out of place.
std::vector<std::string> GroupNames()
{
    std::vector<std::string> names;
    for (const auto& g : ExportTemplates.Groups()) names.push_back(g.name);
    return names;
}

}  // namespace

TEST_F(ProfilesTest, OpenProfileLoadsEveryFileAndCallsTheWindowSteps)
{
    ASSERT_EQ(0, OpenProfile("Bea"));
    // Both the configured data folder and the current folder must move, since a relative path
    // would otherwise still reach the old profile.
    EXPECT_EQ(Folder("Bea"), Config.dataFolder);
    EXPECT_EQ(Folder("Bea"), files::CurrentFolder());
    ASSERT_EQ(1u, MainMovieList.Count());
    EXPECT_EQ("Brazil", MainMovieList.Items()[0]->MovieName);
    EXPECT_EQ(1u, UpcomingList.Count());
    EXPECT_EQ(1u, GimmeList.Count());
    EXPECT_EQ(1u, QuarantineList.Count());
    EXPECT_EQ(1u, IMDbDataList.Count());
    EXPECT_EQ(1u, MovieHistory.Count());
    EXPECT_EQ(1u, MediaRecords.Count());
    // 12 is Bea's id 2 plus the 10 that MakeProfile adds.
    EXPECT_EQ(std::vector<int32_t>{12}, FreeMovieNumbers.Numbers());
    EXPECT_EQ(2, Trailers.HasMovie(2));
    // The four built-in groups come first and the file's HTML entry does not appear a second time;
    // only the profile's own group is added after them.
    EXPECT_EQ((std::vector<std::string>{"HTML", "XML", "CSV", "Print", "Own-Bea"}), GroupNames());
    // The path "elsewhere" in the file is overruled by the template folder below the program
    // folder.
    EXPECT_EQ(std::vector<std::string>{p_ + "Export Templates\\HTML Templates"}, ExportTemplates.FillList("HTML", 0));
    EXPECT_EQ(0, UserSettings.AutoSave);
    EXPECT_EQ(255u, UserSettings.TextColor());
    EXPECT_EQ("default", MainMovieList.shortText);
    // Name and skin are set before the list is shown, and opening a profile does not ask for the
    // focus, unlike a restore.
    EXPECT_EQ((std::vector<std::string>{"name Bea", "skin Green", "show"}), log_.calls);
    // "Settings.dat" is written back at once in the current layout.
    EXPECT_EQ("^|DECIMAL_BASED||NULL||NUMBER_BYID||1||0||1||URL||NULL||1||1||1||255||0|^\r\n",
              ReadFile(Folder("Bea") + "\\Settings.dat"));

    // Switching again empties the previous profile's data first.
    ASSERT_EQ(0, OpenProfile("Anna"));
    // A count of 1 rather than 2 shows that Brazil was dropped before Alien was read.
    ASSERT_EQ(1u, MainMovieList.Count());
    EXPECT_EQ("Alien", MainMovieList.Items()[0]->MovieName);
    EXPECT_EQ(std::vector<int32_t>{11}, FreeMovieNumbers.Numbers());
    EXPECT_EQ(0, Trailers.HasMovie(2));
}

TEST_F(ProfilesTest, OpenProfileRefusesNamesThatAreNoFolderNames)
{
    ui::Recorder recorder;
    // Nine names that break different rules: empty, dots, separators, a space or dot at an end,
    // and 21 characters. "..\\.." would climb out of the program folder.
    for (const char* bad : {"", "..", ".", "a\\b", "..\\..", "x/y", " lead", "trail.", "012345678901234567890"}) {
        EXPECT_EQ(1, OpenProfile(bad)) << bad;
    }
    // One message for each refused name, so none is refused silently or told twice.
    EXPECT_EQ(9u, recorder.Count());
    EXPECT_EQ(kInvalidProfileNameText, recorder.LastText());
    // A refused name must stop before the first window step, or the window would show a profile
    // that was not opened.
    EXPECT_TRUE(log_.calls.empty());
}

// A Recycle Bin for the tests: a folder the removed paths are moved into.
class FakeRecycleBin {
public:
    explicit FakeRecycleBin(const std::string& folder) : folder_(folder)
    {
        files::MakeFolder(folder_);
        shell::SetRecycleHandler([this](ui::Window, const std::string& path) {
            taken_.push_back(path);
            return files::Move(path, folder_ + "\\" + std::to_string(taken_.size()));
        });
    }
    ~FakeRecycleBin() { shell::SetRecycleHandler(nullptr); }
    const std::vector<std::string>& Taken() const { return taken_; }

private:
    std::string folder_;
    std::vector<std::string> taken_;
};

TEST_F(ProfilesTest, ARemovedProfileGoesToTheRecycleBinWithAllItsFiles)
{
    ui::Recorder recorder;
    FakeRecycleBin bin(program_ / "Bin");
    ASSERT_EQ(0, DeleteProfile("Bea"));
    EXPECT_EQ(std::vector<std::string>{Folder("Bea")}, bin.Taken());
    EXPECT_FALSE(files::Exists(Folder("Bea")));
    EXPECT_EQ(MovieLine("Brazil", 2), ReadFile(program_ / "Bin\\1\\Frameshelf.dat"));
    EXPECT_EQ("jpeg", ReadFile(program_ / "Bin\\1\\Covers\\2.jpg"));
    EXPECT_EQ(std::vector<std::string>{"The profile \"Bea\" was moved to the Recycle Bin."}, recorder.Texts());
    EXPECT_EQ(unsigned(ui::kIconInformation), recorder.Boxes()[0].flags);
    EXPECT_FALSE(files::Exists(Folder("Deleted")));
    EXPECT_EQ("FSP: Anna", ReadFile(program_ / "Frameshelf.ini"));
}

// Where the bin cannot take a profile (the native build has none), the
// profile is moved aside whole into "Profiles\Deleted", under a name of its
// own, and is no profile any more; nothing is deleted for good.
TEST_F(ProfilesTest, ARemovedProfileTheBinCannotTakeIsMovedIntoDeleted)
{
    ui::Recorder recorder;
    shell::SetRecycleHandler([](ui::Window, const std::string&) { return false; });
    ASSERT_EQ(0, DeleteProfile("Bea"));
    EXPECT_FALSE(files::Exists(Folder("Bea")));
    EXPECT_EQ(MovieLine("Brazil", 2), ReadFile(Folder("Deleted\\Bea\\Frameshelf.dat")));
    EXPECT_EQ("jpeg", ReadFile(Folder("Deleted\\Bea\\Covers\\2.jpg")));
    EXPECT_EQ(std::vector<std::string>{"The Recycle Bin could not take the profile \"Bea\"; it was moved to \"" +
                                       Folder("Deleted\\Bea") + "\"."},
              recorder.Texts());
    EXPECT_EQ(unsigned(ui::kIconInformation), recorder.Boxes()[0].flags);
    // A second profile of that name removed later keeps the first one.
    MakeProfile("Bea", "Brazil 2", 3, "Green");
    ASSERT_EQ(0, DeleteProfile("Bea"));
    EXPECT_EQ(MovieLine("Brazil", 2), ReadFile(Folder("Deleted\\Bea\\Frameshelf.dat")));
    EXPECT_EQ(MovieLine("Brazil 2", 3), ReadFile(Folder("Deleted\\Bea (2)\\Frameshelf.dat")));
    // The folder of removed profiles lists as no profile, unless a profile
    // of that name owns it.
    EXPECT_EQ(std::vector<std::string>{"Anna"}, ListProfileFolders());
    WriteFile(Folder("Deleted\\Deleted.ini"), "Default");
    std::vector<std::string> names = ListProfileFolders();
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"Anna", "Deleted"}), names);
    shell::SetRecycleHandler(nullptr);
}

TEST_F(ProfilesTest, DeleteProfileResetsTheDefaultOnlyForThatWholeNameOnceItIsGone)
{
    ui::Recorder recorder;
    FakeRecycleBin bin(program_ / "Bin");
    ASSERT_TRUE(files::MakeFolder(Folder("Ann")));
    ASSERT_EQ(0, DeleteProfile("Ann"));  // the default is Anna: a different profile
    EXPECT_EQ("FSP: Anna", ReadFile(program_ / "Frameshelf.ini"));
    EXPECT_FALSE(files::Exists(Folder("Ann")));

    // A profile that can go neither to the bin nor aside stays, and so does
    // the default.
    shell::SetRecycleHandler([](ui::Window, const std::string&) { return false; });
    files::SetOperationFault(
        [](files::Operation operation, const std::string&) { return operation == files::Operation::kMove; });
    recorder.Clear();
    EXPECT_EQ(1, DeleteProfile("Anna"));
    files::SetOperationFault(nullptr);
    EXPECT_EQ(std::vector<std::string>{"Unable to remove profile."}, recorder.Texts());
    EXPECT_EQ(unsigned(ui::kIconError), recorder.Boxes()[0].flags);
    EXPECT_TRUE(files::IsFolder(Folder("Anna")));
    EXPECT_EQ("FSP: Anna", ReadFile(program_ / "Frameshelf.ini"));

    ASSERT_EQ(0, DeleteProfile("Anna"));
    EXPECT_EQ("FSP: NODEFAULT", ReadFile(program_ / "Frameshelf.ini"));
    EXPECT_FALSE(files::Exists(Folder("Anna")));
    EXPECT_TRUE(files::IsFolder(program_ / "Profiles"));

    recorder.Clear();
    EXPECT_EQ(1, DeleteProfile("Nobody"));
    EXPECT_EQ(std::vector<std::string>{"Unable to remove profile."}, recorder.Texts());
    shell::SetRecycleHandler(nullptr);
}

TEST_F(ProfilesTest, DeleteProfileRefusesUnsafeNamesAndAMissingMainIni)
{
    ui::Recorder recorder;
    // Joined to the Profiles path, "" and "." mean that whole folder and ".." the program folder,
    // so a delete that let them through would take every profile along.
    for (const char* bad : {"", "..", ".", "..\\Profiles", "Anna\\Covers", "*"}) {
        EXPECT_EQ(1, DeleteProfile(bad)) << bad;
        EXPECT_EQ(kInvalidProfileNameText, recorder.LastText());
    }
    EXPECT_TRUE(files::IsFolder(Folder("Anna")));
    EXPECT_TRUE(files::IsFolder(Folder("Anna") + "\\Covers"));
    EXPECT_TRUE(files::Exists(program_ / "Frameshelf.ini"));
    auto boxes = recorder.Boxes();
    EXPECT_EQ(ui::kIconError, boxes[0].flags);
    EXPECT_FALSE(boxes[0].hasCaption);

    // Without the main ini the default cannot be checked, and the delete must give up before it
    // touches the folder: Bea is still there afterwards.
    files::Delete(program_ / "Frameshelf.ini");
    EXPECT_EQ(1, DeleteProfile("Bea"));
    EXPECT_EQ("Unable to open Frameshelf.ini", recorder.LastText());
    EXPECT_TRUE(files::IsFolder(Folder("Bea")));
}

TEST_F(ProfilesTest, RenameProfileMovesEverythingAndTheIni)
{
    ui::Recorder recorder;
    // Anna is the default here, so this one call covers the folder, the ini inside it that bears
    // the profile's name, and the default entry.
    ASSERT_EQ(0, RenameProfile("Anna", "Cleo"));
    EXPECT_EQ(0u, recorder.Count());
    EXPECT_FALSE(files::Exists(Folder("Anna")));
    std::string c = Folder("Cleo");
    // The skin text shows that the ini was carried over under its new name, not created empty.
    EXPECT_EQ("Blue", ReadFile(c + "\\Cleo.ini"));
    EXPECT_FALSE(files::Exists(c + "\\Anna.ini"));
    EXPECT_EQ(MovieLine("Alien", 1), ReadFile(c + "\\Frameshelf.dat"));
    EXPECT_EQ("jpeg", ReadFile(c + "\\Covers\\1.jpg"));
    EXPECT_TRUE(files::IsFolder(c + "\\Gallery"));
    EXPECT_TRUE(files::IsFolder(c + "\\Trailers"));
    EXPECT_EQ("FSP: NODEFAULT", ReadFile(program_ / "Frameshelf.ini"));  // the new name is not made default
}

TEST_F(ProfilesTest, RenameProfileRefusesAnExistingTargetAndUnsafeNames)
{
    ui::Recorder recorder;
    // Both names are valid and only the target is taken. The following checks make sure the two
    // profiles were not merged: each ini keeps its text and no "Anna.ini" turns up in Bea's
    // folder.
    EXPECT_EQ(1, RenameProfile("Anna", "Bea"));
    EXPECT_EQ("Unable to create new profile directory.", recorder.LastText());
    EXPECT_EQ("Blue", ReadFile(Folder("Anna") + "\\Anna.ini"));
    EXPECT_EQ("Green", ReadFile(Folder("Bea") + "\\Bea.ini"));
    EXPECT_FALSE(files::Exists(Folder("Bea") + "\\Anna.ini"));
    EXPECT_EQ("FSP: Anna", ReadFile(program_ / "Frameshelf.ini"));

    // Either name can be the bad one, so both positions are tried; "..\\Cleo" would place the copy
    // beside the Profiles folder, which is looked for after the loop.
    for (auto names : std::vector<std::pair<const char*, const char*>>{
             {"Anna", ""}, {"Anna", ".."}, {"..", "Cleo"}, {"Anna", "..\\Cleo"}, {"Anna", "C:"}, {"", "Cleo"}}) {
        EXPECT_EQ(1, RenameProfile(names.first, names.second)) << names.first << " -> " << names.second;
        EXPECT_EQ(kInvalidProfileNameText, recorder.LastText());
    }
    EXPECT_TRUE(files::IsFolder(Folder("Anna")));
    EXPECT_FALSE(files::Exists(p_ + "Cleo"));

    // A missing source fails at the copying step, and the target folder must not remain, or a
    // later rename to Dora would find it taken.
    EXPECT_EQ(1, RenameProfile("Nobody", "Dora"));
    EXPECT_EQ("Unable to copy entire contents of profile.", recorder.LastText());
    EXPECT_FALSE(files::Exists(Folder("Dora")));

    // A profile without its ini cannot be renamed; the half-made copy goes.
    files::Delete(Folder("Bea") + "\\Bea.ini");
    // The ini is renamed only after the copy, so this failure comes late: the copy is removed, the
    // source stays and the default is untouched.
    EXPECT_EQ(1, RenameProfile("Bea", "Dora"));
    EXPECT_EQ("Unable to modify INI file.", recorder.LastText());
    EXPECT_FALSE(files::Exists(Folder("Dora")));
    EXPECT_TRUE(files::IsFolder(Folder("Bea")));
    EXPECT_EQ("FSP: Anna", ReadFile(program_ / "Frameshelf.ini"));
}

TEST_F(ProfilesTest, RunSetwrightStartsItFromTheProgramFolderMaximised)
{
    // While the recorder lives, program starts are noted and can be read back through Calls.
    shell::Recorder shellCalls;
    RunSetwright();
    auto calls = shellCalls.Calls();
    ASSERT_EQ(1u, calls.size());
    // The full path matters because the current folder may be that of a profile.
    EXPECT_EQ(p_ + "Setwright.exe", calls[0].path);
    EXPECT_EQ(shell::kShowMaximized, calls[0].showMode);
}

TEST_F(ProfilesTest, BackupCopiesEachFileAndKeepsAnOldCopyOfAMissingOne)
{
    // The backup works on the open profile, so one has to be opened first.
    ASSERT_EQ(0, OpenProfile("Anna"));
    std::string a = Folder("Anna");
    // An older backup with no data file beside it: the backup must skip this pair, since the old
    // copy is then the only one left.
    WriteFile(a + "\\Trailer.bak", "older trailer backup");
    files::Delete(a + "\\Trailer.dat");
    BackupDataFiles();
    // Ten of the eleven files; the trailer list is checked by itself below.
    for (const char* name : {"Frameshelf", "Upcoming", "Gimme", "Quarantine", "IMDb", "History", "Media", "BrokenLink",
                             "Settings", "ExportTemplates"})
        EXPECT_EQ(ReadFile(a + "\\" + name + ".dat"), ReadFile(a + "\\" + name + ".bak")) << name;
    EXPECT_EQ("older trailer backup", ReadFile(a + "\\Trailer.bak"));
    EXPECT_FALSE(files::Exists(a + "\\Temp.dat"));
}

// The ".bak" copies of a folder, by name.
std::map<std::string, std::string> BackupCopies(const std::string& folder)
{
    std::map<std::string, std::string> copies;
    for (const std::string& name : Config.dataFileNames)
        if (files::Exists(folder + "\\" + BackupName(name)))
            copies[BackupName(name)] = ReadFile(folder + "\\" + BackupName(name));
    return copies;
}

// The clock at 2024-05-01 00:00 plus `minutes`.
void SetClockMinutes(int minutes)
{
    clk::SetClockForTests([=](bool) {
        clk::DateTime t;
        t.year = 2024;
        t.month = 5;
        t.day = 1;
        t.hour = minutes / 60;
        t.minute = minutes % 60;
        return t;
    });
}

TEST_F(ProfilesTest, EachBackupKeepsTheOneBeforeItInADatedFolder)
{
    ASSERT_EQ(0, OpenProfile("Anna"));
    std::string a = Folder("Anna");
    // What "Backup" holds besides: a conversion's original, a damaged
    // file's copy, a folder of the user's own.
    ASSERT_TRUE(files::MakeFolder(a + "\\Backup"));
    WriteFile(a + "\\Backup\\Frameshelf.dat", "an original");
    WriteFile(a + "\\Backup\\Media.dat.damaged", "a damaged copy");
    ASSERT_TRUE(files::MakeFolder(a + "\\Backup\\Mine"));

    SetClockMinutes(0);
    ASSERT_EQ(0, BackupDataFiles());
    std::map<std::string, std::string> first = BackupCopies(a);
    EXPECT_EQ(Config.dataFileNames.size(), first.size());
    EXPECT_TRUE(GenerationFolders(a).empty());  // there was no backup before it

    // A second backup without a change keeps nothing: no backup is lost.
    SetClockMinutes(1);
    ASSERT_EQ(0, BackupDataFiles());
    EXPECT_TRUE(GenerationFolders(a).empty());

    // A change, then a backup: both generations, byte for byte.
    MainMovieList.FreeNodes();
    ASSERT_EQ(0, SaveAllData());
    SetClockMinutes(2);
    ASSERT_EQ(0, BackupDataFiles());
    EXPECT_EQ(std::vector<std::string>{"2024-05-01 00-02-00"}, GenerationFolders(a));
    EXPECT_EQ(first, BackupCopies(a + "\\Backup\\2024-05-01 00-02-00"));
    EXPECT_EQ(ReadFile(a + "\\Frameshelf.dat"), ReadFile(a + "\\Frameshelf.bak"));
    EXPECT_NE(first["Frameshelf.bak"], ReadFile(a + "\\Frameshelf.bak"));

    // Ten more, each after a change; two of them within one second. The
    // eleventh folder drops the oldest, and only that one.
    std::vector<std::string> expected = {"2024-05-01 00-02-00"};
    std::map<std::string, std::string> before = BackupCopies(a);
    std::map<std::string, std::map<std::string, std::string>> kept;
    for (int n = 3; n <= 12; ++n) {
        MovieHistory.Set("Film " + std::to_string(n), "2010/1/1", "0");
        ASSERT_EQ(0, SaveAllData());
        SetClockMinutes(n == 12 ? 11 : n);
        ASSERT_EQ(0, BackupDataFiles());
        std::string name = GenerationName({2024, 5, 1, 0, n == 12 ? 11 : n, 0}) + (n == 12 ? " (2)" : "");
        expected.push_back(name);
        kept[name] = before;
        before = BackupCopies(a);
    }
    expected.erase(expected.begin());
    EXPECT_EQ(expected, GenerationFolders(a));
    EXPECT_FALSE(files::Exists(a + "\\Backup\\2024-05-01 00-02-00"));
    for (const auto& generation : kept)
        EXPECT_EQ(generation.second, BackupCopies(a + "\\Backup\\" + generation.first)) << generation.first;
    EXPECT_EQ("an original", ReadFile(a + "\\Backup\\Frameshelf.dat"));
    EXPECT_EQ("a damaged copy", ReadFile(a + "\\Backup\\Media.dat.damaged"));
    EXPECT_TRUE(files::IsFolder(a + "\\Backup\\Mine"));
}

TEST_F(ProfilesTest, ABackupWhoseEarlierOneCannotBeKeptReplacesNothing)
{
    ASSERT_EQ(0, OpenProfile("Anna"));
    std::string a = Folder("Anna");
    ASSERT_EQ(0, BackupDataFiles());
    std::map<std::string, std::string> first = BackupCopies(a);
    MainMovieList.FreeNodes();
    ASSERT_EQ(0, SaveAllData());

    // "Backup" cannot be made, or a copy into the dated folder fails.
    const std::vector<std::function<bool(files::Operation, const std::string&)>> faults = {
        [](files::Operation op, const std::string& path) {
            return op == files::Operation::kMakeFolder && path.find("\\Backup") != std::string::npos;
        },
        [](files::Operation op, const std::string& path) {
            return op == files::Operation::kCopy && path.find("IMDb.bak") != std::string::npos;
        },
    };
    for (const auto& fault : faults) {
        ui::Recorder recorder;
        files::SetOperationFault(fault);
        EXPECT_EQ(1, BackupDataFiles());
        files::SetOperationFault(nullptr);
        ASSERT_EQ(1u, recorder.Count());
        EXPECT_EQ(0u, recorder.LastText().find("Unable to back up the movie lists: the previous backup could not be "
                                               "kept, and Frameshelf does not replace it without a copy.\n\n"));
        EXPECT_EQ(first, BackupCopies(a));
        EXPECT_TRUE(GenerationFolders(a).empty());
    }
    // Once it can, the backup is made and keeps the one before.
    EXPECT_EQ(0, BackupDataFiles());
    ASSERT_EQ(1u, GenerationFolders(a).size());
    EXPECT_EQ(first, BackupCopies(a + "\\Backup\\" + GenerationFolders(a)[0]));
}

TEST(BackupGenerationNames, AreTheTimeAndOnlyThat)
{
    EXPECT_EQ("2024-05-01 09-05-07", GenerationName({2024, 5, 1, 9, 5, 7}));
    for (const char* name : {"2024-05-01 09-05-07", "2024-05-01 09-05-07 (2)", "1999-12-31 23-59-59 (17)"})
        EXPECT_TRUE(IsGenerationName(name)) << name;
    for (const char* name : {"Mine", "2024-05-01", "2024-05-01 09-05-07 ", "2024-05-01 09-05-07 (x)",
                             "2024-05-01 09-05-07 ()", "2024-05-01_09-05-07", "2024-05-01 09:05:07"})
        EXPECT_FALSE(IsGenerationName(name)) << name;
}

TEST_F(ProfilesTest, RestoreLoadsTheBackupsAndWritesNothing)
{
    ASSERT_EQ(0, OpenProfile("Anna"));
    std::string a = Folder("Anna");
    ui::Recorder recorder;

    // No "Frameshelf.bak": the message, and every list as it was.
    recorder.Answer(ui::kIdYes);
    EXPECT_EQ(1, RestoreBackupCommand());
    EXPECT_EQ("Backup File Does Not Exist!", recorder.LastText());
    EXPECT_EQ(1u, MainMovieList.Count());

    BackupDataFiles();
    // Two films in the backup against one in the data file, so the count tells which of the two
    // was loaded.
    WriteFile(a + "\\Frameshelf.bak", MovieLine("Alien", 1) + MovieLine("Brazil", 2));
    files::Delete(a + "\\Media.bak");
    files::Delete(a + "\\ExportTemplates.bak");
    std::string datBefore = ReadFile(a + "\\Frameshelf.dat");

    // Answering No returns 1, the same value as a missing backup, and leaves the one film in
    // place.
    recorder.Answer(ui::kIdNo);
    EXPECT_EQ(1, RestoreBackupCommand());
    EXPECT_EQ(1u, MainMovieList.Count());

    // Drops the calls made by OpenProfile, so that only those of the restore are compared.
    log_.calls.clear();
    recorder.Answer(ui::kIdYes);
    ASSERT_EQ(0, RestoreBackupCommand());
    EXPECT_EQ(2u, MainMovieList.Count());
    EXPECT_EQ(0u, MediaRecords.Count());  // its backup is missing
    EXPECT_EQ(1u, MovieHistory.Count());
    // Without "ExportTemplates.bak" the built-in groups stay usable.
    EXPECT_EQ((std::vector<std::string>{"HTML", "XML", "CSV", "Print"}), GroupNames());
    // The restored films are in memory only; the data file keeps its single film until something
    // saves.
    EXPECT_EQ(datBefore, ReadFile(a + "\\Frameshelf.dat"));
    EXPECT_EQ((std::vector<std::string>{"show+focus"}), log_.calls);
    auto boxes = recorder.Boxes();
    EXPECT_EQ("Load Backup File(s)?", boxes[0].text);
    EXPECT_EQ("Confirmation", boxes[0].caption);
    // The default button is No, so a hasty Enter does not replace the lists.
    EXPECT_EQ(ui::kYesNo | ui::kIconQuestion | ui::kDefaultNo, boxes[0].flags);  // it replaces the lists
    EXPECT_EQ("Error", boxes[1].caption);
    EXPECT_EQ(ui::kIconWarning, boxes[1].flags);

    // With "ExportTemplates.bak" its groups are taken exactly as they stand.
    BackupDataFiles();
    recorder.Answer(ui::kIdYes);
    ASSERT_EQ(0, RestoreBackupCommand());
    // Unlike OpenProfile, which would also add XML, CSV and Print, the restore leaves just the two
    // groups of the file, HTML with its stored path.
    EXPECT_EQ((std::vector<std::string>{"HTML", "Own-Anna"}), GroupNames());
    EXPECT_EQ(std::vector<std::string>{"elsewhere"}, ExportTemplates.FillList("HTML", 0));
}

TEST_F(ProfilesTest, SaveAllWritesTheNineListFilesIntoTheProfileFolder)
{
    ASSERT_EQ(0, OpenProfile("Anna"));
    std::string a = Folder("Anna");
    // Settings and export templates are not part of a save of all: the missing file must stay
    // missing and the changed one must keep its text.
    files::Delete(a + "\\Settings.dat");
    WriteFile(a + "\\ExportTemplates.dat", "untouched");
    MovieHistory.Set("New Film", "2010/1/1", "0");
    files::SetCurrentFolder(program_.Path());  // as a template dialog may leave it

    SaveAllData();
    // The save itself moves the current folder back into the profile; no stray "History.dat" may
    // appear in the program folder.
    EXPECT_EQ(a, files::CurrentFolder());
    EXPECT_NE(std::string::npos, ReadFile(a + "\\History.dat").find("New Film"));
    // Reading the main list and writing it again gives the same bytes.
    EXPECT_EQ(MovieLine("Alien", 1), ReadFile(a + "\\Frameshelf.dat"));
    EXPECT_FALSE(files::Exists(a + "\\Settings.dat"));
    EXPECT_EQ("untouched", ReadFile(a + "\\ExportTemplates.dat"));
    EXPECT_FALSE(files::Exists(program_ / "History.dat"));
    EXPECT_FALSE(files::Exists(a + "\\Temp.dat"));
}

TEST_F(ProfilesTest, AWorkersSaveRunsOnTheGuiThreadBetweenItsOwnSaves)
{
    ASSERT_EQ(0, OpenProfile("Anna"));
    std::string a = Folder("Anna");
    for (int i = 0; i < 200; ++i) MovieHistory.Set("Film " + std::to_string(i), "2010/1/1", std::to_string(i));
    // This save, made before a second thread exists, gives the bytes that the overlapping saves
    // are later compared with.
    SaveAllData();
    const char* const kNames[] = {"Frameshelf.dat", "BrokenLink.dat", "IMDb.dat", "History.dat", "Trailer.dat"};
    std::vector<std::string> expected;
    for (const char* name : kNames) expected.push_back(ReadFile(a + "\\" + name));

    ui::Recorder recorder;
    // Has to come before the worker starts, so that its saves have a thread to be handed to.
    thread::BecomeGuiThread();
    std::atomic<bool> done{false};
    std::atomic<int> savedByWorker{0};
    std::thread::id gui = std::this_thread::get_id();
    std::atomic<bool> allOnGui{true};
    // The mass operations save from their worker while the GUI thread saves
    // too; the worker's saves are handed over and run between the others.
    std::thread worker([&] {
        for (int i = 0; i < 20; ++i) {
            // SaveAllData gives 2 when another save is still running, so a final count of 20 means
            // that no hand-over landed inside one.
            if (SaveAllData() == 0) ++savedByWorker;
            thread::RunOnGuiThread([&] {
                // Checked inside the handed-over step itself, since this is where the thread that
                // really runs it can be seen.
                if (std::this_thread::get_id() != gui) allOnGui = false;
                MovieHistory.Save(Config.DataFilePath(kHistoryFile), HistoryFormat);
            });
        }
        done = true;
    });
    // The worker needs this loop to serve its hand-overs, so the join comes only after done is
    // set; joining earlier would leave both threads waiting.
    while (!done) {
        SaveAllData();
        thread::PumpHandOvers(1);
    }
    worker.join();
    thread::LeaveGuiThread();
    EXPECT_EQ(20, savedByWorker.load());
    EXPECT_TRUE(allOnGui);
    EXPECT_EQ(0u, recorder.Count());
    // Any mixing of two saves in one file would show as a difference from the first save's bytes.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], ReadFile(a + "\\" + kNames[i])) << kNames[i];
    EXPECT_FALSE(files::Exists(a + "\\Temp.dat"));
}

TEST_F(ProfilesTest, AFailingSaveLeavesThatFileWholeAndWritesTheOthers)
{
    ASSERT_EQ(0, OpenProfile("Anna"));
    std::string a = Folder("Anna");
    std::string oldHistory = ReadFile(a + "\\History.dat");
    // Changes two lists, one whose file will fail and one whose file will not, so both outcomes
    // can be seen on disk.
    MovieHistory.Set("New Film", "2010/1/1", "0");
    FreeMovieNumbers.Insert(99);
    ui::Recorder recorder;
    // The disk fills up while "History.dat" replaces its old copy.
    files::SetWriteFault([](const std::string& path) { return path.find("History.dat") != std::string::npos; });
    EXPECT_EQ(1, SaveAllData());
    files::SetWriteFault(nullptr);
    EXPECT_EQ(oldHistory, ReadFile(a + "\\History.dat"));
    ASSERT_EQ(1u, recorder.Count());
    // The reason is the system's own text and cannot be fixed here. It is cut out after ".dat: ",
    // six characters, must not be empty, and is then put back to compare the whole message.
    std::string reason = recorder.LastText().substr(recorder.LastText().find(".dat: ") + 6);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ("Unable to save data.\n\nNot saved, in " + a + ":\nHistory.dat: " + reason, recorder.LastText());
    EXPECT_EQ(unsigned(ui::kIconError), recorder.Boxes()[0].flags);
    // The number 99 reached its file although another file of the same save failed.
    EXPECT_NE(std::string::npos, ReadFile(a + "\\BrokenLink.dat").find("99"));
    EXPECT_FALSE(files::Exists(a + "\\Temp.dat"));
}

TEST_F(ProfilesTest, ASaveOfAllThatFailsTellsOnceEveryFileNotSavedAndWhy)
{
    ASSERT_EQ(0, OpenProfile("Anna"));
    std::string a = Folder("Anna");
    ui::Recorder recorder;
    // A folder that cannot be written: every file fails, each on its own.
    files::SetWriteFault([](const std::string&) { return true; });
    EXPECT_EQ(1, SaveAllData());
    files::SetWriteFault(nullptr);
    ASSERT_EQ(1u, recorder.Count());
    std::string text = recorder.LastText();
    EXPECT_EQ(0u, text.find("Unable to save data.\n\nNot saved, in " + a + ":\n"));
    const char* const kOrder[] = {"Frameshelf.dat", "Upcoming.dat", "BrokenLink.dat", "Quarantine.dat", "Gimme.dat",
                                  "IMDb.dat",       "History.dat",  "Media.dat",      "Trailer.dat"};
    size_t at = 0;
    for (const char* name : kOrder) {
        // The leading line break makes the name match only at the start of a line, and searching
        // on from the last hit makes the order count as well.
        size_t line = text.find(std::string("\n") + name + ": ", at);
        ASSERT_NE(std::string::npos, line) << name;
        at = line + 1;
    }
    EXPECT_EQ(std::string::npos, text.find("Settings.dat"));

    // Different reasons for different files: a read-only file and a block
    // of Config.ini that names a field the writer does not know.
    recorder.Clear();
    testing_support::SetReadOnly(a + "\\Frameshelf.dat", true);
    FieldDef unknown;
    unknown.name = "Sequel";
    unknown.defaultText = "NULL";
    // Placed behind the existing fields: with n of them, numbered from 0, the new one gets n.
    unknown.order = static_cast<int>(GimmeFormat.fields.size());
    GimmeFormat.fields.push_back(unknown);
    std::string oldMain = ReadFile(a + "\\Frameshelf.dat");
    EXPECT_EQ(1, SaveAllData());
    // The layout is shared by all tests, so the extra field goes before the next ASSERT can leave
    // the test.
    GimmeFormat.fields.pop_back();
    // Made writable again at once, since Windows does not delete a read-only file and the
    // temporary folder has to be removed.
    testing_support::SetReadOnly(a + "\\Frameshelf.dat", false);
    ASSERT_EQ(1u, recorder.Count());
    text = recorder.LastText();
    EXPECT_NE(std::string::npos, text.find("\nGimme.dat: Invalid field name present in Config.ini."));
    size_t mainLine = text.find("\nFrameshelf.dat: ");
    ASSERT_NE(std::string::npos, mainLine);
    // A file that was saved is not listed; the message names just those that failed.
    EXPECT_EQ(std::string::npos, text.find("Upcoming.dat"));
    EXPECT_EQ(oldMain, ReadFile(a + "\\Frameshelf.dat"));
    EXPECT_FALSE(files::Exists(a + "\\Temp.dat"));

    // A single file's own save still tells it alone, in the usual words.
    recorder.Clear();
    files::SetWriteFault([](const std::string&) { return true; });
    EXPECT_EQ(1, UserSettings.Save(Config.DataFilePath(kSettingsFile), SettingsFormat));
    files::SetWriteFault(nullptr);
    // No file list and no reason here: those belong to the message that gathers a save of all.
    EXPECT_EQ(std::vector<std::string>{"Unable to save data."}, recorder.Texts());
}

// A file of another version (or no list file at all) yields no record: it
// is told by name and never saved over, whichever list it is; one of which
// some records can be read is loaded, as damaged, and saved as ever.
TEST_F(ProfilesTest, AFileThatHoldsBytesButNoRecordIsNeverTakenForAnEmptyList)
{
    ASSERT_EQ(0, OpenProfile("Anna"));
    std::string a = Folder("Anna");
    const std::string older = "Frameshelf v3.2\r\nAlien|Shelf A|Horror|Present|DVD|8/10|1\r\nend|mine\r\n";
    for (int index = 0; index < kDataFileCount; ++index) {
        const std::string path = Config.DataFilePath(index);
        SCOPED_TRACE(path);
        WriteFile(path, older);
        ui::Recorder recorder;
        LoadProfileFilesTellingOnce([&] { LoadProfileList(index, path); });
        ASSERT_EQ(1u, recorder.Count());
        EXPECT_EQ("\"" + path +
                      "\" holds no record that Frameshelf can read: it may be damaged, or written by another "
                      "version.\n\nIts list stays empty, and Frameshelf does not save over the file while it runs.",
                  recorder.LastText());
        EXPECT_TRUE(listfile::IsGuarded(path));
        EXPECT_FALSE(files::Exists(a + "\\Backup\\" + Config.dataFileNames[index] + ".damaged"));
        recorder.Clear();
        EXPECT_EQ(0, SaveAllData());  // passes over it, as told at its load
        EXPECT_EQ(0u, recorder.Count());
        EXPECT_NE(0, SaveProfileList(index, path));  // alone, it says why
        EXPECT_EQ(1u, recorder.Count());
        EXPECT_EQ(older, ReadFile(path));
    }
    // Readable again: loaded and saved as ever.
    WriteFile(Config.DataFilePath(kMainListFile), "stray bytes\r\n" + MovieLine("Alien", 1));
    ui::Recorder recorder;
    MainMovieList.FreeNodes();
    LoadProfileList(kMainListFile, Config.DataFilePath(kMainListFile));
    EXPECT_EQ(0u, recorder.LastText().find("\"" + Config.DataFilePath(kMainListFile) + "\" is damaged: 1 record"));
    EXPECT_FALSE(listfile::IsGuarded(Config.DataFilePath(kMainListFile)));
    EXPECT_EQ(1u, MainMovieList.Count());
    EXPECT_EQ(0, SaveProfileList(kMainListFile, Config.DataFilePath(kMainListFile)));
    EXPECT_EQ(MovieLine("Alien", 1), ReadFile(Config.DataFilePath(kMainListFile)));
}

TEST_F(ProfilesTest, AFileThatCannotBeReadIsToldAndNeverSavedOver)
{
    std::string a = Folder("Anna");
    const std::string history = ReadFile(a + "\\History.dat");
    const std::string settings = ReadFile(a + "\\Settings.dat");
    // A user without read rights on two of the files (or another program
    // holding them locked).
    files::SetReadFault([](const std::string& path) {
        return path.find("History.dat") != std::string::npos || path.find("Settings.dat") != std::string::npos;
    });
    ui::Recorder recorder;
    ASSERT_EQ(0, OpenProfile("Anna"));
    files::SetReadFault(nullptr);
    // Both in one box, in the order of the loads.
    ASSERT_EQ(1u, recorder.Count());
    EXPECT_EQ(0u, recorder.Texts()[0].find("\"" + a + "\\History.dat\" is there but cannot be read ("));
    EXPECT_NE(std::string::npos, recorder.Texts()[0].find("does not save over the file"));
    EXPECT_NE(std::string::npos, recorder.Texts()[0].find("file until it can read it.\n\n\"" + a +
                                                          "\\Settings.dat\" is there but cannot "
                                                          "be read ("));
    EXPECT_EQ(0u, MovieHistory.Count());
    EXPECT_EQ(1u, MainMovieList.Count());  // the others are read as ever
    // Neither is written: not by the start's write-back of the settings,
    // not by a save of all (which says nothing more), not alone.
    EXPECT_EQ(settings, ReadFile(a + "\\Settings.dat"));
    MovieHistory.Set("New Film", "2010/1/1", "0");
    FreeMovieNumbers.Insert(77);
    recorder.Clear();
    EXPECT_EQ(0, SaveAllData());
    EXPECT_EQ(0u, recorder.Count());
    EXPECT_EQ(history, ReadFile(a + "\\History.dat"));
    EXPECT_NE(std::string::npos, ReadFile(a + "\\BrokenLink.dat").find("77"));
    EXPECT_EQ(1, MovieHistory.Save(Config.DataFilePath(kHistoryFile), HistoryFormat));
    ASSERT_EQ(1u, recorder.Count());
    EXPECT_EQ(0u, recorder.LastText().find("Unable to save data."));
    EXPECT_EQ(history, ReadFile(a + "\\History.dat"));

    // Readable again at the next switch: read, and saved as ever.
    recorder.Clear();
    ASSERT_EQ(0, OpenProfile("Anna"));
    EXPECT_EQ(0u, recorder.Count());
    EXPECT_EQ(1u, MovieHistory.Count());
    MovieHistory.Set("New Film", "2010/1/1", "0");
    EXPECT_EQ(0, SaveAllData());
    EXPECT_NE(std::string::npos, ReadFile(a + "\\History.dat").find("New Film"));
}

TEST_F(ProfilesTest, ARestoreFromABackupThatCannotBeReadLeavesTheDataFileAlone)
{
    ASSERT_EQ(0, OpenProfile("Anna"));
    std::string a = Folder("Anna");
    BackupDataFiles();
    const std::string media = ReadFile(a + "\\Media.dat");
    // Only the backup is unreadable; "Media.dat" itself could be read and written the whole time.
    files::SetReadFault([](const std::string& path) { return path.find("Media.bak") != std::string::npos; });
    ui::Recorder recorder;
    recorder.Answer(ui::kIdYes);
    ASSERT_EQ(0, RestoreBackupCommand());
    files::SetReadFault(nullptr);
    ASSERT_EQ(2u, recorder.Count());  // the question, then the file that could not be read
    EXPECT_EQ(0u, recorder.LastText().find("\"" + a + "\\Media.bak\" is there but cannot be read"));
    EXPECT_EQ(0u, MediaRecords.Count());
    // The media list is empty after the failed read, and saving it would replace good data with
    // nothing, so the file is left out.
    SaveAllData();
    EXPECT_EQ(media, ReadFile(a + "\\Media.dat"));
    // A restore that reads it frees the data file again.
    recorder.Answer(ui::kIdYes);
    ASSERT_EQ(0, RestoreBackupCommand());
    EXPECT_EQ(1u, MediaRecords.Count());
    // Emptied on purpose: if the block were still in force the old bytes would remain, so an empty
    // file proves that saving works again.
    MediaRecords.FreeNodes();
    SaveAllData();
    EXPECT_EQ("", ReadFile(a + "\\Media.dat"));
}

TEST_F(ProfilesTest, ASaveAskedForWhileAFailedSaveIsToldIsMadeAfterIt)
{
    ASSERT_EQ(0, OpenProfile("Anna"));
    std::string a = Folder("Anna");
    MovieHistory.Set("New Film", "2010/1/1", "0");
    files::SetWriteFault([](const std::string&) { return true; });
    // While the message is up the user saves again from the window, which
    // stays usable beside it (or a worker's save is handed over there).
    std::vector<std::string> texts;
    std::vector<int> nested;
    bool inProgress = false;
    // Takes the place of the message box and runs inside the first save, at the moment the message
    // would be on screen.
    ui::SetMessageBoxHandler([&](ui::Window, const char* text, const char*, unsigned) {
        texts.push_back(text);
        inProgress = SaveAllInProgress();
        // Only the first message asks for more saves. Both requests come while the fault is still
        // set, which is lifted just before the box closes.
        if (texts.size() == 1) {
            nested.push_back(SaveAllData());
            nested.push_back(SaveAllData());
            files::SetWriteFault(nullptr);
        }
        return ui::kIdOk;
    });
    // The first attempt failed, but the result is 0, because the save made after the message
    // succeeded and its outcome counts.
    EXPECT_EQ(0, SaveAllData());
    // The handler refers to this test's local variables and must be gone before they are.
    ui::SetMessageBoxHandler(nullptr);
    EXPECT_TRUE(inProgress);
    EXPECT_FALSE(SaveAllInProgress());
    // A single message shows that the later save had nothing to report; the two requests were
    // answered with 2 and merged into one.
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(0u, texts[0].find("Unable to save data."));
    EXPECT_EQ((std::vector<int>{2, 2}), nested);
    // The save asked for meanwhile was made, once, after the message.
    EXPECT_NE(std::string::npos, ReadFile(a + "\\History.dat").find("New Film"));
}

namespace {

// Holds every read of the given files until Release; Reached tells that the
// first of them has begun (the load apart is then pending for certain).
class HeldReads {
public:
    explicit HeldReads(std::vector<std::string> paths)
    {
        // Uses the read fault as a gate: it returns false, meaning no failure, so a held read
        // simply goes on once it is released.
        files::SetReadFault([this, paths](const std::string& path) {
            if (std::find(paths.begin(), paths.end(), path) == paths.end()) return false;
            std::unique_lock<std::mutex> lock(lock_);
            reached_ = true;
            // Both waits share one condition variable, so everyone is woken and each checks its
            // own flag; waking just one thread could pick the wrong one.
            changed_.notify_all();
            // The wait gives up the lock meanwhile, which lets Release take it. The flag stays
            // set, so later reads pass without stopping.
            changed_.wait(lock, [&] { return released_; });
            return false;
        });
    }
    ~HeldReads()
    {
        // Releases first, so that no reader is left waiting on members about to be destroyed.
        // Loads still running should be settled before this point.
        Release();
        files::SetReadFault(nullptr);
    }
    void WaitReached()
    {
        std::unique_lock<std::mutex> lock(lock_);
        // Also returns if the read began earlier, since the flag is tested before waiting.
        changed_.wait(lock, [&] { return reached_; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(lock_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool reached_ = false, released_ = false;
};

std::string IMDbLine(const std::string& film, int id)
{
    return "^|" + film + "||" + std::to_string(id) +
           "||T||NULL||1979||NULL||NULL||NULL||NULL||NULL||NULL||NULL||NULL||NULL||NULL||NULL||0|^\r\n";
}

// Anna's side lists of `count` films each.
void WriteSideLists(const std::string& folder, int count)
{
    std::string imdb, history, media;
    for (int i = 0; i < count; ++i) {
        // Counting from 1000 gives every name four digits, so text order equals number order; with
        // 300 films the last is "Film 1299", with id 300.
        std::string film = "Film " + std::to_string(1000 + i);
        imdb += IMDbLine(film, i + 1);
        // All films share one entry date, so a search for that day must find exactly as many as
        // were written.
        history += "^|" + film + "||2001/3/7||2|||^\r\n";
        media += "^|" + film + "||AVI||1||90||640||480||25||1000||DivX||128||MP3||2||44100|^\r\n";
    }
    WriteFile(folder + "\\IMDb.dat", imdb);
    WriteFile(folder + "\\History.dat", history);
    WriteFile(folder + "\\Media.dat", media);
}

}  // namespace

// A start loads the history, film-database and media lists apart: the start
// ends while their reads are still held, and whatever uses them first (a
// look-up, a search, a film's technical data, a save of all lists, a profile
// switch) waits and sees them whole.
TEST_F(ProfilesTest, AStartsSideListsAreWholeAtTheirFirstUseWhateverItIs)
{
    std::string a = Folder("Anna");
    WriteSideLists(a, 300);
    const std::string imdbFile = ReadFile(a + "\\IMDb.dat"), historyFile = ReadFile(a + "\\History.dat"),
                      mediaFile = ReadFile(a + "\\Media.dat");
    const struct {
        const char* use;
        // Each use touches the lists in its own way; those that look for "Film 1299" ask for the
        // last record, which a half-read list would lack.
        std::function<void()> run;
    } kUses[] = {
        {"look-up", [] { EXPECT_NE(nullptr, IMDbDataList.Find("Film 1299")); }},
        {"search", [] { EXPECT_EQ(300u, MovieHistory.FilterByEntryDate(kExactDate, "2001/3/7", "", "").size()); }},
        {"technical data",
         [] {
             MediaInfo info;
             MediaRecords.GetInfo("Film 1299", info);
             EXPECT_EQ("DivX", info.VCodec);
         }},
        {"save of all lists", [] { EXPECT_EQ(0, SaveAllData()); }},
        {"profile switch", [] { EXPECT_EQ(0, OpenProfile("Bea")); }},
    };
    for (const auto& use : kUses) {
        SCOPED_TRACE(use.use);
        ASSERT_EQ(0, OpenProfile("Bea"));
        // Imitates a program start: no list holds anything, and the folder is set directly, since
        // OpenProfile would load the lists itself.
        EmptyProfileLists();
        Config.dataFolder = a;
        {
            HeldReads held({a + "\\IMDb.dat", a + "\\History.dat", a + "\\Media.dat"});
            StartProfileDataFiles();
            BeginSideListLoads();
            // Without this wait the use could run before any read had begun, and the round would
            // not test a pending load.
            held.WaitReached();
            EXPECT_EQ("Alien", MainMovieList.Items()[0]->MovieName);  // the start did not wait
            // Released from a second thread, because the use may block this one until the reads
            // are finished.
            std::thread release([&] { held.Release(); });
            use.run();
            release.join();
            SettleProfileDataFiles();  // no read is left in the hold's hands
        }
        // After the switch the lists must be Bea's, with one record each, even though Anna's 300
        // were still on their way.
        if (std::string(use.use) == "profile switch") {
            // Nothing of Anna's reaches Bea's lists.
            ASSERT_EQ(1u, IMDbDataList.Count());
            EXPECT_EQ("Brazil", IMDbDataList.Entries()[0]->MovieName);
            ASSERT_EQ(1u, MovieHistory.Count());
            EXPECT_EQ("Brazil", MovieHistory.Records()[0]->MovieName);
            ASSERT_EQ(1u, MediaRecords.Count());
            EXPECT_EQ("Brazil", MediaRecords.Items()[0]->MovieName);
        } else {
            EXPECT_EQ(300u, IMDbDataList.Count());
            EXPECT_EQ(300u, MovieHistory.Count());
            EXPECT_EQ(300u, MediaRecords.Count());
        }
        // A save writes them whole: the same bytes as the files read.
        EXPECT_EQ(imdbFile, ReadFile(a + "\\IMDb.dat"));
        EXPECT_EQ(historyFile, ReadFile(a + "\\History.dat"));
        EXPECT_EQ(mediaFile, ReadFile(a + "\\Media.dat"));
    }
}

// A start reads none of its side lists until their loads are begun (the
// program begins them once its window shows), except a list used before,
// which is read at that use, on the thread that uses it; the worker then
// reads only the others. Each file is read once.
TEST_F(ProfilesTest, AStartsSideLoadsLeftForLaterRunWhenBegunOrAtAFirstUse)
{
    std::string a = Folder("Anna");
    WriteSideLists(a, 300);
    const std::string imdb = a + "\\IMDb.dat", history = a + "\\History.dat", media = a + "\\Media.dat";
    ASSERT_EQ(0, OpenProfile("Bea"));
    EmptyProfileLists();
    Config.dataFolder = a;
    // Reads are noted from this thread and from the worker, so the vector is touched only under
    // this lock.
    std::mutex lock;
    std::vector<std::pair<std::string, std::thread::id>> reads;
    // Returns the threads that read a file, one entry per read: the size gives the number of
    // reads, the ids tell who made them.
    auto readsOf = [&](const std::string& path) {
        std::lock_guard<std::mutex> hold(lock);
        std::vector<std::thread::id> by;
        for (const auto& read : reads)
            if (read.first == path) by.push_back(read.second);
        return by;
    };
    files::SetReadFault([&](const std::string& path) {
        std::lock_guard<std::mutex> hold(lock);
        reads.emplace_back(path, std::this_thread::get_id());
        return false;
    });
    StartProfileDataFiles();
    EXPECT_EQ(1u, readsOf(a + "\\Frameshelf.dat").size());
    // The main list is already read at this point, while the three side files have not been
    // opened.
    for (const std::string& side : {imdb, history, media}) EXPECT_TRUE(readsOf(side).empty()) << side;

    // This look-up loads its own list on the spot and leaves the other two alone.
    EXPECT_NE(nullptr, IMDbDataList.Find("Film 1299"));
    EXPECT_EQ(std::vector<std::thread::id>{std::this_thread::get_id()}, readsOf(imdb));
    EXPECT_TRUE(readsOf(history).empty());

    // The worker hands its result to the GUI thread, so this thread takes that part before the
    // loads begin.
    thread::BecomeGuiThread();
    BeginSideListLoads();
    // The worker's end reaches this thread and takes the lists over.
    size_t ran = 0;
    // Stops at the first hand-over and gives up after 10000 tries, so a worker that never reports
    // fails the test instead of hanging it.
    for (int i = 0; i < 10000 && ran == 0; ++i) ran = thread::PumpHandOvers(10);
    thread::LeaveGuiThread();
    EXPECT_EQ(1u, ran);
    files::SetReadFault(nullptr);
    for (const std::string& side : {imdb, history, media}) {
        // One read each, counting the early look-up: beginning the loads did not read the film
        // database again.
        ASSERT_EQ(1u, readsOf(side).size()) << side;
        if (side != imdb) {
            EXPECT_NE(std::this_thread::get_id(), readsOf(side)[0]) << side;
        }
    }
    EXPECT_EQ(300u, IMDbDataList.Count());
    EXPECT_EQ(300u, MovieHistory.Count());
    EXPECT_EQ(300u, MediaRecords.Count());
    BeginSideListLoads();  // nothing is left to begin
}

// What a start's loads tell waits for the window and for the last of its
// loads apart, and is shown once, in one box owned by the window, in the
// order the loads ran; the worker's end takes the lists over without a use,
// and no unreadable file is saved over.
TEST_F(ProfilesTest, AStartsLoadMessagesComeInOneBoxOwnedByTheWindowOnceTheLastLoadHasEnded)
{
    std::string a = Folder("Anna");
    std::string imdb = a + "\\IMDb.dat", media = a + "\\Media.dat", quarantine = a + "\\Quarantine.dat";
    const std::string imdbFile = ReadFile(imdb), mediaFile = ReadFile(media);
    WriteFile(a + "\\History.dat", "^|Alien||2001/3/7||2|||^\r\nno record here\r\n^|Brazil||2002/1/1||1|||^\r\n");
    // A list the window's thread loads, written by another version.
    WriteFile(quarantine, "Bad Copy\r\nend\r\n");
    ASSERT_EQ(0, OpenProfile("Bea"));
    EmptyProfileLists();
    Config.dataFolder = a;
    ui::Recorder recorder;
    thread::BecomeGuiThread();
    files::SetReadFault([&](const std::string& path) { return path == imdb || path == media; });
    StartProfileDataFiles();
    EXPECT_EQ(0u, recorder.Count());
    // The window shows and owns the boxes; the side lists are still read.
    int window = 0;  // stands in for the main window
    BeginSideListLoads();
    listfile::SetLoadMessageOwner(&window);
    EXPECT_EQ(0u, recorder.Count());
    // The worker's end reaches the GUI thread and takes the lists over.
    size_t ran = 0;
    for (int i = 0; i < 10000 && ran == 0; ++i) ran = thread::PumpHandOvers(10);
    ASSERT_EQ(1u, ran);
    files::SetReadFault(nullptr);
    EXPECT_TRUE(files::Exists(a + "\\Backup\\History.dat.damaged"));

    ASSERT_EQ(1u, recorder.Count());
    const ui::RecordedBox box = recorder.Boxes()[0];
    EXPECT_EQ(&window, box.owner);
    EXPECT_EQ(ui::kIconError, box.flags);
    std::vector<std::string> starts = {
        "\"" + quarantine + "\" holds no record that Frameshelf can read",
        "\"" + a + "\\History.dat\" is damaged: 1 record could not be read",
        "\"" + imdb + "\" is there but cannot be read (",
        "\"" + media + "\" is there but cannot be read (",
    };
    size_t at = 0;
    for (const std::string& start : starts) {
        size_t found = box.text.find(start, at);
        EXPECT_TRUE(found == 0 || (found != std::string::npos && box.text.compare(found - 2, 2, "\n\n") == 0))
            << start << "\nin\n"
            << box.text;
        at = found == std::string::npos ? at : found + 1;
    }
    EXPECT_EQ(0u, IMDbDataList.Count());
    EXPECT_EQ(2u, MovieHistory.Count());
    EXPECT_EQ(0u, MediaRecords.Count());
    EXPECT_EQ(0u, QuarantineList.Count());

    SettleProfileDataFiles();
    QuarantineList.AddSortedName("Another");
    SaveAllData();
    thread::LeaveGuiThread();
    listfile::SetLoadMessageOwner(nullptr);
    EXPECT_EQ(1u, recorder.Count());
    EXPECT_EQ("Bad Copy\r\nend\r\n", ReadFile(quarantine));
    EXPECT_EQ(imdbFile, ReadFile(imdb));
    EXPECT_EQ(mediaFile, ReadFile(media));
}
