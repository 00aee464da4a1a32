// The message-box seam shows real boxes on Win32: a helper thread finds the
// box and presses its button as a user would.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/ui.h"
#include "tests/support/WindowSearch_win.h"

namespace {

// Waits for this process's box with the caption and clicks the button with
// `id`; boxes of other programs on the display are left alone.
void PressWhenShown(const char* caption, int id, std::atomic<bool>& seen)
{
    if (HWND box = testing_support::WaitForOwnDialog(caption, nullptr, nullptr, 5000)) {
        seen = true;
        testing_support::PressDialogButton(box, id);
    }
}

}  // namespace

TEST(MessageBoxSeam, RealBoxAnswersWithTheButtonPressed)
{
    std::atomic<bool> seen{false};
    std::thread presser(PressWhenShown, "Confirmation", IDNO, std::ref(seen));
    int answer = ui::Message(nullptr, "Exit, mmm?", "Confirmation", ui::kYesNo | ui::kIconQuestion);
    presser.join();
    EXPECT_TRUE(seen);
    EXPECT_EQ(ui::kIdNo, answer);
}

namespace {

// The push button that Enter would press: the one drawn as the default.
int DefaultButtonOf(HWND box)
{
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char cls[16] = "";
        ::GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "Button") == 0 && (::GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return ::GetDlgCtrlID(child);
    }
    return 0;
}

// Waits for the box and presses Enter in it, as a hurried user does. The
// dialog manager turns Enter into a click of the default button; finding
// that button and clicking it does the same without depending on which
// window of the display has the keyboard at that moment.
void PressEnterWhenShown(const char* caption, std::atomic<bool>& seen, std::atomic<int>& defaultId)
{
    for (int i = 0; i < 400; ++i) {
        HWND box = ::FindWindowA("#32770", caption);
        if (box && ::IsWindowVisible(box)) {
            seen = true;
            int id = DefaultButtonOf(box);
            if (!id) {
                ::Sleep(25);
                continue;
            }
            defaultId = id;
            ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(box, id)));
            return;
        }
        ::Sleep(25);
    }
}

}  // namespace

// A question whose Yes destroys data has No as its default button.
TEST(MessageBoxSeam, EnterAnswersTheDefaultButton)
{
    struct Case {
        unsigned flags;
        int answer;
    };
    for (const Case& c : {Case{ui::kYesNo | ui::kIconQuestion, ui::kIdYes},
                          Case{ui::kYesNo | ui::kIconQuestion | ui::kDefaultNo, ui::kIdNo}}) {
        std::atomic<bool> seen{false};
        std::atomic<int> defaultId{0};
        std::thread presser(PressEnterWhenShown, "Enter Test", std::ref(seen), std::ref(defaultId));
        int answer = ui::Message(nullptr, "Delete it?", "Enter Test", c.flags);
        presser.join();
        EXPECT_TRUE(seen);
        EXPECT_EQ(c.answer, defaultId.load()) << c.flags;
        EXPECT_EQ(c.answer, answer) << c.flags;
    }
}
