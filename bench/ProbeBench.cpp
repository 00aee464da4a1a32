// Probing 1,000 video files (half AVI, half MPEG, made by ffmpeg and copied
// under new names) with the program's probes and with ffprobe on the same
// files, in one run. Prints the time of each and how often the two agree on
// the picture size and the frame rate; asserts nothing.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "retrieval/ProbeText.h"
#include "store/MediaList.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// A steady clock does not jump when the system time is set, so the difference cannot come out
// negative.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// One sample to be made by ffmpeg. `options` is pasted unquoted into a shell command, so that the
// shell splits it into arguments. The extension in `name` matters as well: it later decides which
// probe reads the copies.
struct Source {
    const char* name;
    const char* options;
};

// A few seconds of film each, in the codecs and systems the probes read.
const Source kSources[] = {
    {"a.avi", "-f lavfi -i testsrc=size=352x288:rate=25 -f lavfi -i sine=sample_rate=44100 -t 4 -c:v mpeg4 -vtag XVID "
              "-c:a libmp3lame -b:a 128k"},
    {"b.avi", "-f lavfi -i testsrc=size=320x240:rate=30000/1001 -f lavfi -i sine=sample_rate=48000 -t 4 -c:v mpeg4 "
              "-vtag DX50 -c:a ac3 -ac 6"},
    {"c.avi", "-f lavfi -i testsrc=size=320x240:rate=24 -t 4 -c:v mjpeg"},
    {"d.avi", "-f lavfi -i testsrc=size=352x288:rate=25 -f lavfi -i sine=sample_rate=44100 -t 4 -c:v msmpeg4 "
              "-c:a wmav2"},
    {"e.avi", "-f lavfi -i testsrc=size=640x480:rate=15 -f lavfi -i sine=sample_rate=22050 -t 4 -c:v mpeg4 "
              "-c:a pcm_s16le"},
    {"a.mpg", "-f lavfi -i testsrc=size=352x288:rate=25 -f lavfi -i sine=sample_rate=44100 -t 4 -c:v mpeg1video "
              "-c:a mp2 -f mpeg"},
    {"b.mpg", "-f lavfi -i testsrc=size=352x240:rate=30000/1001 -f lavfi -i sine=sample_rate=48000 -t 4 "
              "-c:v mpeg2video -c:a mp2 -f vob"},
    {"c.mpg", "-f lavfi -i testsrc=size=480x576:rate=25 -f lavfi -i sine=sample_rate=48000 -t 4 -c:v mpeg2video "
              "-c:a mp2 -b:a 224k -f vob"},
    {"d.mpg", "-f lavfi -i testsrc=size=320x240:rate=24000/1001 -f lavfi -i sine=sample_rate=22050 -t 4 "
              "-c:v mpeg2video -c:a libmp3lame -f vob"},
    {"e.mpg", "-f lavfi -i testsrc=size=352x288:rate=30 -t 4 -c:v mpeg1video -f mpeg"},
};

// Runs a shell command and returns what it wrote to standard output; its error output is not
// captured. A pipe that cannot be opened gives an empty string, which the caller's parsing then
// counts as a disagreement.
std::string Output(const std::string& command)
{
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000;
    // Answers a message box raised through ui with OK at once, so a probe that reports something
    // does not hold up the run.
    ui::SetMessageBoxHandler([](ui::Window, const char*, const char*, unsigned) { return ui::kIdOk; });
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/probe-bench-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    fs::path dir(pattern);

    // This clock covers both the encoding of the samples and the copying, and is kept apart from
    // the probe times.
    auto made = Clock::now();
    for (const Source& s : kSources) {
        std::string command = std::string("ffmpeg -v error -y ") + s.options + " '" + (dir / s.name).string() + "'";
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "ffmpeg failed: %s\n", command.c_str());
            return 1;
        }
    }
    std::vector<fs::path> paths;
    uintmax_t bytes = 0;
    for (size_t i = 0; i < count; ++i) {
        // Goes round the ten samples in turn, so 1,000 files are 100 copies of each. File 13 takes
        // entry 3 and becomes "13_d.avi": the number keeps the names distinct and the extension
        // stays at the end.
        const Source& s = kSources[i % (sizeof kSources / sizeof kSources[0])];
        fs::path copy = dir / (std::to_string(i) + "_" + s.name);
        fs::copy_file(dir / s.name, copy);
        bytes += fs::file_size(copy);
        paths.push_back(copy);
    }
    std::printf("files: %zu (%.1f MB), made in %.1f s\n", count, bytes / 1e6, Seconds(made));

    // Filled in the order of `paths`, because the ffprobe loop compares its answer for file i with
    // entry i.
    std::vector<MediaInfo> ours(paths.size());
    auto start = Clock::now();
    for (size_t i = 0; i < paths.size(); ++i) {
        ours[i].Disc = "1";
        std::string path = paths[i].string();
        // The length is tested first, as size() - 4 would wrap round on a shorter path. The match
        // is case-sensitive, which suits the names made above; whatever is not ".avi" goes to the
        // MPEG probe.
        bool avi = path.size() > 4 && path.compare(path.size() - 4, 4, ".avi") == 0;
        if (avi)
            MediaList::ProbeAvi(path, ours[i], 0);
        else
            MediaList::ProbeMpeg(path, ours[i], 0);
    }
    // Read before printing, so the output is not part of the time.
    double probeSeconds = Seconds(start);
    std::printf("probes:  %8.3f s for %zu files, %8.3f ms a file\n", probeSeconds, paths.size(),
                probeSeconds * 1000 / paths.size());

    size_t agree = 0;
    start = Clock::now();
    for (size_t i = 0; i < paths.size(); ++i) {
        // Each file costs a shell and a new ffprobe process, and that start-up is part of the time
        // measured. The answer is a single line such as "352,288,25/1".
        std::string out = Output("ffprobe -v error -select_streams v:0 -show_entries stream=width,height,r_frame_rate "
                                 "-of csv=p=0 '" +
                                 paths[i].string() + "'");
        int width = 0, height = 0;
        double num = 0, den = 1;
        // All four numbers must be read, or the file counts as a disagreement. The probes keep
        // their results as text, so ffprobe's numbers are put into the same form: 30000/1001
        // becomes "29.970 fps". A denominator of 0 is turned into a rate of 0 instead of a
        // division.
        if (std::sscanf(out.c_str(), "%d,%d,%lf/%lf", &width, &height, &num, &den) == 4 &&
            ours[i].Width == std::to_string(width) && ours[i].Height == std::to_string(height) &&
            ours[i].FrameRate == probe_text::Format("%2.3f fps", den ? num / den : 0.0))
            ++agree;
    }
    double ffprobeSeconds = Seconds(start);
    std::printf("ffprobe: %8.3f s for %zu files, %8.3f ms a file\n", ffprobeSeconds, paths.size(),
                ffprobeSeconds * 1000 / paths.size());
    std::printf("ratio: ffprobe takes %.0f times as long\n", probeSeconds > 0 ? ffprobeSeconds / probeSeconds : 0.0);
    std::printf("agreement on size and frame rate: %zu of %zu\n", agree, paths.size());

    // A CD's worth of a variable-rate MPEG-2 stream in 2048-byte packs: the
    // probe walks every packet for the video's bytes.
    {
        fs::path big = dir / "cd.mpg";
        FILE* out = std::fopen(big.string().c_str(), "wb");
        if (!out) return 1;
        // The lengths are given explicitly because the data contains zero bytes; without them the
        // string would stop at the first one.
        std::string pack("\0\0\1\xBA\x44\x00\x04\x00\x04\x01\x01\x89\xC3\xF8", 14);
        std::string sequence("\0\0\1\xB3\x16\x01\x20\x13\xFF\xFF\xE0\x40", 12);
        // Fills the pack up to its full size: 14 bytes of header and 2,034 here make 2,048. The
        // two replacements below overwrite as many bytes as they insert (0 to 8, then 9 to 20), so
        // that size is kept.
        std::string video(2048 - pack.size(), '\x42');
        video.replace(0, 9, std::string("\0\0\1\xE0\x07\xEC\x80\x00\x00", 9));
        video.replace(9, sequence.size(), sequence);
        // 700 MiB make 358,400 packs. The line printed at the end says 734 MB for the same file,
        // since it divides by 1e6.
        const size_t packs = 700u * 1024 * 1024 / 2048;
        for (size_t i = 0; i < packs; ++i) {
            std::fwrite(pack.data(), 1, pack.size(), out);
            std::fwrite(video.data(), 1, video.size(), out);
        }
        // Written once, after the last pack, so it forms the final 8 bytes of the file.
        std::string gop("\0\0\1\xB8\x08\x08\x00\x40", 8);  // 1:00:00
        std::fwrite(gop.data(), 1, gop.size(), out);
        // Closing writes out what stdio still buffers; the probe opens the file by its path and
        // would otherwise miss the end.
        std::fclose(out);
        MediaInfo info;
        info.Disc = "1";
        start = Clock::now();
        MediaList::ProbeMpeg(big.string(), info, 0);
        std::printf("variable-rate MPEG of %.0f MB: %.3f s (%lld video bytes)\n", fs::file_size(big) / 1e6,
                    Seconds(start), static_cast<long long>(info.VideoBytes));
    }

    // Takes the samples, the copies and the large file away together, as all of them were made
    // inside this folder.
    fs::remove_all(dir);
    return 0;
}
