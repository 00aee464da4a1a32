// Screenshots of the windows a test drives (Win32 builds only): the window as
// it stands on the screen, kept as a BMP in FS_SCREENSHOT_DIR (a folder of
// the build; the program under test moves the current folder around).
#pragma once

#include <windows.h>

#include <string>

#include "platform/handles_win.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

// Paints the window and keeps "<FS_SCREENSHOT_DIR>\<name>.bmp". False when
// the window or the file could not be had.
inline bool KeepScreenshot(HWND window, const std::string& name)
{
    if (!window || !::IsWindow(window)) return false;
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
    std::string data;
    {
        gdi::WindowDC screen(nullptr);
        gdi::MemoryDC memory(::CreateCompatibleDC(screen.Get()));
        void* bits = nullptr;
        gdi::Bitmap picture(::CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!picture || !bits) return false;
        {
            gdi::Selection selected(memory.Get(), picture.Get());
            ::BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), rect.left, rect.top, SRCCOPY);
            ::GdiFlush();
        }
        data.assign(static_cast<const char*>(bits), stride * static_cast<size_t>(height));
    }

    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + data.size());
    info.bmiHeader.biSizeImage = static_cast<DWORD>(data.size());
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    bytes += data;
    std::string folder = TreePath(FS_SCREENSHOT_DIR);
    ::CreateDirectoryA(folder.c_str(), nullptr);
    WriteFile(folder + "\\" + name + ".bmp", bytes);
    return true;
}

}  // namespace testing_support
