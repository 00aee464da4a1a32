// Parts of the file seam shared by both builds: the fault hook, the scratch
// lock and path joining.
#include "platform/files.h"
#include "platform/files_internal.h"

#include <mutex>

namespace files {

namespace {
std::mutex faultMutex;
WriteFault writeFault;
}  // namespace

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

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return name;
    if (folder.back() == '\\') return folder + name;
    return folder + "\\" + name;
}

bool WriteFileReplacing(const std::string& path, const std::string& scratchPath, const std::string& data)
{
    std::lock_guard<std::mutex> lock(ScratchLock());
    if (!WriteWholeFile(scratchPath, data)) {
        Delete(scratchPath);
        return false;
    }
    if (!ReplaceWithScratch(scratchPath, path)) {
        Delete(scratchPath);
        return false;
    }
    return true;
}

}  // namespace files
