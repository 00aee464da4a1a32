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
    int32_t seconds = info.RunningSeconds;
    if (info.Format == "MPEG-4") {
        // A film without a running time has no bit rate either.
        info.Time = seconds > 0 ? Format("%i min.", seconds / 60) : "N/A";
        long long rate = seconds > 0 ? info.VideoBytes / seconds * 8 / 1000 : 0;
        info.VBitRate = Format("%lld kbit/s", rate);
    } else if (info.Format == "MPEG-1" || info.Format == "MPEG-2") {
        info.Time = seconds != 0 ? Format("%i min.", seconds / 60) : "N/A";
    }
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
        if (!steps.pageOpen || steps.pageOpen()) {
            MediaInfo& shown = CurrentMediaInfo;
            shown.Format = info.Format;
            shown.Disc = info.Disc;
            shown.Width = info.Width;
            shown.Height = info.Height;
            shown.Time = info.Time;
            shown.VBitRate = info.VBitRate;
            shown.FrameRate = info.FrameRate;
            shown.VCodec = info.VCodec;
            shown.ABitRate = info.ABitRate;
            shown.ACodec = info.ACodec;
            shown.Channels = info.Channels;
            shown.Frequency = info.Frequency;
            shown.RunningSeconds = info.RunningSeconds;
            shown.VideoBytes = info.VideoBytes;
            if (steps.show) steps.show(shown);
        }
        MediaRecords.AddOrUpdate(movieName, info);
        if (UserSettings.AutoSave == 1) SaveAllData();
    });
    OnGui(steps, steps.removeWait);
    return kMediaStored;
}
