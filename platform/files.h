// The file-system seam. Paths are the core's texts, with '\' separators; the
// native build turns them into '/' at this boundary, so the core builds the
// same path texts on both. All reads and writes are binary.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// Reads the whole file into `out`. False when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& out);

// The bytes of a whole file, read into a buffer that is not filled first:
// a large file's pages are then touched once, by the read.
class FileText {
public:
    FileText() = default;
    explicit FileText(std::string_view copyOf);
    FileText(FileText&&) noexcept = default;
    FileText& operator=(FileText&&) noexcept = default;

    const char* data() const { return bytes_.get(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string_view view() const { return std::string_view(bytes_.get(), size_); }
    // Room for `size` bytes, left as the allocator gives them.
    char* Allocate(size_t size);
    // Keeps the first `size` bytes (a file that shrank while it was read).
    void Shorten(size_t size)
    {
        if (size < size_) size_ = size;
    }
    void Clear();

private:
    std::unique_ptr<char[]> bytes_;
    size_t size_ = 0;
};

// What reading a data file found: its text; no file at all (an empty list);
// or a file that is there but cannot be read (no access, locked by another
// program, an I/O error, a folder of that name), which must never be taken
// for an empty one.
enum class ReadResult { kRead, kMissing, kUnreadable };
ReadResult ReadDataFile(const std::string& path, FileText& out);

// Writes `data` into `scratchPath`, checks every write and the close, and only
// then replaces `path` by the scratch file in one step. On any failure the
// scratch file is removed and `path` is left as it was. Calls are serialised
// by one process-wide lock, since every data file shares one scratch name.
bool WriteFileReplacing(const std::string& path, const std::string& scratchPath, const std::string& data);

// Writes `data` to `path` directly (small files the program owns whole, such
// as ini texts). False when any write or the close fails.
bool WriteWholeFile(const std::string& path, const std::string& data);

bool Copy(const std::string& from, const std::string& to, bool failIfExists);
bool Move(const std::string& from, const std::string& to);
bool Delete(const std::string& path);
bool MakeFolder(const std::string& path);
bool RemoveFolder(const std::string& path);  // an empty folder, or a link to one
// Makes `to` a link to what the link `from` points to, without reading or
// copying the target. False when the platform cannot make such a link.
bool CopyLink(const std::string& from, const std::string& to);

bool Exists(const std::string& path);
bool IsFolder(const std::string& path);

struct FolderEntry {
    std::string name;
    bool isFolder = false;
    bool isLink = false;  // a symbolic link or junction: never descend into it
    uint64_t size = 0;
};

// The entries of a folder, without "." and "..". False when it cannot be read.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& out);

std::string CurrentFolder();
bool SetCurrentFolder(const std::string& path);

// The running program's full path (with '\' separators). False when it cannot
// be had or does not fit in `limit` characters.
bool ModulePath(std::string& out, size_t limit = 259);

// The system's words for why the last call of this seam that failed on this
// thread failed ("Access denied.", "Disk full."); empty when none failed.
std::string LastErrorText();

// Tests: a predicate that makes every write to a matching path fail, as a
// full disk would. An empty function turns it off.
using WriteFault = std::function<bool(const std::string& path)>;
void SetWriteFault(WriteFault fault);
// Tests: the same for reads (ReadDataFile and ReadWholeFile), which fail as
// for a file the user may not read (the tests run with every right).
void SetReadFault(WriteFault fault);

// Tests: a predicate that makes one of the seam's other calls fail as the
// system refuses it (a file that cannot be copied, moved or deleted, a
// folder that cannot be made, removed, listed or entered). The path is the
// one the call names: a copy's destination, a move's source. An empty
// function turns it off.
enum class Operation { kCopy, kMove, kDelete, kMakeFolder, kRemoveFolder, kList, kEnter };
using OperationFault = std::function<bool(Operation operation, const std::string& path)>;
void SetOperationFault(OperationFault fault);

// Joins a folder and a name with one backslash.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace files
