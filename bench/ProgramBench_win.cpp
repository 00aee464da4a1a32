// The whole program under this system: Frameshelf.exe is started from an
// installation folder on generated profiles of 0, 1,000, 10,000 and 100,000
// films (realistic titles, a tenth of each file added out of order, the
// film-database and history entries of every film), and the time from its
// start to its window, and to the main list shown after the View command,
// is printed with the first run beside the best; on the largest profile the
// view switches and re-sorts are timed as well, right after the start (while
// the side lists are still read beside them) and again once the program has
// been left alone for a while. Asserts nothing.
//   program_bench INSTALL_FOLDER [FILMS...]
// Runs under Wine with a display (bench/program-bench.sh).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/ProfileGenerator.h"
#include "platform/files.h"
#include "platform/handles_win.h"
#include "resources/resource.h"
#include "store/DataConfig.h"

namespace {

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

BOOL CALLBACK FindListBox(HWND child, LPARAM param)
{
    char className[32] = "";
    ::GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "ListBox") == 0) {
        *reinterpret_cast<HWND*>(param) = child;
        return FALSE;
    }
    return TRUE;
}

// The window of the program started as `processId`, once it is shown.
HWND ShownWindow(DWORD processId)
{
    HWND window = nullptr;
    while ((window = ::FindWindowExA(nullptr, window, "Frameshelf", nullptr)) != nullptr) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == processId && ::IsWindowVisible(window)) return window;
    }
    return nullptr;
}

// Sends a command as the menu or a key would and returns once the window has
// handled it and painted what it changed.
void Command(HWND window, HWND list, int id)
{
    ::SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
    ::RedrawWindow(list, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    DWORD_PTR ignored;
    ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored);
}

struct Start {
    double window = 0;  // ms from the start to the shown window
    double list = 0;    // ms from the start to the shown main list
    long count = -1;    // lines of the list box
    double switches[9] = {};      // right after the start
    double idleSwitches[9] = {};  // the same once the start's reading is over
};

// Time enough for a start-up's reading of the side lists of 100,000 films
// to end (well under a second here).
const DWORD kSettleMs = 3000;

const struct {
    const char* what;
    int id;
} kSwitches[] = {
    {"sort by movie id", IDM_SORT_ID},
    {"sort by number/tag", IDM_SORT_NUMBER},
    {"sort by entry date", IDM_SORT_ENTRY_DATE},
    {"sort by title", IDM_SORT_NAME},
    {"descending", IDM_SORT_DESCENDING},
    {"ascending", IDM_SORT_ASCENDING},
    {"view the upcoming list", IDM_VIEW_UPCOMING},
    {"view the Gimme list", IDM_VIEW_GIMME},
    {"view the main list", IDM_VIEW_MAIN},
};

bool Run(const std::string& install, bool switches, Start& result)
{
    std::string program = install + "\\Frameshelf.exe";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    double start = Now();
    if (!::CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, install.c_str(), &startup,
                          &process)) {
        std::printf("cannot start %s (%lu)\n", program.c_str(), ::GetLastError());
        return false;
    }
    win::KernelHandle processHandle(process.hProcess);
    win::KernelHandle threadHandle(process.hThread);
    HWND window = nullptr;
    while (!(window = ShownWindow(process.dwProcessId))) {
        if (::WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0 || Now() - start > 60000) break;
    }
    bool ok = window != nullptr;
    if (ok) {
        result.window = Now() - start;
        HWND list = nullptr;
        ::EnumChildWindows(window, FindListBox, reinterpret_cast<LPARAM>(&list));
        Command(window, list, IDC_MAIN_VIEW);
        result.list = Now() - start;
        result.count = list && ::IsWindowVisible(list) ? static_cast<long>(::SendMessageA(list, LB_GETCOUNT, 0, 0))
                                                       : -1;
        if (switches) {
            for (double* times : {result.switches, result.idleSwitches}) {
                if (times == result.idleSwitches) ::Sleep(kSettleMs);
                int k = 0;
                for (const auto& s : kSwitches) {
                    double before = Now();
                    Command(window, list, s.id);
                    times[k++] = Now() - before;
                }
            }
        }
    } else {
        std::printf("no Frameshelf window appeared\n");
    }
    // The program this benchmark started, and only it, ends here: the
    // profile is not saved back.
    ::TerminateProcess(process.hProcess, 0);
    ::WaitForSingleObject(process.hProcess, 30000);
    return ok;
}

void WriteProfile(const std::string& install, size_t films)
{
    std::string profile = install + "\\Profiles\\Bench";
    files::MakeFolder(install + "\\Profiles");
    files::MakeFolder(profile);
    files::WriteWholeFile(install + "\\Frameshelf.ini", "FSP: Bench");
    files::WriteWholeFile(profile + "\\Bench.ini", "Default");
    bench::ProfileGenerator g(films, 3, true, bench::FileOrder::kTenthAppended);
    g.WriteProfile(profile);
    files::WriteWholeFile(files::JoinPath(profile, "IMDb.dat"), g.IMDbFile());
    files::Delete(files::JoinPath(profile, "Settings.dat"));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::printf("usage: program_bench INSTALL_FOLDER [FILMS...]\n");
        return 2;
    }
    std::string install = argv[1];
    if (Config.LoadConfigIni(install) != 0 || Config.ParseConfigIni(0) != 0) {
        std::printf("cannot read %s\\Config.ini\n", install.c_str());
        return 1;
    }
    std::vector<size_t> sizes;
    for (int i = 2; i < argc; ++i) sizes.push_back(std::strtoul(argv[i], nullptr, 10));
    if (sizes.empty()) sizes = {0, 1000, 10000, 100000};
    const int runs = 3;

    std::printf("Frameshelf.exe started on a generated profile, first run and best of %d (ms)\n", runs);
    std::printf("%7s  %-28s %10s %10s\n", "films", "from the start to", "first", "best");
    double emptyStart = -1;
    Start largest;
    bool failed = false;
    for (size_t films : sizes) {
        WriteProfile(install, films);
        Start first, best;
        best.window = best.list = 1e300;
        for (int r = 0; r < runs; ++r) {
            Start s;
            bool last = films == sizes.back() && r == runs - 1;
            if (!Run(install, last, s)) {
                failed = true;
                break;
            }
            if (r == 0) first = s;
            if (s.window < best.window) best.window = s.window;
            if (s.list < best.list) best.list = s.list;
            best.count = s.count;
            if (last) largest = s;
        }
        if (failed) break;
        std::printf("%7zu  %-28s %10.1f %10.1f\n", films, "the window shown", first.window, best.window);
        std::printf("%7zu  %-28s %10.1f %10.1f   (%ld lines)\n", films, "the main list shown", first.list, best.list,
                    best.count);
        if (films == 0) emptyStart = best.list;
        if (emptyStart >= 0 && films > 0)
            std::printf("%7zu  %-28s %10s %10.1f\n", films, "  beyond the 0-film start", "", best.list - emptyStart);
        std::fflush(stdout);
    }
    if (!failed && !sizes.empty()) {
        std::printf("\n%7zu films on show: a command until its list is painted (ms)\n", sizes.back());
        std::printf("  %-28s %14s %14s\n", "", "after the start", "later");
        int k = 0;
        for (const auto& s : kSwitches) {
            std::printf("  %-28s %14.1f %14.1f\n", s.what, largest.switches[k], largest.idleSwitches[k]);
            ++k;
        }
    }
    return failed ? 1 : 0;
}
