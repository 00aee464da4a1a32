// The MPEG probe on synthetic program streams: pack headers of both
// versions, audio frame headers of each version and layer, files without a
// pack header, sound or time code, short files, and scans at the buffer's
// edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui_recorder.h"
#include "retrieval/ProbeStream.h"
#include "store/MediaList.h"
#include "tests/support/SyntheticVideo.h"
#include "tests/support/TestSupport.h"

using namespace synthetic_video;

namespace {

// Holds what one probe leaves behind, copied out so that a test can check it after the stream and
// the recorder are gone. The result starts at -1, which no test here expects from ProbeMpeg; its
// outcomes here are 0 and 1.
struct Probed {
    int result = -1;
    MediaInfo info;
    std::vector<ui::RecordedBox> boxes;
    std::vector<std::string> messages;
};

// Runs ProbeMpeg on bytes held in memory. The recorder is made before the probe, so message boxes
// raised during it are caught, and its lists are copied before it goes out of scope. The CD index
// counts from zero: disc "2" with cd 1 is the second CD of two. A test of a later CD passes the
// first CD's info as start.
Probed Probe(const std::string& bytes, const std::string& disc = "1", int cd = 0, MediaInfo start = {})
{
    ui::Recorder recorder;
    Probed p;
    p.info = start;
    // Set after start is copied, so the disc argument wins over a Disc value carried in from an
    // earlier probe.
    p.info.Disc = disc;
    ProbeStream stream(bytes);
    p.result = MediaList::ProbeMpeg(stream, p.info, cd);
    p.boxes = recorder.Boxes();
    p.messages = recorder.Texts();
    return p;
}

}  // namespace

// Format and VCodec follow the pack header's version, while the other expected values are the same
// for both streams.
TEST(MpegProbe, ProgramStreamOfEitherVersion)
{
    for (bool mpeg2 : {false, true}) {
        MpegSpec spec;
        spec.mpeg2 = mpeg2;
        Probed p = Probe(MakeMpeg(spec));
        EXPECT_EQ(0, p.result);
        EXPECT_TRUE(p.messages.empty());
        const char* system = mpeg2 ? "MPEG-2" : "MPEG-1";
        EXPECT_EQ(system, p.info.Format);
        EXPECT_EQ(system, p.info.VCodec);
        EXPECT_EQ("352", p.info.Width);
        EXPECT_EQ("288", p.info.Height);
        EXPECT_EQ("25.000 fps", p.info.FrameRate);
        EXPECT_EQ("1152 kbit/s", p.info.VBitRate);
        EXPECT_EQ("MPEG-1 Layer 2", p.info.ACodec);
        EXPECT_EQ("128 kbit/s", p.info.ABitRate);
        EXPECT_EQ("2", p.info.Channels);
        EXPECT_EQ("44100 Hz", p.info.Frequency);
        // The running time comes from the stream's time code, 1 minute 42 seconds, and goes into
        // the number; the Time text is left empty by the probe.
        EXPECT_EQ(102, p.info.RunningSeconds);
        EXPECT_TRUE(p.info.Time.empty());
    }
}

TEST(MpegProbe, SequenceHeaderFields)
{
    struct Case {
        int width, height, code;
        uint32_t bitRate;
        const char *rate, *kbits;
    } cases[] = {
        {720, 576, 1, 15000, "23.976 fps", "6000 kbit/s"},
        {720, 480, 2, 1, "24.000 fps", "0 kbit/s"},
        // Every bit set marks a variable rate, which is no rate to show.
        {4095, 4095, 4, 0x3FFFF, "29.970 fps", ""},
        {4095, 4095, 4, 0x3FFFE, "29.970 fps", "104856 kbit/s"},
        {16, 16, 5, 3, "30.000 fps", "1 kbit/s"},
        {1920, 1080, 6, 0, "50.000 fps", "0 kbit/s"},
        {1280, 720, 7, 0, "59.940 fps", "0 kbit/s"},
        {640, 360, 8, 0, "60.000 fps", "0 kbit/s"},
        {640, 360, 0, 0, "0.000 fps", "0 kbit/s"},
        {640, 360, 9, 0, "0.000 fps", "0 kbit/s"},
        {640, 360, 15, 0, "0.000 fps", "0 kbit/s"},
    };
    for (const Case& c : cases) {
        for (int offset = 0; offset < 4; ++offset) {
            std::string window = std::string(static_cast<size_t>(offset), '\x55') +
                                 MpegSequenceHeader(c.width, c.height, c.code, c.bitRate) + std::string(8, '\x55');
            MediaInfo info;
            ASSERT_EQ(0, MediaList::ParseMpegSequenceHeader(reinterpret_cast<const uint8_t*>(window.data()), info));
            EXPECT_EQ(std::to_string(c.width), info.Width);
            EXPECT_EQ(std::to_string(c.height), info.Height);
            EXPECT_EQ(c.rate, info.FrameRate) << c.code;
            EXPECT_EQ(c.kbits, info.VBitRate) << c.bitRate;
            EXPECT_EQ(c.bitRate == 0x3FFFF, info.VariableBitRate) << c.bitRate;
        }
    }
    std::string none = std::string(4, '\x55') + MpegSequenceHeader(1, 1, 1, 1);
    MediaInfo info;
    EXPECT_EQ(-1, MediaList::ParseMpegSequenceHeader(reinterpret_cast<const uint8_t*>(none.data()), info));
    EXPECT_TRUE(info.Width.empty());
}

TEST(MpegProbe, AudioHeadersOfEachVersionAndLayer)
{
    // The first four numbers of a row are the raw header fields: version (3 is MPEG-1, 2 is
    // MPEG-2), layer counted backwards (3 is Layer 1, 1 is Layer 3), bit rate index and frequency
    // index. The fifth is the channel mode, where 3 means one channel. So {2, 2, 14, 1, 3, 0}
    // reads as MPEG-2 Layer 2, 160 kbit/s, 24000 Hz, one channel. Frequency index 3 has no rate
    // and gives 0 Hz.
    struct Case {
        MpegAudio audio;
        const char *codec, *kbits, *channels, *rate;
    } cases[] = {
        // Layer I frames are found by their CRC bit: without one the head
        // reads FFFF, which is stuffing.
        {{3, 3, 1, 0, 0, 0, 0}, "MPEG-1 Layer 1", "32 kbit/s", "2", "44100 Hz"},
        {{3, 3, 14, 1, 3, 0, 0}, "MPEG-1 Layer 1", "448 kbit/s", "1", "48000 Hz"},
        {{3, 3, 14, 1, 3, 0, 1}, "Unknown", "0 kbit/s", "0", "0 Hz"},
        {{3, 2, 14, 2, 1, 0}, "MPEG-1 Layer 2", "384 kbit/s", "2", "32000 Hz"},
        {{3, 2, 2, 0, 2, 0}, "MPEG-1 Layer 2", "48 kbit/s", "2", "44100 Hz"},
        {{3, 1, 9, 0, 1, 0}, "MPEG-1 Layer 3", "128 kbit/s", "2", "44100 Hz"},
        {{3, 1, 14, 3, 0, 0}, "MPEG-1 Layer 3", "320 kbit/s", "2", "0 Hz"},
        {{2, 3, 9, 0, 0, 0}, "MPEG-2 Layer 1", "144 kbit/s", "2", "22050 Hz"},
        {{2, 2, 14, 1, 3, 0}, "MPEG-2 Layer 2", "160 kbit/s", "1", "24000 Hz"},
        {{2, 1, 1, 2, 0, 0}, "MPEG-2 Layer 3", "8 kbit/s", "2", "16000 Hz"},
        // Free format and the bad index have no rate; a reserved layer
        // has no table.
        {{3, 2, 0, 0, 0, 0}, "MPEG-1 Layer 2", "0 kbit/s", "2", "44100 Hz"},
        {{3, 2, 15, 0, 0, 0}, "MPEG-1 Layer 2", "0 kbit/s", "2", "44100 Hz"},
        {{3, 0, 8, 0, 0, 0}, "MPEG-1 Layer 0", "0 kbit/s", "2", "44100 Hz"},
        {{2, 0, 8, 0, 0, 0}, "MPEG-2 Layer 0", "0 kbit/s", "2", "22050 Hz"},
        // Stuffing bytes before the frame are passed over.
        {{3, 1, 9, 0, 0, 40}, "MPEG-1 Layer 3", "128 kbit/s", "2", "44100 Hz"},
    };
    // Each header is put into a whole stream and probed, so finding the frame is tested along with
    // decoding it.
    for (const Case& c : cases) {
        MpegSpec spec;
        spec.sound = c.audio;
        Probed p = Probe(MakeMpeg(spec));
        EXPECT_EQ(0, p.result);
        EXPECT_EQ(c.codec, p.info.ACodec);
        // Several rows share a codec text, so the index is printed to tell them apart.
        EXPECT_EQ(c.kbits, p.info.ABitRate) << c.codec << " " << c.audio.bitRateIndex;
        EXPECT_EQ(c.channels, p.info.Channels) << c.codec;
        EXPECT_EQ(c.rate, p.info.Frequency) << c.codec;
    }
}

// A part that is absent does not fail the probe: the result stays 0 and the fields get "Unknown"
// or zero texts.
TEST(MpegProbe, WhatIsMissingIsSaidSo)
{
    MpegSpec noAudio;
    noAudio.audio = false;
    Probed p = Probe(MakeMpeg(noAudio));
    EXPECT_EQ(0, p.result);
    EXPECT_EQ("Unknown", p.info.ACodec);
    EXPECT_EQ("0", p.info.Channels);
    EXPECT_EQ("0 Hz", p.info.Frequency);
    EXPECT_EQ("0 kbit/s", p.info.ABitRate);

    MpegSpec noPack;
    noPack.packHeader = false;
    // The stream is built as MPEG-2, yet MPEG-1 is expected below: the version is read from the
    // pack header, and without one MPEG-1 is assumed.
    noPack.mpeg2 = true;
    p = Probe(MakeMpeg(noPack));
    EXPECT_EQ(0, p.result);
    EXPECT_EQ("MPEG-1", p.info.Format);
    EXPECT_EQ("MPEG-1", p.info.VCodec);

    // Without a time code the film has no running time at all, earlier
    // CDs included.
    MpegSpec noGop;
    noGop.gop = false;
    MediaInfo earlier;
    // The 3000 seconds stand for an earlier CD. They must be gone afterwards, since a sum that
    // lacks one CD would look like a full running time.
    earlier.RunningSeconds = 3000;
    p = Probe(MakeMpeg(noGop), "2", 1, earlier);
    // The missing time code is announced in a box, but the other fields are still good, so the
    // result is 0.
    EXPECT_EQ(0, p.result);
    EXPECT_EQ(0, p.info.RunningSeconds);
    ASSERT_EQ(1u, p.boxes.size());
    EXPECT_EQ("Error Parsing GOP Headers.", p.boxes[0].text);
    EXPECT_FALSE(p.boxes[0].hasCaption);
    EXPECT_EQ(nullptr, p.boxes[0].owner);
    EXPECT_EQ(static_cast<unsigned>(ui::kIconError), p.boxes[0].flags);
}

// The first CD's info is handed to the second probe. The second stream differs in version and
// width so that an overwritten field would show.
TEST(MpegProbe, SecondCdAddsItsTimeCodeOnly)
{
    MpegSpec first;
    Probed one = Probe(MakeMpeg(first), "2", 0);
    MpegSpec second;
    second.mpeg2 = true;
    second.width = 720;
    second.hours = 1;
    second.minutes = 2;
    second.seconds = 3;
    Probed two = Probe(MakeMpeg(second), "2", 1, one.info);
    EXPECT_EQ(0, two.result);
    // 1:02:03 is 3600 + 120 + 3 = 3723 seconds, added to the 102 of the first CD.
    EXPECT_EQ(102 + 3723, two.info.RunningSeconds);
    EXPECT_EQ("MPEG-1", two.info.Format);
    EXPECT_EQ("352", two.info.Width);
}

TEST(MpegProbe, TimeCodeAnywhereInTheFile)
{
    // Short files, block edges and the head of the file are searched too;
    // the last time code counts.
    for (size_t size :
         {size_t(300), size_t(9000), size_t(16384), size_t(16390), size_t(16384 + 16384 - 6), size_t(70000)}) {
        MpegSpec spec;
        // The sizes run from a file far smaller than a 16384-byte block to one of several blocks,
        // with some ending at or just beside a block's edge.
        spec.size = size;
        Probed p = Probe(MakeMpeg(spec));
        EXPECT_EQ(0, p.result) << size;
        EXPECT_EQ(102, p.info.RunningSeconds) << size;
        EXPECT_TRUE(p.messages.empty()) << size;
    }
    // A time code cut at every place of a block's edge is found once whole.
    std::string gop = MpegGopHeader(0, 2, 5);
    // The header starts from 12 bytes before the edge to 4 bytes behind it. At 16382, for example,
    // the start code itself is split, two bytes in each block, so the scan has to carry bytes over
    // from one block to the next.
    for (size_t before = 16384 - 12; before <= 16384 + 4; ++before) {
        // The tail shrinks as the head grows, which keeps the file at exactly two blocks, 32768
        // bytes.
        std::string file = std::string(before, '\x55') + gop + std::string(16384 * 2 - before - gop.size(), '\x55');
        MediaInfo info;
        ProbeStream stream(file);
        ui::Recorder recorder;
        EXPECT_EQ(0, MediaList::SumMpegGopTime(stream, info)) << before;
        // Two minutes and five seconds: 2 * 60 + 5.
        EXPECT_EQ(125, info.RunningSeconds) << before;
    }
}

TEST(MpegProbe, TimeCodeAtTheStreamsExactRate)
{
    // A time code counts whole frames a second; they take their time at the
    // stream's rate, unless the time code drops frames to keep to the clock.
    struct Case {
        int code, hours, minutes, seconds, pictures;
        bool dropFrame;
        int32_t expected;
    } cases[] = {
        {3, 2, 0, 0, 0, false, 7200},   // 25 frames a second
        {3, 2, 0, 0, 24, false, 7200},  //
        {1, 2, 10, 0, 0, false, 7807},  // 187200 frames at 23.976
        {4, 2, 0, 0, 0, false, 7207},   // 216000 frames at 29.97
        {4, 2, 0, 0, 0, true, 7200},    // drop-frame time code
        {7, 1, 0, 0, 0, false, 3603},   // 59.94
        {2, 0, 2, 10, 23, false, 130},  // 24
        {0, 0, 2, 10, 0, false, 130},   // no rate: the time code as it stands
        {15, 0, 2, 10, 0, false, 130},  //
    };
    for (const Case& c : cases) {
        MpegSpec spec;
        spec.frameRateCode = c.code;
        spec.hours = c.hours;
        spec.minutes = c.minutes;
        spec.seconds = c.seconds;
        spec.pictures = c.pictures;
        spec.dropFrame = c.dropFrame;
        Probed p = Probe(MakeMpeg(spec));
        EXPECT_EQ(0, p.result);
        EXPECT_EQ(c.expected, p.info.RunningSeconds) << c.code << " " << c.hours << ":" << c.minutes;
        // A later CD, whose texts are not read, counts at its own rate too.
        MediaInfo first;
        first.RunningSeconds = 100;
        Probed later = Probe(MakeMpeg(spec), "2", 1, first);
        EXPECT_EQ(100 + c.expected, later.info.RunningSeconds) << c.code;
    }
}

TEST(MpegProbe, AVariableRateStreamCountsItsVideoBytes)
{
    for (bool mpeg2 : {false, true}) {
        MpegSpec spec;
        spec.mpeg2 = mpeg2;
        spec.bitRate = 0x3FFFF;
        spec.moreVideo = 50001;
        Probed p = Probe(MakeMpeg(spec));
        EXPECT_EQ(0, p.result);
        EXPECT_TRUE(p.messages.empty());
        EXPECT_TRUE(p.info.VariableBitRate);
        EXPECT_TRUE(p.info.VBitRate.empty());
        EXPECT_FALSE(p.info.VideoBytesMissing);
        EXPECT_EQ(MpegVideoBytes(spec), p.info.VideoBytes) << mpeg2;
        // The second CD of the film adds its bytes.
        Probed two = Probe(MakeMpeg(spec), "2", 1, p.info);
        EXPECT_EQ(2 * MpegVideoBytes(spec), two.info.VideoBytes) << mpeg2;
        EXPECT_EQ(2 * 102, two.info.RunningSeconds);

        // A stream of a fixed rate is not walked.
        spec.bitRate = 2880;
        p = Probe(MakeMpeg(spec));
        EXPECT_FALSE(p.info.VariableBitRate);
        EXPECT_EQ(0, p.info.VideoBytes);
    }
    // An elementary video stream is all video.
    std::string elementary = MpegSequenceHeader(352, 288, 3, 0x3FFFF) + MpegGopHeader(0, 0, 0) +
                             std::string(30000, '\x55') + MpegGopHeader(0, 3, 0);
    Probed p = Probe(elementary);
    EXPECT_EQ(static_cast<int64_t>(elementary.size()), p.info.VideoBytes);
    EXPECT_EQ(180, p.info.RunningSeconds);
    // Packets without video leave the bytes unknown; a packet cut by the
    // end of the file counts what it holds.
    MpegSpec spec;
    spec.bitRate = 0x3FFFF;
    spec.moreVideo = 4000;
    std::string file = MakeMpeg(spec);
    std::string cut = file.substr(0, file.find(std::string("\x42\x42\x42", 3)) + 1000);
    p = Probe(cut);
    EXPECT_EQ(MpegVideoBytes(spec) - 4000 + 1000, p.info.VideoBytes);
    std::string noVideo = std::string("\0\0\1\xBA\x21\0\1\0\1\x80\x1B\x91", 12) +
                          MpegSequenceHeader(16, 16, 3, 0x3FFFF) + std::string(20000, '\x55');
    p = Probe(noVideo);
    EXPECT_TRUE(p.info.VariableBitRate);
    EXPECT_TRUE(p.info.VideoBytesMissing);
}

// The sequence header is searched for near the start of the file. When a long file has none there,
// the probe gives up with result 1 and one box.
TEST(MpegProbe, SequenceHeaderOnlyInTheHead)
{
    MpegSpec late;
    late.leadIn = 32768;
    Probed p = Probe(MakeMpeg(late));
    EXPECT_EQ(1, p.result);
    ASSERT_EQ(1u, p.boxes.size());
    EXPECT_EQ("Unable To Parse MPEG File", p.boxes[0].text);
    EXPECT_EQ(static_cast<unsigned>(ui::kIconError), p.boxes[0].flags);

    // A slightly shorter lead-in brings the header back within reach, so the same stream is
    // accepted.
    late.leadIn = 32700;
    p = Probe(MakeMpeg(late));
    EXPECT_EQ(0, p.result);
    EXPECT_EQ("352", p.info.Width);

    // A short file without one is read for the rest.
    std::string noVideo = std::string("\0\0\1\xBA\x44\0\0\0\0\0", 10) + std::string(2000, '\x55');
    // The file is 2010 bytes long. The byte after its pack start code is 0x44, whose top bits 01
    // mark an MPEG-2 pack, so Format is known although there is no picture data.
    p = Probe(noVideo);
    EXPECT_EQ(0, p.result);
    EXPECT_TRUE(p.info.Width.empty());
    EXPECT_EQ("MPEG-2", p.info.Format);
    EXPECT_EQ("Unknown", p.info.ACodec);
    // The missing picture and sound raise no message; the missing time code does.
    EXPECT_EQ(std::vector<std::string>{"Error Parsing GOP Headers."}, p.messages);
}

TEST(MpegProbe, ScansStopAtTheBufferEnd)
{
    // Start codes in the last bytes of a buffer: nothing is read past it.
    std::string audio = std::string(300, '\x55') + std::string("\0\0\1\xC0", 4) + std::string(262, '\x55') + "\xFF";
    // 567 bytes in all: filler, an audio start code, more filler, and a final 0xFF that could
    // begin a frame but has no second byte.
    std::vector<uint8_t> bytes(audio.begin(), audio.end());
    for (size_t size = 0; size <= bytes.size(); ++size) {
        // A copy of exactly the tested length, so a read past the end leaves the allocation and a
        // memory checker can report it.
        std::vector<uint8_t> exact(bytes.begin(), bytes.begin() + static_cast<long>(size));
        MediaInfo info;
        // No prefix holds a complete frame head or a pack header, so both scans must report 1 at
        // each length, zero included.
        EXPECT_EQ(1, MediaList::ParseMpegAudioHeader(exact.data(), exact.size(), info));
        EXPECT_EQ(1, MediaList::DetectMpegSystem(exact.data(), exact.size(), info));
    }
    // The length is given because the literal contains zero bytes, which would otherwise end the
    // string at once.
    std::string pack("\0\0\1\xBA\x44\x00", 6);
    MediaInfo info;
    // With five bytes the version byte is already present, yet the scan wants one more byte behind
    // it; the sixth makes it succeed.
    EXPECT_EQ(1, MediaList::DetectMpegSystem(reinterpret_cast<const uint8_t*>(pack.data()), 5, info));
    EXPECT_EQ(0, MediaList::DetectMpegSystem(reinterpret_cast<const uint8_t*>(pack.data()), 6, info));
    EXPECT_EQ("MPEG-2", info.Format);
}

// A file cut anywhere, even to nothing, gives 0: what was lost is treated as missing. A file that
// cannot be opened gives 1.
TEST(MpegProbe, TruncatedAndOpened)
{
    std::string file = MakeMpeg(MpegSpec());
    for (size_t length : {size_t(0), size_t(3), size_t(12), size_t(30), size_t(200), size_t(400), size_t(700),
                          file.size() - 20, file.size() - 1}) {
        Probed p = Probe(file.substr(0, length));
        EXPECT_EQ(0, p.result) << length;
    }
    EXPECT_EQ(0x04030201u, MediaList::SwapBytes32(0x01020304u));
    EXPECT_EQ(0x0201u, MediaList::SwapBytes16(0x0102u));

    testing_support::TempFolder dir;
    ui::Recorder recorder;
    MediaInfo info;
    info.Disc = "1";
    EXPECT_EQ(1, MediaList::ProbeMpeg(dir / "none.mpg", info, 0));
    EXPECT_EQ(std::vector<std::string>{"Error Opening File."}, recorder.Texts());
    testing_support::WriteFile(dir / "film.mpg", file);
    // Drops the message of the failed open, so the count below covers the second call alone.
    recorder.Clear();
    EXPECT_EQ(0, MediaList::ProbeMpeg(dir / "film.mpg", info, 0));
    EXPECT_EQ("MPEG-1 Layer 2", info.ACodec);
    EXPECT_EQ(0u, recorder.Count());
}
