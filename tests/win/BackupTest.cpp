// Backups in the running program: each backup keeps the one before it in a
// dated folder of the profile's "Backup" folder, also the backup the Mass
// IMDb Update command makes as its dialog opens, so that a film deleted
// after a backup can still be brought back by hand.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "store/DataConfig.h"
#include "store/MovieList.h"
#include "store/Profiles.h"
#include "tests/support/TestSupport.h"
#include "tests/win/FilmSession.h"

namespace {

using film_session::Lines;
using film_session::Select;
using testing_support::ReadFile;

class BackupTest : public film_session::FilmSessionTest {
protected:
    void TearDown() override
    {
        clk::SetClockForTests(nullptr);
        FilmSessionTest::TearDown();
    }

    // The clock of the program from now on.
    void SetTime(int hour, int minute)
    {
        clk::SetClockForTests([=](bool) {
            clk::DateTime t;
            t.year = 2024;
            t.month = 5;
            t.day = 1;
            t.hour = hour;
            t.minute = minute;
            return t;
        });
    }

    // The ".bak" copies of a folder, by name.
    std::map<std::string, std::string> BackupCopies(const std::string& folder)
    {
        std::map<std::string, std::string> copies;
        for (const std::string& name : Config.dataFileNames) {
            std::string path = folder + "\\" + BackupName(name);
            if (files::Exists(path)) copies[BackupName(name)] = ReadFile(path);
        }
        return copies;
    }
};

}  // namespace

TEST_F(BackupTest, AMassUpdateOpenedAndClosedAtOnceKeepsTheBackupBeforeIt)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    std::string profile = install.Path("Profiles\\Anna");

    // A backup, as a new user makes one: Ctrl+B and Yes.
    SetTime(9, 0);
    boxes.Answer(ui::kIdYes);
    Command(IDM_BACKUP);
    EXPECT_EQ("Backup Movie Lists?", boxes.LastText());
    std::map<std::string, std::string> first = BackupCopies(profile);
    ASSERT_NE(std::string::npos, first["Frameshelf.bak"].find("Alien"));

    // A film deleted (auto-save writes the list without it).
    Select(App.mainList, {"Alien"});
    boxes.Answer(ui::kIdYes);
    ::SendMessageA(App.mainList, WM_KEYDOWN, VK_DELETE, 0);
    ASSERT_EQ(nullptr, MainMovieList.FindExact("Alien"));

    // The Mass IMDb Update dialog opened and closed at once.
    SetTime(10, 30);
    bool opened = false;
    film_session::WhileShown(
        "Mass IMDb Update",
        [&](HWND dialog) {
            opened = dialog != nullptr;
            if (dialog) ::PostMessageA(dialog, WM_CLOSE, 0, 0);
        },
        [&] { Command(IDM_MASS_IMDB_UPDATE); });
    EXPECT_TRUE(opened);

    // Its backup is the list without the film; the one before it is kept
    // whole in a folder named after the time it was replaced.
    EXPECT_EQ(std::string::npos, ReadFile(profile + "\\Frameshelf.bak").find("Alien"));
    std::string kept = profile + "\\Backup\\2024-05-01 10-30-00";
    ASSERT_TRUE(files::IsFolder(kept));
    EXPECT_EQ(first, BackupCopies(kept));

    // "Load Backup File(s)" restores the newest backup...
    boxes.Answer(ui::kIdYes);
    Command(IDM_LOAD_BACKUP);
    EXPECT_EQ("Load Backup File(s)?", boxes.LastText());
    EXPECT_EQ(nullptr, MainMovieList.FindExact("Alien"));
    // ...and, with the kept copies put back by hand, brings the film back.
    for (const auto& copy : first)
        testing_support::WriteFile(profile + "\\" + copy.first, ReadFile(kept + "\\" + copy.first));
    boxes.Answer(ui::kIdYes);
    Command(IDM_LOAD_BACKUP);
    EXPECT_NE(nullptr, MainMovieList.FindExact("Alien"));
    EXPECT_NE(-1, film_session::LineOf(App.mainList, "Alien"));
    // Nothing but the questions was asked.
    EXPECT_EQ((std::vector<std::string>{"Backup Movie Lists?", "Delete \"Alien\"?", "Load Backup File(s)?",
                                        "Load Backup File(s)?"}),
              boxes.Texts());
}
