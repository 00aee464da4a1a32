// The thread seam: workers are started detached and end by themselves; a
// large piece of work can be cut into parts that run at once.
#pragma once

#include <cstddef>
#include <functional>

namespace thread {

// Starts `entry` on a new thread with the default stack. False when no
// thread could be started.
bool Start(std::function<void()> entry);

// Runs work(0) ... work(parts - 1) at once and returns when every part has
// ended. The calling thread takes parts too, beside threads that are started
// once and kept; when none can be started, it runs every part itself, as it
// does when called from inside a part. An exception thrown by a part is
// thrown again here (the first by part number), once every part has ended.
void RunParts(size_t parts, const std::function<void(size_t part)>& work);

// The processors this program can run on, at least 1.
size_t ProcessorCount();

}  // namespace thread
