// The trailer player's state machine.
#include "app/TrailerPlayer.h"

#include <chrono>

#include "platform/files.h"
#include "store/TextUtil.h"

// Runs one trailer at a time as a small state machine whose state lies in the playing and paused
// flags and the owned playback object. PressPlay opens, pauses or resumes, while PressStop and
// abort events go back to idle through Stop. When a trailer reaches its end and restarts, a kept
// position advanced by a clock stands in for the graph's reading until that reading falls below
// the duration again. The slider and the time display both read through Position, so either one
// can end that substitution.
const char* const kIdleTimeText = "00:00 / 00:00";
const char* const kNoGraphText = "Failed to build the filter graph";
const char* const kNoFileText = "Unable to open the trailer file.";
const char* const kNoDecoderText = "Unable to play the trailer: no decoder for its video or its sound is installed.";

TrailerPlayer TrailerPlayback;

namespace {

// Positions and lengths count 100-nanosecond units: 953000000 is 95.3 seconds and is stored as 95
// in durationSeconds.
constexpr int64_t kUnitsPerSecond = 10000000;

// A bare name is a file of the trailer folder; anything with a folder or a
// drive in it is used as it stands.
std::string TrailerPath(const std::string& entry, const std::string& trailerFolder)
{
    if (entry.find_first_of("\\/:") != std::string::npos) return entry;
    return files::JoinPath(trailerFolder, entry);
}

}  // namespace

TrailerPlayer::State TrailerPlayer::CurrentState() const
{
    // playing stays 1 during a pause: it means that a trailer is loaded, so it is tested first.
    if (!playing) return State::Idle;
    return paused ? State::Paused : State::Playing;
}

TrailerPlayer::Press TrailerPlayer::PressPlay(const std::string& entry, const std::string& trailerFolder,
                                              ui::Window owner)
{
    if (playing && playback_) {
        if (!paused) {
            // The estimate is frozen at the moment of the pause; keeping the old keptPosition_
            // would lose the time run since it was set.
            if (keeping_) KeepPosition(EstimatedKept(), false);
            playback_->Pause();
            paused = 1;
            return Press::Paused;
        }
        // Restarts the clock from the frozen position, so the time spent paused is not counted.
        if (keeping_) KeepPosition(keptPosition_, true);
        playback_->Run();
        paused = 0;
        return Press::Resumed;
    }
    if (entry.empty()) {
        ui::Message(owner, "Please select a file.", nullptr, ui::kIconError);
        return Press::NoSelection;
    }
    trailerFile = entry;
    // The trailer folder is made current even for a full path: a film whose
    // folder is gone plays nothing.
    if (!files::SetCurrentFolder(trailerFolder)) return Press::NotStarted;
    PlaybackOpening opening;
    if (factory_)
        opening = factory_(TrailerPath(entry, trailerFolder));
    else
        opening.failure = PlaybackFailure::NoGraph;
    if (!opening.playback) {
        // Only a graph that cannot be made is "Failed to build the filter
        // graph"; a file that is gone or that nothing decodes says so.
        const char* text = opening.failure == PlaybackFailure::NoFile      ? kNoFileText
                           : opening.failure == PlaybackFailure::NoDecoder ? kNoDecoderText
                                                                           : kNoGraphText;
        ui::Message(owner, text, nullptr, ui::kIconError);
        return Press::NotStarted;
    }
    playback_ = std::move(opening.playback);
    playing = 1;
    paused = 0;
    completions = 0;
    keeping_ = false;
    int64_t length = 0;
    // With no usable length the trailer still plays, but both values stay 0 and SliderPosition and
    // TimeText return false.
    if (playback_->Duration(length) && length > 0) {
        duration = length;
        durationSeconds = static_cast<int32_t>(length / kUnitsPerSecond);
    } else {
        duration = 0;
        durationSeconds = 0;
    }
    playback_->Run();
    return Press::Started;
}

void TrailerPlayer::PressStop()
{
    if (!playing) return;
    Stop();
}

bool TrailerPlayer::HandleGraphEvents()
{
    PlaybackEvent event;
    // Other events are dropped until the queue is empty. True is returned only after an abort has
    // unloaded the trailer, which tells the page to show its idle layout.
    while (playback_ && playback_->NextEvent(event)) {
        switch (event) {
        case PlaybackEvent::Complete:
            // The graph keeps running: the trailer plays again from its start.
            playback_->SeekTo(0);
            KeepPosition(0, !paused);
            ++completions;
            return false;
        case PlaybackEvent::UserAbort:
        case PlaybackEvent::ErrorAbort: Stop(); return true;
        case PlaybackEvent::Other: break;
        }
    }
    return false;
}

void TrailerPlayer::ToggleFullScreen()
{
    if (!playback_) return;
    if (playback_->IsFullScreen()) {
        playback_->SetFullScreen(false);
        return;
    }
    if (!playback_->SetFullScreen(true)) ui::Message(nullptr, "Message drain failure.", nullptr, 0);
}

void TrailerPlayer::SlideTo(int sliderPosition)
{
    if (!playback_) return;
    if (sliderPosition < 0) sliderPosition = 0;
    if (sliderPosition > 100) sliderPosition = 100;
    // paused is left alone here, so EndSlide can tell a drag from a pause the user chose.
    playback_->Pause();
    // With a duration of 950000000, slider position 50 gives 9500000 * 50 = 475000000, or 47.5
    // seconds.
    int64_t target = duration / 100 * sliderPosition;
    playback_->SeekTo(target);
    if (keeping_) KeepPosition(target, false);
}

void TrailerPlayer::EndSlide()
{
    if (!playback_) return;
    if (keeping_) KeepPosition(keptPosition_, !paused);
    if (!paused) playback_->Run();
}

int64_t TrailerPlayer::Now() const
{
    if (clock_) return clock_();
    using Units = std::chrono::duration<int64_t, std::ratio<1, kUnitsPerSecond>>;
    // A steady clock is unaffected by changes to the system time, so the estimate cannot jump with
    // them.
    return std::chrono::duration_cast<Units>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void TrailerPlayer::KeepPosition(int64_t position, bool running)
{
    keeping_ = true;
    keptPosition_ = position;
    keptRunning_ = running;
    keptAt_ = Now();
}

int64_t TrailerPlayer::EstimatedKept() const
{
    int64_t position = keptPosition_ + (keptRunning_ ? Now() - keptAt_ : 0);
    // The cap applies only when the duration is known.
    return duration > 0 && position > duration ? duration : position;
}

bool TrailerPlayer::Position(int64_t& position)
{
    if (!playback_ || !playback_->Position(position)) return false;
    if (!keeping_) return true;
    // A reading before the end is the graph's own again.
    if (position < duration) {
        keeping_ = false;
        return true;
    }
    // For example, two seconds after a restart the graph may still report the end; the estimate
    // then gives 20000000.
    position = EstimatedKept();
    return true;
}

bool TrailerPlayer::SliderPosition(int& position)
{
    int64_t now = 0;
    if (!playback_ || duration <= 0 || !Position(now)) return false;
    // Multiplying first keeps the percentage: 475000000 of 950000000 gives 50, where dividing
    // first would give 0.
    int64_t slider = now * 100 / duration;
    position = static_cast<int>(slider < 0 ? 0 : (slider > 100 ? 100 : slider));
    return true;
}

bool TrailerPlayer::TimeText(std::string& text)
{
    int64_t now = 0;
    if (!playback_ || duration <= 0 || !Position(now)) return false;
    text = FormatPlayTime(now / kUnitsPerSecond, durationSeconds);
    return true;
}

void TrailerPlayer::Stop()
{
    if (playback_) {
        // Full screen is left while the playback object still exists, before it is stopped and
        // released. Calling Stop when idle only clears the fields again.
        if (playback_->IsFullScreen()) playback_->SetFullScreen(false);
        playback_->Stop();
        playback_.reset();
    }
    playing = 0;
    paused = 0;
    durationSeconds = 0;
    duration = 0;
    keeping_ = false;
}

bool FitVideoHeight(int32_t panelWidth, int32_t videoWidth, int32_t videoHeight, int32_t& height)
{
    if (panelWidth <= 0 || videoWidth <= 0 || videoHeight <= 0) return false;
    double aspect = static_cast<double>(videoWidth) / videoHeight;
    // A 640 by 480 video in a panel 320 wide gives 240. An extremely wide video can truncate to 0,
    // which is reported as false.
    height = static_cast<int32_t>(panelWidth / aspect);
    return height > 0;
}
