// The main window used with the keyboard alone, under Wine: the keys that
// open a window's menu (F10, Alt, the context-menu key, Shift+F10) open the
// main menu that the skin's Menu button opens, a command without a Ctrl
// shortcut is reached by its letters, and the film list keeps the keyboard
// focus through the Delete question answered No. The keys are the messages
// the keyboard puts in the queue of the window that has the focus: real
// input would go to whichever window of the display is in front. The
// focus and the activation are the display's, so these tests run alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/AppState_win.h"
#include "gui/Controls_win.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "store/MovieList.h"
#include "tests/support/WinMessages.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/win/FrameshelfFixture.h"

namespace {

// A key's lParam: one press, its scan code, and the Alt and release bits.
LPARAM KeyData(WORD key, bool alt, bool up)
{
    UINT scan = ::MapVirtualKeyA(key, 0);
    LPARAM data = 1 | static_cast<LPARAM>(scan << 16);
    if (alt) data |= LPARAM(1) << 29;
    if (up) data |= LPARAM(3) << 30;
    return data;
}

// Sets or clears a key in this thread's keyboard state, as a held Shift.
void HoldKey(WORD key, bool down)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[key] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// The messages of a key pressed and released, for the window that has the
// focus: F10, and Alt held alone, are system keys.
void PostKey(HWND focus, WORD key)
{
    bool system = key == VK_F10 || key == VK_MENU;
    ::PostMessageA(focus, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, KeyData(key, key == VK_MENU, false));
    ::PostMessageA(focus, system ? WM_SYSKEYUP : WM_KEYUP, key, KeyData(key, false, true));
}

// Runs this (the window's) thread's messages while `user` works on a
// thread of its own; a menu that opens runs its own loop until it closes.
void WhileUser(const std::function<void()>& user)
{
    std::atomic<bool> done{false};
    std::thread person([&] {
        user();
        done = true;
    });
    while (!done) {
        testing_support::PumpQueuedMessages();
        ::Sleep(5);
    }
    person.join();
    testing_support::PumpQueuedMessages();
}

// A pop-up menu of this process shown within `timeoutMs`; null when none.
HWND WaitForMenu(int timeoutMs)
{
    testing_support::WindowQuery popup;
    popup.className = "#32768";  // the class of pop-up menus
    return testing_support::WaitForWindow(popup, timeoutMs);
}

// Escape, pressed while `window` (a menu, or the window with the focus)
// takes the keys.
void PostEscape(HWND window) { ::PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, KeyData(VK_ESCAPE, false, false)); }

// Closes a menu as Escape does.
void CloseMenu(HWND menu)
{
    PostEscape(menu);
    testing_support::WaitUntil([&] { return !::IsWindowVisible(menu); }, 3000);
}

// What `press` opened: how many pop-up menus showed one after the other
// (each closed with Escape) and the menu of the first.
struct SeenMenus {
    int count = 0;
    HMENU first = nullptr;
};

SeenMenus MenusOpenedBy(HWND focus, const std::function<void(HWND focus)>& press)
{
    SeenMenus seen;
    press(focus);
    WhileUser([&] {
        // The first menu comes at once; a second one would come right after
        // the first closes.
        for (int wait : {3000, 500}) {
            HWND menu = WaitForMenu(wait);
            if (!menu) break;
            if (++seen.count == 1) seen.first = reinterpret_cast<HMENU>(::SendMessageA(menu, MN_GETHMENU, 0, 0));
            CloseMenu(menu);
        }
        // The system's menu mode of a window without a menu bar shows no
        // pop-up, and holds the window's thread until Escape.
        if (seen.count == 0) {
            PostEscape(focus);
            PostEscape(focus);
        }
    });
    return seen;
}

class KeyboardTest : public ::testing::Test {
protected:
    void Start(const fixture::Installation& install)
    {
        window = fixture::StartMainWindow(install);
        ASSERT_NE(nullptr, window);
        ::SetActiveWindow(window);
        testing_support::PumpQueuedMessages();
    }
    void TearDown() override { fixture::EndMainWindow(window); }

    HWND window = nullptr;
};

TEST_F(KeyboardTest, TheMenuKeysOpenTheMainMenuFromTheListAndFromTheLogo)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    // At the start the logo fills the list area: the window has the focus.
    ::SetFocus(window);
    SeenMenus first = MenusOpenedBy(window, [](HWND focus) { PostKey(focus, VK_F10); });
    EXPECT_EQ(1, first.count);
    EXPECT_EQ(App.mainMenu, first.first);
    // As the Menu button does, the menu puts the list in the logo's place.
    EXPECT_EQ(nullptr, App.logo);

    ::SendMessageA(window, WM_COMMAND, IDC_MAIN_VIEW, 0);
    ::SetFocus(App.mainList);
    struct Case {
        const char* keys;
        bool shift;
        std::function<void(HWND focus)> press;
    } cases[] = {
        {"F10", false, [](HWND focus) { PostKey(focus, VK_F10); }},
        {"Alt", false, [](HWND focus) { PostKey(focus, VK_MENU); }},
        // The system turns the context-menu key, released, into this
        // message for the focus window.
        {"the context-menu key", false,
         [](HWND focus) { ::PostMessageA(focus, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(focus), -1); }},
        {"Shift+F10", true, [](HWND focus) { PostKey(focus, VK_F10); }},
    };
    for (const Case& c : cases) {
        HoldKey(VK_SHIFT, c.shift);
        SeenMenus seen = MenusOpenedBy(App.mainList, c.press);
        HoldKey(VK_SHIFT, false);
        EXPECT_EQ(1, seen.count) << c.keys;
        EXPECT_EQ(App.mainMenu, seen.first) << c.keys;
    }
    // Other keys open no menu.
    EXPECT_EQ(0, MenusOpenedBy(App.mainList, [](HWND focus) { PostKey(focus, VK_DOWN); }).count);
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
}

// A command that has no Ctrl shortcut, reached with the keyboard alone:
// F10, then the letters of "File" and "Load Backup File(s)".
TEST_F(KeyboardTest, AMenuCommandWithoutAShortcutIsReachedByItsLetters)
{
    fixture::Installation install;
    ui::Recorder boxes;
    boxes.SetDefaultAnswer(ui::kIdNo);
    Start(install);
    ::SendMessageA(window, WM_COMMAND, IDC_MAIN_VIEW, 0);
    ::SetFocus(App.mainList);
    HWND list = App.mainList;
    PostKey(list, VK_F10);
    WhileUser([&] {
        HWND menu = WaitForMenu(3000);
        if (!menu) {
            PostEscape(list);
            PostEscape(list);
            return;
        }
        ::PostMessageA(menu, WM_CHAR, 'f', 0);
        testing_support::WaitUntil([&] { return WaitForMenu(0) != menu || ::IsWindowVisible(menu); }, 1000);
        ::Sleep(100);
        ::PostMessageA(menu, WM_CHAR, 'l', 0);
        if (!testing_support::WaitUntil([&] { return boxes.Count() > 0; }, 3000)) {
            PostEscape(menu);
            CloseMenu(menu);
        }
    });
    EXPECT_EQ(std::vector<std::string>{"Load Backup File(s)?"}, boxes.Texts());
}

// Delete asks its question in a real message box, answered No. The list
// has the keyboard focus again: the next key moves its selection.
TEST_F(KeyboardTest, TheListHasTheFocusAgainAfterNoToTheDeleteQuestion)
{
    fixture::Installation install;
    Start(install);  // no recorder: the real message box
    ::SendMessageA(window, WM_COMMAND, IDC_MAIN_VIEW, 0);
    HWND list = App.mainList;
    int heat = static_cast<int>(
        ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Heat")));
    ASSERT_GE(heat, 0);
    ::SendMessageA(list, LB_SETSEL, FALSE, -1);
    ::SendMessageA(list, LB_SETSEL, TRUE, heat);
    ::SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(heat), FALSE);
    ::SetFocus(list);
    std::string asked;
    PostKey(list, VK_DELETE);
    WhileUser([&] {
        HWND box = testing_support::WaitForOwnDialog("Confirmation", nullptr, nullptr, 5000);
        if (!box) return;
        HWND text = ::FindWindowExA(box, nullptr, "Static", nullptr);
        while (text && ::GetWindowTextLengthA(text) == 0) text = ::FindWindowExA(box, text, "Static", nullptr);
        if (text) asked = GetWindowTextString(text);
        testing_support::PressDialogButton(box, IDNO);
        testing_support::WaitUntil([&] { return !::IsWindow(box); }, 3000);
    });
    EXPECT_EQ("Delete \"Heat\"?", asked);
    EXPECT_NE(nullptr, MainMovieList.FindExact("Heat"));
    EXPECT_EQ(list, ::GetFocus());
    // The next key goes where the focus is.
    PostKey(::GetFocus(), VK_DOWN);
    testing_support::PumpQueuedMessages();
    EXPECT_EQ(std::vector<int>{heat + 1}, ListBoxSelectedRows(list));
}

}  // namespace
