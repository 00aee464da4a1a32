// The AVI probe on synthetic files: what it reads from well-formed files of
// one and two streams and two CDs, its codec tables, and the malformed files
// it refuses or reads around.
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

// Builds AVI files in memory from an AviSpec, runs MediaList::ProbeAvi over them and checks the
// result code, the filled MediaInfo and the messages shown. Probe is the common path: it records
// messages during one run and returns all three together in a Probed. Malformed files are made by
// patching a well-formed one with Replace, or by cutting it short. The last test goes through the
// overload that takes a path and works on a real folder. The default AviSpec has two streams, 10
// seconds of running time and 2201 video bytes, numbers that many expectations rest on.
struct Probed {
    int result = -1;
    MediaInfo info;
    std::vector<std::string> messages;
};

Probed Probe(const std::string& bytes, const std::string& disc = "1", int cd = 0, MediaInfo start = {})
{
    // The recorder has to exist before the probe runs, or the messages would not be caught. It is
    // local, so each call starts with an empty list.
    ui::Recorder recorder;
    Probed p;
    p.info = start;
    // Set after `start` is copied, so `disc` wins over the disc text of a MediaInfo carried over
    // from an earlier CD.
    p.info.Disc = disc;
    ProbeStream stream(bytes);
    p.result = MediaList::ProbeAvi(stream, p.info, cd);
    p.messages = recorder.Texts();
    return p;
}

std::string Replace(std::string s, const std::string& what, const std::string& with)
{
    // A missing pattern fails the test, since otherwise the unpatched file would be probed and
    // might pass for the wrong reason. Only the first occurrence is replaced, which matters for
    // ids that both streams use, such as "strh".
    size_t at = s.find(what);
    EXPECT_NE(std::string::npos, at) << what;
    if (at != std::string::npos) s.replace(at, what.size(), with);
    return s;
}

}  // namespace

TEST(AviProbe, TwoStreamsGiveEveryField)
{
    AviSpec spec;
    Probed p = Probe(MakeAvi(spec));
    EXPECT_EQ(0, p.result);
    EXPECT_TRUE(p.messages.empty());
    EXPECT_EQ("MPEG-4", p.info.Format);
    EXPECT_EQ("640", p.info.Width);
    EXPECT_EQ("480", p.info.Height);
    EXPECT_EQ("25.000 fps", p.info.FrameRate);
    EXPECT_EQ("XVID", p.info.VCodec);
    EXPECT_EQ("128 kbit/s", p.info.ABitRate);
    EXPECT_EQ("MPEG Layer 3", p.info.ACodec);
    EXPECT_EQ("2", p.info.Channels);
    EXPECT_EQ("44100 Hz", p.info.Frequency);
    EXPECT_EQ(10, p.info.RunningSeconds);
    // Only the video chunks of the index count, not the sound.
    EXPECT_EQ(1000 + 600 + 601, p.info.VideoBytes);
    EXPECT_TRUE(p.info.Time.empty());
    EXPECT_TRUE(p.info.VBitRate.empty());
}

TEST(AviProbe, OneStreamCountsTheMoviListAndShowsNoSound)
{
    AviSpec spec;
    spec.audio = false;
    Probed p = Probe(MakeAvi(spec));
    EXPECT_EQ(0, p.result);
    EXPECT_EQ(AviVideoBytes(spec), p.info.VideoBytes);
    // The 8 bytes taken off are the list's own id and size fields; everything after them counts,
    // chunk heads included. The cast comes before the subtraction to keep the sum signed, like
    // VideoBytes.
    EXPECT_EQ(static_cast<int64_t>(AviMovi(spec).size()) - 8, p.info.VideoBytes);
    EXPECT_EQ("Unknown", p.info.ACodec);
    EXPECT_EQ("0", p.info.Channels);
    EXPECT_EQ("0 Hz", p.info.Frequency);
    EXPECT_EQ("0 kbit/s", p.info.ABitRate);
}

TEST(AviProbe, SecondCdAddsTimeAndBytesOnly)
{
    AviSpec first;
    Probed one = Probe(MakeAvi(first), "2", 0);
    // The second probe starts from this info, so there is no point in going on if the first one
    // failed.
    ASSERT_EQ(0, one.result);
    AviSpec second;
    // Codec, width and sound all differ from the first CD, so a text overwritten by the second
    // probe would show. The new length of 500 frames at 25 per second gives the 20 seconds added
    // below.
    second.fourcc = "DX50";
    second.width = 720;
    second.length = 500;
    second.sound.formatTag = 0x2000;
    second.videoChunks = {10, 20};
    Probed two = Probe(MakeAvi(second), "2", 1, one.info);
    EXPECT_EQ(0, two.result);
    EXPECT_EQ(10 + 20, two.info.RunningSeconds);
    EXPECT_EQ(2201 + 30, two.info.VideoBytes);
    EXPECT_EQ("XVID", two.info.VCodec);
    EXPECT_EQ("640", two.info.Width);
    EXPECT_EQ("MPEG Layer 3", two.info.ACodec);
}

TEST(AviProbe, TextsOnlyForTheFirstCdOfAFilm)
{
    struct Case {
        const char* disc;
        int cd;
        bool texts;
    } cases[] = {{"1", 0, true}, {"2", 0, true}, {"3", 0, true}, {"2", 1, false}, {"0", 0, false}, {"x", 0, false}};
    // The texts are filled when cd is 0 and the disc text is "1", "2" or "3"; "0" and "x" give
    // none, and neither does the second CD. Running time is counted in every case, which is why 10
    // is expected even where Width stays empty.
    for (const Case& c : cases) {
        Probed p = Probe(MakeAvi(AviSpec()), c.disc, c.cd);
        EXPECT_EQ(0, p.result);
        EXPECT_EQ(c.texts, !p.info.Width.empty()) << c.disc << " " << c.cd;
        EXPECT_EQ(10, p.info.RunningSeconds);
    }
}

TEST(AviProbe, VideoCodecsByExactFourCC)
{
    const std::pair<std::string, const char*> cases[] = {{"DIVX", "DivX 4.x"},
                                                         {"divx", "DivX 4.x"},
                                                         {"Divx", "Unknown"},
                                                         {"DX50", "DivX 5.x"},
                                                         {"DIV3", "DivX 3 Low-Motion"},
                                                         {"DIV4", "DivX 3 Fast-Motion"},
                                                         {"XVID", "XVID"},
                                                         {"xvid", "Unknown"},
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
                                                         {"FMP4", "Unknown"},
                                                         {std::string("\0\0\0\0", 4), "Unknown"}};
    // The match is by exact letter case: "DIVX" and "divx" are both known, but "Divx" and "xvid"
    // are not. The last case passes its length of 4 explicitly, because a string built from the
    // bare literal would end at the first zero byte and be empty.
    for (const auto& c : cases) {
        AviSpec spec;
        spec.fourcc = c.first;
        Probed p = Probe(MakeAvi(spec));
        EXPECT_EQ(c.second, p.info.VCodec) << c.first;
    }
}

TEST(AviProbe, AudioCodecsChannelsAndRates)
{
    struct Case {
        uint16_t tag, channels;
        uint32_t bytesPerSecond;
        const char *codec, *shownChannels, *rate;
    } cases[] = {
        {0x0020, 1, 1000, "Yamaha Corp.", "1", "8 kbit/s"},
        {0x0055, 2, 16000, "MPEG Layer 3", "2", "128 kbit/s"},
        {0x0059, 0, 0, "Lucent Technologies", "2", "0 kbit/s"},
        {0x0060, 5, 125, "Cirrus Logic", "5", "1 kbit/s"},
        {0x0070, 6, 56000, "Voxware Inc.", "5.1", "448 kbit/s"},
        {0x0079, 8, 56000, "Voxware Inc.", "5.1", "448 kbit/s"},
        {0x007A, 2, 0, "Unknown", "2", "0 kbit/s"},
        {0x0130, 2, 0, "Sipro Lab Telecom", "2", "0 kbit/s"},
        {0x0135, 2, 0, "Sipro Lab Telecom", "2", "0 kbit/s"},
        {0x0136, 2, 0, "Unknown", "2", "0 kbit/s"},
        {0x0161, 2, 0, "Windows Media Audio v2", "2", "0 kbit/s"},
        {0x2000, 6, 48000, "Dolby AC3", "5.1", "384 kbit/s"},
        {0x0001, 2, 176400, "Unknown", "2", "1411 kbit/s"},
        // Large byte rates do not overflow the kbit/s sum.
        {0x0001, 2, 0xFFFFFFFF, "Unknown", "2", "34359738 kbit/s"},
    };
    // The rate is bytes per second times 8, divided by 1000 and cut to whole kbit/s: 125 gives 1,
    // and 176400 gives 1411 from 1411.2. The largest 32-bit rate gives 34359738 only if the
    // product is formed in more than 32 bits. Channels 0 shows as "2", while 6 and 8 both show as
    // "5.1". Tags 0x0079 and 0x0135 still have a name, and the next value after each is "Unknown",
    // which fixes the upper end of those two groups.
    for (const Case& c : cases) {
        AviSpec spec;
        spec.sound.formatTag = c.tag;
        spec.sound.channels = c.channels;
        spec.sound.bytesPerSecond = c.bytesPerSecond;
        spec.sound.sampleRate = 48000;
        Probed p = Probe(MakeAvi(spec));
        EXPECT_EQ(c.codec, p.info.ACodec) << c.tag;
        EXPECT_EQ(c.shownChannels, p.info.Channels) << c.tag;
        EXPECT_EQ(c.rate, p.info.ABitRate) << c.tag;
        EXPECT_EQ("48000 Hz", p.info.Frequency);
    }
}

TEST(AviProbe, ExtensibleAudioFormatNamesItsCodecInSubFormat)
{
    AviSpec spec;
    std::string plain = AviAudioList(spec);
    // The fields before SubFormat take 24 bytes (18 up to and including the extra size of 22, then
    // 2 and 4). SubFormat starts with 0x2000, the tag that names the codec, followed by 14 bytes
    // whose length is given explicitly because they contain zeros.
    std::string format = U16(0xFFFE) + U16(6) + U32(48000) + U32(56000) + U16(24) + U16(16) + U16(22) + U16(16) +
                         U32(0x3F) + U16(0x2000) + std::string("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14);
    // The substr skips the 12 bytes of the old list head (id, size, type) and keeps the 64 bytes
    // of the "strh" chunk, 8 of head and 56 of data. List then works out a new size for the longer
    // format.
    std::string extensible = List("strl", AviAudioList(spec).substr(12, 64) + Chunk("strf", format));
    Probed p = Probe(Replace(MakeAvi(spec), plain, extensible));
    EXPECT_EQ(0, p.result);
    EXPECT_EQ("Dolby AC3", p.info.ACodec);
    EXPECT_EQ("5.1", p.info.Channels);
    EXPECT_EQ("448 kbit/s", p.info.ABitRate);
    // Too short to hold SubFormat: the tag itself names nothing.
    std::string cut = List("strl", AviAudioList(spec).substr(12, 64) + Chunk("strf", format.substr(0, 24)));
    // 24 bytes end exactly where SubFormat would begin.
    EXPECT_EQ("Unknown", Probe(Replace(MakeAvi(spec), plain, cut)).info.ACodec);
}

TEST(AviProbe, FrameRatesAndRunningTime)
{
    // The running time at the stream's exact rate, not at its whole frames
    // per second.
    struct Case {
        uint32_t scale, rate, length;
        const char* shown;
        int32_t seconds;
        bool missing;
    } cases[] = {
        {1, 25, 250, "25.000 fps", 10, false},
        {1001, 24000, 3118, "23.976 fps", 130, false},  // 135 at 23 whole frames
        {1001, 30000, 3000, "29.970 fps", 100, false},  // 103 at 29
        {10, 299, 290, "29.900 fps", 9, false},
        {1, 24, 0, "24.000 fps", 0, false},
        {2, 1, 100, "0.500 fps", 200, false},
        // No scale or rate: no running time.
        {0, 25, 100, "0.000 fps", 0, true},
        {1, 0, 100, "0.000 fps", 0, true},
        {1, 1, 0xFFFFFFFF, "1.000 fps", 0x7FFFFFFF, false},
        {0xFFFFFFFF, 1, 0xFFFFFFFF, "0.000 fps", 0x7FFFFFFF, false},
    };
    // Frame rate is rate / scale, and seconds are length * scale / rate with the fraction cut: 290
    // * 10 / 299 is 9.69 and gives 9, and 3118 * 1001 / 24000 is 130.04 and gives 130. A zero
    // scale or rate marks the time as missing, but a zero length is a known time of 0. Results
    // beyond 32 bits stop at 0x7FFFFFFF; in the last case the product of length and scale would
    // not even fit a signed 64-bit number.
    for (const Case& c : cases) {
        AviSpec spec;
        spec.scale = c.scale;
        spec.rate = c.rate;
        spec.length = c.length;
        Probed p = Probe(MakeAvi(spec));
        EXPECT_EQ(0, p.result);
        EXPECT_EQ(c.shown, p.info.FrameRate) << c.scale << "/" << c.rate;
        EXPECT_EQ(c.seconds, p.info.RunningSeconds) << c.scale << "/" << c.rate;
        EXPECT_EQ(c.missing, p.info.RunningTimeMissing) << c.scale << "/" << c.rate;
    }
}

TEST(AviProbe, JunkAndUnknownChunksBeforeMovi)
{
    // A chunk of no interest is skipped by its size, so an index-like id in
    // its data is not read as the index.
    AviSpec spec;
    // The pieces before the movi list are an odd-sized JUNK chunk, a list of another type, an
    // unknown chunk and a tiny "segm" chunk. The unknown one hides "idx1" with a video entry of
    // 999999 bytes in its data; the expected 2201 shows that the real index was used.
    spec.beforeMovi = Chunk("JUNK", std::string(101, 'j')) + List("INFO", Chunk("ISFT", "maker")) +
                      Chunk("abcd", "xxxxidx1" + U32(16) + "00dc" + U32(0) + U32(0) + U32(999999)) + "segm" + U32(2) +
                      "sg";
    Probed p = Probe(MakeAvi(spec));
    EXPECT_EQ(0, p.result);
    EXPECT_TRUE(p.messages.empty());
    EXPECT_EQ(2201, p.info.VideoBytes);

    // A chunk whose size runs past the end is read through 8 bytes at a time.
    spec.beforeMovi = "wxyz" + U32(0x7FFFFFF0) + std::string(16, 'u');
    // The 16 filler bytes after the oversized head are two whole steps of 8, so the reading lands
    // exactly on the head of the movi list that follows.
    p = Probe(MakeAvi(spec));
    EXPECT_EQ(0, p.result);
    EXPECT_TRUE(p.messages.empty());
    EXPECT_EQ(2201, p.info.VideoBytes);
}

TEST(AviProbe, IndexSizeIsTakenOnceAndChecked)
{
    AviSpec spec;
    std::string file = MakeAvi(spec);
    // The first entry counts: the size is not read again from it.
    spec.videoChunks = {7};
    // One chunk of 7 bytes makes an index of a single entry. Were that entry used up as part of
    // the head, the sum could not be 7.
    EXPECT_EQ(7, Probe(MakeAvi(spec)).info.VideoBytes);

    // An index larger than the file, or not of whole entries, is refused;
    // what the headers said still counts, the video bytes are not known.
    std::string index = AviIndex(AviSpec());
    // The three sizes are one far beyond the file, one claiming a single 16-byte entry more than
    // the index holds, and 17, which is not a multiple of 16.
    for (uint32_t size : {0x7FFFFFF0u, static_cast<uint32_t>(index.size() - 8 + 16), 17u}) {
        // The first 8 bytes of the index are its id and true size; replacing just these leaves the
        // entries and the rest of the file as they were.
        std::string bad = Replace(file, index.substr(0, 8), "idx1" + U32(size));
        Probed p = Probe(bad);
        // A refused index is no failure of the probe: the result stays 0 although a message is
        // shown, and VideoBytesMissing tells this 0 from a real count.
        EXPECT_EQ(0, p.result) << size;
        EXPECT_EQ(std::vector<std::string>{"Error Reading Index."}, p.messages) << size;
        EXPECT_EQ(0, p.info.VideoBytes);
        EXPECT_TRUE(p.info.VideoBytesMissing);
        EXPECT_FALSE(p.info.RunningTimeMissing);
        EXPECT_EQ(10, p.info.RunningSeconds);
        EXPECT_EQ("640", p.info.Width);
        EXPECT_EQ("25.000 fps", p.info.FrameRate);
        EXPECT_EQ("XVID", p.info.VCodec);
        EXPECT_EQ("MPEG Layer 3", p.info.ACodec);
    }
    // A file of one stream has its video bytes in its movi list, index or not.
    AviSpec single;
    single.audio = false;
    single.index = false;
    Probed p = Probe(MakeAvi(single));
    EXPECT_TRUE(p.messages.empty());
    EXPECT_EQ(AviVideoBytes(single), p.info.VideoBytes);
    EXPECT_FALSE(p.info.VideoBytesMissing);
}

TEST(AviProbe, VideoBytesBeyondTwoGibStayPositive)
{
    AviSpec spec;
    spec.videoChunks = {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF};
    // Only the index claims the huge sizes, so no gigabytes have to be built. It is made first
    // from the large chunk sizes, then put in place of the index of a file with three 1-byte
    // chunks; both have three entries and so the same length.
    std::string index = AviIndex(spec);
    spec.videoChunks = {1, 1, 1};
    std::string file = MakeAvi(spec);
    file = Replace(file, AviIndex(spec), index);
    Probed p = Probe(file);
    EXPECT_EQ(0, p.result);
    // The LL suffix makes the expected 6442450941 a 64-bit product, which would overflow a 32-bit
    // int.
    EXPECT_EQ(3LL * 0x7FFFFFFF, p.info.VideoBytes);
}

TEST(AviProbe, HeaderSizesOutsideTheBufferOrFieldsAreRefused)
{
    AviSpec spec;
    std::string file = MakeAvi(spec);
    struct Case {
        std::string from, to;
    } cases[] = {
        {"avih" + U32(56), "avih" + U32(257)},        {"avih" + U32(56), "avih" + U32(39)},
        {"avih" + U32(56), "avih" + U32(0xFFFFFFFF)}, {"strh" + U32(56), "strh" + U32(300)},
        {"strh" + U32(56), "strh" + U32(35)},         {"strf" + U32(40), "strf" + U32(19)},
        {"strf" + U32(40), "strf" + U32(0x80000000)}, {"strf" + U32(18), "strf" + U32(11)},
        {"strf" + U32(18), "strf" + U32(1000)},
    };
    // Each header is tried with a size too large for the buffer and one too short for its fields,
    // such as 257 and 39 for "avih". Sizes 0x80000000 and 0xFFFFFFFF would turn negative if read
    // as signed. The "strf" size tells the streams apart: 40 is the video format, 18 the sound
    // format.
    for (const Case& c : cases) {
        Probed p = Probe(Replace(file, c.from, c.to));
        EXPECT_EQ(1, p.result);
        EXPECT_EQ(std::vector<std::string>{"Error Reading File."}, p.messages);
    }
    // A full buffer's worth is read.
    std::string roomy = Replace(file, Chunk("avih", AviMainHeader(spec).substr(8)),
                                Chunk("avih", AviMainHeader(spec).substr(8) + std::string(200, '\0')));
    // The 56 header bytes and 200 zeros make 256, one less than the 257 refused above, so the two
    // cases together fix the limit.
    EXPECT_EQ(0, Probe(roomy).result);
}

TEST(AviProbe, FilesThatAreNoAvi)
{
    struct Case {
        std::string bytes;
        int result;
        const char* message;
    } cases[] = {
        {"", 1, "Error Reading File."},
        {std::string(31, 'R'), 1, "Error Reading File."},
        {"RIFF" + U32(100) + "WAVE" + std::string(40, 'x'), 1, "This Is Not A Valid Avi."},
        {"riff" + U32(100) + "WAVE" + std::string(40, 'x'), 1, "This Is Not A Valid Avi."},
        {"MThd" + U32(100) + "WAVE" + std::string(40, 'x'), 1, "Error Reading Main AVI Header: 2."},
        // No RIFF head is no refusal of itself: the lists decide.
        {"XXXX" + U32(100) + "AVI " + List("hdrl", AviMainHeader(AviSpec())), 1, "Error Reading Video List."},
    };
    // The message shows how far each file got. "RIFF" and "riff" with the type "WAVE" are refused
    // at once, "MThd" gets as far as the main header, and "XXXX" with a proper header list fails
    // only at the missing video list. Comparing with a list of one text also proves that no second
    // message follows.
    for (const Case& c : cases) {
        Probed p = Probe(c.bytes);
        EXPECT_EQ(c.result, p.result);
        EXPECT_EQ(std::vector<std::string>{c.message}, p.messages);
    }
}

TEST(AviProbe, TruncatedAtEveryByte)
{
    // Every cut of a file is read or refused with one message; the cuts that
    // keep the headers keep their texts.
    AviSpec spec;
    spec.beforeMovi = Chunk("JUNK", std::string(10, 'j'));
    // Small chunks keep the file short, since it is probed once for each possible length.
    spec.videoChunks = {30, 31};
    spec.audioChunks = {20};
    std::string file = MakeAvi(spec);
    // The upper bound is included, so the last round probes the whole file and the first an empty
    // one.
    for (size_t length = 0; length <= file.size(); ++length) {
        Probed p = Probe(file.substr(0, length));
        EXPECT_TRUE(p.result == 0 || p.result == 1) << length;
        EXPECT_LE(p.messages.size(), 1u) << length;
        if (p.result == 1) {
            EXPECT_EQ(1u, p.messages.size()) << length;
        }
        // A result of 0 may come with a message, as for an index that is refused, so the width is
        // demanded only of cuts that were read without complaint.
        if (p.result == 0 && p.messages.empty() && length < file.size()) {
            EXPECT_EQ("640", p.info.Width) << length;
        }
    }
    EXPECT_TRUE(Probe(file).messages.empty());
}

TEST(AviProbe, OpeningAMissingFile)
{
    testing_support::TempFolder dir;
    ui::Recorder recorder;
    MediaInfo info;
    // Set by hand, as the Probe helper is not used here; without a disc text of "1" to "3" the
    // codec checked below would stay empty.
    info.Disc = "1";
    EXPECT_EQ(1, MediaList::ProbeAvi(dir / "none.avi", info, 0));
    EXPECT_EQ(std::vector<std::string>{"Error Opening File."}, recorder.Texts());

    testing_support::WriteFile(dir / "film.avi", MakeAvi(AviSpec()));
    // Drops the message of the missing file, so the count at the end covers the second call alone.
    recorder.Clear();
    EXPECT_EQ(0, MediaList::ProbeAvi(dir / "film.avi", info, 0));
    EXPECT_EQ("XVID", info.VCodec);
    EXPECT_EQ(0u, recorder.Count());
}
