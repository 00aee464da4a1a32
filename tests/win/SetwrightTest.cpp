// Setwright's backdrop and its dialog, driven the way a user's input drives
// them: the backdrop is created over a temporary program folder, its dialog
// appears on its own thread, the test types, picks and presses, the message
// boxes are answered through the recorder, and closing starts Frameshelf
// through the recorded shell.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/shell_recorder.h"
#include "platform/ui_recorder.h"
#include "gui/Controls_win.h"
#include "platform/guard.h"
#include "resources/SetwrightIds.h"
#include "tests/support/AllocationFaults.h"
#include "tests/support/SetwrightTexts.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/support/WinMessages.h"
#include "tests/win/WindowPicture.h"
#include "wizard/Setwright_win.h"

using setwright_texts::kAnotherQuestion;
using setwright_texts::kCancelWarning;
using setwright_texts::kCreateQuestion;
using setwright_texts::kDefaultQuestion;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// One Setwright session over a temporary program folder.
class SetwrightSession {
public:
    explicit SetwrightSession(const char* mainIni = nullptr) : startFolder_(files::CurrentFolder())
    {
        p_ = temp_.Path() + "\\";
        files::MakeFolder(p_ + "Skins");
        testing_support::MakeSkin(p_, "Default");
        testing_support::MakeSkin(p_, "Blue Steel");
        // A folder without a skin that loads is not offered.
        files::MakeFolder(p_ + "Skins\\Unfinished");
        WriteFile(p_ + "Skins\\notes.txt", "no skin");
        WriteFile(p_ + "Frameshelf.dat", "1\tThe Third Man\r\n");
        if (mainIni) WriteFile(p_ + "Frameshelf.ini", mainIni);
    }

    ~SetwrightSession()
    {
        if (backdrop_ && ::IsWindow(backdrop_)) ::DestroyWindow(backdrop_);
        Pump([] { return false; }, 50);
        // The backdrop made the program folder current; a current folder
        // cannot be removed, so give it back before the folder goes.
        files::SetCurrentFolder(startFolder_);
    }

    // Opens the backdrop and waits for the Setwright dialog and its skin list.
    bool Open()
    {
        HINSTANCE instance = ::GetModuleHandleA(nullptr);
        if (!setwright::RegisterBackdropClass(instance)) return false;
        backdrop_ = setwright::CreateBackdropWindow(instance, p_);
        if (!backdrop_) return false;
        if (!Pump([this] {
                testing_support::WindowQuery dialog;
                dialog.className = "#32770";
                dialog.owner = backdrop_;
                dialog_ = testing_support::FindVisibleWindow(dialog);
                return dialog_ != nullptr;
            }))
            return false;
        return Pump([this] { return ListBoxCount(Item(IDC_SW_SKINS)) == 2; });
    }

    // Runs the backdrop's messages until the test holds, or the time is up.
    template <class Done>
    bool Pump(Done done, int milliseconds = 5000)
    {
        for (int waited = 0;; waited += 10) {
            if (testing_support::PumpQueuedMessages()) quit_ = true;
            if (done()) return true;
            if (waited >= milliseconds) return false;
            ::Sleep(10);
        }
    }

    HWND Item(int id) const { return ::GetDlgItem(dialog_, id); }
    bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }

    // Types into the name edit as the keyboard does, so the edit's limit applies.
    void TypeName(const std::string& text)
    {
        for (char c : text) ::SendMessageA(Item(IDC_SW_NAME), WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    void PickSkin(const char* name)
    {
        ::SendMessageA(Item(IDC_SW_SKINS), LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    }
    void Press(int id)
    {
        ::SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    }
    void Click(int id) { ::SendMessageA(Item(id), BM_CLICK, 0, 0); }

    // After the dialog ended: the backdrop closes and the loop gets its quit.
    bool WaitForEnd()
    {
        return Pump([this] { return quit_ && !::IsWindow(dialog_) && !::IsWindow(backdrop_); });
    }

    const std::string& P() const { return p_; }
    HWND backdrop() const { return backdrop_; }
    HWND dialog() const { return dialog_; }

private:
    std::string startFolder_;
    TempFolder temp_;
    std::string p_;
    HWND backdrop_ = nullptr;
    HWND dialog_ = nullptr;
    bool quit_ = false;
};

}  // namespace

TEST(Setwright, FirstProfileWithATwentyCharacterNameBecomesTheDefault)
{
    ui::Recorder boxes;
    shell::Recorder shellCalls;
    SetwrightSession s;
    ASSERT_TRUE(s.Open());

    EXPECT_EQ("Frameshelf Setwright", GetWindowTextString(s.dialog()));
    EXPECT_EQ("Frameshelf Setwright", GetWindowTextString(s.backdrop()));
    char className[32] = {};
    ::GetClassNameA(s.backdrop(), className, sizeof className);
    EXPECT_STREQ("Setwright", className);
    // No close box: the dialog ends only through its three buttons.
    EXPECT_EQ(0, ::GetWindowLongA(s.dialog(), GWL_STYLE) & WS_SYSMENU);
    EXPECT_EQ("Blue Steel", ListBoxText(s.Item(IDC_SW_SKINS), 0));
    EXPECT_EQ("Default", ListBoxText(s.Item(IDC_SW_SKINS), 1));
    EXPECT_FALSE(s.Enabled(IDC_SW_FINISH));
    EXPECT_TRUE(s.Enabled(IDC_SW_DEFAULT));
    {
        // The skin list reads in the system's colours.
        WindowPicture picture(s.dialog());
        picture.Save("setwright-dialog");
        RECT row{};
        ::SendMessageA(s.Item(IDC_SW_SKINS), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        auto colours = picture.ColoursOf(s.Item(IDC_SW_SKINS), &row);
        ASSERT_FALSE(colours.empty());
        EXPECT_EQ(::GetSysColor(COLOR_WINDOW), colours[0].first);
        bool text = false;
        for (const auto& colour : colours) text = text || colour.first == ::GetSysColor(COLOR_WINDOWTEXT);
        EXPECT_TRUE(text);
    }

    const std::string twenty = "Anna Maria Johansson";
    ASSERT_EQ(20u, twenty.size());
    s.TypeName(twenty + "-more");
    EXPECT_EQ(twenty, GetEditText(s.dialog(), IDC_SW_NAME));
    s.PickSkin("Default");
    boxes.Answer(ui::kIdYes);  // create
    boxes.Answer(ui::kIdYes);  // the default
    boxes.Answer(ui::kIdYes);  // another one
    s.Press(IDC_SW_CREATE);
    EXPECT_EQ((std::vector<std::string>{kCreateQuestion, kDefaultQuestion, kAnotherQuestion}), boxes.Texts());
    for (const ui::RecordedBox& box : boxes.Boxes()) EXPECT_EQ(s.dialog(), box.owner);

    std::string profile = s.P() + "Profiles\\" + twenty;
    EXPECT_EQ("Default", ReadFile(profile + "\\" + twenty + ".ini"));
    EXPECT_EQ("FSP: " + twenty, ReadFile(s.P() + "Frameshelf.ini"));
    EXPECT_EQ("1\tThe Third Man\r\n", ReadFile(profile + "\\Frameshelf.dat"));
    EXPECT_EQ("1\tThe Third Man\r\n", ReadFile(s.P() + "Backup\\Frameshelf.dat"));
    EXPECT_FALSE(files::Exists(s.P() + "Frameshelf.dat"));

    // Ready for another: emptied, nothing picked, the default settled.
    EXPECT_EQ("", GetEditText(s.dialog(), IDC_SW_NAME));
    EXPECT_EQ(LB_ERR, ListBoxSelection(s.Item(IDC_SW_SKINS)));
    EXPECT_FALSE(GetCheck(s.dialog(), IDC_SW_DEFAULT));
    EXPECT_FALSE(s.Enabled(IDC_SW_DEFAULT));
    EXPECT_TRUE(s.Enabled(IDC_SW_FINISH));

    // The second profile is never asked about the default.
    boxes.Clear();
    s.TypeName("Bea");
    s.PickSkin("Blue Steel");
    boxes.Answer(ui::kIdYes);
    boxes.Answer(ui::kIdNo);  // no further profile: the dialog ends
    s.Press(IDC_SW_CREATE);
    EXPECT_EQ((std::vector<std::string>{kCreateQuestion, kAnotherQuestion}), boxes.Texts());
    EXPECT_EQ("Blue Steel", ReadFile(s.P() + "Profiles\\Bea\\Bea.ini"));
    EXPECT_EQ("FSP: " + twenty, ReadFile(s.P() + "Frameshelf.ini"));

    ASSERT_TRUE(s.WaitForEnd());
    std::vector<shell::RecordedOpen> calls = shellCalls.Calls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(s.P() + "Frameshelf.exe", calls[0].path);
    EXPECT_EQ(shell::kShowMaximized, calls[0].showMode);
}

TEST(Setwright, RefusalsDeclinedDefaultCancelWarningAndFinish)
{
    ui::Recorder boxes;
    shell::Recorder shellCalls;
    SetwrightSession s;
    ASSERT_TRUE(s.Open());

    s.Press(IDC_SW_CREATE);
    s.TypeName("Anna");
    s.Press(IDC_SW_CREATE);
    ASSERT_EQ(2u, boxes.Count());
    EXPECT_EQ("You must enter a profile name.", boxes.Boxes()[0].text);
    EXPECT_EQ("You must select a skin.", boxes.Boxes()[1].text);
    for (const ui::RecordedBox& box : boxes.Boxes()) {
        EXPECT_FALSE(box.hasCaption);
        EXPECT_EQ(ui::kIconError, box.flags);
    }
    EXPECT_FALSE(s.Enabled(IDC_SW_FINISH));
    EXPECT_FALSE(files::Exists(s.P() + "Profiles\\Anna"));

    // A name that is no safe folder name creates nothing.
    boxes.Clear();
    SetEditText(s.dialog(), IDC_SW_NAME, "..\\..\\Evil");
    s.PickSkin("Default");
    s.Press(IDC_SW_CREATE);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(ui::kIconError, boxes.Boxes()[0].flags);
    std::vector<files::FolderEntry> entries;
    ASSERT_TRUE(files::ListFolder(s.P() + "Profiles", entries));
    EXPECT_TRUE(entries.empty());

    // The default question answered No: Finish opens all the same, nothing moves.
    boxes.Clear();
    SetEditText(s.dialog(), IDC_SW_NAME, "Anna");
    s.PickSkin("Default");
    boxes.Answer(ui::kIdYes);
    boxes.Answer(ui::kIdNo);
    boxes.Answer(ui::kIdYes);
    s.Press(IDC_SW_CREATE);
    EXPECT_EQ((std::vector<std::string>{kCreateQuestion, kDefaultQuestion, kAnotherQuestion}), boxes.Texts());
    EXPECT_EQ("Default", ReadFile(s.P() + "Profiles\\Anna\\Anna.ini"));
    EXPECT_TRUE(files::Exists(s.P() + "Frameshelf.dat"));
    EXPECT_FALSE(files::Exists(s.P() + "Frameshelf.ini"));
    EXPECT_TRUE(s.Enabled(IDC_SW_FINISH));
    EXPECT_TRUE(s.Enabled(IDC_SW_DEFAULT));

    // Cancel without a default warns; No keeps the dialog.
    boxes.Clear();
    boxes.Answer(ui::kIdNo);
    s.Press(IDC_SW_CANCEL);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(kCancelWarning, boxes.Boxes()[0].text);
    EXPECT_EQ("Warning", boxes.Boxes()[0].caption);
    EXPECT_EQ(ui::kYesNo | ui::kIconWarning, boxes.Boxes()[0].flags);
    s.Pump([] { return false; }, 100);
    EXPECT_TRUE(::IsWindow(s.dialog()));
    EXPECT_TRUE(shellCalls.Calls().empty());

    // Without a default Frameshelf would only start Setwright again: it is
    // not started.
    s.Click(IDC_SW_FINISH);
    ASSERT_TRUE(s.WaitForEnd());
    EXPECT_TRUE(shellCalls.Calls().empty());
}

// A profile name the code page cannot hold would become another folder
// name: it is named, kept as typed, and nothing is created.
TEST(Setwright, AProfileNameTheCodePageCannotHoldCreatesNothing)
{
    ui::Recorder boxes;
    shell::Recorder shellCalls;
    SetwrightSession s;
    ASSERT_TRUE(s.Open());
    const std::wstring typed = L"\u0141ucja";  // Lucja with a Polish L
    ::SetWindowTextW(s.Item(IDC_SW_NAME), typed.c_str());
    s.PickSkin("Default");
    s.Press(IDC_SW_CREATE);
    EXPECT_EQ(std::vector<std::string>{TypedTextRefusal("Profile name")}, boxes.Texts());
    wchar_t shown[32] = L"";
    ::GetWindowTextW(s.Item(IDC_SW_NAME), shown, 32);
    EXPECT_TRUE(typed == shown);
    std::vector<files::FolderEntry> entries;
    ASSERT_TRUE(files::ListFolder(s.P() + "Profiles", entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(files::Exists(s.P() + "Frameshelf.ini"));
}

TEST(Setwright, NoDefaultLineMeansADefaultExists)
{
    ui::Recorder boxes;
    shell::Recorder shellCalls;
    SetwrightSession s("FSP: NODEFAULT");
    ASSERT_TRUE(s.Open());
    EXPECT_FALSE(s.Enabled(IDC_SW_DEFAULT));
    EXPECT_FALSE(s.Enabled(IDC_SW_FINISH));
    s.Press(IDC_SW_CANCEL);
    ASSERT_TRUE(s.WaitForEnd());
    EXPECT_EQ(0u, boxes.Count());
    // No profile to open: Frameshelf would start Setwright again, for ever.
    EXPECT_TRUE(shellCalls.Calls().empty());
    EXPECT_TRUE(files::IsFolder(s.P() + "Profiles"));
    EXPECT_EQ("FSP: NODEFAULT", ReadFile(s.P() + "Frameshelf.ini"));
}

TEST(Setwright, CheckedBoxMakesTheDefaultWithoutAsking)
{
    ui::Recorder boxes;
    shell::Recorder shellCalls;
    SetwrightSession s;
    ASSERT_TRUE(s.Open());
    SetEditText(s.dialog(), IDC_SW_NAME, "Anna");
    s.PickSkin("Default");
    s.Click(IDC_SW_DEFAULT);
    EXPECT_TRUE(GetCheck(s.dialog(), IDC_SW_DEFAULT));
    boxes.Answer(ui::kIdYes);
    boxes.Answer(ui::kIdNo);
    s.Press(IDC_SW_CREATE);
    EXPECT_EQ((std::vector<std::string>{kCreateQuestion, kAnotherQuestion}), boxes.Texts());
    EXPECT_EQ("FSP: Anna", ReadFile(s.P() + "Frameshelf.ini"));
    EXPECT_TRUE(files::Exists(s.P() + "Profiles\\Anna\\Frameshelf.dat"));
    ASSERT_TRUE(s.WaitForEnd());
    EXPECT_EQ(1u, shellCalls.Calls().size());
}

TEST(Setwright, CancelAnsweredYesWithoutADefaultEndsBothPrograms)
{
    ui::Recorder boxes;
    shell::Recorder shellCalls;
    SetwrightSession s;
    ASSERT_TRUE(s.Open());
    boxes.Answer(ui::kIdYes);
    s.Click(IDC_SW_CANCEL);
    ASSERT_TRUE(s.WaitForEnd());
    EXPECT_EQ((std::vector<std::string>{kCancelWarning}), boxes.Texts());
    // Frameshelf is not started; its next start begins the first run again.
    EXPECT_TRUE(shellCalls.Calls().empty());
    EXPECT_FALSE(files::Exists(s.P() + "Frameshelf.ini"));
    EXPECT_TRUE(files::Exists(s.P() + "Frameshelf.dat"));
}

// Setwright started from the Profiles dialog of a Frameshelf that the user
// kept running: a second copy on the same profile would save over the first.
TEST(Setwright, AFrameshelfOfThisFolderThatRunsIsNotStartedAgain)
{
    ui::Recorder boxes;
    shell::Recorder shellCalls;
    SetwrightSession s("FSP: Anna");
    files::MakeFolder(s.P() + "Profiles");
    files::MakeFolder(s.P() + "Profiles\\Anna");
    WriteFile(s.P() + "Profiles\\Anna\\Anna.ini", "Default");
    WriteFile(s.P() + "Config.ini", ReadFile(testing_support::SourcePath("dist\\Config.ini")));
    std::string program = s.P() + "Frameshelf.exe";
    std::string built = testing_support::TreePath(FS_FRAMESHELF_EXE);
    ASSERT_TRUE(::CopyFileA(built.c_str(), program.c_str(), FALSE)) << built;

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string commandLine = "\"" + program + "\"";
    ASSERT_TRUE(::CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, s.P().c_str(),
                                 &startup, &process));
    HWND main = testing_support::WaitForProcessWindow(process.dwProcessId, "Frameshelf");
    EXPECT_NE(nullptr, main) << "Frameshelf showed no window";

    if (main) {
        ASSERT_TRUE(s.Open());
        s.Press(IDC_SW_CANCEL);
        ASSERT_TRUE(s.WaitForEnd());
        EXPECT_TRUE(shellCalls.Calls().empty());
    }
    // Only the process this test started, by its handle.
    ::TerminateProcess(process.hProcess, 0);
    ::WaitForSingleObject(process.hProcess, 10000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}

// Setwright looks for a running Frameshelf of its folder inside the system's
// window enumeration. Memory running out there, at any allocation, is told
// as at any other place of the backdrop's window procedure, never lost
// inside the enumeration.
TEST(Setwright, MemoryRunningOutInTheSearchForARunningFrameshelfIsTold)
{
    // A visible window of Frameshelf's class in this process: the search
    // asks for the path of the program that runs it.
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "Frameshelf";
    ::RegisterClassA(&windowClass);  // fails harmlessly when registered before
    HWND other = ::CreateWindowExA(0, "Frameshelf", "Frameshelf", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                   instance, nullptr);
    ASSERT_NE(nullptr, other);
    TempFolder folder;
    std::string programFolder = folder.Path() + "\\";

    ui::Recorder boxes;
    size_t failures = 0;
    for (size_t successes = 0;; ++successes) {
        size_t before = boxes.Count();
        bool failed;
        HWND found;
        {
            testing_support::FailingAllocations fail(successes);
            // As the backdrop's window procedure runs it.
            found = guard::Call("the Setwright window", HWND(nullptr),
                                [&] { return setwright::RunningFrameshelfOf(programFolder); });
            failed = fail.Failed();
        }
        EXPECT_EQ(nullptr, found) << successes;  // this process runs another program
        if (!failed) break;
        ++failures;
        EXPECT_EQ(before + 1, boxes.Count()) << "allocation " << successes << " failed untold";
    }
    EXPECT_GT(failures, 1u);  // the search itself allocated
    ::DestroyWindow(other);
}
