// The claim on Win32: a named mutex owned by the GUI thread of the copy that
// has the profile open, and beside it a small named mapping with that copy's
// main window, which a later start brings forward. Both are kernel objects
// of this session; the system drops them, and an owner that died abandons
// the mutex, so the next start takes it over.
#include <windows.h>

#include <cstdint>

#include "platform/claim.h"
#include "platform/handles_win.h"

namespace claim {

namespace {

struct WindowRecord {
    uint64_t window;
    uint32_t processId;
};

// A path as the system resolves it: full, with long names, without a
// trailing separator (a root keeps its own); unchanged where a step fails.
std::string ResolvedPath(const std::string& folder)
{
    std::string path = folder;
    DWORD size = ::GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (size > 0) {
        std::string full(size, '\0');
        DWORD got = ::GetFullPathNameA(path.c_str(), size, &full[0], nullptr);
        if (got > 0 && got < size) path.assign(full.data(), got);
    }
    size = ::GetLongPathNameA(path.c_str(), nullptr, 0);
    if (size > 0) {
        std::string longPath(size, '\0');
        DWORD got = ::GetLongPathNameA(path.c_str(), &longPath[0], size);
        if (got > 0 && got < size) path.assign(longPath.data(), got);
    }
    for (char& c : path)
        if (c == '/') c = '\\';
    while (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

// The folder's path in UTF-16, upper-cased as the file system compares
// names ("anna" is Anna's folder, accented capitals included).
std::u16string FoldedPath(const std::string& folder)
{
    std::string path = ResolvedPath(folder);
    int length = ::MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    if (length <= 0) return std::u16string();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), &wide[0], length);
    ::CharUpperBuffW(&wide[0], static_cast<DWORD>(length));
    return std::u16string(wide.begin(), wide.end());
}

std::string MutexName(const std::string& key) { return "Local\\Frameshelf.Profile." + key; }
std::string WindowRecordName(const std::string& key) { return "Local\\Frameshelf.ProfileWindow." + key; }

}  // namespace

std::string FolderKey(const std::string& folder) { return ClaimKey(FoldedPath(folder)); }

struct ProfileClaim::Impl {
    win::KernelHandle mutex;
    win::KernelHandle mapping;
    WindowRecord* record = nullptr;

    ~Impl()
    {
        if (record) ::UnmapViewOfFile(record);
        // Released by the thread that took it; from any other thread the
        // release fails and the closing handle abandons it, which lets the
        // next start take it all the same.
        if (mutex) ::ReleaseMutex(mutex.Get());
    }
};

void ProfileClaim::Letgo::operator()(Impl* impl) const { delete impl; }

void ProfileClaim::PublishWindow(ui::Window window)
{
    if (!impl_ || !impl_->record) return;
    impl_->record->processId = ::GetCurrentProcessId();
    impl_->record->window = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window));
}

TakeResult Take(const std::string& folder, ProfileClaim& out)
{
    std::string key = FolderKey(folder);
    win::KernelHandle mutex(::CreateMutexA(nullptr, FALSE, MutexName(key).c_str()));
    if (!mutex) return TakeResult::kUnavailable;
    DWORD wait = ::WaitForSingleObject(mutex.Get(), 0);
    if (wait == WAIT_TIMEOUT) return TakeResult::kHeldByAnother;
    // WAIT_ABANDONED: its owner died holding it, and it is ours now.
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) return TakeResult::kUnavailable;
    auto* impl = new ProfileClaim::Impl;
    out = ProfileClaim(impl);
    impl->mutex = std::move(mutex);
    // A mapping made anew starts as zeros: no window yet.
    impl->mapping.Reset(::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(WindowRecord),
                                             WindowRecordName(key).c_str()));
    if (impl->mapping)
        impl->record = static_cast<WindowRecord*>(
            ::MapViewOfFile(impl->mapping.Get(), FILE_MAP_WRITE, 0, 0, sizeof(WindowRecord)));
    return TakeResult::kTaken;
}

bool BringHolderForward(const std::string& folder)
{
    std::string key = FolderKey(folder);
    win::KernelHandle mapping(::OpenFileMappingA(FILE_MAP_READ, FALSE, WindowRecordName(key).c_str()));
    if (!mapping) return false;
    void* view = ::MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, sizeof(WindowRecord));
    if (!view) return false;
    WindowRecord record = *static_cast<const WindowRecord*>(view);
    ::UnmapViewOfFile(view);
    HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(record.window));
    if (!window || !::IsWindow(window) || !::IsWindowVisible(window)) return false;
    // A window handle of a copy that ended may name another window by now.
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (processId != record.processId) return false;
    // Asynchronous: a copy that does not answer holds up no start.
    if (::IsIconic(window)) ::ShowWindowAsync(window, SW_RESTORE);
    HWND popup = ::GetLastActivePopup(window);
    ::SetForegroundWindow(popup ? popup : window);
    return true;
}

}  // namespace claim
