// The synthetic video files of the probe tests.
#include "tests/support/SyntheticVideo.h"

namespace synthetic_video {

// Assembles AVI and MPEG files in memory from a spec, byte by byte. The AVI side nests chunks:
// headers, the movi data and an optional index go into one RIFF body, with numbers written lowest
// byte first by U32 and U16. The MPEG side strings together start codes, packets and headers,
// whose numbers are packed highest byte first. AviVideoBytes and MpegVideoBytes compute the video
// size from the same spec, so they must change together with the builders.
std::string U32(uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

std::string U16(uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; }

// The size field counts the data without the padding byte that follows odd data: 3 bytes of data
// give a size of 3 and a chunk of 8 + 3 + 1 = 12 bytes.
std::string Chunk(const std::string& id, const std::string& data)
{
    std::string s = id + U32(static_cast<uint32_t>(data.size())) + data;
    if (data.size() & 1) s += '\0';
    return s;
}

std::string List(const std::string& type, const std::string& chunks) { return Chunk("LIST", type + chunks); }

namespace {

// An explicit count wins over the one derived from `audio`, so the main header can state a number
// that differs from the stream lists written.
uint32_t StreamCount(const AviSpec& spec) { return spec.streams ? spec.streams : spec.audio ? 2 : 1; }

std::string Filler(uint32_t size, char fill) { return std::string(size, fill); }

}  // namespace

std::string AviMainHeader(const AviSpec& spec)
{
    std::string h;
    h += U32(40000);              // dwMicroSecPerFrame
    h += U32(100000);             // dwMaxBytesPerSec
    h += U32(0);                  // dwPaddingGranularity
    h += U32(0x10);               // dwFlags: has index
    h += U32(spec.length);        // dwTotalFrames
    h += U32(0);                  // dwInitialFrames
    h += U32(StreamCount(spec));  // dwStreams
    h += U32(0x100000);           // dwSuggestedBufferSize
    h += U32(spec.width);
    h += U32(spec.height);
    h += std::string(16, '\0');  // dwReserved
    return Chunk("avih", h);
}

std::string AviVideoList(const AviSpec& spec)
{
    std::string strh = "vids" + spec.fourcc + U32(0) + U16(0) + U16(0) + U32(0) + U32(spec.scale) + U32(spec.rate) +
                       U32(0) + U32(spec.length) + U32(0x100000) + U32(0xFFFFFFFF) + U32(0) + U16(0) + U16(0) +
                       U16(static_cast<uint16_t>(spec.width)) + U16(static_cast<uint16_t>(spec.height));
    // A 40-byte BITMAPINFOHEADER, which is what its first field states; the image size assumes 24
    // bits per pixel.
    std::string strf = U32(40) + U32(spec.width) + U32(spec.height) + U16(1) + U16(24) + spec.fourcc +
                       U32(spec.width * spec.height * 3) + U32(0) + U32(0) + U32(0) + U32(0);
    return List("strl", Chunk("strh", strh) + Chunk("strf", strf));
}

std::string AviAudioList(const AviSpec& spec)
{
    const AviAudio& a = spec.sound;
    // With scale 1, the byte rate as rate and a sample size of 1, the stream is measured in bytes.
    std::string strh = "auds" + U32(0) + U32(0) + U16(0) + U16(0) + U32(0) + U32(1) + U32(a.bytesPerSecond) + U32(0) +
                       U32(800) + U32(0x3000) + U32(0xFFFFFFFF) + U32(1) + std::string(8, '\0');
    std::string strf = U16(a.formatTag) + U16(a.channels) + U32(a.sampleRate) + U32(a.bytesPerSecond) + U16(1) +
                       U16(16) + U16(0);
    return List("strl", Chunk("strh", strh) + Chunk("strf", strf));
}

// Writes all video chunks before the audio chunks. AviIndex computes its offsets in this same
// order.
std::string AviMovi(const AviSpec& spec)
{
    std::string data;
    for (uint32_t size : spec.videoChunks) data += Chunk(spec.videoChunkId, Filler(size, 'v'));
    if (spec.audio)
        for (uint32_t size : spec.audioChunks) data += Chunk("01wb", Filler(size, 'a'));
    return List("movi", data);
}

std::string AviIndex(const AviSpec& spec)
{
    std::string entries;
    // Offsets count from the "movi" type word, so the first chunk lies at 4. After a 5-byte chunk
    // the next is at 4 + 8 + 5 + 1 = 18.
    uint32_t offset = 4;
    for (uint32_t size : spec.videoChunks) {
        entries += spec.videoChunkId + U32(0x10) + U32(offset) + U32(size);
        offset += 8 + size + (size & 1);
    }
    if (spec.audio)
        for (uint32_t size : spec.audioChunks) {
            entries += "01wb" + U32(0) + U32(offset) + U32(size);
            offset += 8 + size + (size & 1);
        }
    return Chunk("idx1", entries);
}

int64_t AviVideoBytes(const AviSpec& spec)
{
    // With one stream the whole movi list counts, less its 8-byte LIST header. One chunk of 100
    // bytes gives 4 + 108 = 112, chunk header and type word included; with more streams only the
    // payloads count.
    if (StreamCount(spec) == 1) return static_cast<int64_t>(AviMovi(spec).size()) - 8;
    int64_t bytes = 0;
    if (spec.videoChunkId == "00dc" || spec.videoChunkId == "00db")
        for (uint32_t size : spec.videoChunks) bytes += size;
    return bytes;
}

std::string MakeAvi(const AviSpec& spec)
{
    std::string header = AviMainHeader(spec) + AviVideoList(spec);
    if (spec.audio) header += AviAudioList(spec);
    std::string body = List("hdrl", header) + spec.beforeMovi + AviMovi(spec);
    if (spec.index) body += AviIndex(spec);
    // The RIFF size covers the "AVI " word and the body, but not the first 8 bytes.
    return "RIFF" + U32(static_cast<uint32_t>(body.size() + 4)) + "AVI " + body;
}

std::string MakeUncompressedAvi(uint32_t width, uint32_t height, uint32_t frames)
{
    AviSpec spec;
    spec.width = width;
    spec.height = height;
    spec.fourcc = std::string(4, '\0');  // BI_RGB
    spec.audio = false;
    spec.rate = 25;
    spec.length = frames;
    spec.videoChunkId = "00db";
    spec.videoChunks.assign(frames, width * height * 3);
    return MakeAvi(spec);
}

namespace {

// Built from a character list because a string literal would end at its first zero byte.
std::string Code(uint8_t code) { return std::string{'\0', '\0', '\1', static_cast<char>(code)}; }

// Bytes that hold no start code.
std::string MpegFiller(size_t size) { return std::string(size, '\x55'); }

std::string PackHeader(bool mpeg2)
{
    if (mpeg2) return Code(0xBA) + std::string("\x44\x00\x04\x00\x04\x01\x01\x89\xC3\xF8", 10);
    return Code(0xBA) + std::string("\x21\x00\x01\x00\x01\x80\x1B\x91", 8);
}

// The length field has 16 bits, so a payload must stay below 65536 bytes.
std::string Pes(uint8_t stream, const std::string& payload)
{
    size_t length = payload.size();
    return Code(stream) + std::string{static_cast<char>(length >> 8), static_cast<char>(length)} + payload;
}

}  // namespace

// Width and height take 12 bits each and share the middle byte: 720 x 576 is 2D0 and 240 in hex,
// written as 2D 02 40. The bit rate follows in 18 bits, split 8, 8 and 2.
std::string MpegSequenceHeader(int width, int height, int frameRateCode, uint32_t bitRate)
{
    std::string h = Code(0xB3);
    h += static_cast<char>(width >> 4);
    h += static_cast<char>((width & 0x0F) << 4 | (height >> 8 & 0x0F));
    h += static_cast<char>(height);
    h += static_cast<char>(0x10 | (frameRateCode & 0x0F));  // aspect code 1
    h += static_cast<char>(bitRate >> 10);
    h += static_cast<char>(bitRate >> 2);
    h += static_cast<char>((bitRate & 3) << 6 | 0x20 | 0x01);  // marker, VBV size high bits
    h += static_cast<char>(0x40);
    return h;
}

// Each field is masked to its width below the 11 sync bits. Version 3, layer 1 and noCrc 1 give
// FFFB in hex.
std::string MpegAudioFrameHeader(const MpegAudio& a)
{
    uint16_t head = static_cast<uint16_t>(0xFFE0 | (a.versionBits & 3) << 3 | (a.layerBits & 3) << 1 | (a.noCrc & 1));
    uint16_t next = static_cast<uint16_t>((a.bitRateIndex & 0xF) << 12 | (a.sampleRateIndex & 3) << 10 |
                                          (a.mode & 3) << 6);
    return std::string{static_cast<char>(head >> 8), static_cast<char>(head), static_cast<char>(next >> 8),
                       static_cast<char>(next)};
}

// Packs the time code into 32 bits with a marker bit between minutes and seconds: 1:02:03, picture
// 0, gives 04286040 in hex.
std::string MpegGopHeader(int hours, int minutes, int seconds, int pictures, bool dropFrame)
{
    uint32_t v = (dropFrame ? 1u << 31 : 0u) | static_cast<uint32_t>(hours & 0x1F) << 26 |
                 static_cast<uint32_t>(minutes & 0x3F) << 20 | 1u << 19 | static_cast<uint32_t>(seconds & 0x3F) << 13 |
                 static_cast<uint32_t>(pictures & 0x3F) << 7 | 1u << 6;
    return Code(0xB8) + std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                                    static_cast<char>(v)};
}

namespace {

std::string FirstVideo(const MpegSpec& spec)
{
    std::string video = MpegSequenceHeader(spec.width, spec.height, spec.frameRateCode, spec.bitRate);
    if (spec.gop) video += MpegGopHeader(0, 0, 0);
    return video + Code(0x00) + MpegFiller(200);  // a picture
}

// Video packets of `bytes` payload, with a time stamp in each header.
std::string MoreVideo(const MpegSpec& spec)
{
    std::string s;
    for (size_t left = spec.moreVideo; left > 0;) {
        // Splits the payload into packets of at most 2000 bytes: 4500 becomes 2000, 2000 and 500.
        size_t n = left < 2000 ? left : 2000;
        std::string header = spec.mpeg2 ? std::string("\x80\x80\x05\x21\x00\x01\x00\x01", 8)
                                        : std::string("\xFF\xFF\x21\x00\x01\x00\x01", 7);
        s += Pes(0xE0, header + std::string(n, '\x42'));
        s += PackHeader(spec.mpeg2);
        left -= n;
    }
    return s;
}

}  // namespace

// Leaves out packet and pack headers, as well as the closing group and picture that MakeMpeg
// writes outside any packet.
int64_t MpegVideoBytes(const MpegSpec& spec) { return static_cast<int64_t>(FirstVideo(spec).size() + spec.moreVideo); }

std::string MakeMpeg(const MpegSpec& spec)
{
    std::string s;
    if (spec.packHeader) s += PackHeader(spec.mpeg2);
    s += MpegFiller(spec.leadIn);
    s += Pes(0xE0, std::string("\x0F", 1) + FirstVideo(spec));
    s += MoreVideo(spec);
    if (spec.audio) {
        std::string payload = std::string(static_cast<size_t>(spec.sound.stuffing), '\xFF') + "\x0F" +
                              MpegAudioFrameHeader(spec.sound) + MpegFiller(300);
        s += Pes(0xC0, payload);
    }
    // Leaves 64 bytes for the tail, which takes 56 with a group header and 48 without. A size of
    // 10000 therefore gives a file of 9992 or 9984 bytes; content that is already too long is not
    // cut.
    if (s.size() + 64 < spec.size) s += MpegFiller(spec.size - s.size() - 64);
    // The first group starts at time zero; this last one carries the spec's time.
    if (spec.gop) s += MpegGopHeader(spec.hours, spec.minutes, spec.seconds, spec.pictures, spec.dropFrame);
    s += Code(0x00) + MpegFiller(40);
    s += Code(0xB9);
    return s;
}

}  // namespace synthetic_video
