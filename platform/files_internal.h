// Internals shared by the two halves of the file seam.
#pragma once

#include <mutex>
#include <string>

namespace files {

std::mutex& ScratchLock();
bool WriteFaultHits(const std::string& path);
// Replaces `path` by the finished scratch file in one step.
bool ReplaceWithScratch(const std::string& scratchPath, const std::string& path);

}  // namespace files
