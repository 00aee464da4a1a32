// The media retrieval as the technical page runs it: one file per CD, the
// question for the next CD, the totals, and the stored record, with every
// step but the probes on the GUI thread.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <thread>

#include "platform/thread.h"
#include "platform/ui_recorder.h"
#include "retrieval/MediaRetrieval.h"
#include "store/DataConfig.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "tests/core/ListTestFormats.h"
#include "tests/support/SyntheticVideo.h"
#include "tests/support/TestSupport.h"

using namespace synthetic_video;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Drives RunMediaRetrieval with no real dialogs or windows. Each callback in steps_ is a stub:
// askFile hands out paths from files_ in order, and the others append to log_, so a test checks
// the order of the steps by comparing log_ with a list. The test's own thread plays the GUI
// thread, while Run starts a worker for the retrieval and serves its hand-overs until it ends.
// Records, current movie, current media info and settings are globals shared by the tests, so
// SetUp and TearDown both reset them.
class MediaRetrievalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MediaRecords.FreeNodes();
        CurrentMediaInfo.Clear();
        CurrentMovie.MovieName = "Heat";
        savedAutoSave_ = UserSettings.AutoSave;
        // With AutoSave on, a stored record is also written to the data folder, so it stays off
        // unless a test points that folder at a temporary one first.
        UserSettings.AutoSave = 0;
        // Must run on the test's thread before any retrieval starts; the worker then counts as off
        // the GUI thread, and steps have to be handed over.
        thread::BecomeGuiThread();
        steps_.onGuiThread = [](const std::function<void()>& change) { thread::RunOnGuiThread(change); };
        steps_.askFile = [this](int cd, std::string& path) {
            // The suffix makes a thread mistake visible: "ask 0 off the GUI thread" no longer
            // equals the expected "ask 0", so comparing the log also checks the thread. showWait
            // does the same.
            log_.push_back(std::string("ask ") + std::to_string(cd) +
                           (thread::OnGuiThread() ? "" : " off the GUI thread"));
            // An exhausted queue and an empty path both act as a cancelled file dialog. The empty
            // path lets a test cancel at a later CD: {avi, ""} gives the first CD a file and
            // refuses the second.
            if (files_.empty()) return false;
            path = files_.front();
            files_.pop_front();
            return !path.empty();
        };
        steps_.showWait = [this] { log_.push_back(thread::OnGuiThread() ? "wait" : "wait off the GUI thread"); };
        steps_.removeWait = [this] { log_.push_back("unwait"); };
        steps_.show = [this](const MediaInfo& info) { log_.push_back("show " + info.Time); };
        // This handle refers to no window; it is only compared with the owner recorded for a
        // message box.
        steps_.owner = reinterpret_cast<ui::Window>(0x232);
    }
    void TearDown() override
    {
        thread::LeaveGuiThread();
        UserSettings.AutoSave = savedAutoSave_;
        MediaRecords.FreeNodes();
        CurrentMediaInfo.Clear();
        CurrentMovie.MovieName.clear();
    }

    // The calling thread must keep pumping while the worker runs, since a step that waits for the
    // GUI thread would otherwise never return. The flag is set after the result is written, and
    // the last RunHandOvers after the join picks up anything queued since the final pump.
    int Run(const std::string& disc)
    {
        // The worker runs the retrieval; this thread serves its hand-overs.
        int result = -1;
        std::atomic<bool> done{false};
        std::thread worker([&] {
            result = RunMediaRetrieval(steps_, disc, "Heat");
            done = true;
        });
        while (!done) thread::PumpHandOvers(1);
        worker.join();
        thread::RunHandOvers();
        return result;
    }

    std::string File(const std::string& name, const std::string& bytes)
    {
        WriteFile(dir_ / name, bytes);
        return dir_ / name;
    }

    TempFolder dir_;
    MediaRetrievalSteps steps_;
    std::deque<std::string> files_;
    std::vector<std::string> log_;
    int16_t savedAutoSave_ = 0;
};

}  // namespace

TEST_F(MediaRetrievalTest, TwoCdsOfAviAreAddedUpAndStored)
{
    AviSpec first;
    // 75000 frames at 25 a second are 3000 seconds; the second CD's 60000 frames give 2400,
    // together 5400 seconds or 90 minutes.
    first.length = 25 * 3000;
    first.videoChunks = {100000, 200000};
    AviSpec second;
    second.length = 25 * 2400;
    // Differs from the first CD's codec on purpose: the result must still read XVID, so a later CD
    // adds length and bytes but does not replace the codec.
    second.fourcc = "DIVX";
    second.videoChunks = {300000};
    files_ = {File("Heat CD1.AVI", MakeAvi(first)), File("Heat CD2.divx", MakeAvi(second))};
    ui::Recorder recorder;
    recorder.Answer(ui::kIdOk);

    EXPECT_EQ(kMediaStored, Run("2"));
    // CDs are asked for by an index from 0, while the message box counts from 1, so "ask 1"
    // follows "Please Enter CD #2". The wait window is removed after each probe and once more at
    // the end, so removing it must be harmless when none is shown.
    EXPECT_EQ((std::vector<std::string>{"ask 0", "wait", "unwait", "ask 1", "wait", "unwait", "show 90 min.",
                                        "unwait"}),
              log_);
    auto boxes = recorder.Boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Please Enter CD #2", boxes[0].text);
    EXPECT_EQ("Info Retrieval", boxes[0].caption);
    EXPECT_EQ(static_cast<unsigned>(ui::kOkCancel | ui::kIconWarning), boxes[0].flags);
    EXPECT_EQ(steps_.owner, boxes[0].owner);

    // 600000 bytes over 5400 seconds: 111 bytes a second, 0 kbit/s after the
    // integer divisions in their order.
    EXPECT_EQ("90 min.", CurrentMediaInfo.Time);
    EXPECT_EQ("0 kbit/s", CurrentMediaInfo.VBitRate);
    EXPECT_EQ("XVID", CurrentMediaInfo.VCodec);
    const MediaRecord* stored = MediaRecords.Find("Heat");
    ASSERT_NE(nullptr, stored);
    EXPECT_EQ("MPEG-4", stored->Format);
    EXPECT_EQ("2", stored->Disc);
    EXPECT_EQ("90 min.", stored->Time);
    EXPECT_EQ("25.000 fps", stored->FrameRate);
    EXPECT_EQ("MPEG Layer 3", stored->ACodec);
}

// A missing time code raises a message but does not stop the run. The bit rate survives because a
// fixed rate comes from the stream and needs no running time.
TEST_F(MediaRetrievalTest, AnMpegFilmWithoutTimeCodeShowsNoLength)
{
    MpegSpec spec;
    spec.gop = false;
    files_ = {File("film.mpeg", MakeMpeg(spec))};
    ui::Recorder recorder;
    EXPECT_EQ(kMediaStored, Run("1"));
    EXPECT_EQ(std::vector<std::string>{"Error Parsing GOP Headers."}, recorder.Texts());
    EXPECT_EQ("N/A", MediaRecords.Find("Heat")->Time);
    EXPECT_EQ("1152 kbit/s", MediaRecords.Find("Heat")->VBitRate);
}

TEST_F(MediaRetrievalTest, NothingIsStoredWhenTheRunStops)
{
    // An earlier record for the same film: every case must leave its "100 min." in place and add
    // no second record.
    MediaRecords.AddOrUpdate("Heat", "MPEG-1", "1", "352", "288", "100 min.", "25.000 fps", "1152 kbit/s", "MPEG-1", "",
                             "", "", "");
    std::string avi = File("a.avi", MakeAvi(AviSpec()));
    // The head is a proper RIFF one but the form type is WAVE, so neither the .avi ending nor the
    // RIFF mark is enough to be accepted.
    std::string broken = File("b.avi", "RIFF" + U32(4) + "WAVE" + std::string(40, '\0'));
    std::string other = File("c.mkv", "matroska");
    struct Case {
        std::deque<std::string> files;
        const char* disc;
        int answer;
        int result;
        std::vector<std::string> messages;
    } cases[] = {
        {{}, "1", ui::kIdOk, kMediaStopped, {}},                             // the file dialog cancelled
        {{avi}, "2", ui::kIdCancel, kMediaStopped, {"Please Enter CD #2"}},  // the next CD refused
        {{avi, ""}, "2", ui::kIdOk, kMediaStopped, {"Please Enter CD #2"}},  // its file not chosen
        {{broken}, "1", ui::kIdOk, kMediaStopped, {"This Is Not A Valid Avi."}},
        {{avi, broken}, "2", ui::kIdOk, kMediaStopped, {"Please Enter CD #2", "This Is Not A Valid Avi."}},
        {{other}, "1", ui::kIdOk, kMediaNothingProbed, {}},
        {{}, "0", ui::kIdOk, kMediaNothingProbed, {}},
    };
    for (const Case& c : cases) {
        files_ = c.files;
        log_.clear();
        ui::Recorder recorder;
        // Applies to each box of the run, error boxes included, so a case with two messages needs
        // only one answer.
        recorder.SetDefaultAnswer(c.answer);
        EXPECT_EQ(c.result, Run(c.disc)) << c.disc;
        EXPECT_EQ(c.messages, recorder.Texts());
        EXPECT_EQ("100 min.", MediaRecords.Find("Heat")->Time);
        EXPECT_TRUE(CurrentMediaInfo.Format.empty());
        // Calling back() on an empty vector is undefined, so a run that logged nothing is passed
        // over.
        if (!log_.empty()) {
            EXPECT_EQ("unwait", log_.back());
        }
    }
    EXPECT_EQ(1u, MediaRecords.Count());
}

TEST_F(MediaRetrievalTest, AWindowClosedMeanwhileStillGetsTheRecordStored)
{
    files_ = {File("x.mpg", MakeMpeg(MpegSpec()))};
    // The other tests leave pageOpen unset, which counts as an open page. Here "show" must be
    // absent from the log and CurrentMediaInfo untouched, yet the record is stored.
    steps_.pageOpen = [] { return false; };
    ui::Recorder recorder;
    EXPECT_EQ(kMediaStored, Run("1"));
    EXPECT_TRUE(CurrentMediaInfo.Format.empty());
    EXPECT_EQ((std::vector<std::string>{"ask 0", "wait", "unwait", "unwait"}), log_);
    ASSERT_NE(nullptr, MediaRecords.Find("Heat"));
    EXPECT_EQ("MPEG-1", MediaRecords.Find("Heat")->Format);
}

TEST_F(MediaRetrievalTest, AutoSaveWritesTheMediaFile)
{
    // Checked before the data folder is changed, because a failing ASSERT leaves the test at once
    // and TearDown does not restore that folder.
    ASSERT_TRUE(list_test::UseLayouts(testing_support::SourcePath("dist")));
    std::string savedFolder = Config.dataFolder;
    Config.dataFolder = dir_.Path();
    UserSettings.AutoSave = 1;
    files_ = {File("x.mpg", MakeMpeg(MpegSpec()))};
    ui::Recorder recorder;
    EXPECT_EQ(kMediaStored, Run("1"));
    Config.dataFolder = savedFolder;
    EXPECT_NE(std::string::npos, testing_support::ReadFile(dir_ / "Media.dat").find("Heat"));
    EXPECT_EQ(0u, recorder.Count());
}

// Minutes are whole ones, rounded down: 125 seconds give "2 min.". The rate divides bytes by
// seconds first, then turns them into kbit: 700000000 / 5400 = 129629, times 8 / 1000 = 1037. Only
// MPEG-4 and variable-rate streams get a derived rate.
TEST(MediaTotals, TimeAndBitRateAfterTheLastCd)
{
    struct Case {
        const char* format;
        int32_t seconds;
        int64_t bytes;
        bool timeMissing, bytesMissing, variable;
        const char *time, *rate;
    } cases[] = {
        {"MPEG-4", 5400, 700000000, false, false, false, "90 min.", "1037 kbit/s"},
        {"MPEG-4", 59, 1000, false, false, false, "0 min.", "0 kbit/s"},
        // What was not read is not made up: no running time, no division.
        {"MPEG-4", 0, 700000000, false, false, false, "", ""},
        {"MPEG-4", 5400, 700000000, true, false, false, "", ""},
        {"MPEG-4", 5400, 0, false, true, false, "90 min.", ""},
        // Over 2 GiB of video stays positive.
        {"MPEG-4", 7200, 4LL * 1024 * 1024 * 1024, false, false, false, "120 min.", "4772 kbit/s"},
        {"MPEG-1", 0, 0, false, false, false, "", "kept"},
        {"MPEG-2", 125, 0, false, false, false, "2 min.", "kept"},
        {"MPEG-2", 125, 0, true, false, false, "", "kept"},
        // A variable rate is its bytes over its time, as for an AVI file.
        {"MPEG-2", 7200, 4500000000LL, false, false, true, "120 min.", "5000 kbit/s"},
        {"MPEG-1", 7200, 0, false, true, true, "120 min.", ""},
        {"", 125, 0, false, false, false, "", "kept"},
    };
    for (const Case& c : cases) {
        MediaInfo info;
        info.Format = c.format;
        info.RunningSeconds = c.seconds;
        info.VideoBytes = c.bytes;
        info.RunningTimeMissing = c.timeMissing;
        info.VideoBytesMissing = c.bytesMissing;
        info.VariableBitRate = c.variable;
        // A preset text tells the two outcomes apart: "kept" means the rate was left alone, an
        // empty text that it was cleared because it could not be worked out.
        info.VBitRate = "kept";
        DeriveMediaTotals(info);
        EXPECT_EQ(c.time, info.Time) << c.format << " " << c.seconds;
        EXPECT_EQ(c.rate, info.VBitRate) << c.format << " " << c.seconds;
    }
}

// Merging goes field by field: a text that was read replaces the stored one, an empty text leaves
// it. Width becomes 640 while the height stays 576, and the old bit rate remains although
// VideoBytesMissing is taken over from the reading.
TEST(MediaTotals, AReadingReplacesOnlyWhatItRead)
{
    MediaInfo stored;
    stored.MovieName = "Heat";
    stored.Medium = "DVD";
    stored.Format = "MPEG-4";
    stored.Disc = "1";
    stored.Width = "720";
    stored.Height = "576";
    stored.Time = "170 min.";
    stored.VBitRate = "1100 kbit/s";
    stored.FrameRate = "25.000 fps";
    stored.VCodec = "XVID";
    stored.ABitRate = "128 kbit/s";
    stored.ACodec = "MPEG Layer 3";
    stored.Channels = "2";
    stored.Frequency = "48000 Hz";

    MediaInfo read;  // a file whose index could not be read
    read.Format = "MPEG-4";
    read.Disc = "2";
    read.Width = "640";
    read.Time = "168 min.";
    read.RunningSeconds = 10080;
    read.VideoBytesMissing = true;
    MediaInfo merged = stored;
    MergeMediaReading(read, merged);
    EXPECT_EQ("Heat", merged.MovieName);
    EXPECT_EQ("DVD", merged.Medium);
    EXPECT_EQ("2", merged.Disc);
    EXPECT_EQ("640", merged.Width);
    EXPECT_EQ("576", merged.Height);
    EXPECT_EQ("168 min.", merged.Time);
    EXPECT_EQ("1100 kbit/s", merged.VBitRate);
    EXPECT_EQ("XVID", merged.VCodec);
    EXPECT_EQ("48000 Hz", merged.Frequency);
    EXPECT_EQ(10080, merged.RunningSeconds);
    EXPECT_TRUE(merged.VideoBytesMissing);

    // With nothing stored, a length that was not read is "N/A".
    MediaInfo fresh;
    // Only the length gets a placeholder; a bit rate that neither side has stays empty.
    read.Time.clear();
    MergeMediaReading(read, fresh);
    EXPECT_EQ("N/A", fresh.Time);
    EXPECT_TRUE(fresh.VBitRate.empty());
    EXPECT_EQ("640", fresh.Width);
}
