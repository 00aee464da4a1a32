// Programs started by the tests; see ProgramProcess_win.h.
#include "tests/support/ProgramProcess_win.h"

#include "tests/support/WindowSearch_win.h"

namespace testing_support {

// Starts a program and keeps its handles and process id, so that later waits, window searches and
// the final kill reach that very process. If CreateProcessA fails, the handle stays empty: Running
// and WaitForEnd then answer false, WaitForWindow null, and Kill does nothing. The path is also
// passed in quotes as the command line, so one with spaces stays a single argument.
// CountProcessWindows matches visible windows to a group of processes by these ids.
ProgramProcess::ProgramProcess(const std::string& path, const std::string& folder)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    std::string commandLine = "\"" + path + "\"";
    if (!::CreateProcessA(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                          &started))
        return;
    process_.Reset(started.hProcess);
    thread_.Reset(started.hThread);
    id_ = started.dwProcessId;
}

ProgramProcess::~ProgramProcess()
{
    if (Running()) Kill();
}

// A wait of zero milliseconds only polls: a timeout means the process has not ended.
bool ProgramProcess::Running() const { return process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT; }

HWND ProgramProcess::WaitForWindow(const char* className, int timeoutMs) const
{
    return process_ ? WaitForProcessWindow(id_, className, timeoutMs) : nullptr;
}

bool ProgramProcess::WaitForEnd(int timeoutMs) const
{
    return process_ && ::WaitForSingleObject(process_.Get(), static_cast<DWORD>(timeoutMs)) == WAIT_OBJECT_0;
}

void ProgramProcess::Kill()
{
    if (!process_) return;
    ::TerminateProcess(process_.Get(), 99);
    ::WaitForSingleObject(process_.Get(), 30000);
}

namespace {

struct WindowCount {
    const std::vector<const ProgramProcess*>* processes;
    const char* className;
    int count;
};

// Returns TRUE for skipped windows too, because FALSE would stop EnumWindows before the rest are
// counted.
BOOL CALLBACK CountWindow(HWND window, LPARAM param)
{
    auto* counting = reinterpret_cast<WindowCount*>(param);
    char className[64] = "";
    ::GetClassNameA(window, className, sizeof className);
    if (!::IsWindowVisible(window) || lstrcmpA(className, counting->className) != 0) return TRUE;
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    for (const ProgramProcess* process : *counting->processes)
        if (process->Id() == processId) ++counting->count;
    return TRUE;
}

}  // namespace

int CountProcessWindows(const std::vector<const ProgramProcess*>& processes, const char* className)
{
    WindowCount counting{&processes, className, 0};
    ::EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&counting));
    return counting.count;
}

}  // namespace testing_support
