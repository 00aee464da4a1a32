// The timing every benchmark prints: the best of several runs, in
// milliseconds, and one line per figure.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>

namespace bench {

// The best of `runs` timings of `work`; `reset` (may be empty) runs before
// each timing, outside it.
inline double BestMs(int runs, const std::function<void()>& reset, const std::function<void()>& work)
{
    using Clock = std::chrono::steady_clock;
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        if (reset) reset();
        auto start = Clock::now();
        work();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (ms < best) best = ms;
    }
    return best;
}

inline double BestMs(int runs, const std::function<void()>& work) { return BestMs(runs, nullptr, work); }

// The first and the best of `runs` timings: the first meets cold caches and
// a heap that has not grown yet, as a user's start does.
struct Timing {
    double first = 0;
    double best = 1e300;
};
inline Timing Time(int runs, const std::function<void()>& reset, const std::function<void()>& work)
{
    using Clock = std::chrono::steady_clock;
    Timing t;
    for (int i = 0; i < runs; ++i) {
        if (reset) reset();
        auto start = Clock::now();
        work();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (i == 0) t.first = ms;
        if (ms < t.best) t.best = ms;
    }
    return t;
}

}  // namespace bench
