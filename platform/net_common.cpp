// The socket seam's exact reads and writes with their deadlines, shared by
// both platforms.
#include <algorithm>
#include <chrono>

#include "platform/net.h"
#include "platform/net_internal.h"

namespace net {

namespace {

using Clock = std::chrono::steady_clock;

// The milliseconds left until `deadline`, at least 0.
int Remaining(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Never negative, because poll takes a negative timeout as "wait for ever". Part of a
    // millisecond is cut off, so 0.9 ms left gives 0 and the wait only checks once.
    return static_cast<int>(std::max<long long>(0, left));
}

// How often a cancellable wait looks at its flag.
constexpr int kCancelSliceMs = 50;

}  // namespace

namespace detail {

int WaitUnlessCancelled(uintptr_t handle, Wait wait, int milliseconds, const std::atomic<bool>* cancel)
{
    if (!cancel) return WaitFor(handle, wait, milliseconds);
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (cancel->load()) return kCancelled;
        int left = Remaining(deadline);
        int waited = WaitFor(handle, wait, std::min(left, kCancelSliceMs));
        if (waited != kTimedOut || left <= kCancelSliceMs) return waited;
    }
}

}  // namespace detail

Socket& Socket::operator=(Socket&& other) noexcept
{
    if (this != &other) {
        Close();
        handle_ = other.Release();
        timeoutMs_ = other.timeoutMs_;
        cancel_ = other.cancel_;
    }
    return *this;
}

uintptr_t Socket::Release()
{
    uintptr_t handle = handle_;
    handle_ = kInvalid;
    return handle;
}

void Socket::Close()
{
    if (handle_ != kInvalid) detail::CloseHandle(handle_);
    // Marked as gone so that a second Close, or the destructor after it, does not close a handle
    // number that may be in use again.
    handle_ = kInvalid;
}

int Socket::SendExact(const void* data, size_t n)
{
    if (!Valid()) return kInvalidArgument;
    if (cancel_ && cancel_->load()) return kCancelled;
    const char* at = static_cast<const char*>(data);
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs_);
    while (n > 0) {
        int error = 0;
        long sent = detail::RawSend(handle_, at, n, error);
        if (sent > 0) {
            at += sent;
            n -= static_cast<size_t>(sent);
            continue;
        }
        if (sent < 0 && error != kWouldBlock) return error;
        int waited = detail::WaitUnlessCancelled(handle_, detail::Wait::kWrite, Remaining(deadline), cancel_);
        if (waited != 0) return waited;
    }
    return 0;
}

int Socket::RecvExact(void* data, size_t n)
{
    if (!Valid()) return kInvalidArgument;
    if (cancel_ && cancel_->load()) return kCancelled;
    char* at = static_cast<char*>(data);
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs_);
    while (n > 0) {
        int error = 0;
        long got = detail::RawRecv(handle_, at, n, error);
        if (got > 0) {
            at += got;
            n -= static_cast<size_t>(got);
            continue;
        }
        if (got == 0) return kClosedByPeer;
        if (error != kWouldBlock) return error;
        int waited = detail::WaitUnlessCancelled(handle_, detail::Wait::kRead, Remaining(deadline), cancel_);
        if (waited != 0) return waited;
    }
    return 0;
}

int Socket::ReceiveSome(void* data, size_t n, size_t& got)
{
    got = 0;
    if (!Valid()) return kInvalidArgument;
    int error = 0;
    // Ask for at least one byte: a receive of 0 bytes returns 0, which would be taken for a closed
    // connection.
    long received = detail::RawRecv(handle_, static_cast<char*>(data), n, error);
    if (received > 0) {
        got = static_cast<size_t>(received);
        return 0;
    }
    return received == 0 ? kClosedByPeer : error;
}

}  // namespace net
