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
// A group-of-pictures header is tested where its time code (up to byte 7
// after the start, the last bit of its picture count) is in the file.
constexpr size_t kGopHeaderBytes = 8;
// The bit-rate field of a sequence header with every bit set: a stream of
// variable rate, which names no rate of its own.
constexpr long kVariableBitRate = 0x3FFFF;
// The head of a packet of a program stream: its start code, length and the
// longest header of an MPEG-1 video packet (16 stuffing bytes, buffer size,
// time stamps).
constexpr size_t kPacketHead = 6 + 16 + 2 + 10;
// Garbage between two packets is searched through in blocks of this size.
constexpr size_t kResyncBlock = 65536;

void SayError(const char* text) { ui::Message(nullptr, text, nullptr, ui::kIconError); }

bool StartCode(const uint8_t* b, uint8_t code) { return b[0] == 0 && b[1] == 0 && b[2] == 1 && b[3] == code; }

const double kFrameRates[] = {0, 23.976, 24, 25, 29.97, 30, 50, 59.94, 60};

// The same rates as exact fractions, with the whole number of frames a
// second that a time code counts in.
struct ExactRate {
    uint32_t num, den, nominal;
};
const ExactRate kExactRates[] = {{0, 1, 0},   {24000, 1001, 24}, {24, 1, 24},       {25, 1, 25}, {30000, 1001, 30},
                                 {30, 1, 30}, {50, 1, 50},       {60000, 1001, 60}, {60, 1, 60}};

// The frame-rate code of the first sequence header in the file's head; 0
// when there is none.
int SequenceRateCode(const std::vector<uint8_t>& head)
{
    size_t reach = head.size() < kSequenceSearch ? head.size() : static_cast<size_t>(kSequenceSearch);
    for (size_t s = 0; s + 8 <= reach; ++s)
        if (StartCode(head.data() + s, 0xB3)) return head[s + 7] & 0x0F;
    return 0;
}

// The position of the next start code of the system layer (a pack, a
// system header or a packet) after `from`; the file's size when there is
// none.
uint64_t NextSystemStartCode(ProbeStream& file, uint64_t from)
{
    std::vector<uint8_t> block(kResyncBlock);
    for (uint64_t at = from + 1; at + 4 <= file.Size();) {
        size_t length = static_cast<size_t>(file.Size() - at < kResyncBlock ? file.Size() - at : kResyncBlock);
        if (!file.Seek(static_cast<int64_t>(at)) || MediaList::ReadExact(file, block.data(), length)) break;
        for (size_t i = 0; i + 4 <= length; ++i)
            if (block[i] == 0 && block[i + 1] == 0 && block[i + 2] == 1 && block[i + 3] >= 0xB9) return at + i;
        at += length - 3;  // a start code cut at the block's end is seen whole
    }
    return file.Size();
}

// The length of the header of a video packet whose head is `h` (`got`
// bytes of it read): MPEG-2's flags and header data, or MPEG-1's stuffing,
// buffer size and time stamps.
size_t VideoPacketHeader(const uint8_t* h, size_t got)
{
    if (got >= 9 && (h[6] & 0xC0) == 0x80) return 3 + h[8];
    size_t i = 6;
    while (i < got && i < 6 + 16 && h[i] == 0xFF) ++i;
    if (i < got && (h[i] & 0xC0) == 0x40) i += 2;
    if (i < got) {
        if ((h[i] & 0xF0) == 0x20)
            i += 5;
        else if ((h[i] & 0xF0) == 0x30)
            i += 10;
        else if (h[i] == 0x0F)
            i += 1;
    }
    return i - 6;
}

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
        // A variable rate is worked out from the stream's bytes once its
        // running time is known.
        if (bitRate == kVariableBitRate)
            info.VariableBitRate = true;
        else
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

int MediaList::SumMpegGopTime(ProbeStream& file, MediaInfo& info, int frameRateCode)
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
            int pictures = (block[g + 6] & 0x1F) << 1 | block[g + 7] >> 7;
            int64_t stamp = hours * 3600 + minutes * 60 + seconds;
            // A time code counts whole frames a second (30 for 29.97); the
            // frames it counts take their time at the stream's exact rate.
            // A drop-frame time code has kept to the clock already.
            const ExactRate& rate = kExactRates[frameRateCode >= 1 && frameRateCode <= 8 ? frameRateCode : 0];
            bool dropFrame = (time & 0x8000) != 0;
            if (rate.num && !dropFrame) stamp = (stamp * rate.nominal + pictures) * rate.den / rate.num;
            int64_t total = static_cast<int64_t>(info.RunningSeconds) + stamp;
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

int MediaList::SumMpegVideoBytes(ProbeStream& file, int64_t& bytes)
{
    uint64_t size = file.Size();
    uint64_t at = 0;
    bool packs = false, video = false;
    int64_t sum = 0;
    uint8_t h[kPacketHead];
    while (at + 4 <= size) {
        size_t got = file.Seek(static_cast<int64_t>(at)) ? file.Read(h, sizeof h) : 0;
        if (got < 4) break;
        if (h[0] != 0 || h[1] != 0 || h[2] != 1) {
            at = NextSystemStartCode(file, at);
            continue;
        }
        uint8_t code = h[3];
        if (code < 0xB9) {
            // A video start code before any pack: an elementary stream, all
            // of it video. After packs: bytes between packets, passed over.
            if (!packs) {
                bytes += sum + static_cast<int64_t>(size - at);
                return 0;
            }
            at = NextSystemStartCode(file, at);
        } else if (code == 0xB9) {
            at += 4;
        } else if (code == 0xBA) {
            packs = true;
            if (got >= 14 && (h[4] & 0xC0) == 0x40)
                at += 14 + (h[13] & 0x07);
            else if ((h[4] & 0xF0) == 0x20)
                at += 12;
            else
                at = NextSystemStartCode(file, at);
        } else {
            if (got < 6) break;
            packs = true;
            uint64_t length = static_cast<uint64_t>(h[4]) << 8 | h[5];
            if (code >= 0xE0 && code <= 0xEF) {
                uint64_t header = VideoPacketHeader(h, got);
                uint64_t payload = length > header ? length - header : 0;
                uint64_t start = at + 6 + header;
                uint64_t inFile = start < size ? size - start : 0;
                sum += static_cast<int64_t>(payload < inFile ? payload : inFile);
                video = true;
            }
            at += 6 + length;
        }
    }
    if (!video) return 1;
    bytes += sum;
    return 0;
}

int MediaList::ProbeMpeg(ProbeStream& file, MediaInfo& info, int cdIndex)
{
    std::vector<uint8_t> head(static_cast<size_t>(file.Size() < kHeadRead ? file.Size() : kHeadRead));
    if (!file.Seek(0) || ReadExact(file, head.data(), head.size())) head.clear();
    int discs = std::atoi(info.Disc.c_str());
    if ((discs >= 2 && cdIndex == 0) || discs == 1) {
        // The sequence header, in windows of 16 bytes 4 apart, each read
        // starting 12 bytes before the end of the one before.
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
    if (SumMpegGopTime(file, info, SequenceRateCode(head))) {
        info.RunningSeconds = 0;
        info.RunningTimeMissing = true;
    }
    // The rate of a variable stream is its video bytes over its time, as for
    // an AVI file; a later CD adds its bytes to the first one's.
    if (info.VariableBitRate && SumMpegVideoBytes(file, info.VideoBytes)) info.VideoBytesMissing = true;
    return 0;
}
