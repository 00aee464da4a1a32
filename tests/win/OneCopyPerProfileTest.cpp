// One running copy per profile: the real program started twice on one
// profile brings the first copy forward and ends, copies on two profiles
// run side by side, a copy killed with the profile open leaves it to the
// next start, and a switch to a profile open in another copy is refused.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProfilesDialog.h"
#include "platform/ui_recorder.h"
#include "store/ProfileClaim.h"
#include "tests/support/ProgramProcess_win.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WinMessages.h"
#include "tests/win/FilmSession.h"

using testing_support::ProgramProcess;

namespace {

const char* const kMainClass = "Frameshelf";

// The installation with the built program copied in beside Config.ini.
std::string AddProgram(const fixture::Installation& install)
{
    std::string program = install.Path("Frameshelf.exe");
    std::string built = testing_support::TreePath(FS_FRAMESHELF_EXE);
    EXPECT_TRUE(::CopyFileA(built.c_str(), program.c_str(), FALSE)) << built;
    return program;
}

void Default(const fixture::Installation& install, const std::string& profile)
{
    testing_support::WriteFile(install.Path("Frameshelf.ini"), "FSP: " + profile);
}

// A window of this test in front of everything, so that a window brought
// forward is seen to come forward.
class FrontWindow {
public:
    FrontWindow()
        : window_(::CreateWindowExA(0, "STATIC", "In front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100,
                                    nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr))
    {
        ::SetForegroundWindow(window_);
        testing_support::PumpQueuedMessages();
    }
    ~FrontWindow() { ::DestroyWindow(window_); }
    HWND Get() const { return window_; }

private:
    HWND window_;
};

class OneCopyPerProfile : public film_session::FilmSessionTest {};

TEST_F(OneCopyPerProfile, ASecondStartOnTheProfileBringsTheFirstForwardAndEnds)
{
    fixture::Installation install;
    std::string program = AddProgram(install);
    ProgramProcess first(program, install.Folder());
    HWND firstWindow = first.WaitForWindow(kMainClass);
    ASSERT_NE(nullptr, firstWindow) << "the first copy showed no window";

    FrontWindow front;
    ASSERT_NE(firstWindow, ::GetForegroundWindow());
    ProgramProcess second(program, install.Folder());
    // The first copy takes the front once its own thread gets to it, and
    // other tests share the display and may take it after: the first window
    // is watched for while the second copy runs and for a while after.
    bool cameForward = false;
    int afterEnd = 0;
    for (int waited = 0; waited < ProgramProcess::kDefaultWaitMs && afterEnd < 10000 && !cameForward; waited += 5) {
        cameForward = ::GetForegroundWindow() == firstWindow;
        if (!second.Running()) afterEnd += 5;
        ::Sleep(5);
    }
    EXPECT_TRUE(second.WaitForEnd()) << "the second copy kept running";
    EXPECT_TRUE(first.Running());
    EXPECT_EQ(1, testing_support::CountProcessWindows({&first, &second}, kMainClass));
    EXPECT_TRUE(cameForward);
}

TEST_F(OneCopyPerProfile, StartsOnTwoProfilesRunSideBySide)
{
    fixture::Installation install;
    std::string program = AddProgram(install);
    ProgramProcess anna(program, install.Folder());
    ASSERT_NE(nullptr, anna.WaitForWindow(kMainClass));
    Default(install, "Bea");
    ProgramProcess bea(program, install.Folder());
    EXPECT_NE(nullptr, bea.WaitForWindow(kMainClass)) << "the copy on Bea showed no window";
    EXPECT_TRUE(anna.Running());
    EXPECT_TRUE(bea.Running());
    EXPECT_EQ(2, testing_support::CountProcessWindows({&anna, &bea}, kMainClass));
}

TEST_F(OneCopyPerProfile, ACopyKilledWithTheProfileOpenDoesNotStopTheNextStart)
{
    fixture::Installation install;
    std::string program = AddProgram(install);
    {
        ProgramProcess killed(program, install.Folder());
        ASSERT_NE(nullptr, killed.WaitForWindow(kMainClass));
        killed.Kill();
    }
    ProgramProcess next(program, install.Folder());
    EXPECT_NE(nullptr, next.WaitForWindow(kMainClass)) << "the start after the killed copy showed no window";
    EXPECT_TRUE(next.Running());
}

// This test's window is on Anna; another copy has Bea open. The refusal
// comes before "Save Changes?", and the dialog stays; once that copy is
// gone the switch goes through.
TEST_F(OneCopyPerProfile, ASwitchToAProfileOpenInAnotherCopyIsRefused)
{
    fixture::Installation install("FSP: Bea");
    std::string program = AddProgram(install);
    ProgramProcess bea(program, install.Folder());
    ASSERT_NE(nullptr, bea.WaitForWindow(kMainClass));
    Default(install, "Anna");
    ui::Recorder boxes;
    boxes.SetDefaultAnswer(ui::kIdNo);
    Start(install);
    UserSettings.AutoSave = 0;
    HWND dialog = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_PROFILES), window, ProfilesDlgProc, 0);
    ASSERT_NE(nullptr, dialog);
    HWND list = ::GetDlgItem(dialog, IDC_PROFILES_LIST);
    ::SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Bea"));
    film_session::Click(dialog, IDC_PROFILES_SWITCH);
    EXPECT_EQ(std::vector<std::string>{ProfileOpenElsewhereText("Bea")}, boxes.Texts());
    EXPECT_EQ("Anna", App.profileName);
    EXPECT_TRUE(::IsWindow(dialog));

    bea.Kill();
    boxes.Clear();
    film_session::Click(dialog, IDC_PROFILES_SWITCH);
    EXPECT_EQ(std::vector<std::string>{"Save Changes?"}, boxes.Texts());
    EXPECT_EQ("Bea", App.profileName);
    if (::IsWindow(dialog)) ::DestroyWindow(dialog);
}

}  // namespace
