// Derived technical values, cover fitting and the history rules.
#include "app/MovieInfoValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "store/TextUtil.h"

// Computes from its arguments alone, without windows or stored state. The first two functions turn
// record text into figures and fall back to a fixed answer when the numbers cannot be divided;
// FitCover scales in whole pixels; the last two serve the history page when the window closes.
const char* const kBadEntryDateText = "Date format must be entered as: YYYY/MM/DD.";
const char* const kBadViewCountText = "Not a valid View number.";

namespace {

// The leading number of a text as the C library reads it; false when the
// text does not begin with one.
bool LeadingNumber(const std::string& text, double& value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    value = std::strtod(start, &end);
    // An unmoved end pointer means no number was read. The finite test is needed because strtod
    // also accepts words such as inf and nan, and overflows to infinity.
    return end != start && std::isfinite(value);
}

long long LeadingInteger(const std::string& text) { return ParseDecimal64(text); }

}  // namespace

std::string BitsPerPixelFrame(const std::string& vBitRate, const std::string& width, const std::string& height,
                              const std::string& frameRate)
{
    long long w = LeadingInteger(width), h = LeadingInteger(height), bits = LeadingInteger(vBitRate);
    double fps = 0;
    if (w == 0 || h == 0 || !LeadingNumber(frameRate, fps) || fps == 0) return "N/A";
    // The factors become doubles before they are multiplied, so large sizes cannot overflow an
    // integer. A bit rate of 1000 at 640 x 480 and 25 frames gives 1000000 / 7680000, shown as
    // 0.130.
    double value = static_cast<double>(bits) * 1000.0 / (static_cast<double>(w) * static_cast<double>(h) * fps);
    if (!std::isfinite(value)) return "N/A";
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string AspectRatioText(const std::string& width, const std::string& height)
{
    long long w = LeadingInteger(width), h = LeadingInteger(height);
    if (h == 0) return w == 0 ? "4:3" : "16:9";
    // w / h <= 1.34 without a division.
    long double ratio = static_cast<long double>(w) * 100;
    // Both sides are scaled by 100: 720 x 576 compares 72000 with 77184 and is 4:3, while 1280 x
    // 720 compares 128000 with 96480 and is 16:9.
    return ratio <= static_cast<long double>(h) * 134 ? "4:3" : "16:9";
}

CoverFit FitCover(int pixelWidth, int pixelHeight, int roomWidth, int roomHeight)
{
    CoverFit fit;
    fit.width = pixelWidth;
    fit.height = pixelHeight;
    if (pixelWidth > 100) {
        fit.width = 100;
        fit.height = static_cast<int>(static_cast<long long>(pixelHeight) * 100 / pixelWidth);
    } else if (pixelHeight > 140) {
        fit.height = 140;
        fit.width = static_cast<int>(140LL * pixelWidth / pixelHeight);
    }
    // The room's limits, each of the picture's size kept at its aspect
    // ratio (from the picture's own size, so that no rounding adds up).
    const int frame = 7;
    if (roomWidth > 0 && fit.width + frame > roomWidth && pixelWidth > 0) {
        fit.width = std::max(roomWidth - frame, 0);
        fit.height = static_cast<int>(static_cast<long long>(pixelHeight) * fit.width / pixelWidth);
    }
    if (roomHeight > 0 && fit.height + frame > roomHeight && pixelHeight > 0) {
        fit.height = std::max(roomHeight - frame, 0);
        fit.width = static_cast<int>(static_cast<long long>(pixelWidth) * fit.height / pixelHeight);
    }
    fit.controlWidth = fit.width + frame;
    fit.controlHeight = fit.height + frame;
    return fit;
}

bool IsValidViewCount(const std::string& text)
{
    // An empty text passes, since the loop finds nothing to reject.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool HistoryNeedsWrite(const std::string& storedDate, const std::string& storedViews, const std::string& typedDate,
                       const std::string& typedViews)
{
    bool missing = storedDate.empty() || storedViews.empty();
    return missing || storedDate != typedDate || storedViews != typedViews;
}
