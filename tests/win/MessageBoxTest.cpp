// The message-box seam shows real boxes on Win32: a helper thread finds the
// box and presses its button as a user would.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/thread.h"
#include "platform/ui.h"
#include "tests/support/WinMessages.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/win/BoxWatch.h"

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
            int id = box_watch::DefaultButtonOf(box);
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

namespace {

// A shown top-level window of this thread, owned by `owner` when given.
HWND MakeWindow(const char* title, HWND owner = nullptr)
{
    return ::CreateWindowExA(0, "STATIC", title, WS_POPUP | WS_VISIBLE | WS_CAPTION, 100, 100, 300, 200, owner, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

// A box is owned by the window the user works in, which takes no input while
// the box is up; a box whose caller names no caption carries the program's
// name instead of the system's "Error".
TEST(MessageBoxSeam, ABoxIsOwnedByTheWindowInUseAndCaptionedWithTheProgramsName)
{
    HWND main = MakeWindow("Main");
    ASSERT_NE(nullptr, main);
    HWND button = ::CreateWindowExA(0, "BUTTON", "Go", WS_CHILD | WS_VISIBLE, 10, 10, 80, 24, main, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
    testing_support::PumpQueuedMessages();

    struct Case {
        const char* what;
        HWND requested;
        bool underDialog;  // the main window disabled under a dialog it owns
        const char* program;
        const char* caption;
        const char* shown;
    };
    const Case cases[] = {
        {"no owner named", nullptr, false, "Frameshelf", nullptr, "Frameshelf"},
        {"a control of the window", button, false, "Frameshelf", nullptr, "Frameshelf"},
        {"a caption of its own", main, false, "Frameshelf", "Confirmation", "Confirmation"},
        {"no owner, the window under a dialog", nullptr, true, "Frameshelf", nullptr, "Frameshelf"},
        {"the window under a dialog named", main, true, "Frameshelf", nullptr, "Frameshelf"},
        {"the other program", nullptr, false, "Setwright", nullptr, "Setwright"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND dialog = nullptr;
        if (c.underDialog) {
            ::EnableWindow(main, FALSE);
            dialog = MakeWindow("Dialog", main);
            ::SetActiveWindow(dialog);
        } else {
            ::SetActiveWindow(main);
        }
        HWND expected = c.underDialog ? dialog : main;
        ui::SetProgramName(c.program);
        box_watch::BoxWatch watch(IDOK, c.shown);
        EXPECT_EQ(ui::kIdOk, ui::Message(c.requested, "Something happened.", c.caption, ui::kIconError));
        const box_watch::SeenBox& seen = watch.Seen();
        ASSERT_TRUE(seen.seen);
        EXPECT_EQ(expected, seen.owner);
        EXPECT_FALSE(seen.ownerEnabled);
        EXPECT_EQ("Something happened.", seen.text);
        EXPECT_TRUE(::IsWindowEnabled(expected));  // given back after the box
        if (dialog) ::DestroyWindow(dialog);
        ::EnableWindow(main, TRUE);
    }
    ui::SetProgramName("Frameshelf");
    ::DestroyWindow(main);
}

// A worker's box is shown by the GUI thread, owned by the window that
// started the work, and the worker gets the answer.
TEST(MessageBoxSeam, AWorkersBoxIsShownByTheGuiThreadAboveTheWindowThatStartedIt)
{
    thread::BecomeGuiThread();
    HWND window = MakeWindow("Started Here");
    ASSERT_NE(nullptr, window);
    for (bool scoped : {true, false}) {
        SCOPED_TRACE(scoped ? "the worker's owner of its boxes" : "the owner named");
        box_watch::BoxWatch watch(IDCANCEL, "Frameshelf");
        std::atomic<int> answer{0};
        std::atomic<bool> done{false};
        std::thread worker([&] {
            ui::BoxOwner owner(scoped ? window : nullptr);
            answer = ui::Message(scoped ? nullptr : window, "Insert the next disc.", nullptr, ui::kOkCancel);
            done = true;
        });
        while (!done) {
            testing_support::PumpQueuedMessages();
            ::Sleep(5);
        }
        worker.join();
        const box_watch::SeenBox& seen = watch.Seen();
        ASSERT_TRUE(seen.seen);
        EXPECT_EQ(::GetCurrentThreadId(), seen.thread);
        EXPECT_EQ(window, seen.owner);
        EXPECT_FALSE(seen.ownerEnabled);
        EXPECT_EQ(ui::kIdCancel, answer.load());
    }
    ::DestroyWindow(window);
    thread::LeaveGuiThread();
}
