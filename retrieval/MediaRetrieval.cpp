// The media retrieval's steps, in the order the worker runs them.
#include "retrieval/MediaRetrieval.h"

#include <cstdio>
#include <cstdlib>

#include "retrieval/ProbeText.h"
#include "store/MovieList.h"
#include "store/Profiles.h"
#include "store/Settings.h"

using probe_text::Format;

const char* const kNextCdFormat = "Please Enter CD #%i";
const char* const kNextCdCaption = "Info Retrieval";

namespace {

bool EndsWithNoCase(const std::string& text, const char* ending)
{
    size_t n = std::char_traits<char>::length(ending);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char a = text[text.size() - n + i], b = ending[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

// Runs one of the window's steps on the GUI thread; a step the window does
// not have is left out.
void OnGui(const MediaRetrievalSteps& steps, const std::function<void()>& step)
{
    if (step) steps.onGuiThread(step);
}

}  // namespace

int ProbeVideoFile(const std::string& path, MediaInfo& info, int cd)
{
    if (EndsWithNoCase(path, "avi") || EndsWithNoCase(path, "divx")) return MediaList::ProbeAvi(path, info, cd);
    if (EndsWithNoCase(path, "mpg") || EndsWithNoCase(path, "mpeg")) return MediaList::ProbeMpeg(path, info, cd);
    return 0;
}

void DeriveMediaTotals(MediaInfo& info)
{
    // What the probes could not read is left empty here, so that the stored
    // value stays (MergeMediaReading).
    int32_t seconds = info.RunningSeconds;
    bool timeKnown = !info.RunningTimeMissing && seconds > 0;
    bool mpeg4 = info.Format == "MPEG-4";
    if (!mpeg4 && info.Format != "MPEG-1" && info.Format != "MPEG-2") return;
    if (timeKnown) info.Time = Format("%i min.", seconds / 60);
    if (mpeg4 || info.VariableBitRate) {
        info.VBitRate.clear();
        if (timeKnown && !info.VideoBytesMissing)
            info.VBitRate = Format("%lld kbit/s", static_cast<long long>(info.VideoBytes / seconds * 8 / 1000));
    }
}

void MergeMediaReading(const MediaInfo& read, MediaInfo& stored)
{
    for (auto slot : {&MediaInfo::Format, &MediaInfo::Disc, &MediaInfo::Width, &MediaInfo::Height, &MediaInfo::Time,
                      &MediaInfo::VBitRate, &MediaInfo::FrameRate, &MediaInfo::VCodec, &MediaInfo::ABitRate,
                      &MediaInfo::ACodec, &MediaInfo::Channels, &MediaInfo::Frequency})
        if (!(read.*slot).empty()) stored.*slot = read.*slot;
    // A length neither read nor stored is one the film does not have.
    if (stored.Time.empty()) stored.Time = "N/A";
    stored.RunningSeconds = read.RunningSeconds;
    stored.VideoBytes = read.VideoBytes;
    stored.RunningTimeMissing = read.RunningTimeMissing;
    stored.VideoBytesMissing = read.VideoBytesMissing;
    stored.VariableBitRate = read.VariableBitRate;
}

int RunMediaRetrieval(const MediaRetrievalSteps& steps, const std::string& disc, const std::string& movieName)
{
    // The worker fills a record of its own; the GUI thread's current record
    // and list get it in one step at the end.
    MediaInfo info;
    info.Disc = disc;
    int discs = std::atoi(disc.c_str());
    bool probed = false;
    for (int cd = 0; cd < discs; ++cd) {
        std::string path;
        bool chosen = false;
        OnGui(steps, [&] { chosen = steps.askFile && steps.askFile(cd, path); });
        if (!chosen) {
            OnGui(steps, steps.removeWait);
            return kMediaStopped;
        }
        OnGui(steps, steps.showWait);
        int result = ProbeVideoFile(path, info, cd);
        OnGui(steps, steps.removeWait);
        if (result == 1) return kMediaStopped;
        probed = probed || !info.Format.empty();

        if (cd + 1 < discs) {
            int answer = ui::kIdCancel;
            std::string question = Format(kNextCdFormat, cd + 2);
            OnGui(steps, [&] {
                answer = ui::Message(steps.owner, question.c_str(), kNextCdCaption, ui::kOkCancel | ui::kIconWarning);
            });
            if (answer != ui::kIdOk) return kMediaStopped;
        }
    }
    // Files that were not probed leave the stored record as it was.
    if (!probed) return kMediaNothingProbed;
    DeriveMediaTotals(info);

    OnGui(steps, [&] {
        // Only what was read replaces the film's stored values: a file
        // damaged part-way does not wipe a good record.
        MediaInfo merged;
        MediaRecords.GetInfo(movieName, merged);
        MergeMediaReading(info, merged);
        if (!steps.pageOpen || steps.pageOpen()) {
            MediaInfo& shown = CurrentMediaInfo;
            std::string name = shown.MovieName, medium = shown.Medium;
            shown = merged;
            shown.MovieName = name;
            shown.Medium = medium;
            if (steps.show) steps.show(shown);
        }
        MediaRecords.AddOrUpdate(movieName, merged);
        if (UserSettings.AutoSave == 1) SaveAllData();
    });
    OnGui(steps, steps.removeWait);
    return kMediaStored;
}
