// The state a dialog keeps while it is open (gui/DialogState_win.h): made
// with WM_INITDIALOG, one for each open dialog, found by its kind alone and
// gone with WM_NCDESTROY.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "gui/DialogState_win.h"

namespace {

// How many states of each kind are alive.
int liveCounters = 0;
int liveOthers = 0;

struct Counter {
    explicit Counter(int first) : clicks(first) { ++liveCounters; }
    ~Counter() { --liveCounters; }
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;
    int clicks;
};

struct Other {
    Other() { ++liveOthers; }
    ~Other() { --liveOthers; }
    int unused = 0;
};

constexpr int kClick = 100;

INT_PTR CALLBACK CounterDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: dialogs::MakeState<Counter>(dialog, static_cast<int>(lParam)); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) != kClick) return FALSE;
        if (Counter* counter = dialogs::StateOf<Counter>(dialog)) ++counter->clicks;
        return TRUE;
    case WM_NCDESTROY: dialogs::FreeState<Counter>(dialog); return FALSE;
    }
    return FALSE;
}

// A dialog template of its own, without controls.
std::vector<WORD> EmptyTemplate()
{
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);  // no menu, class or title
    auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
    header->style = WS_POPUP | WS_CAPTION;
    header->cx = 80;
    header->cy = 40;
    return words;
}

HWND OpenCounter(const std::vector<WORD>& words, int first)
{
    return ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), reinterpret_cast<const DLGTEMPLATE*>(words.data()),
                                        nullptr, CounterDlgProc, first);
}

void Click(HWND dialog) { ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kClick, BN_CLICKED), 0); }

}  // namespace

TEST(DialogState, EachOpenDialogKeepsItsOwnStateUntilItsLastMessage)
{
    std::vector<WORD> words = EmptyTemplate();
    HWND first = OpenCounter(words, 10);
    HWND second = OpenCounter(words, 20);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(2, liveCounters);
    Click(first);
    Click(second);
    Click(second);
    ASSERT_TRUE(dialogs::StateOf<Counter>(first) && dialogs::StateOf<Counter>(second));
    EXPECT_EQ(11, dialogs::StateOf<Counter>(first)->clicks);
    EXPECT_EQ(22, dialogs::StateOf<Counter>(second)->clicks);

    ::DestroyWindow(first);
    EXPECT_EQ(1, liveCounters);
    EXPECT_EQ(nullptr, dialogs::StateOf<Counter>(first));
    EXPECT_EQ(22, dialogs::StateOf<Counter>(second)->clicks);
    ::DestroyWindow(second);
    EXPECT_EQ(0, liveCounters);
}

TEST(DialogState, ADialogOpenedAgainStartsAfresh)
{
    std::vector<WORD> words = EmptyTemplate();
    HWND dialog = OpenCounter(words, 0);
    ASSERT_TRUE(dialog);
    Click(dialog);
    ::DestroyWindow(dialog);
    dialog = OpenCounter(words, 0);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialogs::StateOf<Counter>(dialog));
    EXPECT_EQ(0, dialogs::StateOf<Counter>(dialog)->clicks);
    // A state made again for the same dialog replaces the one it had.
    dialogs::MakeState<Counter>(dialog, 5);
    EXPECT_EQ(1, liveCounters);
    EXPECT_EQ(5, dialogs::StateOf<Counter>(dialog)->clicks);
    ::DestroyWindow(dialog);
    EXPECT_EQ(0, liveCounters);
}

// A look-up finds a state of the kind asked for only: another kind kept for
// the same window, or a window that never had one, gives nothing, whatever
// the window keeps in DWLP_USER.
TEST(DialogState, ALookUpFindsOnlyTheKindAskedFor)
{
    std::vector<WORD> words = EmptyTemplate();
    HWND dialog = OpenCounter(words, 3);
    ASSERT_TRUE(dialog);
    ::SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&words));
    EXPECT_EQ(nullptr, dialogs::StateOf<Other>(dialog));
    Other& other = dialogs::MakeState<Other>(dialog);
    EXPECT_EQ(&other, dialogs::StateOf<Other>(dialog));
    EXPECT_EQ(3, dialogs::StateOf<Counter>(dialog)->clicks);
    dialogs::FreeState<Other>(dialog);
    EXPECT_EQ(0, liveOthers);
    EXPECT_EQ(nullptr, dialogs::StateOf<Counter>(::GetDesktopWindow()));
    ::DestroyWindow(dialog);
    EXPECT_EQ(0, liveCounters);
}
