// The trailer player over a fake media player: starting (and failing to
// start), pause and resume, a trailer that ends and begins again, aborts,
// the slider, the displays, full screen, and every control with no trailer
// loaded; the video fit; adding and removing a film's trailers.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/TrailerFiles.h"
#include "app/TrailerPlayer.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "store/TextUtil.h"
#include "store/TrailerList.h"
#include "tests/core/SideListSupport.h"
#include "tests/support/TestSupport.h"

using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// What the fake was asked to do, and what it answers.
struct FakeLog {
    std::vector<std::string> calls;
    std::deque<PlaybackEvent> events;
    int64_t duration = 900000000;  // 90 s
    bool hasDuration = true;
    int64_t position = 0;
    bool fullScreen = false;
    bool drainWorks = true;
    // False: the reported position stays where it was after a seek, as
    // Wine's graph keeps reporting its stop position once it reached it.
    bool seekMoves = true;
    // The fake's constructor raises this and its destructor lowers it, so 0 proves that the player
    // has let its playback go.
    int alive = 0;
};

class FakePlayback : public MediaPlayback {
public:
    explicit FakePlayback(FakeLog& log) : log_(log) { ++log_.alive; }
    ~FakePlayback() override { --log_.alive; }
    bool Run() override { return Note("run"); }
    bool Pause() override { return Note("pause"); }
    bool Stop() override { return Note("stop"); }
    bool SeekTo(int64_t position) override
    {
        if (log_.seekMoves) log_.position = position;
        return Note("seek " + std::to_string(position));
    }
    bool Duration(int64_t& duration) override
    {
        duration = log_.duration;
        return log_.hasDuration;
    }
    bool Position(int64_t& position) override
    {
        position = log_.position;
        return true;
    }
    bool VideoSize(int32_t& width, int32_t& height) override
    {
        width = 640;
        height = 360;
        return true;
    }
    void PlaceVideo(int32_t, int32_t, int32_t, int32_t) override { Note("place"); }
    bool NextEvent(PlaybackEvent& event) override
    {
        if (log_.events.empty()) return false;
        event = log_.events.front();
        log_.events.pop_front();
        return true;
    }
    bool IsFullScreen() override { return log_.fullScreen; }
    bool SetFullScreen(bool on) override
    {
        if (on && !log_.drainWorks) return false;
        log_.fullScreen = on;
        return Note(on ? "full on" : "full off");
    }

private:
    // It always returns true, so a fake method can record its call and report success in one
    // statement.
    bool Note(const std::string& call)
    {
        log_.calls.push_back(call);
        return true;
    }
    FakeLog& log_;
};

class TrailerPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = temp.Path() + "\\Trailers\\3";
        ASSERT_TRUE(files::MakeFolder(temp / "Trailers"));
        ASSERT_TRUE(files::MakeFolder(folder));
        player.SetPlaybackFactory([this](const std::string& path) -> PlaybackOpening {
            opened.push_back(path);
            PlaybackOpening opening;
            opening.failure = failure;
            if (failure == PlaybackFailure::None) opening.playback = std::make_unique<FakePlayback>(log);
            return opening;
        });
    }
    void TearDown() override { files::SetCurrentFolder(before); }

    std::string before = files::CurrentFolder();
    TempFolder temp;
    std::string folder;
    TrailerPlayer player;
    FakeLog log;
    PlaybackFailure failure = PlaybackFailure::None;
    std::vector<std::string> opened;
    ui::Recorder boxes;
};

}  // namespace

TEST_F(TrailerPlayerTest, PlaysPausesResumesAndStops)
{
    // A bare name is joined to the film's folder before it reaches the factory.
    EXPECT_EQ(TrailerPlayer::Press::Started, player.PressPlay("clip.avi", folder, nullptr));
    EXPECT_EQ(std::vector<std::string>{folder + "\\clip.avi"}, opened);
    EXPECT_EQ(TrailerPlayer::State::Playing, player.CurrentState());
    EXPECT_EQ(90, player.durationSeconds);
    EXPECT_EQ("clip.avi", player.trailerFile);
    EXPECT_TRUE(EqualsNoCase(files::CurrentFolder(), folder)) << files::CurrentFolder();
    // One button serves three states: idle starts, playing pauses and paused resumes. Resuming
    // runs the loaded graph again, which gives run, pause, run.
    EXPECT_EQ(TrailerPlayer::Press::Paused, player.PressPlay("clip.avi", folder, nullptr));
    EXPECT_EQ(TrailerPlayer::State::Paused, player.CurrentState());
    EXPECT_EQ(TrailerPlayer::Press::Resumed, player.PressPlay("clip.avi", folder, nullptr));
    EXPECT_EQ((std::vector<std::string>{"run", "pause", "run"}), log.calls);

    // The slider counts in percent: 450000000 of 900000000 is half, so it stands at 50.
    log.position = 450000000;  // 45 s of 90
    int slider = -1;
    std::string time;
    ASSERT_TRUE(player.SliderPosition(slider));
    EXPECT_EQ(50, slider);
    ASSERT_TRUE(player.TimeText(time));
    EXPECT_EQ("00:45 / 01:30", time);

    player.PressStop();
    EXPECT_EQ(TrailerPlayer::State::Idle, player.CurrentState());
    EXPECT_EQ(0, log.alive);  // the graph is released
    EXPECT_EQ(0, player.duration);
    // Without a loaded trailer there is no position to show, and the call says so by returning
    // false.
    EXPECT_FALSE(player.SliderPosition(slider));
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(TrailerPlayerTest, AFailedStartLeavesThePlayerIdle)
{
    // No entry chosen.
    EXPECT_EQ(TrailerPlayer::Press::NoSelection, player.PressPlay("", folder, nullptr));
    EXPECT_EQ("Please select a file.", boxes.LastText());
    // The film's folder is gone: nothing plays, even a full path, and nothing is said.
    boxes.Clear();
    EXPECT_EQ(TrailerPlayer::Press::NotStarted, player.PressPlay("C:\\x.avi", folder + "\\gone", nullptr));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(0u, boxes.Count());
    // The graph cannot be built, the file is gone, or nothing decodes it:
    // each says its own.
    const std::pair<PlaybackFailure, std::string> failures[] = {
        {PlaybackFailure::NoGraph, "Failed to build the filter graph"},
        {PlaybackFailure::NoFile, "Unable to open the trailer file."},
        {PlaybackFailure::NoDecoder, "Unable to play the trailer: no decoder for its video or its sound is installed."},
    };
    for (const auto& [why, text] : failures) {
        failure = why;
        opened.clear();
        EXPECT_EQ(TrailerPlayer::Press::NotStarted, player.PressPlay("D:\\clips\\x.avi", folder, nullptr));
        EXPECT_EQ(std::vector<std::string>{"D:\\clips\\x.avi"}, opened);
        EXPECT_EQ(text, boxes.LastText());
        EXPECT_EQ(ui::kIconError, boxes.Boxes().back().flags);
        EXPECT_EQ(TrailerPlayer::State::Idle, player.CurrentState());
    }
    // The next press tries again from the idle state.
    failure = PlaybackFailure::None;
    EXPECT_EQ(TrailerPlayer::Press::Started, player.PressPlay("x.avi", folder, nullptr));
}

TEST_F(TrailerPlayerTest, AnEndedTrailerBeginsAgainAndAnAbortStopsIt)
{
    ASSERT_EQ(TrailerPlayer::Press::Started, player.PressPlay("clip.avi", folder, nullptr));
    log.position = 900000000;
    // The first Other is passed over. Complete seeks back to 0, adds one to completions and ends
    // the call, so the last Other stays in the queue.
    log.events = {PlaybackEvent::Other, PlaybackEvent::Complete, PlaybackEvent::Other};
    // False means the trailer goes on; true, as in the loop below, means that an abort has stopped
    // it.
    EXPECT_FALSE(player.HandleGraphEvents());
    EXPECT_EQ("seek 0", log.calls.back());
    EXPECT_EQ(1, player.completions);
    EXPECT_EQ(1u, log.events.size());  // the handler ends after the end of the trailer
    int slider = -1;
    ASSERT_TRUE(player.SliderPosition(slider));
    EXPECT_EQ(0, slider);
    EXPECT_EQ(TrailerPlayer::State::Playing, player.CurrentState());

    for (PlaybackEvent abort : {PlaybackEvent::UserAbort, PlaybackEvent::ErrorAbort}) {
        // The first round uses the trailer still playing from above. Its abort leaves the player
        // idle, so the second round has to start a new one.
        if (!player.playing) {
            ASSERT_EQ(TrailerPlayer::Press::Started, player.PressPlay("clip.avi", folder, nullptr));
        }
        // Assigning replaces the queue, which also drops the Other left over from the completed
        // trailer.
        log.events = {abort};
        EXPECT_TRUE(player.HandleGraphEvents());
        EXPECT_EQ(TrailerPlayer::State::Idle, player.CurrentState());
        EXPECT_EQ(0, log.alive);
        EXPECT_FALSE(player.HandleGraphEvents());  // no graph: nothing to drain
    }
}

// Wine's graph goes on reporting its stop position after the seek back to
// the start: the displays count from the position the player set instead,
// through pauses and slides, until the graph reports a position before its
// end again.
TEST_F(TrailerPlayerTest, AfterALoopTheDisplaysCountFromThePositionThePlayerSet)
{
    int64_t clock = 5000000000;
    player.SetClock([&] { return clock; });
    constexpr int64_t second = 10000000;
    ASSERT_EQ(TrailerPlayer::Press::Started, player.PressPlay("clip.avi", folder, nullptr));
    log.seekMoves = false;
    log.position = 90 * second;
    log.events = {PlaybackEvent::Complete};
    player.HandleGraphEvents();
    auto shown = [&] {
        int slider = -1;
        std::string time;
        EXPECT_TRUE(player.SliderPosition(slider));
        EXPECT_TRUE(player.TimeText(time));
        return time + " at " + std::to_string(slider);
    };
    EXPECT_EQ("00:00 / 01:30 at 0", shown());
    struct Step {
        const char* what;
        std::function<void()> act;
        int64_t later;
        const char* expected;
    };
    const Step steps[] = {
        {"playing on", [] {}, 30 * second, "00:30 / 01:30 at 33"},
        {"paused", [&] { player.PressPlay("clip.avi", folder, nullptr); }, 10 * second, "00:30 / 01:30 at 33"},
        {"resumed", [&] { player.PressPlay("clip.avi", folder, nullptr); }, 15 * second, "00:45 / 01:30 at 50"},
        {"slid to a fifth", [&] { player.SlideTo(20); }, 5 * second, "00:18 / 01:30 at 20"},
        {"let go", [&] { player.EndSlide(); }, 2 * second, "00:20 / 01:30 at 22"},
        {"to the end", [] {}, 200 * second, "01:30 / 01:30 at 100"},
        {"looped again",
         [&] {
             log.events = {PlaybackEvent::Complete};
             player.HandleGraphEvents();
         },
         1 * second, "00:01 / 01:30 at 1"},
        {"the graph reporting again", [&] { log.position = 12 * second; }, 0, "00:12 / 01:30 at 13"},
    };
    for (const Step& step : steps) {
        step.act();
        clock += step.later;
        EXPECT_EQ(step.expected, shown()) << step.what;
    }
}

TEST_F(TrailerPlayerTest, TheSliderSeeksAndResumesOnlyAPlayingTrailer)
{
    ASSERT_EQ(TrailerPlayer::Press::Started, player.PressPlay("clip.avi", folder, nullptr));
    // The run of the start is dropped, so the list below holds only what the slide causes.
    log.calls.clear();
    // 50 percent of 900000000 is 450000000. SlideTo pauses the graph before it seeks, and EndSlide
    // runs it again because the trailer was playing.
    player.SlideTo(50);
    player.EndSlide();
    EXPECT_EQ((std::vector<std::string>{"pause", "seek 450000000", "run"}), log.calls);

    player.PressPlay("clip.avi", folder, nullptr);  // pause
    log.calls.clear();
    player.SlideTo(50);
    player.EndSlide();
    // SlideTo sends its pause even to a paused graph, but EndSlide sends no run, so moving the
    // slider does not start a paused trailer.
    EXPECT_EQ((std::vector<std::string>{"pause", "seek 450000000"}), log.calls);
    EXPECT_EQ(TrailerPlayer::State::Paused, player.CurrentState());
}

TEST_F(TrailerPlayerTest, AnUnknownDurationLeavesTheDisplaysAlone)
{
    log.hasDuration = false;
    // A missing duration does not prevent the start; only the slider and the time text go without
    // values.
    ASSERT_EQ(TrailerPlayer::Press::Started, player.PressPlay("clip.mp3", folder, nullptr));
    int slider = -1;
    std::string time;
    EXPECT_FALSE(player.SliderPosition(slider));
    EXPECT_FALSE(player.TimeText(time));
    player.SlideTo(50);  // seeks to 0 of an unknown length, harmlessly
    EXPECT_EQ("seek 0", log.calls.back());
}

TEST_F(TrailerPlayerTest, FullScreenAndEveryControlWithoutATrailer)
{
    // With nothing loaded no control reaches a player.
    player.PressStop();
    player.ToggleFullScreen();
    player.SlideTo(30);
    player.EndSlide();
    player.Stop();
    EXPECT_FALSE(player.HandleGraphEvents());
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(0u, boxes.Count());

    ASSERT_EQ(TrailerPlayer::Press::Started, player.PressPlay("clip.avi", folder, nullptr));
    player.ToggleFullScreen();
    EXPECT_TRUE(log.fullScreen);
    player.ToggleFullScreen();
    EXPECT_FALSE(log.fullScreen);
    log.drainWorks = false;
    // The failed switch leaves the trailer in its window and shows a message.
    player.ToggleFullScreen();
    EXPECT_FALSE(log.fullScreen);
    EXPECT_EQ("Message drain failure.", boxes.LastText());
    // Stopping in full screen leaves it first.
    log.drainWorks = true;
    player.ToggleFullScreen();
    player.Stop();
    // The fake's destructor does not touch this flag, so false proves that Stop switched full
    // screen off while the playback still existed.
    EXPECT_FALSE(log.fullScreen);
}

TEST(TrailerVideoFit, ThePanelTakesTheVideosShapeWhenItsSizeIsKnown)
{
    int32_t height = -1;
    // The height is panel width * video height / video width: 320 * 360 / 640 = 180.
    ASSERT_TRUE(FitVideoHeight(320, 640, 360, height));
    EXPECT_EQ(180, height);  // 16:9 in a 4:3 panel of 240: 60 pixels shorter
    ASSERT_TRUE(FitVideoHeight(320, 352, 288, height));
    // 320 * 288 / 352 is 261.8, and the fraction is cut off, not rounded.
    EXPECT_EQ(261, height);
    // The -1 is a marker: when a size is zero the call returns false and must leave the caller's
    // height untouched.
    height = -1;
    for (auto size : {std::pair<int, int>{0, 360}, {640, 0}, {0, 0}}) {
        EXPECT_FALSE(FitVideoHeight(320, size.first, size.second, height));
        EXPECT_EQ(-1, height);
    }
    EXPECT_FALSE(FitVideoHeight(0, 640, 360, height));
}

TEST(TrailerFiles, AddingAndRemovingAFilmsTrailers)
{
    side_test::LoadLayouts(side_test::CaretFolder());
    // Trailers is a global list that AddTrailerPath and RemoveTrailer work on, so it is emptied at
    // both ends of the test to keep entries from passing between tests.
    Trailers.Clear();
    TempFolder temp;
    std::string folder = temp / "7";
    ASSERT_TRUE(files::MakeFolder(folder));
    WriteFile(temp / "clip.avi", "new");
    WriteFile(folder + "\\clip.avi", "old");
    ui::Recorder boxes;

    // A file: copied over one of its name; a copy that fails is said so.
    EXPECT_EQ(TrailerCopy::Copied, AddTrailerFile(temp / "clip.avi", folder, nullptr));
    EXPECT_EQ("new", testing_support::ReadFile(folder + "\\clip.avi"));
    // Source and target are the same file here, so nothing is copied and no message appears.
    EXPECT_EQ(TrailerCopy::AlreadyThere, AddTrailerFile(folder + "\\clip.avi", folder, nullptr));
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_EQ(TrailerCopy::Failed, AddTrailerFile(temp / "clip.avi", temp / "missing", nullptr));
    EXPECT_EQ("Unable to copy the file into the trailer folder.", boxes.LastText());

    // A path: recorded once; one holding a delimiter is refused, not altered.
    EXPECT_TRUE(AddTrailerPath(7, "D:\\clips\\trailer10.mpg", nullptr));
    // The same path in other letter case still returns true, because it is on record, but no
    // second entry is made and the first spelling stays.
    EXPECT_TRUE(AddTrailerPath(7, "d:\\CLIPS\\trailer10.mpg", nullptr));
    boxes.Clear();
    // The bar separates the fields of a stored record, so a path containing one would not read
    // back whole. The call returns false with one message, and the list keeps its single path.
    EXPECT_FALSE(AddTrailerPath(7, "D:\\a|b.avi", nullptr));
    EXPECT_EQ(1u, boxes.Count());
    EXPECT_EQ(std::vector<std::string>{"D:\\clips\\trailer10.mpg"}, Trailers.Find(7)->paths);

    // Each option removes only its own kind.
    RemoveTrailer(TrailerKind::Path, 7, "clip.avi", folder);
    // The name matches a file in the folder, but the Path option looks only at the recorded paths.
    EXPECT_TRUE(files::Exists(folder + "\\clip.avi"));
    RemoveTrailer(TrailerKind::File, 7, "D:\\clips\\trailer10.mpg", folder);
    EXPECT_EQ(1u, Trailers.Find(7)->paths.size());
    RemoveTrailer(TrailerKind::File, 7, "clip.avi", folder);
    EXPECT_FALSE(files::Exists(folder + "\\clip.avi"));
    // Removal ignores letter case too, so this spelling takes out the path recorded in small
    // letters.
    RemoveTrailer(TrailerKind::Path, 7, "D:\\CLIPS\\trailer10.mpg", folder);
    EXPECT_TRUE(Trailers.Find(7)->paths.empty());
    // A name that leaves the folder is never deleted.
    WriteFile(temp / "keep.avi", "x");
    // Joined to the folder, this name would reach the file just written one level up.
    RemoveTrailer(TrailerKind::File, 7, "..\\keep.avi", folder);
    EXPECT_TRUE(files::Exists(temp / "keep.avi"));
    Trailers.Clear();
}
