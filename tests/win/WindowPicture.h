// A picture of a window as it has painted itself, copied from the window's
// own surface (which other programs' windows on the display do not touch).
// Tests read its pixels and keep it as a screenshot under the build folder.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class WindowPicture {
public:
    // Where the picture is copied from: the window's own surface, or the
    // screen (for a window of another process, whose surface this one
    // cannot read).
    enum Source { kOwnSurface, kScreen };
    // Whether the window is made to paint itself whole first, or is taken
    // as its last paints left it (to see what a user sees when a window
    // fails to repaint a part of itself).
    enum Paint { kRepaintFirst, kAsPainted };
    explicit WindowPicture(HWND window, Source source = kOwnSurface, Paint paint = kRepaintFirst);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The colour at a point of the window (window coordinates).
    COLORREF Pixel(int x, int y) const;
    // The colours of a child's client area, with how often each occurs,
    // most frequent first.
    std::vector<std::pair<COLORREF, int>> ColoursOf(HWND child, const RECT* clientPart = nullptr) const;
    // Writes the picture as "<name>.bmp" into the screenshot folder of the
    // build; answers the path.
    std::string Save(const std::string& name) const;

private:
    HWND window_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;  // top row first, 0x00RRGGBB
};
