// The GUI thread's ownership of the lists: workers hand their changes and
// reads over and wait; the GUI thread serves them from its loop while it
// reads and sorts the same list; look-ups right after a load from several
// threads at once. Run under the sanitizers too.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/thread.h"
#include "platform/ui_recorder.h"
#include "store/MovieList.h"
#include "tests/core/SideListSupport.h"
#include "tests/support/FilmRecords.h"

using testing_support::Film;

namespace {

// The test's own thread is the GUI thread while a case runs.
class GuiThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainMovieList.FreeNodes();
        thread::BecomeGuiThread();
    }
    void TearDown() override
    {
        thread::LeaveGuiThread();
        MainMovieList.FreeNodes();
    }

    // The GUI thread's loop: serves hand-overs until `done`.
    template <class Step>
    void ServeUntil(const std::atomic<bool>& done, Step&& step)
    {
        while (!done) {
            step();
            thread::PumpHandOvers(1);
        }
        thread::RunHandOvers();
    }
};

std::string Title(int i) { return "Film " + std::to_string(100000 + i * 7919 % 100000); }

int AddFilm(int i)
{
    return MainMovieList.Insert(Film(Title(i))
                                    .SubEntry("SINGLE")
                                    .Location("Shelf")
                                    .Genre("Drama")
                                    .Presence("Present")
                                    .Medium("DVD")
                                    .Rating("8/10")
                                    .Id(i + 1)
                                    .Number(std::to_string(i + 1)));
}

TEST_F(GuiThreadTest, HandOversRunOnTheGuiThreadAndGiveBackValuesAndFailures)
{
    std::thread::id gui = std::this_thread::get_id();
    EXPECT_TRUE(thread::OnGuiThread());
    // On the GUI thread itself a hand-over runs at once.
    int ran = 0;
    thread::RunOnGuiThread([&] { ++ran; });
    EXPECT_EQ(1, ran);

    std::atomic<bool> done{false};
    std::vector<std::thread::id> seen;
    std::string copied;
    bool onGuiInWorker = true, failureCame = false;
    std::thread worker([&] {
        onGuiInWorker = thread::OnGuiThread();
        thread::RunOnGuiThread([&] { seen.push_back(std::this_thread::get_id()); });
        // A read hands a copy back; a nested hand-over runs inline there.
        copied = thread::RunOnGuiThread([&] {
            thread::RunOnGuiThread([&] { seen.push_back(std::this_thread::get_id()); });
            return std::string("copy");
        });
        try {
            thread::RunOnGuiThread([] { throw std::runtime_error("refused"); });
        } catch (const std::runtime_error& e) {
            failureCame = std::string(e.what()) == "refused";
        }
        done = true;
    });
    ServeUntil(done, [] {});
    worker.join();
    EXPECT_FALSE(onGuiInWorker);
    EXPECT_EQ((std::vector<std::thread::id>{gui, gui}), seen);
    EXPECT_EQ("copy", copied);
    EXPECT_TRUE(failureCame);

    // Without a GUI thread every thread is the owner: the closure runs on it.
    thread::LeaveGuiThread();
    std::thread::id ranOn;
    std::thread alone([&] { thread::RunOnGuiThread([&] { ranOn = std::this_thread::get_id(); }); });
    std::thread::id aloneId = alone.get_id();
    alone.join();
    EXPECT_EQ(aloneId, ranOn);
}

TEST_F(GuiThreadTest, AWorkerChangesTheListWhileTheGuiThreadReadsAndSortsIt)
{
    for (int i = 0; i < 300; ++i) ASSERT_EQ(0, AddFilm(i));
    const int kAdded = 400;
    std::atomic<bool> done{false};
    std::atomic<int> foundByWorker{0};
    std::thread worker([&] {
        for (int i = 300; i < 300 + kAdded; ++i) {
            // The slow part on its own data, then the change, then a read.
            std::string title = Title(i);
            thread::RunOnGuiThread([&] { AddFilm(i); });
            bool found = thread::RunOnGuiThread([&] { return MainMovieList.FindExact(title) != nullptr; });
            if (found) ++foundByWorker;
            if (i % 50 == 0) thread::RunOnGuiThread([&] { MainMovieList.Remove(Title(i - 300), true); });
        }
        done = true;
    });
    int sorts = 0;
    EntryDateLookup noDates = [](std::string_view) -> const std::string* { return nullptr; };
    ServeUntil(done, [&] {
        // Everything the main list box's views and look-ups do.
        int key = sorts++ % 4;
        std::vector<std::string> names = MainMovieList.FillListBox(ViewMainList, key, sorts % 2, noDates);
        ASSERT_EQ(MainMovieList.Count(), names.size());
        ASSERT_NE(nullptr, MainMovieList.FindAnyCase(names.front()));
        ASSERT_EQ(MainMovieList.Count(), MainMovieList.Names().size());
    });
    worker.join();
    EXPECT_EQ(kAdded, foundByWorker.load());
    EXPECT_EQ(300u + kAdded - kAdded / 50, MainMovieList.Count());
    EXPECT_TRUE(MainMovieList.IsInNameOrder());
    EXPECT_GT(sorts, 0);
}

TEST_F(GuiThreadTest, ReadersRightAfterALoadShareTheIndexBuild)
{
    testing_support::TempFolder folder;
    side_test::LoadLayouts(side_test::DistFolder());
    side_test::DataFolderScope data(folder.Path());
    for (int i = 0; i < 2000; ++i) AddFilm(i);
    ASSERT_EQ(0, MainMovieList.Save(Config.DataFilePath(kMainListFile), MainListFormat));
    for (int round = 0; round < 5; ++round) {
        MainMovieList.FreeNodes();
        ASSERT_EQ(0, MainMovieList.Load(Config.DataFilePath(kMainListFile), MainListFormat));
        // Readers that only read may run side by side (parts of an export);
        // the first look-ups after a load build the indexes once.
        std::atomic<int> found{0};
        std::vector<std::thread> readers;
        for (int r = 0; r < 4; ++r)
            readers.emplace_back([&, r] {
                for (int i = r; i < 2000; i += 4) {
                    if (MainMovieList.FindExact(Title(i)) && MainMovieList.FindAnyCase(Title(i))) ++found;
                }
            });
        for (std::thread& reader : readers) reader.join();
        EXPECT_EQ(2000, found.load());
    }
}

}  // namespace

// A part of RunParts that tells something (a load that runs out of memory)
// shows its box on its own thread: the GUI thread that runs the parts waits
// for them and serves no hand-over meanwhile.
TEST_F(GuiThreadTest, ABoxOfAPartIsShownWhereThePartRuns)
{
    ui::Recorder boxes;
    std::atomic<int> started{0};
    std::atomic<bool> told{false};
    thread::RunParts(4, [&](size_t) {
        // The parts meet, so that they run on threads of their own.
        ++started;
        for (int i = 0; i < 2000 && started < 4; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!thread::OnGuiThread() && !told.exchange(true)) ui::ShowOutOfMemory();
    });
    if (!told) GTEST_SKIP() << "no part ran beside the GUI thread";
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(ui::kOutOfMemoryText, boxes.LastText());
}
