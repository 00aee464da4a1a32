// The clock seam for both builds: the C library's local and UTC time.
#include "platform/clock.h"

#include <ctime>
#include <mutex>

namespace clk {

namespace {
// Now holds this lock while the replacement clock runs, so that function must not itself ask for
// the time or set the clock: the mutex is not recursive.
std::mutex sourceMutex;
ClockSource source;

DateTime FromTm(const std::tm& tm)
{
    DateTime t;
    // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    return t;
}

DateTime Now(bool utc)
{
    {
        std::lock_guard<std::mutex> lock(sourceMutex);
        // An empty std::function tests false, which leads on to the system clock.
        if (source) return source(utc);
    }
    std::time_t now = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    if (utc)
        gmtime_s(&tm, &now);
    else
        localtime_s(&tm, &now);
#else
    if (utc)
        gmtime_r(&now, &tm);
    else
        localtime_r(&now, &tm);
#endif
    return FromTm(tm);
}
}  // namespace

DateTime LocalNow() { return Now(false); }
DateTime UtcNow() { return Now(true); }

void SetClockForTests(ClockSource newSource)
{
    std::lock_guard<std::mutex> lock(sourceMutex);
    source = std::move(newSource);
}

}  // namespace clk
