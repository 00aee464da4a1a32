// A file opened for reading at any offset: the video probes read the headers
// and the index of files of any size, so offsets and sizes are 64-bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace files {

class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens `path` (the core's text, '\' separators) for binary reading.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return handle_ != kClosed; }
    uint64_t Size() const { return size_; }

    // Reads up to `n` bytes from `offset`; the count read, 0 at or past the
    // end and on a read error.
    size_t ReadAt(uint64_t offset, void* into, size_t n);

private:
    static constexpr intptr_t kClosed = -1;
    intptr_t handle_ = kClosed;  // a file descriptor, or a HANDLE on Win32
    uint64_t size_ = 0;
};

}  // namespace files
