// The thread seam: workers are started detached and end by themselves.
#pragma once

#include <functional>

namespace thread {

// Starts `entry` on a new thread with the default stack. False when no
// thread could be started.
bool Start(std::function<void()> entry);

}  // namespace thread
