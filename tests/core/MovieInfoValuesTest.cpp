// The Movie Info window's own values: derived technical figures, cover
// fitting, and the history page's checks and write rule.
#include <gtest/gtest.h>

#include <string>

#include "app/MovieInfoValues.h"
#include "store/TextUtil.h"

// Each test walks a table of inputs through one or two value functions and compares the results
// with the expected text, number or flag. The figures go in as text, just as a user may have typed
// them, so empty and non-numeric values are part of the tables. No window, file or shared list is
// involved, so the tests need no set-up and can run in any order.
TEST(MovieInfoValues, DerivedFiguresNeverDivideByZero)
{
    struct Case {
        std::string bits, width, height, fps, value;
    };
    // The bits count in thousands per second: 900 * 1000 / (720 * 576 * 25) = 0.0868, shown as
    // 0.087. A factor of the divisor that is zero, empty or not a number gives N/A, while empty
    // bits only make the result 0.000.
    const Case cases[] = {
        {"900", "720", "576", "25", "0.087"},
        {"1000", "640", "480", "29.97", "0.109"},
        {"900", "0", "576", "25", "N/A"},
        {"900", "720", "0", "25", "N/A"},
        {"900", "720", "576", "0", "N/A"},
        {"900", "720", "576", "", "N/A"},
        {"900", "720", "576", "fast", "N/A"},
        {"", "720", "576", "25", "0.000"},
        {"", "", "", "", "N/A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, BitsPerPixelFrame(c.bits, c.width, c.height, c.fps)) << c.width << "x" << c.height;

    struct Ratio {
        std::string width, height, text;
    };
    // The change from 4:3 to 16:9 lies between 1.34 and 1.35, so 720 by 576 (1.25) counts as 4:3.
    // With a zero height, a width above zero gives 16:9 and a zero width gives 4:3.
    const Ratio ratios[] = {{"720", "576", "4:3"},  {"1024", "576", "16:9"}, {"134", "100", "4:3"},
                            {"135", "100", "16:9"}, {"720", "0", "16:9"},    {"0", "0", "4:3"},
                            {"", "", "4:3"}};
    for (const Ratio& r : ratios) EXPECT_EQ(r.text, AspectRatioText(r.width, r.height)) << r.width << "x" << r.height;
}

TEST(MovieInfoValues, CoversFitOneLimitOnly)
{
    struct Case {
        int w, h, fitW, fitH, controlW, controlH;
    };
    // A width over 100 is cut to 100 and the height follows, even past 140: 120x600 becomes
    // 100x500. Only when the width fits is the height cut to 140: 90x200 becomes 63x140. The
    // control is 7 larger each way.
    const Case cases[] = {
        {300, 450, 100, 150, 107, 157}, {90, 200, 63, 140, 70, 147}, {80, 120, 80, 120, 87, 127},
        {120, 600, 100, 500, 107, 507}, {0, 0, 0, 0, 7, 7},          {0, 300, 0, 140, 7, 147},
        {300, 0, 100, 0, 107, 7},
    };
    for (const Case& c : cases) {
        CoverFit fit = FitCover(c.w, c.h);
        EXPECT_EQ(c.fitW, fit.width) << c.w << "x" << c.h;
        EXPECT_EQ(c.fitH, fit.height) << c.w << "x" << c.h;
        EXPECT_EQ(c.controlW, fit.controlWidth) << c.w << "x" << c.h;
        EXPECT_EQ(c.controlH, fit.controlHeight) << c.w << "x" << c.h;
    }
}

// The room a window gives the control bounds it too: a tall picture that
// one limit leaves 500 high shrinks, at its aspect ratio, to what fits
// above the buttons; a picture that fits stays as the limits make it.
TEST(MovieInfoValues, CoversFitTheRoomTheirWindowGives)
{
    struct Case {
        int w, h, roomW, roomH, fitW, fitH, controlW, controlH;
    };
    const Case cases[] = {
        {120, 600, 123, 339, 66, 332, 73, 339}, {300, 450, 123, 339, 100, 150, 107, 157},
        {300, 450, 123, 107, 66, 100, 73, 107}, {1000, 100, 50, 339, 43, 4, 50, 11},
        {120, 600, 0, 0, 100, 500, 107, 507},   {120, 600, 5, 5, 0, 0, 7, 7},
    };
    for (const Case& c : cases) {
        CoverFit fit = FitCover(c.w, c.h, c.roomW, c.roomH);
        std::string which = std::to_string(c.w) + "x" + std::to_string(c.h) + " in " + std::to_string(c.roomW) + "x" +
                            std::to_string(c.roomH);
        EXPECT_EQ(c.fitW, fit.width) << which;
        EXPECT_EQ(c.fitH, fit.height) << which;
        EXPECT_EQ(c.controlW, fit.controlWidth) << which;
        EXPECT_EQ(c.controlH, fit.controlHeight) << which;
    }
}

TEST(MovieInfoValues, HistoryChecksAndWhenHistoryIsWritten)
{
    EXPECT_EQ(0, IsBadDate("2004/7/3"));
    EXPECT_NE(0, IsBadDate("04/07/03"));
    EXPECT_NE(0, IsBadDate(""));
    EXPECT_TRUE(IsValidViewCount(""));
    EXPECT_TRUE(IsValidViewCount("0012"));
    EXPECT_FALSE(IsValidViewCount("1a"));
    EXPECT_FALSE(IsValidViewCount("-1"));

    // With AutoSave on or off alike: a changed value is written when the
    // window closes, not left for a later save.
    struct Case {
        std::string storedDate, storedViews, typedDate, typedViews;
        bool write;
    };
    const Case cases[] = {
        {"2004/7/3", "2", "2004/7/3", "2", false},                                    // nothing changed
        {"2004/7/3", "2", "2004/7/3", "3", true},                                     // a changed view count
        {"2004/7/3", "2", "2004/7/4", "2", true},  {"", "2", "2004/7/3", "2", true},  // a value was missing
        {"2004/7/3", "", "2004/7/3", "", true},    {"2004/7/3", "", "2004/7/3", "5", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.write, HistoryNeedsWrite(c.storedDate, c.storedViews, c.typedDate, c.typedViews))
            << c.storedDate << "/" << c.storedViews << " -> " << c.typedDate << "/" << c.typedViews;
}
