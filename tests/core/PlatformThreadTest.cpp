// Work cut into parts: every part runs once, failures come back to the
// caller, and parts may cut their own work again; parts that allocate run
// by the same rules whether side by side or in turn (under Wine).
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/thread.h"

namespace {

using Runner = void (*)(size_t, const std::function<void(size_t)>&);
const struct {
    const char* name;
    Runner run;
} kRunners[] = {{"RunParts", thread::RunParts}, {"RunAllocatingParts", thread::RunAllocatingParts}};

}  // namespace

TEST(PlatformThread, RunPartsRunsEveryPartOnceAndWaitsForAll)
{
    for (const auto& runner : kRunners)
        for (size_t parts : {0u, 1u, 2u, 7u, 40u}) {
            std::vector<std::atomic<int>> runs(parts);
            for (int again = 0; again < 20; ++again) {
                runner.run(parts, [&](size_t part) { runs[part]++; });
            }
            for (size_t part = 0; part < parts; ++part)
                EXPECT_EQ(20, runs[part].load()) << runner.name << ", " << parts << " parts";
        }
}

TEST(PlatformThread, AFailingPartIsThrownAgainAfterTheOthersEnded)
{
    for (const auto& runner : kRunners) {
        std::atomic<int> ended{0};
        EXPECT_THROW(runner.run(8,
                                [&](size_t part) {
                                    if (part == 3) throw std::bad_alloc();
                                    ended++;
                                }),
                     std::bad_alloc)
            << runner.name;
        EXPECT_EQ(7, ended.load()) << runner.name;
        // The first failure by part number is the one thrown.
        try {
            runner.run(4, [](size_t part) {
                if (part == 1) throw std::runtime_error("one");
                if (part == 2) throw std::runtime_error("two");
            });
            ADD_FAILURE() << runner.name;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ("one", e.what()) << runner.name;
        }
    }
}

TEST(PlatformThread, PartsMayRunPartsOfTheirOwn)
{
    std::atomic<int> inner{0};
    thread::RunParts(4, [&](size_t) { thread::RunParts(3, [&](size_t) { inner++; }); });
    EXPECT_EQ(12, inner.load());
}
