// The clock seam: local and UTC dates, replaceable in tests.
#pragma once

#include <functional>

namespace clk {

struct DateTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
};

DateTime LocalNow();
DateTime UtcNow();

// Tests: fixes both clocks to the values the function returns (its argument
// tells whether UTC is asked). An empty function restores the system clock.
using ClockSource = std::function<DateTime(bool utc)>;
void SetClockForTests(ClockSource source);

}  // namespace clk
