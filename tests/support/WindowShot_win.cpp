// Window pictures for the tests; see WindowShot.h.
#include "tests/support/WindowShot_win.h"

#include <cstdint>
#include <vector>

#include "platform/files.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

namespace {

// The build folder's "screenshots" folder as Wine names it.
std::string ShotFolder()
{
    std::string folder = FS_SCREENSHOT_DIR;
    // A path beginning with a slash is a Unix path, which Wine by default reaches through drive
    // Z:. So "/b/shots" first becomes "Z:/b/shots", and the loop below turns it into "Z:\b\shots".
    if (!folder.empty() && folder[0] == '/') folder = "Z:" + folder;
    for (char& c : folder)
        if (c == '/') c = '\\';
    return folder;
}

// Appends the raw bytes of the value. The explicit template argument fixes the field's width, and
// field-by-field writing avoids the padding a struct would get after its leading 16-bit member.
template <typename T>
void Put(std::string& out, T value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

bool SaveWindowShot(HWND window, const std::string& name)
{
    if (!::IsWindow(window)) return false;
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT rect;
    ::GetWindowRect(window, &rect);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;

    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    ::SelectObject(memory, old);

    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes
    // 16.
    size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
    std::vector<char> pixels(stride * static_cast<size_t>(height));
    // GetDIBits needs the bitmap out of any device context, hence the reselection of the old
    // object above. Its result is checked only after the handles are released, so a failure leaks
    // none.
    int lines = ::GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
                            reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    if (lines != height) return false;

    std::string file;
    Put<uint16_t>(file, 0x4D42);  // "BM"
    // The file header takes 2 + 4 + 4 + 4 = 14 bytes.
    Put<uint32_t>(file, static_cast<uint32_t>(14 + sizeof header + pixels.size()));
    Put<uint32_t>(file, 0);
    Put<uint32_t>(file, static_cast<uint32_t>(14 + sizeof header));
    file.append(reinterpret_cast<const char*>(&header), sizeof header);
    file.append(pixels.data(), pixels.size());
    std::string folder = ShotFolder();
    files::MakeFolder(folder);
    return files::WriteWholeFile(folder + "\\" + name + ".bmp", file);
}

}  // namespace testing_support
