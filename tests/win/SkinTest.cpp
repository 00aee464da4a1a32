// The skin on real windows: loading its bitmaps, the window's and the
// buttons' shapes, applying another skin to a running window, the buttons'
// looks under the mouse, and the tooltips.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "app/Skin.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "tests/support/TestSupport.h"

using testing_support::FixturePath;
using testing_support::ReadFile;
using testing_support::SourcePath;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

void CopySkin(const std::string& from, const std::string& programFolder, const std::string& name,
              const std::string& newName = std::string())
{
    std::string target = programFolder + "Skins\\" + (newName.empty() ? name : newName);
    files::MakeFolder(programFolder + "Skins");
    files::MakeFolder(target);
    std::vector<files::FolderEntry> entries;
    ASSERT_TRUE(files::ListFolder(from, entries));
    for (const auto& entry : entries) {
        std::string to = entry.name;
        if (!newName.empty() && entry.name == name + ".fsk") to = newName + ".fsk";
        ASSERT_TRUE(files::Copy(files::JoinPath(from, entry.name), files::JoinPath(target, to), false));
    }
    if (!newName.empty()) {
        std::string script = ReadFile(target + "\\" + newName + ".fsk");
        std::string tag = "<Name>" + name + "</Name>";
        script.replace(script.find(tag), tag.size(), "<Name>" + newName + "</Name>");
        WriteFile(target + "\\" + newName + ".fsk", script);
    }
}

// A program folder with Skins\Default (the shipped skin) and
// Skins\Alternate (the test fixture).
struct ProgramFolder {
    TempFolder temp;
    std::string path = temp.Path() + "\\";
    ProgramFolder()
    {
        CopySkin(SourcePath("dist/Skins/Default"), path, "Default");
        CopySkin(FixturePath("skins/Alternate"), path, "Alternate");
    }
};

// Writes an uncompressed 24-bit bitmap file whose pixel (x, y) is colour(x, y).
template <typename Colour>
void WriteBitmap(const std::string& path, int width, int height, Colour colour)
{
    int stride = (width * 3 + 3) / 4 * 4;
    std::string pixels(size_t(stride) * height, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            COLORREF c = colour(x, y);
            size_t at = size_t(height - 1 - y) * stride + size_t(x) * 3;
            pixels[at] = char(GetBValue(c));
            pixels[at + 1] = char(GetGValue(c));
            pixels[at + 2] = char(GetRValue(c));
        }
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = DWORD(file.bfOffBits + pixels.size());
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = DWORD(pixels.size());
    WriteFile(path, std::string(reinterpret_cast<char*>(&file), sizeof file) +
                        std::string(reinterpret_cast<char*>(&info), sizeof info) + pixels);
}

bool EqualNoCaseForTest(const std::string& a, const std::string& b) { return ::lstrcmpiA(a.c_str(), b.c_str()) == 0; }

HBITMAP LoadBitmapFile(const std::string& path)
{
    return static_cast<HBITMAP>(::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

RECT RegionBox(HRGN region)
{
    RECT box{};
    ::GetRgnBox(region, &box);
    return box;
}

void PumpFor(DWORD milliseconds)
{
    DWORD start = ::GetTickCount();
    do {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        ::Sleep(5);
    } while (::GetTickCount() - start < milliseconds);
}

// A main window built the way the program builds its own, with the skin's
// owner drawing, so that the skin can be seen and driven.
class SkinnedWindow {
public:
    explicit SkinnedWindow(Skin& skin) : skin_(skin)
    {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&controls);
        HINSTANCE instance = ::GetModuleHandleA(nullptr);
        WNDCLASSA wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = Proc;
        wc.hInstance = instance;
        wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "SkinTestWindow";
        ::RegisterClassA(&wc);
        active_ = this;
        windows.mainWindow = ::CreateWindowExA(0, "SkinTestWindow", "Frameshelf", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                                               40, 40, skin.width, skin.height, nullptr, nullptr, instance, nullptr);
        HWND main = windows.mainWindow;
        for (int i = 0; i < kSkinButtonCount; ++i)
            windows.buttons[i] = ::CreateWindowExA(0, "button", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_OWNERDRAW,
                                                   0, 0, 1, 1, main, HMENU(INT_PTR(kSkinButtonIds[i])), instance, nullptr);
        windows.mainList = ::CreateWindowExA(0, "listbox", "",
                                             WS_CHILD | WS_VSCROLL | WS_HSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY, 0, 0,
                                             1, 1, main, HMENU(6), instance, nullptr);
        for (int k = 0; k < kSkinStaticCount; ++k)
            windows.statics[k] = ::CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0, 1, 1,
                                                   main, HMENU(INT_PTR(6 + k)), instance, nullptr);
        windows.tooltip = ::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
        windows.logo = ::CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_OWNERDRAW, 0, 0, 1, 1,
                                         main, HMENU(13), instance, nullptr);
        skin.CopyButtonWindows(windows);
        skin.AddTooltips(instance, nullptr, windows.tooltip);
        skin.SubclassButtons();
        skin.ShapeWindows(windows);
        ::ShowWindow(main, SW_SHOWNOACTIVATE);
        ::UpdateWindow(main);
        PumpFor(20);
    }
    ~SkinnedWindow()
    {
        ::DestroyWindow(windows.tooltip);
        ::DestroyWindow(windows.mainWindow);
        PumpFor(10);
        active_ = nullptr;
    }

    // The logo gives way to the list box, as the first command makes it.
    void ShowList()
    {
        ::DestroyWindow(windows.logo);
        windows.logo = nullptr;
        ::ShowWindow(windows.mainList, SW_SHOW);
    }

    SIZE WindowSize() const
    {
        RECT r{};
        ::GetWindowRect(windows.mainWindow, &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    }

    RECT ChildRect(HWND child) const
    {
        RECT r{};
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, windows.mainWindow, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    SkinWindows windows;
    std::vector<WPARAM> commands;
    std::string listName, count;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        SkinnedWindow* self = active_;
        if (!self) return ::DefWindowProcA(hwnd, message, wParam, lParam);
        switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = ::BeginPaint(hwnd, &paint);
            self->skin_.PaintMain(dc);
            ::EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            int id = int(item->CtlID);
            if (id == 6 || id == 7 || id == 8)
                self->skin_.DrawStatic(item->hDC, id - 6, id == 6 ? self->listName.c_str() : self->count.c_str());
            else if (id == 13)
                self->skin_.DrawLogo(item->hDC);
            else
                for (int i = 0; i < kSkinButtonCount; ++i)
                    if (kSkinButtonIds[i] == id) self->skin_.DrawButton(item->hDC, i);
            return TRUE;
        }
        case WM_CTLCOLORLISTBOX: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, RGB(self->skin_.listTextColor[0], self->skin_.listTextColor[1],
                                   self->skin_.listTextColor[2]));
            ::SetBkColor(dc, RGB(self->skin_.listBackgroundColor[0], self->skin_.listBackgroundColor[1],
                                 self->skin_.listBackgroundColor[2]));
            ::SetBkMode(dc, TRANSPARENT);
            ::SelectObject(dc, ::GetStockObject(SYSTEM_FONT));
            return reinterpret_cast<LRESULT>(self->skin_.listBrush);
        }
        case WM_COMMAND:
            self->commands.push_back(wParam);
            return 0;
        }
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }

    static SkinnedWindow* active_;
    Skin& skin_;
};
SkinnedWindow* SkinnedWindow::active_ = nullptr;

// Loads a skin of the program folder the way the start-up does.
int LoadSkin(Skin& skin, const std::string& programFolder, const std::string& name)
{
    skin.programFolder = programFolder;
    if (skin.LoadScript(skin.ScriptPathOf(name)) != 0) return 1;
    return skin.LoadBitmaps();
}

}  // namespace

TEST(SkinBitmaps, DefaultSkinLoadsAndIsShaped)
{
    ProgramFolder program;
    ui::Recorder recorder;
    Skin skin;
    ASSERT_EQ(0, LoadSkin(skin, program.path, "Default"));
    EXPECT_EQ(0u, recorder.Count());
    BITMAP main{};
    ASSERT_TRUE(::GetObjectA(skin.mainBitmap, sizeof main, &main));
    EXPECT_EQ(skin.width, main.bmWidth);
    EXPECT_EQ(skin.height, main.bmHeight);
    EXPECT_NE(nullptr, skin.buttonBitmap);
    EXPECT_NE(nullptr, skin.logoBitmap);
    EXPECT_TRUE(EqualNoCaseForTest(files::CurrentFolder(), program.path + "Skins\\Default"))
        << files::CurrentFolder();

    HRGN shape = Skin::MakeRegion(skin.mainBitmap, skin.maskRed, skin.maskGreen, skin.maskBlue);
    ASSERT_NE(nullptr, shape);
    RECT box = RegionBox(shape);
    EXPECT_EQ(0, box.left);
    EXPECT_EQ(skin.width, box.right);
    EXPECT_FALSE(::PtInRegion(shape, 0, 0)) << "rounded corner";
    EXPECT_FALSE(::PtInRegion(shape, skin.width - 1, skin.height - 1));
    EXPECT_TRUE(::PtInRegion(shape, skin.width / 2, 0));
    EXPECT_TRUE(::PtInRegion(shape, skin.width / 2, skin.height / 2));
    ::DeleteObject(shape);
}

TEST(SkinBitmaps, EachBitmapThatFailsShowsItsMessage)
{
    struct Case {
        const char* what;
        const char* file;       // the file to spoil
        const char* replaceBy;  // its new content: "" deletes it, "big" writes a 4097-pixel-wide bitmap
        const char* message;
    } cases[] = {
        {"missing button bitmap", "Buttons.bmp", "", "Could Not Load Button Bitmap."},
        {"missing main bitmap", "Main.bmp", "", "Could Not Load Main Bitmap."},
        {"missing logo", "Logo.bmp", "", "Could Not Load Logo Bitmap."},
        {"main bitmap too wide", "Main.bmp", "big", "Could Not Load Main Bitmap."},
        {"button bitmap not a bitmap", "Buttons.bmp", "GIF89a not a bitmap at all", "Could Not Load Button Bitmap."},
        {"logo cut short", "Logo.bmp", "cut", "Could Not Load Logo Bitmap."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder program;
        std::string path = program.path + "Skins\\Default\\" + c.file;
        std::string text = c.replaceBy;
        if (text.empty())
            files::Delete(path);
        else if (text == "big")
            WriteBitmap(path, 4097, 2, [](int, int) { return RGB(1, 2, 3); });
        else if (text == "cut")
            WriteFile(path, ReadFile(path).substr(0, 1000));
        else
            WriteFile(path, text);
        ui::Recorder recorder;
        Skin skin;
        EXPECT_EQ(1, LoadSkin(skin, program.path, "Default"));
        ASSERT_EQ(1u, recorder.Count());
        ui::RecordedBox box = recorder.Boxes()[0];
        EXPECT_EQ(c.message, box.text);
        EXPECT_FALSE(box.hasCaption);
        EXPECT_EQ(0u, box.flags);
        EXPECT_EQ(nullptr, box.owner);
    }
}

TEST(SkinBitmaps, BitmapNamesStayInsideTheSkinFolder)
{
    ProgramFolder program;
    // A bitmap beside the Skins folder that a script tries to reach.
    ASSERT_TRUE(files::Copy(program.path + "Skins\\Default\\Main.bmp", program.path + "Outside.bmp", false));
    for (const char* name : {"..\\..\\Outside.bmp", "C:Outside.bmp", "/Outside.bmp"}) {
        SCOPED_TRACE(name);
        std::string scriptPath = program.path + "Skins\\Default\\Default.fsk";
        std::string script = ReadFile(scriptPath);
        size_t at = script.find("<MainBitmap>") + 12;
        script.replace(at, script.find("</MainBitmap>") - at, name);
        WriteFile(scriptPath, script);
        ui::Recorder recorder;
        Skin skin;
        EXPECT_EQ(1, LoadSkin(skin, program.path, "Default"));
        EXPECT_EQ(std::vector<std::string>{"Could Not Load Main Bitmap."}, recorder.Texts());
    }
}

TEST(SkinShapes, WidthIsCutToAMultipleOfFour)
{
    TempFolder temp;
    std::string path = temp / "wide.bmp";
    WriteBitmap(path, 401, 10, [](int x, int) { return x == 0 ? RGB(255, 0, 255) : RGB(10, 20, 30); });
    HBITMAP bitmap = LoadBitmapFile(path);
    ASSERT_NE(nullptr, bitmap);
    HRGN shape = Skin::MakeRegion(bitmap, 255, 0, 255);
    ASSERT_NE(nullptr, shape);
    RECT box = RegionBox(shape);
    EXPECT_EQ(1, box.left);
    EXPECT_EQ(400, box.right);
    EXPECT_EQ(10, box.bottom);
    ::DeleteObject(shape);

    // A mask colour found nowhere leaves the cut rectangle whole.
    shape = Skin::MakeRegion(bitmap, 0, 255, 0);
    HRGN whole = ::CreateRectRgn(0, 0, 400, 10);
    EXPECT_TRUE(::EqualRgn(shape, whole));
    ::DeleteObject(whole);
    ::DeleteObject(shape);
    ::DeleteObject(bitmap);
    EXPECT_EQ(nullptr, Skin::MakeRegion(nullptr, 0, 0, 0));
}

TEST(SkinShapes, RowRunsGiveThePerPixelShape)
{
    TempFolder temp;
    std::mt19937 random(401);
    for (int round = 0; round < 12; ++round) {
        int width = 4 + int(random() % 60), height = 1 + int(random() % 40);
        std::vector<COLORREF> colours(size_t(width) * height);
        for (COLORREF& c : colours) {
            unsigned pick = random() % 4;
            c = pick < 2 ? RGB(0, 128, 255) : pick == 2 ? RGB(0, 128, 254) : RGB(200, 10, 10);
        }
        std::string path = temp / ("random" + std::to_string(round) + ".bmp");
        WriteBitmap(path, width, height, [&](int x, int y) { return colours[size_t(y) * width + x]; });
        HBITMAP bitmap = LoadBitmapFile(path);
        ASSERT_NE(nullptr, bitmap);
        // The reference: the rectangle, and one 1 x 1 XOR per mask pixel.
        int used = width - width % 4;
        HRGN reference = ::CreateRectRgn(0, 0, used, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < used; ++x)
                if (colours[size_t(y) * width + x] == RGB(0, 128, 255)) {
                    HRGN dot = ::CreateRectRgn(x, y, x + 1, y + 1);
                    ::CombineRgn(reference, reference, dot, RGN_XOR);
                    ::DeleteObject(dot);
                }
        HRGN shape = Skin::MakeRegion(bitmap, 0, 128, 255);
        ASSERT_NE(nullptr, shape);
        EXPECT_TRUE(::EqualRgn(shape, reference)) << width << " x " << height;
        ::DeleteObject(shape);
        ::DeleteObject(reference);
        ::DeleteObject(bitmap);
    }
}

TEST(SkinShapes, RaggedShapeOfHalfAMillionRuns)
{
    TempFolder temp;
    std::string path = temp / "checkers.bmp";
    WriteBitmap(path, 1024, 1024, [](int x, int y) { return (x + y) % 2 ? RGB(255, 0, 255) : RGB(9, 9, 9); });
    HBITMAP bitmap = LoadBitmapFile(path);
    ASSERT_NE(nullptr, bitmap);
    HRGN shape = Skin::MakeRegion(bitmap, 255, 0, 255);
    ASSERT_NE(nullptr, shape);
    EXPECT_EQ(1024, RegionBox(shape).right);
    for (int probe : {0, 1, 511, 1022, 1023}) {
        EXPECT_TRUE(::PtInRegion(shape, probe, probe)) << probe;
        EXPECT_FALSE(::PtInRegion(shape, probe ^ 1, probe)) << probe;
    }
    ::DeleteObject(shape);
    ::DeleteObject(bitmap);
}

TEST(SkinApply, FixtureSkinReshapesTheWindowAndIsRecorded)
{
    ProgramFolder program;
    std::string ini = program.path + "Alice.ini";
    WriteFile(ini, "Default");
    ui::Recorder recorder;
    Skin skin;
    ASSERT_EQ(0, LoadSkin(skin, program.path, "Default"));
    SkinnedWindow window(skin);
    SIZE before = window.WindowSize();
    EXPECT_EQ(720, before.cx);
    EXPECT_EQ(512, before.cy);
    RECT viewBefore = window.ChildRect(window.windows.buttons[ButtonView]);

    EXPECT_EQ(0, skin.Apply(skin.name, "Alternate", window.windows, ini));
    EXPECT_EQ(0u, recorder.Count());
    EXPECT_EQ("Alternate", skin.name);
    EXPECT_EQ("Alternate", ReadFile(ini));
    EXPECT_TRUE(skin.scriptPath.empty());
    EXPECT_TRUE(::IsWindowVisible(window.windows.mainWindow));
    SIZE after = window.WindowSize();
    EXPECT_EQ(404, after.cx);
    EXPECT_EQ(300, after.cy);

    HRGN shape = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(window.windows.mainWindow, shape));
    RECT box = RegionBox(shape);
    EXPECT_EQ(404, box.right);
    EXPECT_EQ(300, box.bottom);
    EXPECT_FALSE(::PtInRegion(shape, 2, 2)) << "the fixture's cut corner";
    EXPECT_TRUE(::PtInRegion(shape, 30, 2));
    ::DeleteObject(shape);

    RECT view = window.ChildRect(window.windows.buttons[ButtonView]);
    EXPECT_FALSE(::EqualRect(&view, &viewBefore));
    EXPECT_EQ(skin.buttonDestX[ButtonView][0], view.left);
    EXPECT_EQ(skin.buttonDestY[ButtonView][0], view.top);
    RECT list = window.ChildRect(window.windows.mainList);
    EXPECT_EQ(skin.listX, list.left);
    EXPECT_EQ(skin.listWidth, list.right - list.left);
    // The button's shape comes from the fixture's look: its top-left pixel is cut.
    HRGN buttonShape = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(window.windows.buttons[ButtonView], buttonShape));
    EXPECT_FALSE(::PtInRegion(buttonShape, 0, 0));
    EXPECT_TRUE(::PtInRegion(buttonShape, 1, 0));
    ::DeleteObject(buttonShape);

    // And back again.
    EXPECT_EQ(0, skin.Apply(skin.name, "Default", window.windows, ini));
    EXPECT_EQ("Default", ReadFile(ini));
    EXPECT_EQ(720, window.WindowSize().cx);
}

TEST(SkinApply, BrokenSkinKeepsTheOneInForce)
{
    ProgramFolder program;
    CopySkin(FixturePath("skins/Alternate"), program.path, "Alternate", "Broken");
    files::Delete(program.path + "Skins\\Broken\\Sheet.bmp");
    std::string ini = program.path + "Alice.ini";
    WriteFile(ini, "Default");
    Skin skin;
    ASSERT_EQ(0, LoadSkin(skin, program.path, "Default"));
    SkinnedWindow window(skin);
    HBITMAP mainBitmap = skin.mainBitmap;
    HBRUSH brush = skin.listBrush;
    std::string folder = files::CurrentFolder();

    struct Case {
        const char* skinName;
        std::vector<std::string> texts;
    } cases[] = {
        {"Broken", {"Could Not Load Button Bitmap.", "Could Not Load Skin Bitmaps."}},
        {"Missing", {"Unable To Load Skin Script."}},
        {"..\\Skins\\Default", {"Unable To Load Skin Script."}},
        {"", {"Unable To Load Skin Script."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skinName);
        ui::Recorder recorder;
        EXPECT_EQ(1, skin.Apply(skin.name, c.skinName, window.windows, ini));
        EXPECT_EQ(c.texts, recorder.Texts());
        ui::RecordedBox last = recorder.Boxes().back();
        EXPECT_TRUE(last.flags & ui::kIconError);
        EXPECT_EQ(last.text == "Could Not Load Skin Bitmaps." ? "Skin Script Error" : "", last.caption);
        EXPECT_EQ("Default", skin.name);
        EXPECT_EQ("Default", ReadFile(ini));
        EXPECT_EQ(mainBitmap, skin.mainBitmap);
        EXPECT_EQ(brush, skin.listBrush);
        EXPECT_EQ(720, window.WindowSize().cx);
        EXPECT_TRUE(::IsWindowVisible(window.windows.mainWindow));
        EXPECT_TRUE(EqualNoCaseForTest(folder, files::CurrentFolder()));
    }
    // Nothing of the failed tries lingers: a good skin still applies.
    ui::Recorder recorder;
    EXPECT_EQ(0, skin.Apply(skin.name, "Alternate", window.windows, ini));
    EXPECT_EQ(0u, recorder.Count());
    EXPECT_EQ("Alternate", ReadFile(ini));
}

namespace {

// Other programs on the same display may move the cursor, and a button that
// the cursor crosses runs its own timer: put the cursor over `button` and
// retry until it stayed there, the button lit, while the hover timer ran.
bool HoverWithCursorInside(Skin& skin, HWND button, int index)
{
    RECT rect{};
    ::GetWindowRect(button, &rect);
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    for (int attempt = 0; attempt < 40; ++attempt) {
        ::SetCursorPos(centre.x, centre.y);
        ::SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(centre.x - rect.left, centre.y - rect.top));
        if (skin.buttonState[index] != ButtonHover) return false;
        PumpFor(60);
        POINT now{};
        ::GetCursorPos(&now);
        if (now.x == centre.x && now.y == centre.y && skin.buttonState[index] == ButtonHover) return true;
    }
    return false;
}

// Moves the cursor away until every button is back in its Default look.
bool LeaveAll(Skin& skin, POINT away)
{
    for (int wait = 0; wait < 100; ++wait) {
        ::SetCursorPos(away.x, away.y);
        PumpFor(10);
        bool all = true;
        for (int32_t state : skin.buttonState) all = all && state == ButtonDefault;
        if (all) return true;
    }
    return false;
}

// The colour DrawButton puts at (x, y) of the button in its current state.
COLORREF DrawnPixel(const Skin& skin, int index, int x, int y)
{
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP canvas = ::CreateCompatibleBitmap(screen, 100, 100);
    HGDIOBJ previous = ::SelectObject(memory, canvas);
    skin.DrawButton(memory, index);
    COLORREF colour = ::GetPixel(memory, x, y);
    ::SelectObject(memory, previous);
    ::DeleteObject(canvas);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return colour;
}

}  // namespace

TEST(SkinButtons, HoverClickAndLeave)
{
    ProgramFolder program;
    Skin skin;
    ASSERT_EQ(0, LoadSkin(skin, program.path, "Default"));
    SkinnedWindow window(skin);
    HWND view = window.windows.buttons[ButtonView];

    // Over the button's shape the timer keeps running and changes nothing.
    EXPECT_TRUE(HoverWithCursorInside(skin, view, ButtonView));

    ::SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 30));
    EXPECT_EQ(ButtonClicked, skin.buttonState[ButtonView]);
    EXPECT_TRUE(window.commands.empty());
    ::SendMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(40, 30));
    EXPECT_EQ(ButtonHover, skin.buttonState[ButtonView]);
    EXPECT_EQ(std::vector<WPARAM>{1}, window.commands);

    HWND close = window.windows.buttons[ButtonClose];
    ::SendMessageA(close, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(14, 14));
    ::SendMessageA(close, WM_LBUTTONUP, 0, MAKELPARAM(14, 14));
    EXPECT_EQ((std::vector<WPARAM>{1, 10}), window.commands);

    // The second press of a double click: pressed look, no capture, and one
    // command on its release (no BN_DOUBLECLICKED besides).
    ::SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 30));
    ::SendMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(40, 30));
    ::SendMessageA(view, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, 30));
    EXPECT_EQ(ButtonClicked, skin.buttonState[ButtonView]);
    EXPECT_NE(view, ::GetCapture());
    ::SendMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(40, 30));
    EXPECT_EQ((std::vector<WPARAM>{1, 10, 1, 1}), window.commands);

    // The cursor leaves: the next timer tick puts every button back.
    RECT rect{};
    ::GetWindowRect(view, &rect);
    EXPECT_TRUE(LeaveAll(skin, POINT{rect.right + 300, rect.bottom + 200}));

    // Each look is drawn from its state's own rectangle of the button bitmap.
    COLORREF looks[3];
    for (int state = 0; state < 3; ++state) {
        skin.buttonState[ButtonView] = state;
        looks[state] = DrawnPixel(skin, ButtonView, 8, 40);
    }
    EXPECT_NE(looks[0], looks[1]);
    EXPECT_NE(looks[1], looks[2]);
    skin.buttonState[ButtonView] = 3;  // no such look: nothing is drawn
    EXPECT_EQ(RGB(0, 0, 0), DrawnPixel(skin, ButtonView, 8, 40));
}

TEST(SkinButtons, TooltipsNameEachButton)
{
    ProgramFolder program;
    Skin skin;
    ASSERT_EQ(0, LoadSkin(skin, program.path, "Default"));
    {
        SkinnedWindow window(skin);
        EXPECT_EQ(7, int(::SendMessageA(window.windows.tooltip, TTM_GETTOOLCOUNT, 0, 0)));
        for (int i = 0; i < kSkinButtonCount; ++i) {
            char text[80] = "";
            TOOLINFOA tool{};
            tool.cbSize = TTTOOLINFOA_V2_SIZE;
            tool.lpszText = text;
            ASSERT_TRUE(::SendMessageA(window.windows.tooltip, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&tool)));
            EXPECT_EQ(reinterpret_cast<UINT_PTR>(window.windows.buttons[i]), tool.uId);
            EXPECT_STREQ(kSkinTooltipTexts[i], text);
        }
        EXPECT_NE(nullptr, skin.tooltipHook);
        PumpFor(20);
    }
    skin.Release();
    EXPECT_EQ(nullptr, skin.tooltipHook);
    EXPECT_EQ(nullptr, skin.mainBitmap);
    skin.Release();
}

TEST(SkinStatics, StatusTextsFitThirtyNineCharacters)
{
    Skin skin;
    skin.programFolder = SourcePath("dist/");
    ASSERT_EQ(0, skin.LoadScript(skin.ScriptPathOf("Default")));
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ previous = ::SelectObject(screen, ::GetStockObject(SYSTEM_FIXED_FONT));
    SIZE text{};
    ::GetTextExtentPoint32A(screen, std::string(39, 'W').c_str(), 39, &text);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    for (int k : {StaticList, StaticNumber}) {
        EXPECT_LE(text.cx, skin.staticWidth[k] - skin.staticTextOffsetX[k]) << k;
        EXPECT_LE(text.cy, skin.staticHeight[k] - skin.staticTextOffsetY[k]) << k;
    }
}

TEST(SkinLinks, OnlyWebAndMailAddressesAreHandedToTheShell)
{
    // These are refused before the shell sees them; the addresses that pass
    // are checked in the core tests (opening one would start a browser).
    Skin skin;
    for (const char* page : {"C:\\windows\\notepad.exe", "file:///C:/windows/notepad.exe", "notepad", ""}) {
        skin.homePage = page;
        EXPECT_EQ(1, skin.OpenHomePage()) << page;
    }
    for (const char* mail : {"C:\\windows\\notepad.exe", "mailto:x@example.org", "x@example.org?attach=C:\\a", ""}) {
        skin.email = mail;
        EXPECT_EQ(1, skin.OpenMail()) << mail;
    }
}

// Not a check: with FS_SKIN_SHOWCASE=seconds the default skin stays on
// screen, first with its logo, then with a filled list, for a screenshot.
TEST(SkinShowcase, KeepsTheDefaultSkinOnScreen)
{
    const char* seconds = std::getenv("FS_SKIN_SHOWCASE");
    if (!seconds) GTEST_SKIP() << "set FS_SKIN_SHOWCASE to look at the skin";
    ProgramFolder program;
    Skin skin;
    ASSERT_EQ(0, LoadSkin(skin, program.path, "Default"));
    SkinnedWindow window(skin);
    DWORD each = DWORD(std::atoi(seconds)) * 1000;
    PumpFor(each);
    window.ShowList();
    const char* titles[] = {"2001: A Space Odyssey", "Alien", "Amelie", "Blade Runner", "Casablanca",
                            "Chinatown", "City of God", "Fargo", "Heat", "In the Mood for Love",
                            "Jaws", "Lawrence of Arabia", "Metropolis", "North by Northwest", "Psycho",
                            "Rashomon", "Seven Samurai", "Spirited Away", "The Godfather", "The Third Man",
                            "Vertigo", "Wings of Desire", "Yojimbo", "Zodiac", "Zulu", "Zorba the Greek"};
    for (const char* title : titles) ::SendMessageA(window.windows.mainList, LB_ADDSTRING, 0, LPARAM(title));
    ::SendMessageA(window.windows.mainList, LB_SETSEL, TRUE, 4);
    window.listName = "Gimme Import-> Maximilian Longname-Smit";  // 39 characters
    window.count = "Number of Movies: 26";
    ::InvalidateRect(window.windows.statics[0], nullptr, FALSE);
    ::InvalidateRect(window.windows.statics[1], nullptr, FALSE);
    HWND find = window.windows.buttons[ButtonFind];
    ::SendMessageA(find, WM_MOUSEMOVE, 0, 0);
    ::KillTimer(find, 0);
    PumpFor(each);
}
