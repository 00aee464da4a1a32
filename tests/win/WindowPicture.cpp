// See WindowPicture.h.
#include "tests/win/WindowPicture.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/files.h"
#include "platform/handles_win.h"
#include "tests/support/TestSupport.h"

// The constructor copies a window, frame included, into a memory bitmap and keeps its pixels,
// which Pixel, ColoursOf and Save then read. The pixels are a fixed snapshot, but ColoursOf asks
// the live windows where the child lies now, so the window must still exist with the same layout.
// When the window has no area or the bitmap cannot be made, the pixels stay empty and Pixel
// answers CLR_INVALID for every point.
WindowPicture::WindowPicture(HWND window, Source source, Paint paint) : window_(window)
{
    RECT frame{};
    ::GetWindowRect(window, &frame);
    width_ = frame.right - frame.left;
    height_ = frame.bottom - frame.top;
    if (width_ <= 0 || height_ <= 0) return;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    // A negative height makes row 0 the top row, so that Pixel can find a point as y * width + x
    // without turning the picture over.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    gdi::Bitmap bitmap;
    gdi::MemoryDC memory;
    {
        gdi::WindowDC screen(nullptr);
        bitmap.Reset(::CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        memory.Reset(::CreateCompatibleDC(screen.Get()));
    }
    if (!bitmap.Get() || !memory.Get() || !bits) return;
    {
        gdi::Selection keep(memory.Get(), bitmap.Get());
        // Everything painted now, then copied from the window's own surface.
        if (paint == kRepaintFirst)
            ::RedrawWindow(window, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        if (source == kScreen) {
            // Another process paints when its thread has answered what was
            // sent before: a message sent after the repaint waits for that.
            DWORD_PTR ignored = 0;
            ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
            ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
            // The screen copy starts at the frame's screen corner, whereas the window's own
            // surface below starts at 0, 0.
            gdi::WindowDC screen(nullptr);
            ::BitBlt(memory.Get(), 0, 0, width_, height_, screen.Get(), frame.left, frame.top, SRCCOPY);
        } else {
            gdi::WindowDC own(window, true);
            ::BitBlt(memory.Get(), 0, 0, width_, height_, own.Get(), 0, 0, SRCCOPY);
        }
        ::GdiFlush();
    }
    // GDI may hold drawing calls back in a batch, so the bits may be read directly only after the
    // flush above.
    const uint32_t* from = static_cast<const uint32_t*>(bits);
    pixels_.assign(from, from + size_t(width_) * size_t(height_));
    // The top byte of such a pixel has no defined value; clearing it lets equal colours compare
    // equal.
    for (uint32_t& p : pixels_) p &= 0x00FFFFFF;
}

COLORREF WindowPicture::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return CLR_INVALID;
    uint32_t p = pixels_[size_t(y) * size_t(width_) + size_t(x)];
    // COLORREF keeps red in its lowest byte, the stored pixel in its third: 0x00102030 is answered
    // as 0x00302010.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

std::vector<std::pair<COLORREF, int>> WindowPicture::ColoursOf(HWND child, const RECT* clientPart) const
{
    RECT frame{}, client{};
    ::GetWindowRect(window_, &frame);
    ::GetClientRect(child, &client);
    // A part that misses the client area leaves an empty rectangle, and the result is then an
    // empty list.
    if (clientPart) ::IntersectRect(&client, &client, clientPart);
    // Client corner to screen, then less the frame's corner, gives window coordinates: a child at
    // 110, 230 in a window at 100, 200 is read from 10, 30. Points outside the picture are counted
    // as CLR_INVALID.
    POINT corner{client.left, client.top};
    ::ClientToScreen(child, &corner);
    std::map<COLORREF, int> counts;
    for (int y = 0; y < client.bottom - client.top; ++y)
        for (int x = 0; x < client.right - client.left; ++x)
            ++counts[Pixel(corner.x - frame.left + x, corner.y - frame.top + y)];
    std::vector<std::pair<COLORREF, int>> sorted(counts.begin(), counts.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return sorted;
}

std::string WindowPicture::Save(const std::string& name) const
{
    std::string folder = testing_support::TreePath(FS_SCREENSHOT_DIR);
    files::MakeFolder(folder);
    std::string path = folder + "\\" + name + ".bmp";
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width_;
    header.biHeight = -height_;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    DWORD data = DWORD(pixels_.size() * 4);
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + data;
    FILE* out = std::fopen(path.c_str(), "wb");
    // An empty path tells the caller that the file could not be opened.
    if (!out) return std::string();
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&header, sizeof header, 1, out);
    std::fwrite(pixels_.data(), 4, pixels_.size(), out);
    std::fclose(out);
    return path;
}
