// Frameshelf.exe started from an installation folder: it reads the
// Config.ini beside it and, without profiles, says it is profile enabled;
// a Config.ini it cannot use is reported instead. Without a Config.ini its
// first start is the update dialog, which installs the one in "Install".
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/handles_win.h"
#include "resources/resource.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/win/WindowPicture.h"

using testing_support::ReadFile;
using testing_support::SourcePath;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// The built program, named by the build with its Linux path.
std::string BuiltProgramPath() { return testing_support::TreePath(FS_FRAMESHELF_EXE); }

// The static of a message box that holds its text.
const int kMessageBoxText = 0xFFFF;

std::string WindowText(HWND window, int id)
{
    HWND item = id ? ::GetDlgItem(window, id) : window;
    int length = ::GetWindowTextLengthA(item);
    std::vector<char> text(length + 1);
    ::GetWindowTextA(item, text.data(), length + 1);
    return std::string(text.data());
}

struct Outcome {
    std::string caption;
    std::string text;
    DWORD exitCode = 0xFFFFFFFF;
};

// The program started from another current folder; ended by the test if
// it has not ended by itself.
class Program {
public:
    explicit Program(const std::string& path)
    {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        std::string commandLine = "\"" + path + "\"";
        if (!::CreateProcessA(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, "C:\\", &startup,
                              &process)) {
            ADD_FAILURE() << "CreateProcess failed: " << ::GetLastError();
            return;
        }
        thread_.Reset(process.hThread);
        running_.Reset(process.hProcess);
        id_ = process.dwProcessId;
    }
    ~Program()
    {
        if (running_ && ::WaitForSingleObject(running_.Get(), 0) != WAIT_OBJECT_0)
            ::TerminateProcess(running_.Get(), 97);
    }

    bool Started() const { return static_cast<bool>(running_); }
    // Its next dialog box or message box, not `except`; null when none comes.
    HWND WaitForDialog(HWND except = nullptr)
    {
        if (except)
            for (int waited = 0; waited < 10000 && ::IsWindow(except); waited += 10) ::Sleep(10);
        HWND found = testing_support::WaitForProcessWindow(id_, "#32770");
        if (!found) ADD_FAILURE() << "no dialog appeared";
        return found;
    }
    // Its exit code once it has ended.
    DWORD WaitForEnd()
    {
        if (::WaitForSingleObject(running_.Get(), 20000) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "the program did not end";
            ::TerminateProcess(running_.Get(), 98);
            ::WaitForSingleObject(running_.Get(), 5000);
        }
        DWORD code = 0xFFFFFFFF;
        ::GetExitCodeProcess(running_.Get(), &code);
        return code;
    }

private:
    win::Thread thread_;
    win::KernelHandle running_;
    DWORD id_ = 0;
};

// Reads a message box and presses OK.
void Answer(HWND box, Outcome& outcome)
{
    outcome.caption = WindowText(box, 0);
    outcome.text = WindowText(box, kMessageBoxText);
    testing_support::PressDialogButton(box, IDOK);
}

// Starts the program, waits for its message box, reads it, presses OK and
// waits for the program to end.
Outcome RunAndAnswer(const std::string& path)
{
    Outcome outcome;
    Program program(path);
    if (!program.Started()) return outcome;
    if (HWND box = program.WaitForDialog()) Answer(box, outcome);
    outcome.exitCode = program.WaitForEnd();
    return outcome;
}

// The lines of another process's list box: across processes its text comes
// as UTF-16, so it is read by the W calls (every line here is ASCII).
std::vector<std::string> ListLinesOf(HWND list)
{
    std::vector<std::string> lines;
    LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        std::wstring text(length > 0 ? static_cast<size_t>(length) + 1 : 1, L'\0');
        LRESULT got = ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&text[0]));
        text.resize(got > 0 ? static_cast<size_t>(got) : 0);
        lines.push_back(std::string(text.begin(), text.end()));
    }
    return lines;
}

// The update dialog of the first start: its caption, its log once "Finish"
// is enabled; its picture is kept, and "Finish" pressed.
struct UpdateDialog {
    std::string caption;
    std::vector<std::string> log;
};
UpdateDialog FinishUpdate(HWND dialog, const std::string& picture)
{
    UpdateDialog seen;
    seen.caption = WindowText(dialog, 0);
    HWND finish = ::GetDlgItem(dialog, IDC_CONVERSION_FINISH);
    for (int waited = 0; waited < 20000 && !::IsWindowEnabled(finish); waited += 10) ::Sleep(10);
    seen.log = ListLinesOf(::GetDlgItem(dialog, IDC_CONVERSION_LOG));
    WindowPicture(dialog, WindowPicture::kScreen).Save(picture);
    testing_support::PressDialogButton(dialog, IDC_CONVERSION_FINISH);
    return seen;
}

}  // namespace

TEST(FrameshelfStart, ReadsTheShippedConfigIniThenAsksForProfiles)
{
    TempFolder install;
    std::string program = install / "Frameshelf.exe";
    ASSERT_TRUE(::CopyFileA(BuiltProgramPath().c_str(), program.c_str(), FALSE)) << BuiltProgramPath();
    WriteFile(install / "Config.ini", ReadFile(SourcePath("dist\\Config.ini")));

    Outcome outcome = RunAndAnswer(program);
    EXPECT_EQ("Profile Creation", outcome.caption);
    EXPECT_EQ("Frameshelf v3.x is now profile enabled.  Press OK to create your profiles", outcome.text);
    // Handing over to Setwright is what a first run does: no failure.
    EXPECT_EQ(0u, outcome.exitCode);
    EXPECT_FALSE(testing_support::ReadFile(install / "Frameshelf.ini").size() > 0);
}

// The shipped Config.ini with the one field of Gimme.dat at Order 1.
std::string LayoutWithOrderGap()
{
    std::string text = ReadFile(SourcePath("dist\\Config.ini"));
    size_t block = text.find("<IfFile/Gimme.dat/>");
    size_t at = text.find("Order=0", block);
    if (block == std::string::npos || at == std::string::npos) return text;
    return text.replace(at, 7, "Order=1");
}

// The shipped Config.ini with Frameshelf.dat's Barcode field named AKA.
std::string LayoutNamingAkaTwice()
{
    std::string text = ReadFile(SourcePath("dist\\Config.ini"));
    size_t at = text.find("FieldName=Barcode|");
    if (at == std::string::npos) return text;
    return text.replace(at, 18, "FieldName=AKA|");
}

TEST(FrameshelfStart, ReportsWhyItCannotStart)
{
    struct Case {
        const char* name;
        std::string config;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a broken header", "<IfFile/Gimme.dat/>\r\nRow Delimit = ;\r\n",
         "Unable to read Config.ini; There is an error surrounding this statement: \"RowDelimit=;\""},
        {"too few fields",
         "<IfFile/Gimme.dat/>RowDelimit=^;FieldDelimit=|;FieldSubDelimit=<;FieldNumber=2;"
         "FieldName=MovieName|Order=0|Default=NOTNULL;<EndFile>",
         "Field number does not match number of fields in Config.ini"},
        {"a layout that would lose records", LayoutWithOrderGap(),
         "Unable to use Config.ini; these layouts lose records:\n\"Gimme.dat\": the Orders of its fields are not 0 "
         "to 0, each once."},
        {"a field named twice", LayoutNamingAkaTwice(),
         "Unable to use Config.ini; these layouts lose records:\n\"Frameshelf.dat\": AKA is named twice."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder install;
        std::string program = install / "A Program With Another Name.exe";
        ASSERT_TRUE(::CopyFileA(BuiltProgramPath().c_str(), program.c_str(), FALSE));
        WriteFile(install / "Config.ini", c.config);

        Outcome outcome = RunAndAnswer(program);
        EXPECT_EQ("Frameshelf", outcome.caption);  // no caption of its own: the program's name
        EXPECT_EQ(c.message, outcome.text);
        EXPECT_EQ(1u, outcome.exitCode);
    }
}

TEST(FrameshelfStart, AFreshInstallationShowsTheUpdateDialogBeforeAskingForProfiles)
{
    TempFolder install;
    std::string path = install / "Frameshelf.exe";
    ASSERT_TRUE(::CopyFileA(BuiltProgramPath().c_str(), path.c_str(), FALSE));
    ::CreateDirectoryA((install / "Install").c_str(), nullptr);
    WriteFile(install / "Install\\Config.ini", ReadFile(SourcePath("dist\\Config.ini")));

    Program program(path);
    ASSERT_TRUE(program.Started());
    HWND dialog = program.WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    UpdateDialog update = FinishUpdate(dialog, "update-dialog-first-start");
    EXPECT_EQ("Frameshelf v3.x Update", update.caption);
    EXPECT_EQ((std::vector<std::string>{"Preparing to convert data files", "Data conversion complete"}), update.log);
    // Then the start-up, with the Config.ini it has just installed.
    Outcome outcome;
    if (HWND box = program.WaitForDialog(dialog)) Answer(box, outcome);
    EXPECT_EQ("Profile Creation", outcome.caption);
    EXPECT_EQ(0u, program.WaitForEnd());
    EXPECT_EQ(ReadFile(SourcePath("dist\\Config.ini")), ReadFile(install / "Config.ini"));
    EXPECT_FALSE(::GetFileAttributesA((install / "Install").c_str()) != INVALID_FILE_ATTRIBUTES);
}

TEST(FrameshelfStart, WithoutAnyConfigIniTheUpdateDialogSaysWhyAndTheProgramEnds)
{
    TempFolder install;
    std::string path = install / "A Program With Another Name.exe";
    ASSERT_TRUE(::CopyFileA(BuiltProgramPath().c_str(), path.c_str(), FALSE));

    Program program(path);
    ASSERT_TRUE(program.Started());
    HWND dialog = program.WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    UpdateDialog update = FinishUpdate(dialog, "update-dialog-without-config-ini");
    EXPECT_EQ("Frameshelf v3.x Update", update.caption);
    EXPECT_EQ((std::vector<std::string>{"Preparing to convert data files",
                                        "Unable to copy Config.ini to root directory"}),
              update.log);
    EXPECT_EQ(1u, program.WaitForEnd());
}
