// The Win32 half of the skin: loading its bitmaps, cutting the window's and
// the buttons' shapes, the skin buttons' window procedure with its hover
// timer, the tooltips' message hook, painting, and applying another skin.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "app/Skin_win.h"

#include "platform/files.h"
#include "platform/guard.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/window_data_win.h"
#include "resources/resource.h"

// The control id of each button index.
const int kSkinButtonIds[kSkinButtonCount] = {IDC_MAIN_MENU, IDC_MAIN_MINIMIZE, IDC_MAIN_CLOSE,    IDC_MAIN_VIEW,
                                              IDC_MAIN_ADD,  IDC_MAIN_FIND,     IDC_MAIN_EXTERNALS};

namespace {

// The skin whose tooltips the message hook feeds (one hook per program).
Skin* hookSkin = nullptr;
// Each subclassed button's skin.
win::WindowData<Skin*> skinOf;
// Rectangles per ExtCreateRegion call (see MakeSkinRegion).
constexpr size_t kRectsPerPiece = 32;

// Deletes the Win32 objects of a skin; GdiOf hands it to the owning pointer as its deleter.
// hookSkin is cleared first when it points at the skin holding these objects, so TooltipHookProc
// finds null rather than a skin whose objects are going away.
void DestroyGdi(SkinGdi* gdi)
{
    if (hookSkin && hookSkin->gdi.get() == gdi) hookSkin = nullptr;
    delete gdi;
}

// Keeps only the low byte of each component, so a value outside 0 to 255 wraps instead of failing:
// 256 becomes 0 and -1 becomes 255.
COLORREF ColourOf(const int32_t (&rgb)[3]) { return RGB(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF); }

// Loads one bitmap the skin names, after checking that the name stays in
// the skin's folder and that the file is a bitmap of a sane size.
gdi::Bitmap LoadSkinBitmap(const std::string& folder, const std::string& fileName)
{
    if (!IsPlainSkinFileName(fileName)) return gdi::Bitmap();
    std::string path = files::JoinPath(folder, fileName);
    std::string data;
    BitmapFileInfo info;
    // The bytes are checked before GDI is asked to load the file; `info` then holds the width and
    // height that the loaded bitmap must match below.
    if (!files::ReadWholeFile(path, data) || CheckBitmapFile(data, info) != 0) return gdi::Bitmap();
    gdi::Bitmap bitmap(static_cast<HBITMAP>(::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    // LoadImageA opens the file again by path, so its result is measured against the size found in
    // the checked bytes. A bitmap of another size is dropped, and the caller gets an empty one,
    // the same as for every other failure here.
    BITMAP header{};
    if (bitmap && (!::GetObjectA(bitmap.Get(), sizeof header, &header) || header.bmWidth != info.width ||
                   header.bmHeight != info.height))
        bitmap.Reset();
    return bitmap;
}

// Finds the button by its control id in kSkinButtonIds. The result indexes the skin's button
// arrays, so callers have to test for -1, which means a window that is none of the skin's buttons.
int ButtonIndexOf(HWND button)
{
    int id = int(::GetWindowLongA(button, GWL_ID));
    for (int i = 0; i < kSkinButtonCount; ++i)
        if (kSkinButtonIds[i] == id) return i;
    return -1;
}

// A button without an entry in skinOf, such as one whose entry WM_NCDESTROY has already taken out,
// falls back to CurrentSkin, so callers can dereference the result without a null test.
Skin* SkinOf(HWND button)
{
    Skin* skin = skinOf.Get(button);
    return skin ? skin : &CurrentSkin;
}

// Declared ahead because the two need each other: Perform starts the timer with this procedure,
// and the procedure passes its outcome to Perform.
void CALLBACK ButtonHoverTimerProc(HWND hwnd, UINT, UINT_PTR, DWORD);

// Carries out what OnSkinButtonEvent decided. The command goes last because SendMessageA runs the
// parent's handler before it returns: by then the repaint has been requested and the timer started
// or stopped.
void Perform(Skin& skin, HWND button, int index, const ButtonActions& act)
{
    if (act.popTooltip && skin.tooltipWindow) ::SendMessageA(skin.tooltipWindow, TTM_POP, 0, 0);
    if (act.invalidate) ::InvalidateRect(button, nullptr, FALSE);
    // Timer 0 of this window is replaced when it already runs, so repeated starts never pile up.
    // It ticks every 10 milliseconds until killTimer is asked for or the button is destroyed.
    if (act.startTimer) ::SetTimer(button, 0, 10, ButtonHoverTimerProc);
    if (act.killTimer) ::KillTimer(button, 0);
    // The high word of wParam is 0, which equals BN_CLICKED, so the parent sees an ordinary click.
    // lParam carries no button handle, so a handler has to go by the id.
    if (act.sendCommand) ::SendMessageA(::GetParent(button), WM_COMMAND, WPARAM(kSkinButtonIds[index]), 0);
}

void OnHoverTimer(HWND hwnd)
{
    Skin& skin = *SkinOf(hwnd);
    int index = ButtonIndexOf(hwnd);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(hwnd, &cursor);
    bool inside;
    gdi::Region shape(::CreateRectRgn(0, 0, 0, 0));
    if (shape && ::GetWindowRgn(hwnd, shape.Get()) != ERROR) {
        inside = ::PtInRegion(shape.Get(), cursor.x, cursor.y) != FALSE;
    } else {
        // A button without a shape of its own is its rectangle.
        RECT client{};
        ::GetClientRect(hwnd, &client);
        inside = ::PtInRect(&client, cursor) != FALSE;
    }
    if (index < 0) {
        ::KillTimer(hwnd, 0);
        return;
    }
    Perform(skin, hwnd, index, OnSkinButtonEvent(skin.buttonState, index, ButtonEvent::HoverTimer, inside));
}

void CALLBACK ButtonHoverTimerProc(HWND hwnd, UINT, UINT_PTR, DWORD)
{
    guard::Run("a skin button", [&] {
        try {
            OnHoverTimer(hwnd);
        } catch (...) {
            // The timer comes back every 10 ms, in the fault's box as well:
            // it ends before the box is shown.
            ::KillTimer(hwnd, 0);
            throw;
        }
    });
}

LRESULT OnSkinButtonMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Skin& skin = *SkinOf(hwnd);
    int index = ButtonIndexOf(hwnd);
    ButtonEvent event;
    switch (message) {
    case WM_MOUSEMOVE: event = ButtonEvent::MouseMove; break;
    // The second press of a double click is a press too: passed on, the
    // button class would send the main window a BN_DOUBLECLICKED command of
    // its own, and the release would send another.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: event = ButtonEvent::LeftDown; break;
    case WM_LBUTTONUP: event = ButtonEvent::LeftUp; break;
    default:
        if (message == WM_NCDESTROY) {
            ::KillTimer(hwnd, 0);
            skinOf.Take(hwnd);
        }
        if (!skin.buttonBaseProc) return ::DefWindowProcA(hwnd, message, wParam, lParam);
        return ::CallWindowProcA(reinterpret_cast<WNDPROC>(skin.buttonBaseProc), hwnd, message, wParam, lParam);
    }
    if (index >= 0) Perform(skin, hwnd, index, OnSkinButtonEvent(skin.buttonState, index, event, true));
    return 0;
}

LRESULT CALLBACK SkinButtonSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("a skin button", LRESULT(0), [&] { return OnSkinButtonMessage(hwnd, message, wParam, lParam); });
}

LRESULT CALLBACK TooltipHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    HHOOK hook = nullptr;
    guard::Run("the tooltips", [&] {
        hook = hookSkin && hookSkin->gdi ? hookSkin->gdi->tooltipHook.Get() : nullptr;
        if (code >= 0 && hookSkin && hookSkin->tooltipWindow) {
            MSG* message = reinterpret_cast<MSG*>(lParam);
            if (message->message == WM_MOUSEMOVE)
                ::SendMessageA(hookSkin->tooltipWindow, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
        }
    });
    // The other hooks of the thread see every message, whatever happened here.
    return ::CallNextHookEx(hook, code, wParam, lParam);
}

// Copies a part of `source` to `target` unscaled. A missing DC or bitmap or an empty size draws
// nothing, which lets the drawing methods pass NoBitmap() instead of testing for images
// themselves.
void BlitFrom(HDC target, int x, int y, int width, int height, const gdi::Bitmap& source, int sourceX, int sourceY)
{
    if (!target || !source || width <= 0 || height <= 0) return;
    gdi::MemoryDC memory(::CreateCompatibleDC(target));
    if (!memory) return;
    // Declared after the memory DC, so it is destroyed before it: the selection has to end while
    // the DC still exists.
    gdi::Selection selected(memory.Get(), source.Get());
    ::BitBlt(target, x, y, width, height, memory.Get(), sourceX, sourceY, SRCCOPY);
}

// Gives the drawing methods an lvalue for the case without images, so that their ?: yields a
// reference on both sides and no bitmap has to be copied or moved.
const gdi::Bitmap& NoBitmap()
{
    static const gdi::Bitmap none;
    return none;
}

}  // namespace

// The deleter is attached here, where SkinGdi is a complete type, so code that knows only its
// declaration can still hold and destroy the pointer. Calling this creates the objects; ImagesOf
// is the way to look without creating.
SkinGdi& GdiOf(Skin& skin)
{
    if (!skin.gdi) skin.gdi = SkinGdiPtr(new SkinGdi(), SkinGdiDeleter{DestroyGdi});
    return *skin.gdi;
}

const SkinImages* ImagesOf(const Skin& skin) { return skin.gdi ? &skin.gdi->images : nullptr; }

HBRUSH ListBrushOf(const Skin& skin) { return skin.gdi ? skin.gdi->images.listBrush.Get() : nullptr; }

// Returns 0 when all three bitmaps loaded and 1 at the first that did not, after telling the user
// which. Earlier bitmaps stay in place after a failure, so the skin may be left partly loaded;
// Apply therefore calls this on a scratch skin.
int Skin::LoadBitmaps()
{
    SkinImages& images = GdiOf(*this).images;
    std::string folder = ProgramFolder() + "Skins\\" + name;
    // The dialogs expect the skin folder to be current afterwards; the
    // bitmaps themselves are loaded by full path.
    files::SetCurrentFolder(folder);
    // The entries hold references, so assigning step.bitmap in the loop fills the skin's images
    // directly.
    struct {
        const std::string& file;
        gdi::Bitmap& bitmap;
        const char* failure;
    } steps[] = {
        {mainBitmapFile, images.mainBitmap, "Could Not Load Main Bitmap."},
        {buttonBitmapFile, images.buttonBitmap, "Could Not Load Button Bitmap."},
        {logoFile, images.logoBitmap, "Could Not Load Logo Bitmap."},
    };
    for (auto& step : steps) {
        step.bitmap = LoadSkinBitmap(folder, step.file);
        if (!step.bitmap) {
            ui::Message(nullptr, step.failure, nullptr, ui::kOk);
            return 1;
        }
    }
    return 0;
}

// Returns no pixels and leaves both sizes at 0 on any failure; they are set only at the very end.
// On success each row is width * 3 bytes with no padding, in blue, green, red order.
std::vector<uint8_t> ReadSkinPixels(HBITMAP bitmap, int32_t& width, int32_t& height)
{
    width = height = 0;
    BITMAP header{};
    if (!bitmap || !::GetObjectA(bitmap, sizeof header, &header)) return {};
    int32_t fullWidth = header.bmWidth, rows = header.bmHeight;
    if (fullWidth < 1 || rows < 1 || fullWidth > kMaxSkinBitmapSide || rows > kMaxSkinBitmapSide) return {};
    // The shape covers whole groups of four columns only; the rest of the
    // bitmap never belongs to it.
    int32_t used = fullWidth - fullWidth % 4;
    // A bitmap 1 to 3 columns wide has no whole group of four and so gives no pixels.
    if (used == 0) return {};
    // Rows of a 24-bit DIB are padded to a multiple of 4 bytes. A width of 10 needs 30 bytes, and
    // (30 + 3) / 4 * 4 gives a stride of 32.
    uint64_t stride = (uint64_t(fullWidth) * 3 + 3) / 4 * 4;
    std::vector<uint8_t> raw;
    raw.resize(size_t(stride * uint64_t(rows)));

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = fullWidth;
    info.bmiHeader.biHeight = -rows;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = DWORD(raw.size());
    gdi::WindowDC screen(nullptr, true);
    // GetDIBits requires that the bitmap is not selected into any DC at this moment, so callers
    // must have ended their selections first.
    int lines = ::GetDIBits(screen.Get(), bitmap, 0, UINT(rows), raw.data(), &info, DIB_RGB_COLORS);
    if (lines <= 0) return {};

    // Drops the padding and the columns past `used`. At a width of 10, `used` is 8, so 24 of each
    // row's 32 bytes are copied.
    std::vector<uint8_t> pixels(size_t(used) * size_t(rows) * 3);
    for (int32_t y = 0; y < rows; ++y)
        std::copy_n(raw.data() + size_t(y) * size_t(stride), size_t(used) * 3, pixels.data() + size_t(y) * used * 3);
    width = used;
    height = rows;
    return pixels;
}

// The two empty outcomes differ. Unreadable pixels or a failed piece give no region at all, while
// a bitmap that leaves no rectangle gives a valid region with no area.
gdi::Region MakeSkinRegion(HBITMAP bitmap, int32_t red, int32_t green, int32_t blue)
{
    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels = ReadSkinPixels(bitmap, width, height);
    if (pixels.empty()) return gdi::Region();
    std::vector<ShapeRun> runs = MakeShapeRuns(pixels.data(), width, height, red, green, blue);

    std::vector<ShapeRect> rects = MergeShapeRows(runs);
    if (rects.empty()) return gdi::Region(::CreateRectRgn(0, 0, 0, 0));

    // Small pieces made by ExtCreateRegion, then joined pairwise: some
    // systems add the rectangles of one call one by one, which grows with
    // the square of their number; this way a ragged shape still costs
    // little more than its size.
    std::vector<gdi::Region> pieces;
    // One buffer serves all the calls, since ExtCreateRegion only reads it. It holds the 32-byte
    // header and 32 rectangles of 16 bytes, 544 bytes in all; a last, shorter piece uses only its
    // front.
    std::vector<uint8_t> buffer(sizeof(RGNDATAHEADER) + kRectsPerPiece * sizeof(RECT));
    for (size_t first = 0; first < rects.size(); first += kRectsPerPiece) {
        // The last piece takes what is left: 70 rectangles make pieces of 32, 32 and 6.
        size_t count = std::min(kRectsPerPiece, rects.size() - first);
        auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
        data->rdh.dwSize = sizeof(RGNDATAHEADER);
        data->rdh.iType = RDH_RECTANGLES;
        data->rdh.nCount = DWORD(count);
        data->rdh.nRgnSize = DWORD(count * sizeof(RECT));
        data->rdh.rcBound = RECT{0, 0, width, height};
        auto* out = reinterpret_cast<RECT*>(data->Buffer);
        for (size_t n = 0; n < count; ++n) {
            const ShapeRect& r = rects[first + n];
            out[n] = RECT{r.left, r.top, r.right, r.bottom};
        }
        gdi::Region piece(::ExtCreateRegion(nullptr, DWORD(sizeof(RGNDATAHEADER) + count * sizeof(RECT)), data));
        if (!piece) return gdi::Region();  // the pieces made so far go with `pieces`
        pieces.push_back(std::move(piece));
    }
    // Each round joins neighbours and carries an odd last piece over unchanged, so 5 pieces become
    // 3, then 2, then 1. The left region of a pair receives the union; the right one is freed with
    // the old vector.
    while (pieces.size() > 1) {
        std::vector<gdi::Region> joined;
        for (size_t n = 0; n + 1 < pieces.size(); n += 2) {
            ::CombineRgn(pieces[n].Get(), pieces[n].Get(), pieces[n + 1].Get(), RGN_OR);
            joined.push_back(std::move(pieces[n]));
        }
        if (pieces.size() % 2) joined.push_back(std::move(pieces.back()));
        pieces.swap(joined);
    }
    // There was at least one rectangle, so one piece is sure to be left.
    return std::move(pieces.front());
}

// Copies from mainDC when there is one, and otherwise selects the main bitmap into a temporary DC
// for this one paint. Without either, nothing is drawn.
void Skin::PaintMain(HDC dc)
{
    if (mainDC) {
        ::BitBlt(dc, 0, 0, width, height, mainDC, 0, 0, SRCCOPY);
        return;
    }
    if (const SkinImages* images = ImagesOf(*this)) BlitFrom(dc, 0, 0, width, height, images->mainBitmap, 0, 0);
}

// Cuts each button's default picture out of the button sheet into a bitmap of its own.
// SetButtonRegions reads these to make the shapes, so this has to run before it.
void Skin::MakeButtonBitmaps(HWND mainWindow)
{
    SkinImages& images = GdiOf(*this).images;
    gdi::WindowDC windowDC(mainWindow);
    gdi::MemoryDC source(windowDC ? ::CreateCompatibleDC(windowDC.Get()) : nullptr);
    gdi::MemoryDC target(windowDC ? ::CreateCompatibleDC(windowDC.Get()) : nullptr);
    gdi::Selection sheet(source.Get(), images.buttonBitmap.Get());
    for (int i = 0; i < kSkinButtonCount; ++i) {
        // Emptied before any test can skip the button, so a button that gets no new picture does
        // not keep the previous skin's.
        images.buttonImages[i].Reset();
        int32_t w = buttonWidth[i][ButtonDefault], h = buttonHeight[i][ButtonDefault];
        if (!windowDC || !source || !target || w < 1 || h < 1 || w > kMaxSkinBitmapSide || h > kMaxSkinBitmapSide)
            continue;
        // Made to match the window's DC, not `target`: a new memory DC holds a monochrome bitmap,
        // and a bitmap compatible with it would lose its colours.
        images.buttonImages[i].Reset(::CreateCompatibleBitmap(windowDC.Get(), w, h));
        if (!images.buttonImages[i]) continue;
        // Lives for one pass only, so the picture is out of the DC again before SetButtonRegions
        // has its pixels read.
        gdi::Selection image(target.Get(), images.buttonImages[i].Get());
        ::BitBlt(target.Get(), 0, 0, w, h, source.Get(), buttonSourceX[i][ButtonDefault],
                 buttonSourceY[i][ButtonDefault], SRCCOPY);
    }
}

void Skin::SetButtonRegions()
{
    SkinImages& images = GdiOf(*this).images;
    for (int i = 0; i < kSkinButtonCount; ++i) {
        gdi::Region shape = MakeSkinRegion(images.buttonImages[i].Get(), maskRed, maskGreen, maskBlue);
        // The raw handle is noted before the move, because `shape` no longer holds it afterwards.
        // It is recorded only if the window accepted the region.
        HRGN given = shape.Get();
        images.buttonRegions[i] = gdi::GiveWindowRegion(buttonWindows[i], std::move(shape)) ? given : nullptr;
    }
}

// The button handles are replaced as a whole, nulls included, but a missing tooltip keeps the one
// already known.
void Skin::CopyButtonWindows(const SkinWindows& windows)
{
    buttonWindows = windows.buttons;
    if (windows.tooltip) tooltipWindow = windows.tooltip;
}

// Registers the handles in buttonWindows as tools, so those must be filled in before this is
// called.
void Skin::AddTooltips(HINSTANCE instance, HWND owner, HWND tooltip)
{
    tooltipWindow = tooltip;
    for (int i = 0; i < kSkinButtonCount; ++i) {
        TOOLINFOA tool{};
        // The size without the structure's last, newer field, which version 5 of the common
        // controls accepts as well as version 6.
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        // uId is a window handle, so the tool's area is the whole button and follows it when a
        // skin moves it; no rectangle has to be updated.
        tool.uFlags = TTF_IDISHWND;
        tool.hwnd = owner;
        tool.uId = reinterpret_cast<UINT_PTR>(buttonWindows[i]);
        tool.hinst = instance;
        tool.lpszText = const_cast<char*>(kSkinTooltipTexts[i]);
        ::SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SkinGdi& owned = GdiOf(*this);
    // The hook is set once per skin and for this thread alone, which is why no module handle is
    // needed. hookSkin changes only when the hook was really installed.
    if (!owned.tooltipHook) {
        owned.tooltipHook.Reset(::SetWindowsHookExA(WH_GETMESSAGE, TooltipHookProc, nullptr, ::GetCurrentThreadId()));
        if (owned.tooltipHook) hookSkin = this;
    }
}

// The first button's procedure is stored for all of them, so they must share one window class;
// without a first button nothing is subclassed. Call it once per set of buttons: a second call
// would store SkinButtonSubclassProc as its own base, and passing a message on would then never
// end.
void* Skin::SubclassButtons()
{
    if (!buttonWindows[0]) return nullptr;
    LONG_PTR base = ::GetWindowLongPtrA(buttonWindows[0], GWLP_WNDPROC);
    buttonBaseProc = reinterpret_cast<void*>(base);
    for (HWND button : buttonWindows) {
        if (!button) continue;
        // Recorded before the procedure is switched, so the first message that arrives already
        // finds its skin.
        skinOf.Set(button, this);
        ::SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SkinButtonSubclassProc));
    }
    return buttonBaseProc;
}

void Skin::MakeListBrush() { GdiOf(*this).images.listBrush.Reset(::CreateSolidBrush(ColourOf(listBackgroundColor))); }

// Fits the windows to the values and bitmaps now in the skin. The order matters: the button
// handles are copied first because SetButtonRegions uses them, and it also needs the pictures from
// MakeButtonBitmaps. Handles that are null are skipped.
void Skin::ShapeWindows(const SkinWindows& windows)
{
    SkinImages& images = GdiOf(*this).images;
    CopyButtonWindows(windows);
    if (windows.mainWindow) {
        gdi::Region shape = MakeSkinRegion(images.mainBitmap.Get(), maskRed, maskGreen, maskBlue);
        HRGN given = shape.Get();
        images.windowRegion = gdi::GiveWindowRegion(windows.mainWindow, std::move(shape)) ? given : nullptr;
        ::SetWindowPos(windows.mainWindow, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    MakeButtonBitmaps(windows.mainWindow);
    SetButtonRegions();
    MakeListBrush();

    for (int i = 0; i < kSkinButtonCount; ++i)
        if (windows.buttons[i])
            ::MoveWindow(windows.buttons[i], buttonDestX[i][ButtonDefault], buttonDestY[i][ButtonDefault],
                         buttonWidth[i][ButtonDefault], buttonHeight[i][ButtonDefault], TRUE);
    if (windows.mainList) ::MoveWindow(windows.mainList, listX, listY, listWidth, listHeight, TRUE);
    // Each static is placed at the very spot of the main bitmap from which DrawStatic copies its
    // background, so it blends into the window. Moving one without the other would show a seam.
    for (int k = 0; k < kSkinStaticCount; ++k)
        if (windows.statics[k])
            ::MoveWindow(windows.statics[k], staticSourceX[k], staticSourceY[k], staticWidth[k], staticHeight[k], TRUE);
    if (windows.logo) ::MoveWindow(windows.logo, logoX, logoY, logoWidth, logoHeight, TRUE);
    if (windows.mainWindow) ::InvalidateRect(windows.mainWindow, nullptr, TRUE);
}

int Skin::Apply(const std::string& previousName, const std::string& newName, const SkinWindows& windows,
                const std::string& profileIniPath)
{
    // The new skin is loaded beside the one in force and swapped in only
    // when all of it loaded: a failure leaves the window, the skin and the
    // profile ini exactly as they were, with nothing to reload. The previous
    // name is therefore not needed; callers pass this skin's own name, which
    // the swap below replaces, so nothing reads it after the swap.
    (void)previousName;
    std::string currentFolder = files::CurrentFolder();
    Skin scratch;
    scratch.programFolder = programFolder;
    if (!IsPlainSkinFileName(newName) || scratch.LoadScript(ScriptPathOf(newName)) != 0) {
        ui::Message(nullptr, "Unable To Load Skin Script.", nullptr, ui::kIconError);
        return 1;
    }
    if (scratch.LoadBitmaps() != 0) {
        files::SetCurrentFolder(currentFolder);
        ui::Message(nullptr, "Could Not Load Skin Bitmaps.", "Skin Script Error", ui::kIconError);
        return 1;
    }

    bool wasVisible = windows.mainWindow && ::IsWindowVisible(windows.mainWindow);
    if (wasVisible) ::ShowWindow(windows.mainWindow, SW_HIDE);
    std::swap(static_cast<SkinValues&>(*this), static_cast<SkinValues&>(scratch));
    std::swap(GdiOf(*this).images, GdiOf(scratch).images);
    scriptPath.clear();
    ShapeWindows(windows);
    int result = 0;
    if (!profileIniPath.empty() && !SaveProfileSkin(profileIniPath, name)) result = 2;
    // Shown again where it stood among the windows, and not made active: a
    // dialog it owns (Skins, Profiles) stays in front of it and keeps the
    // focus.
    if (wasVisible)
        ::SetWindowPos(windows.mainWindow, nullptr, 0, 0, 0, 0,
                       SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return result;  // the scratch skin now holds the old bitmaps and frees them
}

// Draws the current state straight from the button sheet; buttonImages hold the default state only
// and serve the shapes. Index and state both select array entries, so either one out of range
// draws nothing.
void Skin::DrawButton(HDC dc, int index) const
{
    if (index < 0 || index >= kSkinButtonCount) return;
    int32_t state = buttonState[index];
    if (state < 0 || state >= kSkinStateCount) return;
    const SkinImages* images = ImagesOf(*this);
    BlitFrom(dc, 0, 0, buttonWidth[index][state], buttonHeight[index][state],
             images ? images->buttonBitmap : NoBitmap(), buttonSourceX[index][state], buttonSourceY[index][state]);
}

void Skin::DrawStatic(HDC dc, int k, const char* text) const
{
    if (k < 0 || k >= kSkinStaticCount) return;
    const SkinImages* images = ImagesOf(*this);
    BlitFrom(dc, 0, 0, staticWidth[k], staticHeight[k], images ? images->mainBitmap : NoBitmap(), staticSourceX[k],
             staticSourceY[k]);
    // StaticSelections gets its background only, whatever text is passed.
    if (k == StaticSelections || !text || !*text) return;
    gdi::Selection font(dc, ::GetStockObject(SYSTEM_FIXED_FONT));
    ::SetTextColor(dc, ColourOf(staticTextColor[k]));
    int previousMode = ::SetBkMode(dc, TRANSPARENT);
    // Right and bottom are the static's full size, not counted from the offset: with an offset of
    // 5 and a width of 100, the text has 95 columns before it is clipped.
    RECT area = {staticTextOffsetX[k], staticTextOffsetY[k], staticWidth[k], staticHeight[k]};
    ::DrawTextA(dc, text, -1, &area, 0);
    ::SetBkMode(dc, previousMode);
}

void Skin::DrawLogo(HDC dc) const
{
    const SkinImages* images = ImagesOf(*this);
    // Copies 310 by 200 pixels without scaling, whatever logoWidth and logoHeight say; a smaller
    // logo window shows the upper left part.
    BlitFrom(dc, 0, 0, 310, 200, images ? images->logoBitmap : NoBitmap(), 0, 0);
}

// The address comes from the skin, and opening through the shell could start a program as readily
// as a browser, so it is checked first. A refused address and a failed opening both return 1.
int Skin::OpenHomePage() const
{
    if (!IsSkinWebAddress(homePage)) return 1;
    return shell::Open(nullptr, homePage, shell::kShowMaximized) ? 0 : 1;
}

int Skin::OpenMail() const
{
    if (!IsSkinMailAddress(email)) return 1;
    return shell::Open(nullptr, "mailto:" + email, shell::kShowMaximized) ? 0 : 1;
}
