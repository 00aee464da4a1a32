// The values the Movie Info window works out itself: the technical page's
// derived figures, the fitted size of a cover picture, and the checks and
// the write rule of the history page.
#pragma once

#include <string>

// (VBitRate x 1000) / (Width x Height x FrameRate) with "%.3f"; "N/A" when a
// factor is 0 or not a number.
std::string BitsPerPixelFrame(const std::string& vBitRate, const std::string& width, const std::string& height,
                              const std::string& frameRate);
// "4:3" up to a ratio of 1.34, "16:9" above (a zero height with a width is
// "16:9", both zero "4:3").
std::string AspectRatioText(const std::string& width, const std::string& height);

// The size a cover is drawn at: at most 100 pixels wide, or else at most
// 140 high (only one limit applies), and the control around it. A control
// that would then reach out of the room its window gives it (`roomWidth` x
// `roomHeight` pixels from its corner; 0 for no limit) takes a picture
// shrunk further, keeping its aspect ratio, so that it covers no other
// control: a picture of 120 x 600 would otherwise lie over the buttons
// below it and take their clicks.
struct CoverFit {
    int width = 0, height = 0;                // the picture
    int controlWidth = 7, controlHeight = 7;  // the control: 7 pixels more
};
CoverFit FitCover(int pixelWidth, int pixelHeight, int roomWidth = 0, int roomHeight = 0);

// The history page on closing: the date must be a date, the view count
// digits only (or empty).
bool IsValidViewCount(const std::string& text);
// Whether "History.dat" is written when the window closes: whenever a value
// was missing or changed, with AutoSave on or off (a changed view count is a
// committed change, and a later save may never come).
bool HistoryNeedsWrite(const std::string& storedDate, const std::string& storedViews, const std::string& typedDate,
                       const std::string& typedViews);

extern const char* const kBadEntryDateText;  // "Date format must be entered as: YYYY/MM/DD."
extern const char* const kBadViewCountText;  // "Not a valid View number."
