// The Settings dialog under Wine: it runs modally on the test's thread while
// a second thread acts as the user through its real controls; questions are
// answered through the recorder, the colour picker is the system's own.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "app/AppState_win.h"
#include "app/DialogTable_win.h"
#include "gui/Controls_win.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "tests/support/CurrentLayouts.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/win/WindowPicture.h"

using testing_support::ReadFile;
using testing_support::TempFolder;

namespace {

const char* const kCaption = "Settings...";

// BM_CLICK is sent, so this returns only after the dialog's thread has handled the press, and its
// effect can be checked on the next line. A button that opens a modal window would hold the caller
// until that window closes.
void Click(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// The numbers in the order of the list, not sorted, so they show both the order of the films and
// their numbering.
std::vector<std::string> Ugns()
{
    std::vector<std::string> ugns;
    for (const auto& r : MainMovieList.Items()) ugns.push_back(r->UGN.str());
    return ugns;
}

// Gives each test three films, known settings and a data folder of its own. Run does the work: it
// shows the dialog on the test's thread and lets a function act on it from another.
class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppInstance = ::GetModuleHandleA(nullptr);
        testing_support::ClearCurrentLayouts();
        Config.Reset();
        ASSERT_EQ(0, Config.LoadConfigIni(testing_support::SourcePath("dist")));
        ASSERT_EQ(0, Config.ParseConfigIni(0));
        // Set after the configuration was loaded from the source tree, so that what the dialog
        // stores goes into the temporary folder instead.
        Config.dataFolder = profile_.Path();
        MainMovieList.FreeNodes();
        // Inserted out of order, with ids that follow the alphabet: Alien 10, Brazil 20, Casino
        // 30. Numbering by id thus reads 10, 20, 30 and numbering by alphabet 1, 2, 3, which tells
        // the two apart.
        MainMovieList.Insert("Casino", "", "", "", "", "", "", "", "", "", "", 30, "30");
        MainMovieList.Insert("Alien", "", "", "", "", "", "", "", "", "", "", 10, "10");
        MainMovieList.Insert("Brazil", "", "", "", "", "", "", "", "", "", "", 20, "20");
        UserSettings.AssignMovieNumber = kNumberById;
        UserSettings.AutoSave = 1;
        UserSettings.AutoConvert = 1;
        UserSettings.IMDbSearch = kSearchByURL;
        UserSettings.IMDbSubdomain = kDefaultIMDbSubdomain;
        App.mainList = nullptr;
        // The text colour is program-wide state that a test changes, so TearDown restores it both
        // here and in the settings.
        savedText_ = App.textColor;
        savedBackground_ = App.backgroundColor;
    }
    void TearDown() override
    {
        MainMovieList.FreeNodes();
        App.textColor = savedText_;
        UserSettings.SetTextColor(savedText_);
        UserSettings.IMDbSubdomain = kDefaultIMDbSubdomain;
        testing_support::ClearCurrentLayouts();
    }

    // Runs the dialog on this thread while `user` acts on it from another.
    void Run(const std::function<void(HWND dialog)>& user)
    {
        // Started before RunDialog, which does not return until the dialog is closed. When user
        // has finished and the dialog is still there, WM_CLOSE is posted every 25 ms, up to 200
        // times, so a forgotten dialog does not block the test.
        std::thread person([&] {
            HWND dialog = testing_support::WaitForOwnWindow(kCaption);
            if (dialog) user(dialog);
            // Left open by the user: closed with its close box.
            for (int i = 0; dialog && ::IsWindow(dialog) && i < 200; ++i) {
                ::PostMessageA(dialog, WM_CLOSE, 0, 0);
                ::Sleep(25);
            }
        });
        RunDialog(nullptr, IDD_SETTINGS);
        // After the join, whatever user wrote to the test's variables can be read without a lock.
        person.join();
    }
    std::string SettingsFile() const { return Config.DataFilePath(kSettingsFile); }

    TempFolder profile_;
    ui::Recorder boxes_;
    COLORREF savedText_ = 0, savedBackground_ = 0;
};

}  // namespace

TEST_F(SettingsDialogTest, ApplyStoresTheFormAndRenumbersOnlyOnYes)
{
    // Both answers go through the same steps. The file and the settings are put back at the start
    // of each pass, because the first pass has already changed them.
    for (int answer : {ui::kIdNo, ui::kIdYes}) {
        files::Delete(SettingsFile());
        UserSettings.AssignMovieNumber = kNumberById;
        UserSettings.AutoSave = 1;
        UserSettings.IMDbSearch = kSearchByURL;
        UserSettings.IMDbSubdomain = kDefaultIMDbSubdomain;
        // One recorder for each pass, so its count starts at zero and it holds just this pass's
        // answer.
        ui::Recorder boxes;
        boxes.Answer(answer);
        bool shown[4] = {};
        Run([&](HWND dialog) {
            shown[0] = Checked(dialog, IDC_SETTINGS_NUMBER_BY_ID);
            shown[1] = Checked(dialog, IDC_SETTINGS_AUTO_SAVE);
            shown[2] = Checked(dialog, IDC_SETTINGS_UPDATE_FROM_URL);
            shown[3] = GetEditText(dialog, IDC_SETTINGS_SUBDOMAIN) == kDefaultIMDbSubdomain;
            Click(dialog, IDC_SETTINGS_NUMBER_ALPHABET);
            // Clicking a check box toggles it: automatic saving was on and is now off.
            Click(dialog, IDC_SETTINGS_AUTO_SAVE);
            Click(dialog, IDC_SETTINGS_UPDATE_FROM_TITLE);
            SetEditText(dialog, IDC_SETTINGS_SUBDOMAIN, "http://127.0.0.1:8080/films/");
            if (answer == ui::kIdNo) WindowPicture(dialog).Save("settings-dialog");
            Click(dialog, IDC_SETTINGS_APPLY);
        });
        EXPECT_TRUE(shown[0] && shown[1] && shown[2] && shown[3]);
        ASSERT_EQ(1u, boxes.Count()) << boxes.LastText();
        // Position 0 means that the text begins with these words; the rest of the question is left
        // open.
        EXPECT_EQ(0u, boxes.Boxes()[0].text.find("You have made changes to the movie numbering system"));
        EXPECT_EQ("Confirmation", boxes.Boxes()[0].caption);
        EXPECT_EQ(static_cast<unsigned>(ui::kYesNo | ui::kIconWarning), boxes.Boxes()[0].flags);

        std::string file = ReadFile(SettingsFile());
        EXPECT_NE(std::string::npos, file.find("http://127.0.0.1:8080/films/"));
        EXPECT_NE(std::string::npos, file.find("TITLE"));
        EXPECT_EQ(0, UserSettings.AutoSave);  // the rest of Apply is stored either way
        // The answer decides the numbering alone. On No the file keeps numbering by id although
        // the form said alphabet, and the films keep their numbers; on Yes the choice is stored
        // and the films are renumbered.
        if (answer == ui::kIdNo) {
            EXPECT_NE(std::string::npos, file.find("NUMBER_BYID"));
            EXPECT_EQ((std::vector<std::string>{"10", "20", "30"}), Ugns());
        } else {
            EXPECT_NE(std::string::npos, file.find("NUMBER_BYALPHABET"));
            EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), Ugns());
        }
    }
    // Opened again, the dialog shows what was stored.
    bool alphabetical = false;
    // The loop ended with the Yes pass, so the alphabet is the stored choice here.
    Run([&](HWND dialog) { alphabetical = Checked(dialog, IDC_SETTINGS_NUMBER_ALPHABET); });
    EXPECT_TRUE(alphabetical);
}

TEST_F(SettingsDialogTest, ABaseAddressThatIsNoWebAddressIsRefusedAndNothingStored)
{
    bool openAfterRefusal = false;
    Run([&](HWND dialog) {
        SetEditText(dialog, IDC_SETTINGS_SUBDOMAIN, "www.example.com");
        Click(dialog, IDC_SETTINGS_AUTO_SAVE);
        Click(dialog, IDC_SETTINGS_APPLY);
        // The press of Apply has been handled by now, so a dialog still visible was kept open by
        // the refusal and the address can be corrected in it.
        openAfterRefusal = ::IsWindowVisible(dialog) != FALSE;
        SetEditText(dialog, IDC_SETTINGS_SUBDOMAIN, "https://www.example.com/");
        Click(dialog, IDC_SETTINGS_APPLY);
    });
    EXPECT_TRUE(openAfterRefusal);
    // Apply was pressed twice but only the first press brought a box. The numbering was not
    // touched, so there is no question about it either.
    ASSERT_EQ(1u, boxes_.Count());
    // The shipped layouts separate with control characters, which a message
    // box shows as empty boxes: they are named in words.
    EXPECT_EQ("The IMDb Subdomain must be a web address that begins with \"http://\" or \"https://\" and ends in "
              "\"/\", without the record separator (character 30), the unit separator (character 31) or the group "
              "separator (character 29).",
              boxes_.Boxes()[0].text);
    EXPECT_EQ(static_cast<unsigned>(ui::kIconError), boxes_.Boxes()[0].flags);
    EXPECT_EQ("https://www.example.com/", UserSettings.IMDbSubdomain);
    EXPECT_NE(std::string::npos, ReadFile(SettingsFile()).find("https://www.example.com/"));
}

TEST_F(SettingsDialogTest, APickedColourHoldsAtOnceButReachesTheFileOnlyWithApply)
{
    COLORREF picked = 0;
    // The button's press is posted and not sent through Click: the colour picker is modal, and a
    // sent press would hold this thread until the picker closed, with nobody left to fill it in.
    Run([&](HWND dialog) {
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SETTINGS_TEXT_EDIT, BN_CLICKED), 0);
        HWND picker = testing_support::WaitForOwnWindow("Color");
        // A failed assertion leaves only this function; Run then still closes the settings dialog.
        ASSERT_NE(nullptr, picker);
        // The red, green and blue fields of the system's colour picker.
        ::SetDlgItemTextA(picker, 706, "255");
        ::SetDlgItemTextA(picker, 707, "0");
        ::SetDlgItemTextA(picker, 708, "0");
        WindowPicture(picker).Save("settings-colour-picker");
        ::SendMessageA(picker, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        for (int i = 0; i < 200 && ::IsWindow(picker); ++i) ::Sleep(25);
        picked = App.textColor;
    });
    EXPECT_EQ(RGB(255, 0, 0), picked);
    // The choice is already in the settings in memory, though Apply was never pressed.
    EXPECT_EQ(RGB(255, 0, 0), UserSettings.TextColor());
    EXPECT_FALSE(files::Exists(SettingsFile()));  // closed with the close box
    EXPECT_EQ(0u, boxes_.Count()) << boxes_.LastText();
}
