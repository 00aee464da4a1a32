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

// Waits for the box and presses Enter in it, as a hurried user does.
void PressEnterWhenShown(const char* caption, std::atomic<bool>& seen)
{
    for (int i = 0; i < 200; ++i) {
        HWND box = ::FindWindowA("#32770", caption);
        if (box && ::IsWindowVisible(box)) {
            seen = true;
            ::PostMessageA(box, WM_KEYDOWN, VK_RETURN, 0);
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
        std::thread presser(PressEnterWhenShown, "Enter Test", std::ref(seen));
        int answer = ui::Message(nullptr, "Delete it?", "Enter Test", c.flags);
        presser.join();
        EXPECT_TRUE(seen);
        EXPECT_EQ(c.answer, answer) << c.flags;
    }
}
