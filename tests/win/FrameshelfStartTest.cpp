// Frameshelf.exe started from an installation folder: it reads the
// Config.ini beside it and, without profiles, says it is profile enabled;
// a Config.ini it cannot use is reported instead.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/handles_win.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowSearch_win.h"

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

// Starts the program from another current folder, waits for its message
// box, reads it, presses OK and waits for the program to end.
Outcome RunAndAnswer(const std::string& program)
{
    Outcome outcome;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string commandLine = "\"" + program + "\"";
    if (!::CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, "C:\\", &startup,
                          &process)) {
        ADD_FAILURE() << "CreateProcess failed: " << ::GetLastError();
        return outcome;
    }
    win::Thread mainThread(process.hThread);
    win::KernelHandle running(process.hProcess);
    if (HWND found = testing_support::WaitForProcessWindow(process.dwProcessId, "#32770")) {
        outcome.caption = WindowText(found, 0);
        outcome.text = WindowText(found, kMessageBoxText);
        testing_support::PressDialogButton(found, IDOK);
    } else {
        ADD_FAILURE() << "no message box appeared";
        ::TerminateProcess(running.Get(), 99);
    }
    if (::WaitForSingleObject(running.Get(), 20000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the program did not end";
        ::TerminateProcess(running.Get(), 98);
        ::WaitForSingleObject(running.Get(), 5000);
    }
    ::GetExitCodeProcess(running.Get(), &outcome.exitCode);
    return outcome;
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

TEST(FrameshelfStart, ReportsWhyItCannotStart)
{
    struct Case {
        const char* name;
        bool writeConfig;
        std::string config;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no Config.ini", false, "", "Unable to locate \"Config.ini\""},
        {"a broken header", true, "<IfFile/Gimme.dat/>\r\nRow Delimit = ;\r\n",
         "Unable to read Config.ini; There is an error surrounding this statement: \"RowDelimit=;\""},
        {"too few fields", true,
         "<IfFile/Gimme.dat/>RowDelimit=^;FieldDelimit=|;FieldSubDelimit=<;FieldNumber=2;"
         "FieldName=MovieName|Order=0|Default=NOTNULL;<EndFile>",
         "Field number does not match number of fields in Config.ini"},
        {"a layout that would lose records", true, LayoutWithOrderGap(),
         "Unable to use Config.ini; these layouts lose records:\n\"Gimme.dat\": the Orders of its fields are not 0 "
         "to 0, each once."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder install;
        std::string program = install / "A Program With Another Name.exe";
        ASSERT_TRUE(::CopyFileA(BuiltProgramPath().c_str(), program.c_str(), FALSE));
        if (c.writeConfig) WriteFile(install / "Config.ini", c.config);

        Outcome outcome = RunAndAnswer(program);
        EXPECT_EQ("Error", outcome.caption);
        EXPECT_EQ(c.message, outcome.text);
        EXPECT_EQ(1u, outcome.exitCode);
    }
}
