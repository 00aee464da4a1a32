// A whole program that a test starts as its own process, waits for, and, if
// it is still running when the test is done, ends by its handle (nothing
// else is touched).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/handles_win.h"

namespace testing_support {

class ProgramProcess {
public:
    // Starts `path` with `folder` as its current folder.
    ProgramProcess(const std::string& path, const std::string& folder);
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool Started() const { return static_cast<bool>(process_); }
    DWORD Id() const { return id_; }
    bool Running() const;
    // Its visible top-level window of that class; null when none comes.
    HWND WaitForWindow(const char* className, int timeoutMs = kDefaultWaitMs) const;
    // True once it has ended within `timeoutMs`.
    bool WaitForEnd(int timeoutMs = kDefaultWaitMs) const;
    // Ends it at once, as a crash or a power cut would, and waits for that.
    void Kill();

    static constexpr int kDefaultWaitMs = 60000;

private:
    win::KernelHandle process_;
    win::KernelHandle thread_;
    DWORD id_ = 0;
};

// The visible top-level windows of that class that these processes show.
int CountProcessWindows(const std::vector<const ProgramProcess*>& processes, const char* className);

}  // namespace testing_support
