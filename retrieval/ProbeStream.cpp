// The probes' read position over a file or over bytes in memory.
#include "retrieval/ProbeStream.h"

#include <cstring>

namespace {

// Header walks read a few bytes at a time; a block of this size serves them.
constexpr size_t kBlockSize = 4096;

}  // namespace

bool ProbeStream::Open(const std::string& path)
{
    inMemory_ = false;
    memory_ = {};
    position_ = 0;
    block_.clear();
    if (!file_.Open(path)) {
        size_ = 0;
        return false;
    }
    size_ = file_.Size();
    return true;
}

size_t ProbeStream::Read(void* into, size_t n)
{
    size_t got = ReadAt(position_, into, n);
    position_ += got;
    return got;
}

bool ProbeStream::Seek(int64_t offset)
{
    if (offset < 0 || static_cast<uint64_t>(offset) > size_) return false;
    position_ = static_cast<uint64_t>(offset);
    return true;
}

size_t ProbeStream::ReadAt(uint64_t offset, void* into, size_t n)
{
    if (offset >= size_ || n == 0) return 0;
    if (n > size_ - offset) n = static_cast<size_t>(size_ - offset);
    if (inMemory_) {
        std::memcpy(into, memory_.data() + offset, n);
        return n;
    }
    // Large reads go straight to the file; small ones through the block.
    if (n >= kBlockSize) return file_.ReadAt(offset, into, n);
    if (block_.empty() || offset < blockStart_ || offset + n > blockStart_ + block_.size()) {
        block_.resize(kBlockSize);
        size_t got = file_.ReadAt(offset, block_.data(), kBlockSize);
        block_.resize(got);
        blockStart_ = offset;
        if (got < n) n = got;
    }
    std::memcpy(into, block_.data() + (offset - blockStart_), n);
    return n;
}
