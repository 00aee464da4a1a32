// A connection read as its data arrives; see BufferedSocketStream.h.
#include "exchange/BufferedSocketStream.h"

#include <cstring>

void BufferedSocketStream::Collect(size_t limit)
{
    char chunk[4096];
    // The limit is tested only between chunks, so 65535 unread bytes still allow one more read, up
    // to 69631.
    while (!closed_ && Available() < limit) {
        size_t got = 0;
        int error = socket_.ReceiveSome(chunk, sizeof chunk, got);
        if (error == net::kWouldBlock) return;
        if (error != 0) {
            closed_ = error;
            return;
        }
        // Served bytes are dropped here, and `read_`, an offset into `data_`, must return to 0
        // with them.
        data_.erase(0, read_);
        read_ = 0;
        data_.append(chunk, got);
    }
}

bool BufferedSocketStream::SendExact(const void* data, size_t n)
{
    error_ = socket_.SendExact(data, n);
    return error_ == 0;
}

bool BufferedSocketStream::RecvExact(void* data, size_t n)
{
    // Bytes collected before the end are still served; a read that fails consumes nothing.
    if (Available() < n) {
        error_ = closed_ ? closed_ : net::kTimedOut;
        return false;
    }
    if (n > 0) std::memcpy(data, data_.data() + read_, n);
    read_ += n;
    if (read_ == data_.size()) {
        data_.clear();
        read_ = 0;
    }
    return true;
}
