// The few calls the socket seam's shared code needs from each platform.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace net {
namespace detail {

enum class Wait { kRead, kWrite };
// 0 when the socket is ready within `milliseconds`, kTimedOut when not, else
// the error code.
int WaitFor(uintptr_t handle, Wait wait, int milliseconds);
// The same in slices, ending with kCancelled once `*cancel` is set (null:
// one wait).
int WaitUnlessCancelled(uintptr_t handle, Wait wait, int milliseconds, const std::atomic<bool>* cancel);
// The bytes moved (more than 0), 0 when the peer ended the connection (a
// receive only), or -1 with the error code in `error`.
long RawSend(uintptr_t handle, const char* data, size_t n, int& error);
long RawRecv(uintptr_t handle, char* data, size_t n, int& error);
void CloseHandle(uintptr_t handle);
// Puts the socket into non-blocking mode. False when that failed.
bool SetNonBlocking(uintptr_t handle);

}  // namespace detail
}  // namespace net
