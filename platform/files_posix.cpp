// The file seam on POSIX, for the native build and its tests.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/files_internal.h"

namespace files {

namespace {

// Applied to each path just before a system call: "films\a.dat" becomes "films/a.dat". A file
// whose POSIX name really holds a backslash can therefore not be reached through this seam.
std::string Native(const std::string& path)
{
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

// The way back, for paths the system hands out, so that callers see backslashes only.
std::string Core(const std::string& path)
{
    std::string p = path;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

// The system's words for errno, as the failure of this thread's last call.
bool NoteErrno(int code = errno) { return NoteError(std::strerror(code)); }

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop moves on by what was taken; a signal
        // that interrupts it before any byte went out is no failure.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return NoteErrno();
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A file without any write permission counts as read-only, as the read-only
// attribute does on Windows (where it stops a replace even for an
// administrator); root would otherwise write through it.
bool IsReadOnlyFile(const std::string& path)
{
    struct stat st {};
    // A path that cannot be looked up gives false, so a file that does not exist yet passes this
    // test and can be created.
    return ::stat(Native(path).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

bool NoteDiskFull() { return NoteErrno(ENOSPC); }
bool NoteAccessDenied() { return NoteErrno(EACCES); }

ReadResult ReadDataFile(const std::string& path, FileText& out)
{
    out.Clear();
    if (ReadFaultHits(path)) {
        NoteAccessDenied();
        // A simulated read failure still reports an absent file as missing, since a file that is
        // not there cannot be locked or forbidden.
        return Exists(path) ? ReadResult::kUnreadable : ReadResult::kMissing;
    }
    int fd = ::open(Native(path).c_str(), O_RDONLY);
    if (fd < 0) {
        // Saved at once, because later library calls may change errno before the choice below.
        // ENOTDIR means that a parent in the path is a plain file, so nothing can exist under it.
        int code = errno;
        NoteErrno(code);
        return code == ENOENT || code == ENOTDIR ? ReadResult::kMissing : ReadResult::kUnreadable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        // For a folder fstat succeeded and set no errno, so the reason is given by hand. If fstat
        // failed, st is still all zero, the folder test is false and errno holds the cause.
        NoteErrno(S_ISDIR(st.st_mode) ? EISDIR : errno);
        ::close(fd);
        return ReadResult::kUnreadable;
    }
    // The size is fixed here: bytes appended later are not read. An empty file gets no buffer,
    // skips the loop and still counts as read.
    char* at = out.Allocate(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(fd, at + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // A failed read is no shorter file: the caller gets nothing.
            NoteErrno();
            ::close(fd);
            out.Clear();
            return ReadResult::kUnreadable;
        }
        // End of file before the expected size: the file shrank, and Shorten drops the unread
        // tail. With 100 bytes expected and 60 read, 60 remain.
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    out.Shorten(got);
    ::close(fd);
    return ReadResult::kRead;
}

bool ReadWholeFile(const std::string& path, std::string& out)
{
    out.clear();
    if (ReadFaultHits(path)) return NoteAccessDenied();
    int fd = ::open(Native(path).c_str(), O_RDONLY);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(fd, &out[got], out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // A failed read is no shorter file: the caller gets nothing.
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    out.resize(got);
    ::close(fd);
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& data)
{
    if (WriteFaultHits(path)) return NoteDiskFull();
    // Must come before open, because O_TRUNC empties the file at once.
    if (IsReadOnlyFile(path)) return NoteAccessDenied();
    int fd = ::open(Native(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return NoteErrno();
    bool ok = WriteAll(fd, data.data(), data.size());
    // The descriptor is closed even after a failed write, but a close error is noted only if the
    // writes succeeded, so the first reason survives.
    if (::close(fd) != 0 && ok) ok = NoteErrno();
    return ok;
}

bool ReplaceWithScratch(const std::string& scratchPath, const std::string& path)
{
    if (WriteFaultHits(path)) return NoteDiskFull();
    if (IsReadOnlyFile(path)) return NoteAccessDenied();
    // rename swaps the file in one step, but only within one file system, so the scratch file must
    // lie on the same one as the target. It asks for write permission on the folder, not on the
    // old file, hence the read-only test above.
    return ::rename(Native(scratchPath).c_str(), Native(path).c_str()) == 0 || NoteErrno();
}

bool Copy(const std::string& from, const std::string& to, bool failIfExists)
{
    if (failIfExists && Exists(to)) return false;
    if (OperationFaultHits(Operation::kCopy, to)) return false;
    std::string data;
    // The source is read whole before the destination is opened, so an unreadable source leaves an
    // existing destination as it was.
    if (!ReadWholeFile(from, data)) return false;
    return WriteWholeFile(to, data);
}

bool Move(const std::string& from, const std::string& to)
{
    if (Exists(to)) return false;  // as MoveFileA: never replaces
    if (OperationFaultHits(Operation::kMove, from)) return false;
    return ::rename(Native(from).c_str(), Native(to).c_str()) == 0;
}

bool Delete(const std::string& path)
{
    if (OperationFaultHits(Operation::kDelete, path)) return false;
    return ::unlink(Native(path).c_str()) == 0;
}

bool MakeFolder(const std::string& path)
{
    if (OperationFaultHits(Operation::kMakeFolder, path)) return false;
    return ::mkdir(Native(path).c_str(), 0755) == 0;
}

bool RemoveFolder(const std::string& path)
{
    if (OperationFaultHits(Operation::kRemoveFolder, path)) return false;
    std::string p = Native(path);
    struct stat st {};
    // rmdir refuses a symbolic link, so a link is unlinked instead; lstat looks at the link
    // itself, and the folder it points to stays.
    if (::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return ::unlink(p.c_str()) == 0;
    return ::rmdir(p.c_str()) == 0;
}

bool CopyLink(const std::string& from, const std::string& to)
{
    if (WriteFaultHits(to)) return false;
    char target[PATH_MAX];
    ssize_t n = ::readlink(Native(from).c_str(), target, sizeof target - 1);
    if (n < 0) return false;
    // readlink adds no terminator, which is why one byte of the buffer was held back. The target
    // text is passed on unchanged, so a relative one is resolved from the new link's folder.
    target[n] = '\0';
    return ::symlink(target, Native(to).c_str()) == 0;
}

bool Exists(const std::string& path)
{
    struct stat st {};
    // lstat does not follow links, so a link whose target is gone still counts as existing, and
    // Move will not replace it.
    return ::lstat(Native(path).c_str(), &st) == 0;
}

bool IsFolder(const std::string& path)
{
    struct stat st {};
    // stat follows links, so a link to a folder counts as a folder.
    return ::stat(Native(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ListFolder(const std::string& path, std::vector<FolderEntry>& out)
{
    out.clear();
    if (OperationFaultHits(Operation::kList, path)) return false;
    std::string folder = Native(path);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    while (struct dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        FolderEntry e;
        e.name = name;
        struct stat st {};
        std::string full = folder + "/" + name;
        // An entry that cannot be examined, such as one deleted meanwhile, is still listed, as a
        // plain file of size 0.
        if (::lstat(full.c_str(), &st) == 0) {
            e.isLink = S_ISLNK(st.st_mode);
            if (e.isLink) {
                struct stat target {};
                // A link to a folder has both flags set, so a recursive caller must test isLink
                // first. A broken link is no folder, and links keep size 0.
                e.isFolder = ::stat(full.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
            } else {
                e.isFolder = S_ISDIR(st.st_mode);
                e.size = static_cast<uint64_t>(st.st_size);
            }
        }
        out.push_back(e);
    }
    ::closedir(dir);
    return true;
}

std::string CurrentFolder()
{
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof buffer)) return std::string();
    return Core(buffer);
}

bool SetCurrentFolder(const std::string& path)
{
    if (OperationFaultHits(Operation::kEnter, path)) return false;
    return ::chdir(Native(path).c_str()) == 0;
}

bool ModulePath(std::string& out, size_t limit)
{
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // The limit counts bytes without the terminator: 259 pass by default, 260 fail. On failure the
    // caller's text is left unchanged.
    if (n <= 0 || static_cast<size_t>(n) > limit) return false;
    buffer[n] = '\0';
    out = Core(buffer);
    return true;
}

}  // namespace files
