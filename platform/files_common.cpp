// Parts of the file seam shared by both builds: the fault hook, the scratch
// lock and path joining.
#include "platform/files.h"
#include "platform/files_internal.h"

#include <cstring>
#include <mutex>

namespace files {

namespace {
std::mutex faultMutex;
WriteFault writeFault;
WriteFault readFault;
OperationFault operationFault;
thread_local std::string lastError;
}  // namespace

bool NoteError(const std::string& text)
{
    lastError = text;
    return false;
}

std::string LastErrorText() { return lastError; }

std::mutex& ScratchLock()
{
    static std::mutex lock;
    return lock;
}

void SetWriteFault(WriteFault fault)
{
    std::lock_guard<std::mutex> lock(faultMutex);
    writeFault = std::move(fault);
}

bool WriteFaultHits(const std::string& path)
{
    std::lock_guard<std::mutex> lock(faultMutex);
    return writeFault && writeFault(path);
}

void SetReadFault(WriteFault fault)
{
    std::lock_guard<std::mutex> lock(faultMutex);
    readFault = std::move(fault);
}

bool ReadFaultHits(const std::string& path)
{
    WriteFault fault;
    {
        std::lock_guard<std::mutex> lock(faultMutex);
        fault = readFault;
    }
    // Called outside the lock: a test's predicate may itself wait.
    return fault && fault(path);
}

FileText::FileText(std::string_view copyOf)
{
    if (!copyOf.empty()) std::memcpy(Allocate(copyOf.size()), copyOf.data(), copyOf.size());
}

char* FileText::Allocate(size_t size)
{
    bytes_.reset(size ? new char[size] : nullptr);  // not value-initialised: no fill
    size_ = size;
    return bytes_.get();
}

void FileText::Clear()
{
    bytes_.reset();
    size_ = 0;
}

void SetOperationFault(OperationFault fault)
{
    std::lock_guard<std::mutex> lock(faultMutex);
    operationFault = std::move(fault);
}

bool OperationFaultHits(Operation operation, const std::string& path)
{
    OperationFault fault;
    {
        std::lock_guard<std::mutex> lock(faultMutex);
        fault = operationFault;
    }
    // Called outside the lock: a test's predicate may itself wait.
    if (!fault || !fault(operation, path)) return false;
    NoteAccessDenied();
    return true;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return name;
    if (folder.back() == '\\') return folder + name;
    return folder + "\\" + name;
}

bool WriteFileReplacing(const std::string& path, const std::string& scratchPath, const std::string& data)
{
    std::lock_guard<std::mutex> lock(ScratchLock());
    try {
        // The reason is that of the failed step, not of the clean-up after it.
        if (!WriteWholeFile(scratchPath, data) || !ReplaceWithScratch(scratchPath, path)) {
            std::string reason = LastErrorText();
            Delete(scratchPath);
            return NoteError(reason);
        }
    } catch (...) {
        Delete(scratchPath);  // memory ran out on the way: no scratch file stays behind
        throw;
    }
    return true;
}

}  // namespace files
