// The trailer player's state machine: Play / Pause / resume, Stop, the
// graph's events (a trailer that ends starts again; an abort stops it), the
// slider drag, the position displays and full screen, over the
// media-playback interface below. Portable: the Win32 half
// (TrailerPlayer_win.cpp) gives it a DirectShow graph, tests a fake.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui.h"

// What the player needs of a media-playback service: one file loaded,
// positions and durations in 100-nanosecond units.
enum class PlaybackEvent { Complete, UserAbort, ErrorAbort, Other };

class MediaPlayback {
public:
    virtual ~MediaPlayback() = default;
    virtual bool Run() = 0;
    virtual bool Pause() = 0;
    virtual bool Stop() = 0;
    // Moves to an absolute position; the stop position stays.
    virtual bool SeekTo(int64_t position) = 0;
    virtual bool Duration(int64_t& duration) = 0;
    virtual bool Position(int64_t& position) = 0;
    // False for a file without a video stream.
    virtual bool VideoSize(int32_t& width, int32_t& height) = 0;
    // Places the video in the panel it was made for (panel pixels).
    virtual void PlaceVideo(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    // The next queued event; false when none is left.
    virtual bool NextEvent(PlaybackEvent& event) = 0;
    virtual bool IsFullScreen() = 0;
    // Full screen on (false when the video window cannot take the keys,
    // which then stays as it was) or off.
    virtual bool SetFullScreen(bool on) = 0;
};

// A player made for one file, or why there is none.
enum class PlaybackFailure {
    None,
    NoGraph,    // the media-playback service itself cannot be had
    NoFile,     // the file cannot be found or read
    NoDecoder,  // nothing on the system decodes its video or its sound
};
struct PlaybackOpening {
    std::unique_ptr<MediaPlayback> playback;
    PlaybackFailure failure = PlaybackFailure::None;
};
using PlaybackFactory = std::function<PlaybackOpening(const std::string& path)>;

// The time display while nothing plays.
extern const char* const kIdleTimeText;  // "00:00 / 00:00"
// What a start that failed says, by its reason.
extern const char* const kNoGraphText;    // "Failed to build the filter graph"
extern const char* const kNoFileText;     // the trailer file cannot be opened
extern const char* const kNoDecoderText;  // no decoder for its video or its sound

class TrailerPlayer {
public:
    enum class State { Idle, Playing, Paused };
    enum class Press {
        Paused,       // a playing trailer paused
        Resumed,      // a paused one playing again
        NoSelection,  // "Please select a file." was shown
        Started,      // a new trailer playing
        NotStarted,   // the folder, the graph, the file or its decoding failed: still idle
    };

    void SetPlaybackFactory(PlaybackFactory factory) { factory_ = std::move(factory); }

    // The Play / Pause button. `entry` is the chosen item of the trailer
    // list (a bare name of the film's trailer folder or a full path);
    // `trailerFolder` becomes the current folder first, as the page's
    // listing does. Messages are owned by `owner`.
    Press PressPlay(const std::string& entry, const std::string& trailerFolder, ui::Window owner);
    // The Stop button: nothing unless a trailer is loaded.
    void PressStop();
    // Drains the queued events. True when an abort stopped the player, so
    // that the page goes back to its idle layout.
    bool HandleGraphEvents();
    // Full screen on or off; "Message drain failure." when it cannot go on.
    void ToggleFullScreen();
    // The slider's thumb dragged to `sliderPosition` (0 to 100): the trailer
    // pauses there. Released: it plays on unless it was paused.
    void SlideTo(int sliderPosition);
    void EndSlide();
    // The slider's position for the playing position (0 to 100); false when
    // nothing plays or the duration is unknown.
    bool SliderPosition(int& position);
    // "mm:ss / mm:ss" of the position and the duration; false when nothing
    // plays or the duration is unknown.
    bool TimeText(std::string& text);
    // Releases the trailer and resets the state; safe at any time.
    void Stop();

    State CurrentState() const;
    MediaPlayback* Playback() const { return playback_.get(); }

    // A steady clock in 100-nanosecond units; tests set their own.
    using Clock = std::function<int64_t()>;
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    uint16_t comReady = 0;  // COM came up at start-up: trailers can play
    uint16_t playing = 0;
    uint16_t paused = 0;
    int32_t durationSeconds = 0;
    int64_t duration = 0;  // 0 when it could not be read
    std::string trailerFile;
    int32_t completions = 0;  // how often the trailer reached its end and began again

private:
    // The playing position: what the graph reports, or what the player
    // itself set last. After a seek following the trailer's end, a graph
    // may go on reporting its stop position (Wine's does, until it is
    // stopped), though the trailer plays from where it was sent: from then
    // on the player counts from the position it set, until the graph
    // reports one before its end again.
    bool Position(int64_t& position);
    void KeepPosition(int64_t position, bool running);
    int64_t EstimatedKept() const;
    int64_t Now() const;

    PlaybackFactory factory_;
    std::unique_ptr<MediaPlayback> playback_;
    Clock clock_;
    bool keeping_ = false;  // counting from keptPosition_, the graph's reading is stale
    int64_t keptPosition_ = 0;
    int64_t keptAt_ = 0;  // the clock when keptPosition_ was set, while running
    bool keptRunning_ = false;
};

extern TrailerPlayer TrailerPlayback;

// The panel height that gives a video of videoWidth x videoHeight its
// aspect ratio at panelWidth; false (keep the panel) when a size is unknown
// or zero, as for an audio file.
bool FitVideoHeight(int32_t panelWidth, int32_t videoWidth, int32_t videoHeight, int32_t& height);
