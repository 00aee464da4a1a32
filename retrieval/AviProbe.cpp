// The AVI probe: walks a RIFF file's headers, stream lists, chunks and index
// for the technical data of one CD of a film, adding its running time and
// video bytes to the film's totals.
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/ui.h"
#include "retrieval/ProbeStream.h"
#include "retrieval/ProbeText.h"
#include "store/MediaList.h"

using probe_text::Format;
using probe_text::IdIs;

namespace {

// Every header and stream format is read into one buffer of this size.
constexpr uint32_t kHeaderBuffer = 256;
// The fields taken from each header end at these offsets: a shorter header
// does not hold them.
constexpr uint32_t kMainHeaderFields = 40;    // dwHeight at 36
constexpr uint32_t kStreamHeaderFields = 36;  // dwLength at 32
constexpr uint32_t kVideoFormatFields = 20;   // biCompression at 16
constexpr uint32_t kAudioFormatFields = 12;   // nAvgBytesPerSec at 8
constexpr uint16_t kExtensibleTag = 0xFFFE;
constexpr uint32_t kExtensibleFields = 40;  // SubFormat at 24

// Every message of the probe is a box without owner, caption or icon.
void Say(const char* text) { ui::Message(nullptr, text, nullptr, ui::kOk); }

struct CodecName {
    char fourcc[5];
    const char* name;
};

// Compared exactly: "Divx" is no DivX.
const CodecName kVideoCodecs[] = {
    {"DIVX", "DivX 4.x"},
    {"divx", "DivX 4.x"},
    {"DX50", "DivX 5.x"},
    {"DIV3", "DivX 3 Low-Motion"},
    {"DIV4", "DivX 3 Fast-Motion"},
    {"XVID", "XVID"},
    {"MP42", "MPEG-4"},
    {"MP43", "MPEG-4"},
    {"MPG4", "MPEG-4"},
    {"3IV1", "3ivx"},
    {"3IV2", "3ivx"},
    {"AP41", "AngelPotion Definitive"},
    {"MJPG", "Motion JPEG"},
    {"MJ2C", "Motion JPEG 2000"},
    {"CVID", "Cinepack"},
    {"CRAM", "Microsoft Video 1"},
    {"HFYU", "Huffman Lossless Codec"},
    {"IPDV", "Giga AVI DV Codec"},
    {"LEAD", "LEAD Video Codec"},
    {"MPGI", "MPEG (Sigma Designs)"},
    {"QPEG", "QPEG"},
    {"rv20", "RealVideo 8"},
    {"rv30", "RealVideo G2"},
};

const char* VideoCodecName(const uint8_t* fourcc)
{
    for (const CodecName& codec : kVideoCodecs)
        if (std::memcmp(codec.fourcc, fourcc, 4) == 0) return codec.name;
    return "Unknown";
}

const char* AudioCodecName(uint16_t tag)
{
    if (tag == 0x0020) return "Yamaha Corp.";
    if (tag == 0x0055) return "MPEG Layer 3";
    if (tag == 0x0059) return "Lucent Technologies";
    if (tag == 0x0060) return "Cirrus Logic";
    if (tag >= 0x0070 && tag <= 0x0079) return "Voxware Inc.";
    if (tag >= 0x0130 && tag <= 0x0135) return "Sipro Lab Telecom";
    if (tag == 0x0161) return "Windows Media Audio v2";
    if (tag == 0x2000) return "Dolby AC3";
    return "Unknown";
}

// A header size read from the file: it must hold the fields taken from it
// and fit the buffer.
bool HeaderSizeFits(uint32_t size, uint32_t fields) { return size >= fields && size <= kHeaderBuffer; }

// Moves past the chunk whose 8-byte head starts at `at`, with the pad byte
// RIFF puts after odd sizes. False, and the position unchanged, when the
// chunk would end outside the file.
bool SkipChunk(ProbeStream& file, uint64_t at, uint32_t size)
{
    int64_t end = static_cast<int64_t>(at) + 8 + size;
    if ((size & 1) && static_cast<uint64_t>(end) < file.Size()) ++end;
    return file.Seek(end);
}

// Moves to `offset`, or to the end of the file when the offset lies past it:
// a list that claims more than the file holds ends with the file.
void SeekOrEnd(ProbeStream& file, int64_t offset)
{
    if (!file.Seek(offset)) file.Seek(static_cast<int64_t>(file.Size()));
}

struct AudioFormat {
    bool found = false;
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t bytesPerSecond = 0;
};

// The index's "00dc" and "00db" entries: the video chunks of a file that
// holds other streams too, added to `bytes`. 0 read, 1 a read failed.
int SumVideoIndexEntries(ProbeStream& file, uint32_t size, int64_t& bytes)
{
    uint8_t block[16 * 1024];
    while (size > 0) {
        uint32_t n = size < sizeof block ? size : static_cast<uint32_t>(sizeof block);
        if (MediaList::ReadExact(file, block, n)) return 1;
        for (uint32_t e = 0; e < n; e += 16)
            if (IdIs(block + e, "00dc") || IdIs(block + e, "00db")) bytes += MediaList::ReadU32LE(block + e + 12);
        size -= n;
    }
    return 0;
}

// length × scale / rate whole seconds, without overflow: each product
// stays below 2^64.
uint64_t StreamSeconds(uint32_t length, uint32_t scale, uint32_t rate)
{
    uint64_t whole = length / rate, part = length % rate;
    return whole * scale + part * scale / rate;
}

}  // namespace

int MediaList::ReadExact(ProbeStream& file, void* buffer, size_t n) { return file.Read(buffer, n) == n ? 0 : 1; }

uint32_t MediaList::ReadU32LE(const uint8_t* b)
{
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

uint16_t MediaList::ReadU16LE(const uint8_t* b) { return static_cast<uint16_t>(b[0] | b[1] << 8); }

int MediaList::ProbeAvi(const std::string& path, MediaInfo& info, int cdIndex)
{
    ProbeStream file;
    if (!file.Open(path)) {
        Say("Error Opening File.");
        return 1;
    }
    return ProbeAvi(file, info, cdIndex);
}

int MediaList::ProbeAvi(ProbeStream& file, MediaInfo& info, int cdIndex)
{
    uint8_t head[32];
    if (ReadExact(file, head, sizeof head)) {
        Say("Error Reading File.");
        return 1;
    }
    if (IdIs(head, "RIFF") && !IdIs(head + 8, "AVI ")) {
        Say("This Is Not A Valid Avi.");
        return 1;
    }
    // The main header.
    if (!IdIs(head + 12, "LIST") || !IdIs(head + 24, "avih")) {
        Say("Error Reading Main AVI Header: 2.");
        return 1;
    }
    uint8_t buffer[kHeaderBuffer];
    uint32_t size = ReadU32LE(head + 28);
    if (!HeaderSizeFits(size, kMainHeaderFields)) {
        Say("Error Reading File.");
        return 1;
    }
    if (ReadExact(file, buffer, size)) {
        // Nothing of this CD was read, so neither are the film's totals.
        Say("Error Reading Main AVI Header");
        info.RunningTimeMissing = info.VideoBytesMissing = true;
        return 0;
    }
    uint32_t streams = ReadU32LE(buffer + 24);
    int32_t width = static_cast<int32_t>(ReadU32LE(buffer + 32));
    int32_t height = static_cast<int32_t>(ReadU32LE(buffer + 36));

    // The first stream list: the video stream's header and format.
    uint8_t list[20];
    if (ReadExact(file, list, sizeof list) || !IdIs(list, "LIST") || !IdIs(list + 12, "strh")) {
        Say("Error Reading Video List.");
        return 1;
    }
    int64_t videoListStart = static_cast<int64_t>(file.Position()) - 12;
    uint32_t videoListSize = ReadU32LE(list + 4);
    size = ReadU32LE(list + 16);
    if (!HeaderSizeFits(size, kStreamHeaderFields)) {
        Say("Error Reading File.");
        return 1;
    }
    if (ReadExact(file, buffer, size)) {
        Say("Error Reading Video Stream Header.");
        return 1;
    }
    uint32_t scale = ReadU32LE(buffer + 20);
    uint32_t rate = ReadU32LE(buffer + 24);
    uint32_t length = ReadU32LE(buffer + 32);

    uint8_t chunk[8];
    if (ReadExact(file, chunk, sizeof chunk) || !IdIs(chunk, "strf")) {
        Say("Error Reading Video Stream Format.");
        return 1;
    }
    size = ReadU32LE(chunk + 4);
    if (!HeaderSizeFits(size, kVideoFormatFields)) {
        Say("Error Reading File.");
        return 1;
    }
    if (ReadExact(file, buffer, size)) {
        Say("Error Reading Video Stream Format: 2.");
        return 1;
    }
    uint8_t fourcc[4];
    std::memcpy(fourcc, buffer + 16, 4);
    SeekOrEnd(file, videoListStart + videoListSize);

    // The audio stream list, when there is more than one stream.
    AudioFormat audio;
    if (streams > 1) {
        while (!file.AtEnd()) {
            uint64_t at = file.Position();
            if (ReadExact(file, list, sizeof list)) {
                Say("Error Reading Audio LIST");
                return 1;
            }
            uint32_t chunkSize = ReadU32LE(list + 4);
            if (IdIs(list, "JUNK")) {
                if (!SkipChunk(file, at, chunkSize)) SeekOrEnd(file, static_cast<int64_t>(file.Size()));
            } else if (IdIs(list, "LIST") && IdIs(list + 12, "strh")) {
                int64_t audioListEnd = static_cast<int64_t>(at) + 8 + chunkSize;
                if (!file.Seek(static_cast<int64_t>(at) + 20 + ReadU32LE(list + 16)) ||
                    ReadExact(file, chunk, sizeof chunk) || !IdIs(chunk, "strf")) {
                    Say("Error Reading Audio Stream Format.");
                    return 1;
                }
                size = ReadU32LE(chunk + 4);
                if (!HeaderSizeFits(size, kAudioFormatFields)) {
                    Say("Error Reading File.");
                    return 1;
                }
                if (ReadExact(file, buffer, size)) {
                    Say("Error Reading Audio Stream Format: 2");
                    return 1;
                }
                audio.found = true;
                audio.tag = ReadU16LE(buffer);
                // An extensible format (encoders write it for more than two
                // channels) names its codec by the first bytes of SubFormat.
                if (audio.tag == kExtensibleTag && size >= kExtensibleFields) audio.tag = ReadU16LE(buffer + 24);
                audio.channels = ReadU16LE(buffer + 2);
                audio.sampleRate = ReadU32LE(buffer + 4);
                audio.bytesPerSecond = ReadU32LE(buffer + 8);
                SeekOrEnd(file, audioListEnd);
                break;
            } else {
                // Another chunk is skipped when it fits the file; otherwise
                // the search steps on from where the read ended.
                SkipChunk(file, at, chunkSize);
            }
        }
    }

    // The chunks after the header list: the movi list's size and the index.
    // A file of one stream has its video bytes in a movi list that the file
    // holds whole; one of more streams in its index.
    int64_t moviSize = 0;
    bool moviWhole = false;
    int64_t indexBytes = 0;
    bool indexRead = false;
    while (!file.AtEnd()) {
        uint64_t at = file.Position();
        if (ReadExact(file, chunk, sizeof chunk)) {
            Say("Error Reading \"movi\" LIST.");
            return 1;
        }
        uint32_t chunkSize = ReadU32LE(chunk + 4);
        if (IdIs(chunk, "segm")) {
            SeekOrEnd(file, static_cast<int64_t>(file.Position()) + 2);
        } else if (IdIs(chunk, "JUNK")) {
            if (!SkipChunk(file, at, chunkSize)) {
                Say("Error Reading \"movi\" LIST: 2.");
                break;
            }
        } else if (IdIs(chunk, "LIST")) {
            uint8_t type[4];
            if (ReadExact(file, type, sizeof type)) {
                Say("Error Reading \"movi\" LIST: 3.");
                return 1;
            }
            bool movi = IdIs(type, "movi");
            if (movi) moviSize = chunkSize;
            if (!SkipChunk(file, at, chunkSize)) {
                Say("Error Reading \"movi\" LIST: 4.");
                break;
            }
            if (movi) moviWhole = true;
        } else if (IdIs(chunk, "idx1")) {
            // The index is read with the size already taken from its head.
            // Without it the headers read so far still count.
            if (chunkSize % 16 != 0 || chunkSize > file.Size() - file.Position()) {
                Say("Error Reading Index.");
                break;
            }
            if (streams != 1 && SumVideoIndexEntries(file, chunkSize, indexBytes)) {
                Say("Error Processing Index.");
                break;
            }
            indexRead = true;
            break;
        } else {
            // A chunk of no interest is skipped when it fits the file;
            // otherwise the walk reads on through it, 8 bytes at a time.
            SkipChunk(file, at, chunkSize);
        }
    }

    bool bytesKnown = streams == 1 ? moviWhole : indexRead;
    if (bytesKnown)
        info.VideoBytes += streams == 1 ? moviSize : indexBytes;
    else
        info.VideoBytesMissing = true;

    // The running time at the stream's exact rate: 3118 frames at
    // 24000/1001 a second are 130 seconds, not the 135 of 23 whole frames.
    if (scale && rate) {
        uint64_t seconds = StreamSeconds(length, scale, rate) + static_cast<uint64_t>(info.RunningSeconds);
        info.RunningSeconds = seconds > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                  ? std::numeric_limits<int32_t>::max()
                                  : static_cast<int32_t>(seconds);
    } else {
        info.RunningTimeMissing = true;
    }

    // The texts come from the first CD only.
    int discs = std::atoi(info.Disc.c_str());
    if (!((discs >= 2 && cdIndex == 0) || discs == 1)) return 0;
    info.Format = "MPEG-4";
    info.Width = Format("%i", width);
    info.Height = Format("%i", height);
    info.FrameRate = Format("%2.3f fps", scale ? static_cast<double>(rate) / scale : 0.0);
    info.VCodec = VideoCodecName(fourcc);
    if (audio.found) {
        info.ABitRate = Format("%i kbit/s", static_cast<int>(static_cast<uint64_t>(audio.bytesPerSecond) * 8 / 1000));
        info.ACodec = AudioCodecName(audio.tag);
        int channels = audio.channels ? audio.channels : 2;
        info.Channels = channels <= 5 ? Format("%i", channels) : "5.1";
        info.Frequency = Format("%i Hz", static_cast<int32_t>(audio.sampleRate));
    } else {
        // A file without sound says so, as an MPEG file without one does.
        info.ABitRate = "0 kbit/s";
        info.ACodec = "Unknown";
        info.Channels = "0";
        info.Frequency = "0 Hz";
    }
    return 0;
}
