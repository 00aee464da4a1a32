// Setwright's entry and its full-screen black backdrop window.
#include "wizard/Setwright_win.h"

#include <memory>

#include "platform/files.h"
#include "platform/guard.h"
#include "platform/handles_win.h"
#include "platform/shell.h"
#include "platform/thread.h"
#include "platform/ui.h"
#include "store/TextUtil.h"
#include "wizard/SetupPlan.h"
#include "wizard/WizardDialog.h"

namespace setwright {

namespace {

const char* const kClassName = "Setwright";
const char* const kTitle = "Frameshelf Setwright";

struct BackdropState {
    std::string programFolder;
    std::shared_ptr<SetupSession> session;
};

BackdropState* StateOf(HWND window)
{
    return reinterpret_cast<BackdropState*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
}

LRESULT OnCreate(HWND window, const CREATESTRUCTA* create)
{
    const std::string& programFolder = *static_cast<const std::string*>(create->lpCreateParams);
    auto state = std::make_unique<BackdropState>();
    state->programFolder = programFolder;
    files::MakeFolder(files::JoinPath(programFolder, "Profiles"));
    // Nothing below depends on the current folder; it is set for whatever the
    // user opens from here.
    files::SetCurrentFolder(programFolder);
    state->session = std::make_shared<SetupSession>(programFolder, ReadMainIniText(programFolder));
    std::shared_ptr<SetupSession> session = state->session;
    if (!thread::Start([window, session] { WizardDialogThread(window, session); })) return -1;
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.release()));
    return 0;
}

void OnPaint(HWND window)
{
    gdi::PaintDC paint(window);
    ::SetTextColor(paint.Get(), RGB(170, 170, 255));
    ::SetBkMode(paint.Get(), TRANSPARENT);
    ::TextOutA(paint.Get(), 10, 10, kTitle, static_cast<int>(std::char_traits<char>::length(kTitle)));
}

// The path of the program that runs a process; empty when it cannot be
// asked (QueryFullProcessImageNameA is looked up: older systems lack it).
std::string ProcessImagePath(DWORD processId)
{
    using QueryImageName = BOOL(WINAPI*)(HANDLE, DWORD, LPSTR, PDWORD);
    static QueryImageName query = [] {
        // GetProcAddress answers a generic pointer; void* bridges the cast.
        void* address = reinterpret_cast<void*>(
            ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "QueryFullProcessImageNameA"));
        return reinterpret_cast<QueryImageName>(address);
    }();
    if (!query) return std::string();
    const DWORD kQueryLimitedInformation = 0x1000;  // PROCESS_QUERY_LIMITED_INFORMATION
    win::KernelHandle process(::OpenProcess(kQueryLimitedInformation, FALSE, processId));
    if (!process.Get()) return std::string();
    char path[MAX_PATH * 2] = "";
    DWORD length = sizeof path;
    if (!query(process.Get(), 0, path, &length)) return std::string();
    return std::string(path, length);
}

struct RunningSearch {
    std::string program;
    HWND found = nullptr;
};

BOOL CALLBACK FindRunningFrameshelf(HWND window, LPARAM lParam)
{
    // A fault ends the search: the next window would only meet it again.
    return guard::Call("the search for a running Frameshelf", BOOL(FALSE), [&]() -> BOOL {
        auto* search = reinterpret_cast<RunningSearch*>(lParam);
        char className[16] = "";
        ::GetClassNameA(window, className, sizeof className);
        if (std::string(className) != "Frameshelf" || !::IsWindowVisible(window)) return TRUE;
        DWORD processId = 0;
        ::GetWindowThreadProcessId(window, &processId);
        if (!EqualsNoCaseAnsi(ProcessImagePath(processId), search->program)) return TRUE;
        search->found = window;
        return FALSE;
    });
}

void OnClose(HWND window)
{
    // Frameshelf is started only when it will open a profile: without one it
    // would start Setwright again, and a cancelled first run would never end.
    // A second copy beside one that runs would work on the same profile, and
    // each would save over the other's changes.
    BackdropState* state = StateOf(window);
    if (state && FrameshelfWillOpenAProfile(state->programFolder)) {
        if (HWND running = RunningFrameshelfOf(state->programFolder))
            ::SetForegroundWindow(running);
        else
            shell::Open(window, FrameshelfPath(state->programFolder), shell::kShowMaximized);
    }
    ::DestroyWindow(window);
}

void OnNcDestroy(HWND window)
{
    delete StateOf(window);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
}

}  // namespace

HWND RunningFrameshelfOf(const std::string& programFolder)
{
    RunningSearch search;
    search.program = FrameshelfPath(programFolder);
    ::EnumWindows(FindRunningFrameshelf, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

LRESULT CALLBACK BackdropWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A failed creation fails the window.
    LRESULT failed = message == WM_CREATE ? -1 : 0;
    return guard::Call("the Setwright window", failed, [&]() -> LRESULT {
        switch (message) {
        case WM_CREATE: return OnCreate(window, reinterpret_cast<const CREATESTRUCTA*>(lParam));
        case WM_PAINT: OnPaint(window); return 0;
        case WM_CLOSE: OnClose(window); return 0;
        case WM_SETUPFAILED: ::DestroyWindow(window); return 0;
        case WM_DESTROY: ::PostQuitMessage(0); return 0;
        case WM_NCDESTROY: OnNcDestroy(window); break;
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    });
}

bool RegisterBackdropClass(HINSTANCE instance)
{
    WNDCLASSA wc = {};
    if (::GetClassInfoA(instance, kClassName, &wc)) return true;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = BackdropWndProc;
    wc.hInstance = instance;
    wc.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kClassName;
    return ::RegisterClassA(&wc) != 0;
}

HWND CreateBackdropWindow(HINSTANCE instance, const std::string& programFolder)
{
    return ::CreateWindowExA(0, kClassName, kTitle, WS_OVERLAPPED, 0, 0, ::GetSystemMetrics(SM_CXMAXIMIZED),
                             ::GetSystemMetrics(SM_CYMAXIMIZED), nullptr, nullptr, instance,
                             const_cast<std::string*>(&programFolder));
}

int WizardWinMain(HINSTANCE instance, int showCommand)
{
    // Its boxes carry its own name when they name no caption.
    ui::SetProgramName("Setwright");
    std::string modulePath;
    std::string programFolder;
    if (files::ModulePath(modulePath)) programFolder = ProgramFolderOf(modulePath);
    if (programFolder.empty()) {
        ui::ShowError("Unable to locate application path");
        return 1;
    }
    HWND backdrop = RegisterBackdropClass(instance) ? CreateBackdropWindow(instance, programFolder) : nullptr;
    if (!backdrop) {
        ui::ShowError("Unable to start Setwright.");
        return 1;
    }
    ::ShowWindow(backdrop, showCommand);
    ::UpdateWindow(backdrop);

    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace setwright
