// Arbitrary bytes as an AVI file: the probe returns 0 or 1 without a fault,
// for the first CD and for a later one, whose texts it leaves alone.
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "retrieval/ProbeStream.h"
#include "store/MediaList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::SilenceMessageBoxes();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    MediaInfo first;
    first.Disc = "1";
    ProbeStream stream(bytes);
    int result = MediaList::ProbeAvi(stream, first, 0);
    Check(result == 0 || result == 1);
    Check(first.RunningSeconds >= 0 && first.VideoBytes >= 0);

    MediaInfo later;
    later.Disc = "2";
    later.Width = "kept";
    ProbeStream again(bytes);
    result = MediaList::ProbeAvi(again, later, 1);
    Check(result == 0 || result == 1);
    Check(later.Width == "kept" && later.ACodec.empty());
    Check(later.RunningSeconds == first.RunningSeconds && later.VideoBytes == first.VideoBytes);
    return 0;
}
