// Where the program runs from, found once from the module path.
#include "store/ProgramFolder.h"

#include <mutex>

#include "platform/files.h"

namespace {

std::mutex& FolderLock()
{
    // Built at the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static std::mutex lock;
    return lock;
}

std::string& Override()
{
    static std::string folder;
    return folder;
}

}  // namespace

std::string ProgramFolder()
{
    {
        std::lock_guard<std::mutex> lock(FolderLock());
        // The copy is made before the guard lets go of the lock.
        if (!Override().empty()) return Override();
    }
    std::string path;
    if (!files::ModulePath(path)) return std::string();
    size_t cut = path.find_last_of('\\');
    // "C:\Apps\Run.exe" gives "C:\Apps\"; callers append names directly.
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

void SetProgramFolderForTests(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(FolderLock());
    Override() = folder;
    // Empty must stay empty: ProgramFolder takes that as no override.
    if (!folder.empty() && folder.back() != '\\') Override() += '\\';
}
