// The skin on the program's own main window: applying another skin to it,
// a broken skin that keeps the one in force, the buttons' looks and
// commands under the mouse, and the tooltips.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppState_win.h"
#include "app/MainWindow_win.h"
#include "app/Skin_win.h"
#include "gui/Controls_win.h"
#include "platform/files.h"
#include "platform/handles_win.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WinMessages.h"
#include "tests/win/FrameshelfFixture.h"

using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

void PumpFor(DWORD milliseconds)
{
    DWORD start = ::GetTickCount();
    do {
        testing_support::PumpQueuedMessages();
        ::Sleep(5);
    } while (::GetTickCount() - start < milliseconds);
}

bool SameFolder(const std::string& a, const std::string& b) { return ::lstrcmpiA(a.c_str(), b.c_str()) == 0; }

SIZE WindowSize(HWND window)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

RECT ChildRect(HWND parent, HWND child)
{
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The window's shape, or an empty owner when it has none.
gdi::Region ShapeOf(HWND window)
{
    gdi::Region shape(::CreateRectRgn(0, 0, 0, 0));
    if (::GetWindowRgn(window, shape.Get()) == ERROR) shape.Reset();
    return shape;
}

class SkinWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture::AddAlternateSkin(install);
        // Without auto-save a close asks first, and No keeps the program on.
        install.WriteSettings("Anna", false);
        window = fixture::StartMainWindow(install);
        ASSERT_NE(nullptr, window);
        ini = install.ProfileFile("Anna", "Anna.ini");
    }
    void TearDown() override { fixture::EndMainWindow(window); }

    int Apply(const std::string& name) { return CurrentSkin.Apply(CurrentSkin.name, name, MainSkinWindows(), ini); }

    fixture::Installation install;
    HWND window = nullptr;
    std::string ini;
};

TEST_F(SkinWindowTest, AnotherSkinReshapesTheWindowAndIsRecorded)
{
    ui::Recorder boxes;
    EXPECT_EQ("Default", CurrentSkin.name);
    EXPECT_EQ(720, WindowSize(window).cx);
    EXPECT_EQ(512, WindowSize(window).cy);
    RECT viewBefore = ChildRect(window, App.viewButton);

    EXPECT_EQ(0, Apply("Alternate"));
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    EXPECT_EQ("Alternate", CurrentSkin.name);
    EXPECT_EQ("Alternate", ReadFile(ini));
    EXPECT_TRUE(CurrentSkin.scriptPath.empty());
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(404, WindowSize(window).cx);
    EXPECT_EQ(300, WindowSize(window).cy);

    gdi::Region shape = ShapeOf(window);
    ASSERT_TRUE(shape);
    RECT box{};
    ::GetRgnBox(shape.Get(), &box);
    EXPECT_EQ(404, box.right);
    EXPECT_EQ(300, box.bottom);
    EXPECT_FALSE(::PtInRegion(shape.Get(), 2, 2)) << "the fixture's cut corner";
    EXPECT_TRUE(::PtInRegion(shape.Get(), 30, 2));

    RECT view = ChildRect(window, App.viewButton);
    EXPECT_FALSE(::EqualRect(&view, &viewBefore));
    EXPECT_EQ(CurrentSkin.buttonDestX[ButtonView][0], view.left);
    EXPECT_EQ(CurrentSkin.buttonDestY[ButtonView][0], view.top);
    RECT list = ChildRect(window, App.mainList);
    EXPECT_EQ(CurrentSkin.listX, list.left);
    EXPECT_EQ(CurrentSkin.listWidth, list.right - list.left);
    // The button's shape comes from the fixture's look: its top-left pixel is cut.
    gdi::Region buttonShape = ShapeOf(App.viewButton);
    ASSERT_TRUE(buttonShape);
    EXPECT_FALSE(::PtInRegion(buttonShape.Get(), 0, 0));
    EXPECT_TRUE(::PtInRegion(buttonShape.Get(), 1, 0));
    // The list box is painted with the new skin's brush.
    HDC dc = ::GetDC(App.mainList);
    LRESULT brush = ::SendMessageA(window, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                   reinterpret_cast<LPARAM>(App.mainList));
    ::ReleaseDC(App.mainList, dc);
    EXPECT_EQ(reinterpret_cast<LRESULT>(ListBrushOf(CurrentSkin)), brush);

    // And back again.
    EXPECT_EQ(0, Apply("Default"));
    EXPECT_EQ("Default", ReadFile(ini));
    EXPECT_EQ(720, WindowSize(window).cx);
}

TEST_F(SkinWindowTest, ABrokenSkinKeepsTheOneInForce)
{
    fixture::CopyTree(install.Path("Skins\\Alternate"), install.Path("Skins\\Broken"));
    files::Move(install.Path("Skins\\Broken\\Alternate.fsk"), install.Path("Skins\\Broken\\Broken.fsk"));
    std::string script = ReadFile(install.Path("Skins\\Broken\\Broken.fsk"));
    script.replace(script.find("<Name>Alternate</Name>"), 22, "<Name>Broken</Name>");
    WriteFile(install.Path("Skins\\Broken\\Broken.fsk"), script);
    files::Delete(install.Path("Skins\\Broken\\Sheet.bmp"));
    const SkinImages* images = ImagesOf(CurrentSkin);
    ASSERT_NE(nullptr, images);
    HBITMAP mainBitmap = images->mainBitmap.Get();
    HBRUSH brush = images->listBrush.Get();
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
        ui::Recorder boxes;
        EXPECT_EQ(1, Apply(c.skinName));
        EXPECT_EQ(c.texts, boxes.Texts());
        ui::RecordedBox last = boxes.Boxes().back();
        EXPECT_TRUE(last.flags & ui::kIconError);
        EXPECT_EQ(last.text == "Could Not Load Skin Bitmaps." ? "Skin Script Error" : "Frameshelf", last.caption);
        EXPECT_EQ("Default", CurrentSkin.name);
        EXPECT_EQ("Default", ReadFile(ini));
        EXPECT_EQ(mainBitmap, ImagesOf(CurrentSkin)->mainBitmap.Get());
        EXPECT_EQ(brush, ListBrushOf(CurrentSkin));
        EXPECT_EQ(720, WindowSize(window).cx);
        EXPECT_TRUE(::IsWindowVisible(window));
        EXPECT_TRUE(SameFolder(folder, files::CurrentFolder()));
    }
    // Nothing of the failed tries lingers: a good skin still applies.
    ui::Recorder boxes;
    EXPECT_EQ(0, Apply("Alternate"));
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_EQ("Alternate", ReadFile(ini));
}

// Other programs on the same display may move the cursor, and a button that
// the cursor crosses runs its own timer: put the cursor over `button` and
// retry until it stayed there, the button lit, while the hover timer ran.
bool HoverWithCursorInside(HWND button, int index)
{
    RECT rect{};
    ::GetWindowRect(button, &rect);
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    for (int attempt = 0; attempt < 40; ++attempt) {
        ::SetCursorPos(centre.x, centre.y);
        ::SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(centre.x - rect.left, centre.y - rect.top));
        if (CurrentSkin.buttonState[index] != ButtonHover) return false;
        PumpFor(60);
        POINT now{};
        ::GetCursorPos(&now);
        if (now.x == centre.x && now.y == centre.y && CurrentSkin.buttonState[index] == ButtonHover) return true;
    }
    return false;
}

// Moves the cursor away until every button is back in its Default look.
bool LeaveAll(POINT away)
{
    for (int wait = 0; wait < 100; ++wait) {
        ::SetCursorPos(away.x, away.y);
        PumpFor(10);
        bool all = true;
        for (int32_t state : CurrentSkin.buttonState) all = all && state == ButtonDefault;
        if (all) return true;
    }
    return false;
}

// The colour DrawButton puts at (x, y) of the button in its current state.
COLORREF DrawnPixel(int index, int x, int y)
{
    gdi::WindowDC screen(nullptr);
    gdi::MemoryDC memory(::CreateCompatibleDC(screen.Get()));
    gdi::Bitmap canvas(::CreateCompatibleBitmap(screen.Get(), 100, 100));
    gdi::Selection selected(memory.Get(), canvas.Get());
    CurrentSkin.DrawButton(memory.Get(), index);
    return ::GetPixel(memory.Get(), x, y);
}

size_t Questions(const ui::Recorder& boxes, const std::string& text)
{
    size_t n = 0;
    for (const std::string& shown : boxes.Texts()) n += shown == text;
    return n;
}

TEST_F(SkinWindowTest, ButtonsLightUpAndSendTheirCommandOnce)
{
    ui::Recorder boxes;
    boxes.SetDefaultAnswer(ui::kIdNo);
    HWND view = App.viewButton;

    // Over the button's shape the timer keeps running and changes nothing.
    EXPECT_TRUE(HoverWithCursorInside(view, ButtonView));

    ::SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 30));
    EXPECT_EQ(ButtonClicked, CurrentSkin.buttonState[ButtonView]);
    EXPECT_NE(nullptr, App.logo);  // nothing before the release
    ::SendMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(40, 30));
    EXPECT_EQ(ButtonHover, CurrentSkin.buttonState[ButtonView]);
    // The View command ran: the logo gave way to the list.
    EXPECT_EQ(nullptr, App.logo);
    EXPECT_EQ(25, ListBoxCount(App.mainList));

    // Close asks "Exit, mmm?" once a click; the second press of a double
    // click is a press too (pressed look, no capture), and its release sends
    // one command, with no BN_DOUBLECLICKED besides.
    HWND close = App.closeButton;
    ::SendMessageA(close, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(14, 14));
    ::SendMessageA(close, WM_LBUTTONUP, 0, MAKELPARAM(14, 14));
    EXPECT_EQ(1u, Questions(boxes, "Exit, mmm?"));
    ::SendMessageA(close, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(14, 14));
    EXPECT_EQ(ButtonClicked, CurrentSkin.buttonState[ButtonClose]);
    EXPECT_NE(close, ::GetCapture());
    ::SendMessageA(close, WM_LBUTTONUP, 0, MAKELPARAM(14, 14));
    EXPECT_EQ(2u, Questions(boxes, "Exit, mmm?"));
    EXPECT_TRUE(::IsWindowVisible(window));

    // The cursor leaves: the next timer tick puts every button back.
    RECT rect{};
    ::GetWindowRect(view, &rect);
    EXPECT_TRUE(LeaveAll(POINT{rect.right + 300, rect.bottom + 200}));

    // Each look is drawn from its state's own rectangle of the button bitmap.
    COLORREF looks[3];
    for (int state = 0; state < 3; ++state) {
        CurrentSkin.buttonState[ButtonView] = state;
        looks[state] = DrawnPixel(ButtonView, 8, 40);
    }
    EXPECT_NE(looks[0], looks[1]);
    EXPECT_NE(looks[1], looks[2]);
    CurrentSkin.buttonState[ButtonView] = 3;  // no such look: nothing is drawn
    EXPECT_EQ(RGB(0, 0, 0), DrawnPixel(ButtonView, 8, 40));
    CurrentSkin.buttonState[ButtonView] = ButtonDefault;
}

TEST_F(SkinWindowTest, TooltipsNameEachButtonUntilTheSkinIsReleased)
{
    SkinWindows windows = MainSkinWindows();
    EXPECT_EQ(7, int(::SendMessageA(App.tooltip, TTM_GETTOOLCOUNT, 0, 0)));
    for (int i = 0; i < kSkinButtonCount; ++i) {
        char text[80] = "";
        TOOLINFOA tool{};
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        tool.lpszText = text;
        ASSERT_TRUE(::SendMessageA(App.tooltip, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&tool)));
        EXPECT_EQ(reinterpret_cast<UINT_PTR>(windows.buttons[i]), tool.uId);
        EXPECT_STREQ(kSkinTooltipTexts[i], text);
    }
    ASSERT_NE(nullptr, CurrentSkin.gdi);
    EXPECT_TRUE(CurrentSkin.gdi->tooltipHook);
    PumpFor(20);
    CurrentSkin.Release();
    EXPECT_EQ(nullptr, CurrentSkin.gdi);
    EXPECT_EQ(nullptr, ImagesOf(CurrentSkin));
    CurrentSkin.Release();
}

// Not a check: with FS_SKIN_SHOWCASE=seconds the program's window stays on
// screen with the default skin, first with its logo, then with Anna's list,
// for a screenshot.
TEST_F(SkinWindowTest, ShowcaseKeepsTheDefaultSkinOnScreen)
{
    const char* seconds = std::getenv("FS_SKIN_SHOWCASE");
    if (!seconds) GTEST_SKIP() << "set FS_SKIN_SHOWCASE to look at the skin";
    ui::Recorder boxes;
    DWORD each = DWORD(std::atoi(seconds)) * 1000;
    PumpFor(each);
    ::SendMessageA(window, WM_COMMAND, IDC_MAIN_VIEW, 0);
    ::SendMessageA(App.mainList, LB_SETSEL, TRUE, 4);
    ::SendMessageA(App.findButton, WM_MOUSEMOVE, 0, 0);
    ::KillTimer(App.findButton, 0);
    PumpFor(each);
}

}  // namespace
