// Internals shared by the two halves of the file seam.
#pragma once

#include <mutex>
#include <string>

#include "platform/files.h"

namespace files {

std::mutex& ScratchLock();
bool WriteFaultHits(const std::string& path);
bool ReadFaultHits(const std::string& path);
// The operation fault: true when the call is to fail (the system's words for
// it, access denied, are noted).
bool OperationFaultHits(Operation operation, const std::string& path);
// Replaces `path` by the finished scratch file in one step.
bool ReplaceWithScratch(const std::string& scratchPath, const std::string& path);

// Keeps the system's words for a failure of this thread's last call, and
// gives false, for `return NoteError(...)`.
bool NoteError(const std::string& text);
// The platform's words for the refusals the seam makes itself.
bool NoteDiskFull();      // the write-fault hook: as a full disk
bool NoteAccessDenied();  // a read-only destination

}  // namespace files
