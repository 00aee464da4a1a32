// Reading files at any offset on POSIX.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/input_file.h"

namespace files {

InputFile::~InputFile() { Close(); }

bool InputFile::Open(const std::string& path)
{
    Close();
    // "clips\a.avi" becomes "clips/a.avi"; the caller's string stays as it was.
    std::string native = path;
    for (char& c : native)
        if (c == '\\') c = '/';
    int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // Opening a folder for reading succeeds on POSIX, so the type is checked here. Only a regular
    // file has the size and offsets that ReadAt relies on.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    handle_ = fd;
    size_ = static_cast<uint64_t>(st.st_size);
    return true;
}

void InputFile::Close()
{
    if (handle_ != kClosed) ::close(static_cast<int>(handle_));
    handle_ = kClosed;
    size_ = 0;
}

size_t InputFile::ReadAt(uint64_t offset, void* into, size_t n)
{
    if (handle_ == kClosed || offset >= size_) return 0;
    size_t got = 0;
    char* out = static_cast<char*>(into);
    while (got < n) {
        // pread leaves the file position alone, so calls do not depend on each other.
        ssize_t r = ::pread(static_cast<int>(handle_), out + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        // An end or error partway still returns the bytes already read.
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    return got;
}

}  // namespace files
