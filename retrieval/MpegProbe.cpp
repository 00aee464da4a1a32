// The MPEG probe: the video sequence header, the first audio frame header and
// the pack header of an MPEG-1 or MPEG-2 program stream, and the time code of
// its last group of pictures, which gives the running time.
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/ui.h"
#include "retrieval/ProbeStream.h"
#include "retrieval/ProbeText.h"
#include "store/MediaList.h"

using probe_text::Format;
using probe_text::ReadU16BE;

namespace {

// The sequence header is looked for in this much of the file's head.
constexpr uint64_t kSequenceSearch = 32768;
// The audio and pack headers are looked for in this much of it.
constexpr uint64_t kHeadRead = 131072;
// After an audio start code, its frame header is looked for this far.
constexpr size_t kAudioHeaderReach = 264;
// The time code is looked for from the end backwards, a block at a time.
constexpr size_t kGopBlock = 16384;
// A group-of-pictures header is tested where its time code (up to byte 6
// after the start) is in the file.
constexpr size_t kGopHeaderBytes = 7;

void SayError(const char* text) { ui::Message(nullptr, text, nullptr, ui::kIconError); }

bool StartCode(const uint8_t* b, uint8_t code) { return b[0] == 0 && b[1] == 0 && b[2] == 1 && b[3] == code; }

const double kFrameRates[] = {0, 23.976, 24, 25, 29.97, 30, 50, 59.94, 60};

// Bit rates in kbit/s by index 1 to 14.
const int kMpeg1Layer1[] = {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448};
const int kMpeg1Layer2[] = {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
const int kMpeg1Layer3[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
const int kMpeg2Layer1[] = {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256};
const int kMpeg2Layer23[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};

// A reserved layer has no table: 0.
int AudioBitRate(int version, int layer, int index)
{
    if (index < 1 || index > 14) return 0;
    const int* table = nullptr;
    if (version == 1)
        table = layer == 1 ? kMpeg1Layer1 : layer == 2 ? kMpeg1Layer2 : layer == 3 ? kMpeg1Layer3 : nullptr;
    if (version == 2) table = layer == 1 ? kMpeg2Layer1 : layer == 2 || layer == 3 ? kMpeg2Layer23 : nullptr;
    return table ? table[index - 1] : 0;
}

}  // namespace

uint32_t MediaList::SwapBytes32(uint32_t v)
{
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

uint16_t MediaList::SwapBytes16(uint16_t v) { return static_cast<uint16_t>(v >> 8 | v << 8); }

int MediaList::ParseMpegSequenceHeader(const uint8_t* window, MediaInfo& info)
{
    for (int s = 0; s < 4; ++s) {
        const uint8_t* h = window + s;
        if (!StartCode(h, 0xB3)) continue;
        int width = h[4] << 4 | h[5] >> 4;
        int height = (h[5] & 0x0F) << 8 | h[6];
        int rateCode = h[7] & 0x0F;
        long bitRate = static_cast<long>(h[8]) << 10 | h[9] << 2 | h[10] >> 6;
        info.Width = Format("%i", width);
        info.Height = Format("%i", height);
        info.VBitRate = Format("%i kbit/s", static_cast<int>(bitRate * 400 / 1000));
        info.FrameRate = Format("%2.3f fps", rateCode <= 8 ? kFrameRates[rateCode] : 0.0);
        return 0;
    }
    return -1;
}

int MediaList::ParseMpegAudioHeader(const uint8_t* buffer, size_t size, MediaInfo& info)
{
    for (size_t p = 0; p + kAudioHeaderReach < size; ++p) {
        if (!StartCode(buffer + p, 0xC0)) continue;
        // The first value after the start code that is a frame sync and not
        // a stuffing byte pair; the scan stays inside the buffer.
        for (size_t h = p; h < p + kAudioHeaderReach && h + 4 <= size; ++h) {
            uint16_t head = ReadU16BE(buffer + h);
            if (head == 0xFFFF || (head & 0xFFF0) != 0xFFF0) continue;
            uint16_t next = ReadU16BE(buffer + h + 2);
            int version = (head & 0x18) == 0x18 ? 1 : 2;
            int layerBits = head & 0x06;
            int layer = layerBits == 0x06 ? 1 : layerBits == 0x04 ? 2 : layerBits == 0x02 ? 3 : 0;
            int rateIndex = (next & 0x0C00) >> 10;
            static const int kMpeg1Rates[] = {44100, 48000, 32000, 0};
            static const int kMpeg2Rates[] = {22050, 24000, 16000, 0};
            int sampleRate = version == 1 ? kMpeg1Rates[rateIndex] : kMpeg2Rates[rateIndex];
            int channels = (next & 0x00C0) == 0x00C0 ? 1 : 2;
            info.ABitRate = Format("%i kbit/s", AudioBitRate(version, layer, next >> 12));
            info.ACodec = Format("MPEG-%i Layer %i", version, layer);
            info.Channels = Format("%i", channels);
            info.Frequency = Format("%i Hz", sampleRate);
            return 0;
        }
    }
    return 1;
}

int MediaList::DetectMpegSystem(const uint8_t* buffer, size_t size, MediaInfo& info)
{
    for (size_t i = 0; i + 6 <= size; ++i) {
        if (!StartCode(buffer + i, 0xBA)) continue;
        const char* system = (ReadU16BE(buffer + i + 4) & 0xC000) == 0x4000 ? "MPEG-2" : "MPEG-1";
        info.Format = system;
        info.VCodec = system;
        return 0;
    }
    return 1;
}

int MediaList::SumMpegGopTime(ProbeStream& file, MediaInfo& info)
{
    // From the end backwards, each position once: blocks overlap by the
    // bytes of a header, so none is cut at a block's edge, and the last block
    // reaches the start of the file, so a short file is searched too.
    uint64_t size = file.Size();
    if (size < kGopHeaderBytes) {
        SayError("Error Parsing GOP Headers.");
        return 1;
    }
    std::vector<uint8_t> block(kGopBlock);
    uint64_t end = size;
    for (;;) {
        uint64_t start = end > kGopBlock ? end - kGopBlock : 0;
        size_t length = static_cast<size_t>(end - start);
        if (!file.Seek(static_cast<int64_t>(start)) || ReadExact(file, block.data(), length)) break;
        for (size_t g = length - kGopHeaderBytes + 1; g-- > 0;) {
            if (!StartCode(block.data() + g, 0xB8)) continue;
            uint16_t time = ReadU16BE(block.data() + g + 4);
            uint16_t rest = ReadU16BE(block.data() + g + 5);
            int hours = (time >> 10) & 0x1F;
            int minutes = (time >> 4) & 0x3F;
            int seconds = (rest >> 5) & 0x3F;
            int64_t total = static_cast<int64_t>(info.RunningSeconds) + hours * 3600 + minutes * 60 + seconds;
            info.RunningSeconds = total > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                              : static_cast<int32_t>(total);
            return 0;
        }
        if (start == 0) break;
        end = start + kGopHeaderBytes - 1;
    }
    SayError("Error Parsing GOP Headers.");
    return 1;
}

int MediaList::ProbeMpeg(const std::string& path, MediaInfo& info, int cdIndex)
{
    ProbeStream file;
    if (!file.Open(path)) {
        SayError("Error Opening File.");
        return 1;
    }
    return ProbeMpeg(file, info, cdIndex);
}

int MediaList::ProbeMpeg(ProbeStream& file, MediaInfo& info, int cdIndex)
{
    int discs = std::atoi(info.Disc.c_str());
    if ((discs >= 2 && cdIndex == 0) || discs == 1) {
        // The sequence header, in windows of 16 bytes 4 apart, each read
        // starting 12 bytes before the end of the one before.
        std::vector<uint8_t> head(static_cast<size_t>(file.Size() < kHeadRead ? file.Size() : kHeadRead));
        if (!file.Seek(0) || ReadExact(file, head.data(), head.size())) head.clear();
        bool found = false;
        for (uint64_t w = 0; w + 16 <= head.size() && !found; w += 4) {
            if (w + 16 > kSequenceSearch) {
                SayError("Unable To Parse MPEG File");
                return 1;
            }
            found = ParseMpegSequenceHeader(head.data() + w, info) == 0;
        }
        if (ParseMpegAudioHeader(head.data(), head.size(), info)) {
            info.ACodec = "Unknown";
            info.Channels = "0";
            info.Frequency = "0 Hz";
            info.ABitRate = "0 kbit/s";
        }
        if (DetectMpegSystem(head.data(), head.size(), info)) {
            info.Format = "MPEG-1";
            info.VCodec = "MPEG-1";
        }
    }
    // A missing time code leaves no running time for the whole film.
    if (SumMpegGopTime(file, info)) info.RunningSeconds = 0;
    return 0;
}
