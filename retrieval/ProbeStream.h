// What the video probes read through: a file, or bytes in memory (tests and
// fuzzing), with a read position as a C stream has. Small header reads are
// served from a block kept in memory, so walking a file's chunks costs a few
// reads of the disk, not one per field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_file.h"

class ProbeStream {
public:
    ProbeStream() = default;
    // Reads the bytes of `data`, which must outlive the stream.
    explicit ProbeStream(std::string_view data) : memory_(data), size_(data.size()), inMemory_(true) {}
    ProbeStream(const ProbeStream&) = delete;
    ProbeStream& operator=(const ProbeStream&) = delete;

    // Opens a file; false when it cannot be opened.
    bool Open(const std::string& path);

    uint64_t Size() const { return size_; }
    uint64_t Position() const { return position_; }
    bool AtEnd() const { return position_ >= size_; }

    // Reads up to `n` bytes at the position and moves past them; the count
    // read (short at the end of the file).
    size_t Read(void* into, size_t n);
    // Moves to `offset`. False, and the position unchanged, when the offset
    // lies outside the file (the end itself is inside).
    bool Seek(int64_t offset);
    bool Skip(int64_t count) { return Seek(static_cast<int64_t>(position_) + count); }

private:
    size_t ReadAt(uint64_t offset, void* into, size_t n);

    files::InputFile file_;
    std::string_view memory_;
    uint64_t size_ = 0;
    uint64_t position_ = 0;
    bool inMemory_ = false;
    // The block last read from the file.
    std::vector<uint8_t> block_;
    uint64_t blockStart_ = 0;
};
