// The file seam on Win32, through the "A" calls so that 8-bit ANSI names keep
// their meaning.
#include <windows.h>

#include <string>

#include "platform/files.h"
#include "platform/files_internal.h"
#include "platform/handles_win.h"

namespace files {

namespace {

// Windows refuses to overwrite or replace a read-only file; Wine running as
// root writes through it, so the attribute is checked here.
bool IsReadOnlyFile(const std::string& path)
{
    // A path that does not exist gives false, so a new file can still be created. A folder gives
    // false too, and the call that follows reports its own error.
    DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (attributes & FILE_ATTRIBUTE_READONLY);
}

// The system's words for a Win32 error, as the failure of this thread's
// last call.
bool NoteWin32Error(DWORD code = ::GetLastError())
{
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its address
    // through the cast argument, so it must be freed with LocalFree. Inserts are ignored because
    // no arguments are passed for them.
    char* text = nullptr;
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                   FORMAT_MESSAGE_IGNORE_INSERTS,
                               nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // A code the system has no words for still gives a message: 12345 becomes "Error 12345."
    std::string words = n && text ? std::string(text, n) : "Error " + std::to_string(code) + ".";
    if (text) ::LocalFree(text);
    while (!words.empty() && (words.back() == '\r' || words.back() == '\n' || words.back() == ' ')) words.pop_back();
    // Callers return this result as their own or assign it to `ok`, so NoteError has to give false
    // for the write loop to stop.
    return NoteError(words);
}

}  // namespace

bool NoteDiskFull() { return NoteWin32Error(ERROR_DISK_FULL); }
bool NoteAccessDenied() { return NoteWin32Error(ERROR_ACCESS_DENIED); }

ReadResult ReadDataFile(const std::string& path, FileText& out)
{
    // Cleared before any check, so every failing return leaves the caller with no old contents.
    out.Clear();
    if (ReadFaultHits(path)) {
        NoteWin32Error(ERROR_SHARING_VIOLATION);
        // A simulated fault on a file that is not there still counts as missing, so callers take
        // the same branch as without the fault.
        return Exists(path) ? ReadResult::kUnreadable : ReadResult::kMissing;
    }
    win::File file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        // Taken at once, since a later system call may overwrite it and both the message and the
        // result depend on it.
        DWORD code = ::GetLastError();
        NoteWin32Error(code);
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? ReadResult::kMissing
                                                                            : ReadResult::kUnreadable;
    }
    LARGE_INTEGER size;
    bool sized = ::GetFileSizeEx(file.Get(), &size) != 0;
    // The limit is 2147483647 bytes; a file of exactly 2 GiB is refused. This keeps the whole size
    // within the DWORD count that ReadFile takes.
    if (!sized || size.QuadPart > 0x7FFFFFFF) {
        // After a successful size call GetLastError says nothing about the refusal, so the code
        // for an oversized file is given explicitly.
        NoteWin32Error(sized ? ERROR_FILE_TOO_LARGE : ::GetLastError());
        return ReadResult::kUnreadable;
    }
    char* at = out.Allocate(static_cast<size_t>(size.QuadPart));
    size_t got = 0;
    // ReadFile may deliver less than asked, so the loop goes on from `got`. An empty file skips
    // the loop and is still kRead.
    while (got < out.size()) {
        DWORD n = 0;
        if (!::ReadFile(file.Get(), at + got, static_cast<DWORD>(out.size() - got), &n, nullptr)) {
            // A failed read is no shorter file: the caller gets nothing.
            NoteWin32Error();
            out.Clear();
            return ReadResult::kUnreadable;
        }
        // Success with no bytes is the end of the file, reached before the measured size; Shorten
        // then cuts the buffer to what really came.
        if (n == 0) break;
        got += n;
    }
    out.Shorten(got);
    return ReadResult::kRead;
}

bool ReadWholeFile(const std::string& path, std::string& out)
{
    // Missing, locked and oversized files all give the same false with `out` empty; ReadDataFile
    // is the one that tells missing from unreadable.
    out.clear();
    if (ReadFaultHits(path)) return NoteAccessDenied();
    win::File file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart > 0x7FFFFFFF) return false;
    out.resize(static_cast<size_t>(size.QuadPart));
    size_t got = 0;
    while (got < out.size()) {
        DWORD n = 0;
        if (!::ReadFile(file.Get(), &out[got], static_cast<DWORD>(out.size() - got), &n, nullptr)) {
            // A failed read is no shorter file: the caller gets nothing.
            out.clear();
            return false;
        }
        if (n == 0) break;
        got += n;
    }
    // Drops the zero bytes that the first resize put in if the file ended early.
    out.resize(got);
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& data)
{
    // Both refusals must come before CREATE_ALWAYS, which empties an existing file as it opens it;
    // here the old contents are still intact.
    if (WriteFaultHits(path)) return NoteDiskFull();
    if (IsReadOnlyFile(path)) return NoteAccessDenied();
    win::File file(
        ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return NoteWin32Error();
    bool ok = true;
    size_t done = 0;
    while (ok && done < data.size()) {
        DWORD n = 0;
        // One WriteFile call takes a DWORD count, so pieces are at most 1 GiB: 2.5 GiB goes out as
        // 1, 1 and 0.5. The shift binds tighter than the comparison.
        DWORD chunk = static_cast<DWORD>(data.size() - done > 1u << 30 ? 1u << 30 : data.size() - done);
        if (!::WriteFile(file.Get(), data.data() + done, chunk, &n, nullptr))
            ok = NoteWin32Error();
        else if (n != chunk)
            ok = NoteWin32Error(ERROR_DISK_FULL);  // a short write: the disk is full
        done += n;
    }
    // Pushes the data out of the system's cache, so that a delayed write error shows up before
    // success is reported.
    if (ok && !::FlushFileBuffers(file.Get())) ok = NoteWin32Error();
    // The close is checked too: a write can still fail there.
    if (!::CloseHandle(file.Release()) && ok) ok = NoteWin32Error();
    return ok;
}

bool ReplaceWithScratch(const std::string& scratchPath, const std::string& path)
{
    if (WriteFaultHits(path)) return NoteDiskFull();
    if (IsReadOnlyFile(path)) return NoteAccessDenied();
    // Without MOVEFILE_COPY_ALLOWED the move works only within one volume, so the scratch file
    // belongs on the same volume as `path`. A refused move leaves it for the caller to deal with.
    return ::MoveFileExA(scratchPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0 ||
           NoteWin32Error();
}

bool Copy(const std::string& from, const std::string& to, bool failIfExists)
{
    // Faults are matched against the destination here, but against the source in Move.
    if (WriteFaultHits(to) || OperationFaultHits(Operation::kCopy, to)) return false;
    return ::CopyFileA(from.c_str(), to.c_str(), failIfExists ? TRUE : FALSE) != 0;
}

bool Move(const std::string& from, const std::string& to)
{
    if (OperationFaultHits(Operation::kMove, from)) return false;
    // MoveFileA fails when `to` already exists; ReplaceWithScratch is the call that replaces.
    return ::MoveFileA(from.c_str(), to.c_str()) != 0;
}

bool Delete(const std::string& path)
{
    if (OperationFaultHits(Operation::kDelete, path)) return false;
    return ::DeleteFileA(path.c_str()) != 0;
}

bool MakeFolder(const std::string& path)
{
    if (OperationFaultHits(Operation::kMakeFolder, path)) return false;
    return ::CreateDirectoryA(path.c_str(), nullptr) != 0;
}

bool RemoveFolder(const std::string& path)
{
    if (OperationFaultHits(Operation::kRemoveFolder, path)) return false;
    // The system removes only an empty folder, so the contents have to go first.
    return ::RemoveDirectoryA(path.c_str()) != 0;
}

bool CopyLink(const std::string& from, const std::string& to)
{
    if (WriteFaultHits(to)) return false;
    // The attributes are those of the link itself and not of its target, which is what makes the
    // reparse point test work.
    DWORD attributes = ::GetFileAttributesA(from.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    // A junction or folder link cannot be made without rights that a user
    // rarely has; the caller reports the copy as incomplete instead.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    const DWORD kCopySymlink = 0x00000800;  // COPY_FILE_COPY_SYMLINK, Vista and later
    // Without the flag the target's contents would be copied instead of the link.
    return ::CopyFileExA(from.c_str(), to.c_str(), nullptr, nullptr, nullptr, kCopySymlink) != 0;
}

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path)
{
    DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ListFolder(const std::string& path, std::vector<FolderEntry>& out)
{
    out.clear();
    if (OperationFaultHits(Operation::kList, path)) return false;
    WIN32_FIND_DATAA data;
    win::FolderSearch find(::FindFirstFileA(JoinPath(path, "*").c_str(), &data));
    // The root of an empty drive has not even a "." entry, so the search finds nothing there; that
    // counts as an empty list and not as a failure.
    if (!find) return ::GetLastError() == ERROR_FILE_NOT_FOUND && IsFolder(path);
    do {
        std::string name = data.cFileName;
        if (name == "." || name == "..") continue;
        FolderEntry e;
        e.name = name;
        e.isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        e.isLink = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        // The size comes in two 32-bit halves: high 1 and low 5 make 4294967301.
        e.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        out.push_back(e);
    } while (::FindNextFileA(find.Get(), &data));
    return true;
}

std::string CurrentFolder()
{
    char buffer[MAX_PATH];
    DWORD n = ::GetCurrentDirectoryA(sizeof buffer, buffer);
    // When the buffer is too small the call returns the size it needs, so `n` at or above the
    // buffer size means there is no text to use.
    if (n == 0 || n >= sizeof buffer) return std::string();
    return std::string(buffer, n);
}

bool SetCurrentFolder(const std::string& path)
{
    if (OperationFaultHits(Operation::kEnter, path)) return false;
    return ::SetCurrentDirectoryA(path.c_str()) != 0;
}

bool ModulePath(std::string& out, size_t limit)
{
    char buffer[MAX_PATH + 1];
    // The buffer holds 261 characters and a length of 260 is already refused, so the longest path
    // accepted has 259. On failure `out` keeps its old value.
    DWORD n = ::GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    // A path that fills the buffer may have been cut short: refuse it.
    if (n == 0 || n >= sizeof buffer - 1 || n > limit) return false;
    out.assign(buffer, n);
    return true;
}

}  // namespace files
