// Arbitrary name exchange files read into the imported Gimme list: titles
// stay within the program's limits, and a refused file keeps nothing.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/files.h"
#include "store/MovieList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::SilenceMessageBoxes();
    static const std::string path = "/tmp/fs-fuzz-names-" + std::to_string(::getpid()) + ".txt";
    if (!files::WriteWholeFile(path, std::string(reinterpret_cast<const char*>(data), size))) return 0;
    ImportedGimmeList.FreeNodes();
    int result = MovieList::LoadRequestFile(path);
    Check(result == 0 || result == 1);
    for (const auto& r : ImportedGimmeList.Items()) {
        Check(!r->MovieName.empty() && r->MovieName.size() <= 109);
        Check(r->Location.size() <= 30 && r->MovieName.view().find('\n') == std::string::npos);
    }
    ImportedGimmeList.FreeNodes();
    files::Delete(path);
    return 0;
}
