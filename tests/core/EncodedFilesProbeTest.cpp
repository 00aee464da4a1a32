// The probes on files a real encoder made: AVI and MPEG files written by
// ffmpeg in the test, with several codecs, frame rates and audio layers,
// read by the probe and by ffprobe, which must agree on the picture size,
// the frame rate, the video FourCC and the sound.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui_recorder.h"
#include "retrieval/MediaRetrieval.h"
#include "retrieval/ProbeStream.h"
#include "retrieval/ProbeText.h"
#include "store/MediaList.h"
#include "tests/support/TestSupport.h"

namespace {

using Fields = std::map<std::string, std::string>;

// Turns backslashes into forward slashes, so that the path can go into a shell command and be
// opened by the encoder.
std::string Native(std::string path)
{
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// True when the command exits with status 0. Both its output streams are discarded, so the caller
// learns nothing but success or failure.
bool RunQuietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Collects what the command writes to standard output; its error stream is not captured. The text
// is empty when the pipe cannot be opened.
std::string Output(const std::string& command)
{
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

// ffprobe's reading of each stream, by codec type.
std::map<std::string, Fields> ReadWithFfprobe(const std::string& path)
{
    // Each stream arrives as one line of fields, such as codec_type=video|width=160|height=120,
    // and becomes one map.
    std::map<std::string, Fields> streams;
    // The option p=0 leaves out the section name that would otherwise lead each line. The single
    // quotes keep a path with spaces in one piece for the shell.
    std::istringstream lines(Output("ffprobe -v error -show_entries stream=codec_type,codec_name,codec_tag,"
                                    "codec_tag_string,width,height,r_frame_rate,sample_rate,channels,bit_rate "
                                    "-of compact=p=0 '" +
                                    path + "'"));
    std::string line;
    while (std::getline(lines, line)) {
        Fields fields;
        std::istringstream items(line);
        std::string item;
        while (std::getline(items, item, '|')) {
            // The split is at the first equals sign, so a later one stays in the value. An item
            // without one is dropped.
            size_t eq = item.find('=');
            if (eq != std::string::npos) fields[item.substr(0, eq)] = item.substr(eq + 1);
        }
        // Looking up a missing codec_type yields an empty text, which skips the line. Of several
        // streams of one type the first is kept.
        if (!fields["codec_type"].empty() && !streams.count(fields["codec_type"]))
            streams[fields["codec_type"]] = fields;
    }
    return streams;
}

std::string FrameRateText(const std::string& ratio)
{
    // The conversion stops at the slash, so this reads the numerator alone.
    double num = std::atof(ratio.c_str());
    size_t slash = ratio.find('/');
    // A text without a slash counts as a whole number over 1. A zero denominator gives "0.000 fps"
    // below instead of a division by zero.
    double den = slash == std::string::npos ? 1 : std::atof(ratio.c_str() + slash + 1);
    return probe_text::Format("%2.3f fps", den ? num / den : 0.0);
}

// The names a user sees for the FourCCs and format tags the encoder writes.
std::string VideoCodecOf(const std::string& fourcc)
{
    static const std::map<std::string, std::string> names = {{"XVID", "XVID"},
                                                             {"DX50", "DivX 5.x"},
                                                             {"DIVX", "DivX 4.x"},
                                                             {"MJPG", "Motion JPEG"},
                                                             {"HFYU", "Huffman Lossless Codec"},
                                                             {"MP43", "MPEG-4"},
                                                             {"MP42", "MPEG-4"},
                                                             {"DIV3", "DivX 3 Low-Motion"},
                                                             {"CRAM", "Microsoft Video 1"}};
    // A FourCC outside the table is expected to read "Unknown", so the probe must not invent a
    // name for it either.
    auto found = names.find(fourcc);
    return found == names.end() ? "Unknown" : found->second;
}

// Works on the hexadecimal tag text: 0x0055 gives "MPEG Layer 3". Tags not listed, such as 0x0001
// for plain PCM, give "Unknown".
std::string AudioCodecOf(const std::string& tag)
{
    long value = std::strtol(tag.c_str(), nullptr, 16);
    if (value == 0x55) return "MPEG Layer 3";
    if (value == 0x161) return "Windows Media Audio v2";
    if (value == 0x2000) return "Dolby AC3";
    return "Unknown";
}

// Six channels read as "5.1"; one or two stay as the plain number.
std::string ChannelsOf(const std::string& count) { return std::atoi(count.c_str()) > 5 ? "5.1" : count; }

// The division drops the remainder: 352800 bits a second, which is 16-bit mono at 22050 Hz, reads
// "352 kbit/s".
std::string KbitsOf(const std::string& bitRate)
{
    return std::to_string(std::atol(bitRate.c_str()) / 1000) + " kbit/s";
}

// One row of a test table: what to encode and, for MPEG files, what the probe should call it.
struct Encoded {
    const char* name;
    // The first space matters: Encode takes what follows it as the codec options, so the rate and
    // size must come first and contain no space.
    const char* video;   // input rate and size, codec options
    const char* audio;   // "" for a file without sound
    // The AVI rows leave this empty, as their test does not read it.
    const char* system;  // MPEG files: the pack headers asked for
    // The AVI rows use this default, while the MPEG rows ask for 4 seconds to give the running
    // time something to measure.
    const char* seconds = "0.6";
};

// ffprobe's sum of the video packets' sizes: the bytes of the video stream.
int64_t VideoStreamBytes(const std::string& path)
{
    // One packet size is printed per line, and the lines are added up in 64 bits.
    std::istringstream sizes(
        Output("ffprobe -v error -select_streams v:0 -show_entries packet=size -of csv=p=0 '" + path + "'"));
    int64_t bytes = 0;
    std::string line;
    while (std::getline(sizes, line)) bytes += std::atoll(line.c_str());
    return bytes;
}

// The container's length in seconds, with its fraction; 0 if ffprobe prints nothing.
double Duration(const std::string& path)
{
    return std::atof(Output("ffprobe -v error -show_entries format=duration -of csv=p=0 '" + path + "'").c_str());
}

// A test encodes a file into its own temporary folder, probes it, and compares the result with
// what ffprobe says about the same file.
class EncodedFilesProbeTest : public ::testing::Test {
protected:
    // Runs once before the tests of this suite. Each test asserts the result first, so missing
    // tools show up as one clear failure, not as a string of failed encodings.
    static void SetUpTestSuite() { available_ = RunQuietly("ffmpeg -version") && RunQuietly("ffprobe -version"); }

    // Builds and runs one ffmpeg command from a table row and returns the path of the new file. A
    // failed encoding is reported with its command, but the path is still returned.
    std::string Encode(const Encoded& e)
    {
        std::string path = Native(dir_ / e.name);
        std::string command = std::string("ffmpeg -v error -y -f lavfi -i testsrc=") + e.video;
        // The audio text continues the tone's own settings, so it begins with the sample rate, and
        // its codec options follow after a space. An empty text adds no sound input.
        if (*e.audio) command += std::string(" -f lavfi -i sine=frequency=440:") + e.audio;
        // The video options are repeated here because ffmpeg applies options to the next file
        // named: with a sound input in between, the first copy belongs to that input. From
        // "size=160x120:rate=25 -c:v mpeg4 -vtag XVID" this takes "-c:v mpeg4 -vtag XVID". The
        // generated picture and tone have no end of their own, so -t sets the length.
        command += std::string(" -t ") + e.seconds + " -shortest " +
                   std::string(e.video).substr(std::string(e.video).find(' ') + 1) + " '" + path + "'";
        EXPECT_TRUE(RunQuietly(command)) << command;
        return path;
    }

    // Runs the AVI or the MPEG probe on the file and expects 0, its success result. The messages
    // shown meanwhile are left in messages_, replacing those of the previous call.
    MediaInfo Probe(const std::string& path, bool avi)
    {
        // The recorder lives only as long as this call, so it is created before the probe and its
        // texts are copied out before the return.
        ui::Recorder recorder;
        MediaInfo info;
        info.Disc = "1";
        int result = avi ? MediaList::ProbeAvi(path, info, 0) : MediaList::ProbeMpeg(path, info, 0);
        EXPECT_EQ(0, result) << path;
        messages_ = recorder.Texts();
        return info;
    }

    // Static because SetUpTestSuite, which sets it, has no fixture object to work on.
    static bool available_;
    testing_support::TempFolder dir_;
    std::vector<std::string> messages_;
};

bool EncodedFilesProbeTest::available_ = false;

}  // namespace

TEST_F(EncodedFilesProbeTest, AviFilesAgreeWithFfprobe)
{
    ASSERT_TRUE(available_) << "ffmpeg and ffprobe are installed by tools/install-deps.sh";
    const Encoded files[] = {
        {"xvid.avi", "size=160x120:rate=25 -c:v mpeg4 -vtag XVID", "sample_rate=44100 -c:a libmp3lame -b:a 128k -ac 2",
         ""},
        {"dx50.avi", "size=176x144:rate=30000/1001 -c:v mpeg4 -vtag DX50", "sample_rate=48000 -c:a ac3 -ac 6", ""},
        {"mjpeg.avi", "size=128x96:rate=15 -c:v mjpeg", "sample_rate=22050 -c:a pcm_s16le -ac 1", ""},
        {"msmpeg4.avi", "size=160x120:rate=24 -c:v msmpeg4", "sample_rate=44100 -c:a wmav2 -b:a 64k", ""},
        {"huffyuv.avi", "size=64x48:rate=10 -c:v huffyuv", "", ""},
        {"fmp4.avi", "size=320x240:rate=50 -c:v mpeg4", "sample_rate=32000 -c:a mp2", ""},
    };
    // The rows vary codec, size, rate and sound together, so each message names the file that
    // failed.
    for (const Encoded& e : files) {
        std::string path = Encode(e);
        auto streams = ReadWithFfprobe(path);
        // Indexing the map would quietly add an empty video entry, so its presence is settled
        // first.
        ASSERT_TRUE(streams.count("video")) << e.name;
        MediaInfo info = Probe(path, true);
        // The AVI probe should finish without showing a message; if it did show one, the first is
        // printed.
        EXPECT_TRUE(messages_.empty()) << e.name << ": " << (messages_.empty() ? "" : messages_[0]);
        Fields& video = streams["video"];
        // The same text is expected for every AVI row, Motion JPEG and Huffyuv included; the
        // actual codec is checked separately through the FourCC.
        EXPECT_EQ("MPEG-4", info.Format);
        EXPECT_EQ(video["width"], info.Width) << e.name;
        EXPECT_EQ(video["height"], info.Height) << e.name;
        EXPECT_EQ(FrameRateText(video["r_frame_rate"]), info.FrameRate) << e.name;
        EXPECT_EQ(VideoCodecOf(video["codec_tag_string"]), info.VCodec) << e.name << " " << video["codec_tag_string"];
        // These clips last just 0.6 seconds, so a running time of zero is tolerated as long as the
        // video bytes are counted.
        EXPECT_GT(info.RunningSeconds + info.VideoBytes, 0) << e.name;
        if (streams.count("audio")) {
            Fields& audio = streams["audio"];
            EXPECT_EQ(audio["sample_rate"] + " Hz", info.Frequency) << e.name;
            // The row with six AC3 channels is the one that expects "5.1".
            EXPECT_EQ(ChannelsOf(audio["channels"]), info.Channels) << e.name;
            EXPECT_EQ(AudioCodecOf(audio["codec_tag"]), info.ACodec) << e.name << " " << audio["codec_tag"];
            EXPECT_EQ(KbitsOf(audio["bit_rate"]), info.ABitRate) << e.name;
        } else {
            // The Huffyuv row has no sound and must give these placeholder values, not empty
            // texts.
            EXPECT_EQ("Unknown", info.ACodec) << e.name;
            EXPECT_EQ("0", info.Channels) << e.name;
        }
    }
}

TEST_F(EncodedFilesProbeTest, MpegFilesAgreeWithFfprobe)
{
    ASSERT_TRUE(available_) << "ffmpeg and ffprobe are installed by tools/install-deps.sh";
    const Encoded files[] = {
        {"mpeg1.mpg", "size=160x120:rate=25 -c:v mpeg1video -f mpeg", "sample_rate=44100 -c:a mp2 -b:a 192k -ac 2",
         "MPEG-1", "4"},
        {"ntsc.mpg", "size=176x120:rate=30000/1001 -c:v mpeg2video -f vob", "sample_rate=48000 -c:a mp2 -ac 1",
         "MPEG-2", "4"},
        {"film.mpeg", "size=160x128:rate=24000/1001 -c:v mpeg2video -f vob",
         "sample_rate=22050 -c:a libmp3lame -b:a 64k", "MPEG-2", "4"},
        {"mp3.mpg", "size=160x120:rate=30 -c:v mpeg1video -f mpeg", "sample_rate=32000 -c:a libmp3lame -b:a 96k",
         "MPEG-1", "4"},
        {"silent.mpg", "size=96x64:rate=50 -c:v mpeg2video -f vob", "", "MPEG-2", "4"},
        {"fixed.mpg",
         "size=160x120:rate=25 -c:v mpeg1video -b:v 400k -minrate 400k -maxrate 400k -bufsize 400k -f mpeg", "",
         "MPEG-1", "4"},
    };
    for (const Encoded& e : files) {
        std::string path = Encode(e);
        auto streams = ReadWithFfprobe(path);
        ASSERT_TRUE(streams.count("video")) << e.name;
        MediaInfo info = Probe(path, false);
        Fields& video = streams["video"];
        // The pack headers and the video share one MPEG version in every row, so a single expected
        // text serves both fields.
        EXPECT_EQ(e.system, info.Format) << e.name;
        EXPECT_EQ(e.system, info.VCodec) << e.name;
        EXPECT_EQ(video["width"], info.Width) << e.name;
        EXPECT_EQ(video["height"], info.Height) << e.name;
        EXPECT_EQ(FrameRateText(video["r_frame_rate"]), info.FrameRate) << e.name;
        if (streams.count("audio")) {
            Fields& audio = streams["audio"];
            int rate = std::atoi(audio["sample_rate"].c_str());
            // The sample rate tells the version: 44100, 48000 and 32000 Hz belong to MPEG-1 audio,
            // while the lower 22050 Hz belongs to MPEG-2.
            int version = rate == 44100 || rate == 48000 || rate == 32000 ? 1 : 2;
            // The layer comes from the codec name. For film.mpeg, mp3 at 22050 Hz gives "MPEG-2
            // Layer 3".
            int layer = audio["codec_name"] == "mp3" ? 3 : audio["codec_name"] == "mp2" ? 2 : 1;
            EXPECT_EQ(probe_text::Format("MPEG-%i Layer %i", version, layer), info.ACodec) << e.name;
            EXPECT_EQ(audio["sample_rate"] + " Hz", info.Frequency) << e.name;
            // Compared as a plain number, without the "5.1" wording of the AVI test.
            EXPECT_EQ(audio["channels"], info.Channels) << e.name;
            EXPECT_EQ(KbitsOf(audio["bit_rate"]), info.ABitRate) << e.name;
        } else {
            EXPECT_EQ("Unknown", info.ACodec) << e.name;
            EXPECT_EQ("0 Hz", info.Frequency) << e.name;
        }
        // The last group of pictures begins within a second of the end.
        double duration = Duration(path);
        // For a clip of 4 seconds the probe may answer 3 or 4: never beyond the end, and less than
        // 1.5 seconds short of it.
        EXPECT_LE(info.RunningSeconds, duration) << e.name;
        EXPECT_GT(info.RunningSeconds, duration - 1.5) << e.name;
        // A variable rate is the video's bytes over the running time; a
        // fixed one is the sequence header's.
        DeriveMediaTotals(info);
        // The probe decides which kind of rate the file has, and the check follows its decision.
        if (info.VariableBitRate) {
            int64_t bytes = VideoStreamBytes(path);
            EXPECT_EQ(bytes, info.VideoBytes) << e.name;
            // The bytes per second are turned into bits and then thousands: 1200000 bytes over 3
            // seconds make 400000 bytes a second, so "3200 kbit/s".
            EXPECT_EQ(std::to_string(bytes / info.RunningSeconds * 8 / 1000) + " kbit/s", info.VBitRate) << e.name;
        } else {
            // This is the 400k that fixed.mpg sets as its target, minimum and maximum rate alike.
            EXPECT_EQ("400 kbit/s", info.VBitRate) << e.name;
        }
    }
}
