// The update dialog at the first start of Frameshelf after an installation
// or an update: it comes before the start-up, its log fills line by line
// while the conversion runs, "Finish" is its only way out and is enabled
// only once the conversion has ended; then the start-up reads the converted
// profile, or the program ends after a failure with everything as it was.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "app/AppState_win.h"
#include "gui/Controls_win.h"
#include "platform/files.h"
#include "platform/shell_recorder.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "store/MovieList.h"
#include "tests/support/OlderInstallations.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/win/FrameshelfFixture.h"
#include "tests/win/WindowPicture.h"

namespace {

using testing_support::ReadFile;
using testing_support::SourcePath;
using testing_support::WriteFile;

const char* const kCaption = "Frameshelf v3.x Update";

// The test installation as an older version left it: Anna's and Bea's files
// in the older layout of the program folder's Config.ini, the new
// Config.ini waiting in "Install".
void MakeOlderVersion(const fixture::Installation& install)
{
    for (const char* profile : {"Anna", "Bea"}) {
        std::vector<files::FolderEntry> entries;
        files::ListFolder(install.Path(std::string("Profiles\\") + profile), entries);
        for (const files::FolderEntry& entry : entries) {
            if (entry.isFolder || entry.name.find(".dat") == std::string::npos) continue;
            std::string path = install.ProfileFile(profile, entry.name);
            std::string text = ReadFile(path);
            for (char& c : text) c = c == '\x1e' ? '^' : c == '\x1f' ? '|' : c == '\x1d' ? '<' : c;
            WriteFile(path, text);
        }
    }
    files::MakeFolder(install.Path("Install"));
    files::Copy(install.Path("Config.ini"), install.Path("Install\\Config.ini"), false);
    files::Copy(testing_support::FixturePath("layouts\\caret\\Config.ini"), install.Path("Config.ini"), false);
}

// The lines one profile's conversion from the older layout logs.
std::vector<std::string> ProfileLines(const std::string& name)
{
    std::vector<std::string> lines = {"Entering " + name + " profile folder", "Backing up data files"};
    const char* const files[] = {"Frameshelf.dat", "Upcoming.dat", "Gimme.dat",          "Quarantine.dat",
                                 "BrokenLink.dat", "IMDb.dat",     "History.dat",        "Media.dat",
                                 "Trailer.dat",    "Settings.dat", "ExportTemplates.dat"};
    for (const char* file : files) lines.push_back(std::string("Loading ") + file);
    const char* const written[] = {"Frameshelf.dat", "Upcoming.dat", "BrokenLink.dat",     "IMDb.dat",
                                   "History.dat",    "Media.dat",    "Gimme.dat",          "Quarantine.dat",
                                   "Trailer.dat",    "Settings.dat", "ExportTemplates.dat"};
    for (const char* file : written) lines.push_back(std::string("Converting ") + file);
    return lines;
}

HWND Finish(HWND dialog) { return ::GetDlgItem(dialog, IDC_CONVERSION_FINISH); }
std::vector<std::string> LogLines(HWND dialog) { return ListBoxItems(::GetDlgItem(dialog, IDC_CONVERSION_LOG)); }

// What the user saw of the dialog.
struct Seen {
    bool shown = false;
    bool heldInTime = false;                // the conversion reached the hold
    bool endedInTime = false;               // "Finish" was enabled in time
    std::vector<std::string> whileRunning;  // the log while the conversion was held
    bool finishWhileRunning = true;         // "Finish" enabled then
    bool stayedOpen = false;                // Esc and the close command left it open
    std::vector<std::string> atEnd;
    COLORREF listBackground = CLR_INVALID;
};

// The user at the dialog, on a thread of the test's: waits for it; when
// `held` is given, reads it while the conversion waits there, tries to close
// it, and lets the conversion go on; then waits for "Finish", keeps the
// dialog's picture and presses it.
std::thread Watch(Seen& seen, const char* picture, std::shared_future<void> held = {},
                  std::function<void()> release = {})
{
    return std::thread([&seen, picture, held, release] {
        HWND dialog = testing_support::WaitForOwnWindow(kCaption, 30000);
        if (!dialog) {
            if (release) release();
            return;
        }
        seen.shown = true;
        if (release) {
            seen.heldInTime = held.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
            seen.whileRunning = LogLines(dialog);
            seen.finishWhileRunning = ::IsWindowEnabled(Finish(dialog)) != FALSE;
            ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            ::SendMessageA(dialog, WM_CLOSE, 0, 0);
            seen.stayedOpen = ::IsWindowVisible(dialog) != FALSE;
            release();
        }
        for (int waited = 0; waited < 20000 && !::IsWindowEnabled(Finish(dialog)); waited += 10) ::Sleep(10);
        seen.endedInTime = ::IsWindowEnabled(Finish(dialog)) != FALSE;
        // A conversion that never ends must not keep the test waiting in
        // the dialog: its way out is opened by hand, and the test fails.
        if (!seen.endedInTime) ::EnableWindow(Finish(dialog), TRUE);
        seen.atEnd = LogLines(dialog);
        WindowPicture shot(dialog);
        shot.Save(picture);
        seen.listBackground = shot.ColoursOf(::GetDlgItem(dialog, IDC_CONVERSION_LOG))[0].first;
        testing_support::PressDialogButton(dialog, IDC_CONVERSION_FINISH);
    });
}

// Holds the conversion when it reads `path` until the user lets it go on.
class Hold {
public:
    explicit Hold(const std::string& path)
    {
        std::shared_future<void> go = go_.get_future().share();
        held_ = reached_.get_future().share();
        files::SetReadFault([this, path, go](const std::string& p) {
            if (p == path && !reachedOnce_.exchange(true)) {
                reached_.set_value();
                go.wait();
            }
            return false;
        });
    }
    ~Hold() { files::SetReadFault({}); }
    std::shared_future<void> Held() const { return held_; }
    std::function<void()> Release()
    {
        return [this] {
            if (!released_.exchange(true)) go_.set_value();
        };
    }

private:
    std::promise<void> reached_, go_;
    std::shared_future<void> held_;
    std::atomic<bool> reachedOnce_{false}, released_{false};
};

class ConversionDialogTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        fixture::EndMainWindow(window);
        files::SetReadFault({});
    }
    HWND window = nullptr;
};

}  // namespace

TEST_F(ConversionDialogTest, AnUpdateIsConvertedWhileTheDialogShowsEachStep)
{
    fixture::Installation install;
    MakeOlderVersion(install);
    std::string newConfig = ReadFile(install.Path("Install\\Config.ini"));
    ui::Recorder boxes;
    Seen seen;
    Hold hold(install.ProfileFile("Bea", "Frameshelf.dat"));
    std::thread user = Watch(seen, "update-dialog", hold.Held(), hold.Release());
    window = fixture::StartMainWindow(install);
    user.join();

    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.heldInTime);
    EXPECT_TRUE(seen.endedInTime);
    std::vector<std::string> expected = {"Preparing to convert data files", "Reading Old Config.ini",
                                         "Parsing Old Config.ini", "Reading Config.ini", "Parsing Config.ini"};
    for (const char* profile : {"Anna", "Bea"})
        for (const std::string& line : ProfileLines(profile)) expected.push_back(line);
    expected.push_back("Data successfully converted");
    // Held at Bea's backup: every line up to it is shown, and the dialog
    // cannot be left.
    std::vector<std::string> upToBea(expected.begin(), expected.begin() + 5 + 24 + 2);
    EXPECT_EQ(upToBea, seen.whileRunning);
    EXPECT_FALSE(seen.finishWhileRunning);
    EXPECT_TRUE(seen.stayedOpen);
    EXPECT_EQ(expected, seen.atEnd);
    EXPECT_EQ(App.backgroundColor, seen.listBackground);  // a value control in the dialog colours
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();

    // The start-up then reads the converted profile.
    ASSERT_NE(nullptr, window);
    EXPECT_EQ("Anna", App.profileName);
    EXPECT_EQ(fixture::AnnaTitles().size(), MainMovieList.Count());
    EXPECT_EQ(newConfig, ReadFile(install.Path("Config.ini")));
    EXPECT_FALSE(files::Exists(install.Path("Install")));
    EXPECT_TRUE(files::Exists(install.ProfileFile("Anna", "Backup\\Frameshelf.dat")));
}

TEST_F(ConversionDialogTest, AFreshInstallationGetsItsConfigIniThenSetwright)
{
    testing_support::TempFolder folder;
    older_install::Make(older_install::Case::kFreshInstallation, folder.Path());
    ui::Recorder boxes;
    shell::Recorder shellCalls;
    Seen seen;
    std::thread user = Watch(seen, "update-dialog-fresh-installation");
    window = fixture::StartMainWindow(folder.Path());
    user.join();

    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.endedInTime);
    EXPECT_EQ((std::vector<std::string>{"Preparing to convert data files", "Data conversion complete"}), seen.atEnd);
    EXPECT_EQ(ReadFile(SourcePath("dist/Config.ini")), ReadFile(folder / "Config.ini"));
    EXPECT_FALSE(files::Exists(folder / "Install"));
    // No profiles yet: the start-up that follows hands over to Setwright.
    EXPECT_EQ(nullptr, window);
    ASSERT_EQ(1u, shellCalls.Calls().size());
    EXPECT_EQ(folder / "Setwright.exe", shellCalls.Calls()[0].path);
}

TEST_F(ConversionDialogTest, AFailedConversionEndsTheProgramWithTheOlderVersionKept)
{
    fixture::Installation install;
    MakeOlderVersion(install);
    older_install::Tree before = older_install::Snapshot(install.Folder());
    std::string bea = install.ProfileFile("Bea", "Frameshelf.dat");
    ui::Recorder boxes;
    Seen seen;
    std::thread user = Watch(seen, "update-dialog-failed");
    files::SetReadFault([bea](const std::string& path) { return path == bea; });
    window = fixture::StartMainWindow(install);
    files::SetReadFault({});
    user.join();

    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.endedInTime);
    std::vector<std::string> tail = {
        "Entering Bea profile folder", "Backing up data files", "Unable to back up Frameshelf.dat",
        "Terminating data conversion", "Beginning RollBack",    "RollBack complete"};
    ASSERT_GE(seen.atEnd.size(), tail.size());
    EXPECT_EQ(tail, std::vector<std::string>(seen.atEnd.end() - tail.size(), seen.atEnd.end()));
    EXPECT_EQ(nullptr, window);  // no start-up after a failed conversion
    EXPECT_EQ(before, older_install::Snapshot(install.Folder()));
}
