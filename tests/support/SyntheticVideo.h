// Small synthetic AVI and MPEG files for the probe tests: the headers a real
// encoder writes, a few bytes of frame data, and the knobs that make the odd
// files the probes must read or refuse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synthetic_video {

// RIFF pieces: a chunk (id, size, data, pad byte) and a list of chunks.
std::string Chunk(const std::string& id, const std::string& data);
std::string List(const std::string& type, const std::string& chunks);
std::string U32(uint32_t value);
std::string U16(uint16_t value);

struct AviAudio {
    uint16_t formatTag = 0x0055;
    uint16_t channels = 2;
    uint32_t sampleRate = 44100;
    uint32_t bytesPerSecond = 16000;
};

struct AviSpec {
    uint32_t width = 640, height = 480;
    uint32_t scale = 1, rate = 25, length = 250;
    std::string fourcc = "XVID";
    bool audio = true;
    AviAudio sound;
    // The stream count of the main header; 0: one, or two with audio.
    uint32_t streams = 0;
    std::vector<uint32_t> videoChunks = {1000, 600, 601};  // "00dc" sizes
    std::vector<uint32_t> audioChunks = {400, 400};        // "01wb" sizes
    std::string videoChunkId = "00dc";
    // Chunks put between the header list and "movi" (JUNK, unknown ids).
    std::string beforeMovi;
    bool index = true;
};

// The whole file.
std::string MakeAvi(const AviSpec& spec);
// A file a player can play: `frames` uncompressed 24-bit frames of
// width x height (a multiple of 4) at 25 frames a second, no sound.
std::string MakeUncompressedAvi(uint32_t width, uint32_t height, uint32_t frames);
// Its pieces, for files laid out by hand.
std::string AviMainHeader(const AviSpec& spec);
std::string AviVideoList(const AviSpec& spec);
std::string AviAudioList(const AviSpec& spec);
std::string AviMovi(const AviSpec& spec);
std::string AviIndex(const AviSpec& spec);
// Frame data bytes the probe counts: the "00dc"/"00db" chunks with audio,
// the movi list size without.
int64_t AviVideoBytes(const AviSpec& spec);

struct MpegAudio {
    int versionBits = 3;  // 3 MPEG-1, 2 MPEG-2
    int layerBits = 2;    // 3 Layer I, 2 Layer II, 1 Layer III, 0 reserved
    int bitRateIndex = 8;
    int sampleRateIndex = 0;
    int mode = 0;      // 3 single channel
    int stuffing = 0;  // 0xFF bytes between the packet head and the frame
    int noCrc = 1;     // the protection bit: 0 when a CRC follows
};

struct MpegSpec {
    bool packHeader = true;
    bool mpeg2 = false;
    int width = 352, height = 288;
    int frameRateCode = 3;
    uint32_t bitRate = 2880;  // units of 400 bit/s
    bool audio = true;
    MpegAudio sound;
    bool gop = true;
    int hours = 0, minutes = 1, seconds = 42;  // the last group's time code
    int pictures = 0;                          // its frames after the second
    bool dropFrame = false;
    // More video after the first packet, in packets of at most 2000 bytes
    // with time stamps in the header of the version's packets.
    size_t moreVideo = 0;
    // Filler before the last group; the file is at least this long.
    size_t size = 40000;
    // Filler put before the sequence header.
    size_t leadIn = 0;
};

std::string MakeMpeg(const MpegSpec& spec);
// The payload bytes of its video packets.
int64_t MpegVideoBytes(const MpegSpec& spec);
std::string MpegSequenceHeader(int width, int height, int frameRateCode, uint32_t bitRate);
std::string MpegAudioFrameHeader(const MpegAudio& audio);
std::string MpegGopHeader(int hours, int minutes, int seconds, int pictures = 0, bool dropFrame = false);

}  // namespace synthetic_video
