// Arbitrary bytes as an MPEG file: the probe and its scans return their
// results without reading past the buffer; a later CD adds only its time.
#include <cstdint>
#include <string_view>
#include <vector>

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
    int result = MediaList::ProbeMpeg(stream, first, 0);
    Check(result == 0 || result == 1);
    Check(first.RunningSeconds >= 0);
    if (result == 0) Check(first.Format == "MPEG-1" || first.Format == "MPEG-2");

    MediaInfo later;
    later.Disc = "3";
    ProbeStream again(bytes);
    Check(MediaList::ProbeMpeg(again, later, 2) == 0);
    Check(later.Format.empty() && later.Width.empty());

    // The scans on a buffer of exactly the input, where a tool would flag a
    // read past its end.
    std::vector<uint8_t> exact(data, data + size);
    MediaInfo info;
    int audio = MediaList::ParseMpegAudioHeader(exact.data(), exact.size(), info);
    Check(audio == 0 || audio == 1);
    int system = MediaList::DetectMpegSystem(exact.data(), exact.size(), info);
    Check(system == 0 || system == 1);
    if (size >= 16) Check(MediaList::ParseMpegSequenceHeader(exact.data(), info) >= -1);
    return 0;
}
