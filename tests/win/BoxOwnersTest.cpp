// Every kind of box a window shows (a message, a question, a file, folder
// or colour request) is owned by the window that asks: the real program's
// main window and the dialogs its commands open, with the system's real
// boxes. While a box is up its owner takes no input, so nothing under it can
// be clicked a second time. (The printer dialog's owner is checked where
// printing is, in PrintingTest.)
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "app/AppState_win.h"
#include "resources/resource.h"
#include "tests/support/WinMessages.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/win/BoxWatch.h"
#include "tests/win/FrameshelfFixture.h"
#include "tests/win/WindowDriver.h"

using window_driver::PostClick;

namespace {

void Select(HWND dialog, int id, const char* text)
{
    ::SendMessageA(::GetDlgItem(dialog, id), LB_SELECTSTRING, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(text));
}

// A radio or check box clicked from the user's thread.
void Check(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Closes the dialog of a case, and whatever else is still up over the
// window when a case went wrong, so that the test goes on.
void CloseTheRest(HWND except)
{
    for (int i = 0; i < 20; ++i) {
        testing_support::WindowQuery query;
        query.className = "#32770";
        query.except = except;
        HWND left = testing_support::FindVisibleWindow(query);
        if (!left) return;
        for (int button : {IDCANCEL, IDNO}) testing_support::PressDialogButton(left, button);
        ::PostMessageA(left, WM_CLOSE, 0, 0);
        ::Sleep(100);
    }
}

struct Case {
    const char* what;
    int command;                             // what opens the dialog from the main window
    const char* dialog;                      // its caption; null: the main window asks itself
    std::function<void(HWND dialog)> click;  // what the user does there, from the user's thread
    const char* box;                         // the box's caption; null: any
    int answer;
    const char* text;  // a message box's text; null for the common dialogs
};

}  // namespace

TEST(BoxOwnersTest, EachKindOfBoxIsOwnedByTheWindowThatAsksWhichWaitsMeanwhile)
{
    fixture::Installation install;
    HWND window = fixture::StartMainWindow(install);
    ASSERT_NE(nullptr, window);
    // Off the screen: other test programs compare what their own main window
    // shows on the shared display, and this one, in the same skin, would pass
    // for theirs. Where a window stands changes nothing of what it owns.
    ::SetWindowPos(window, nullptr, -3000, -3000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const char* exportDialog = "Frameshelf Print/HTML/XML/CSV Export";
    const Case cases[] = {
        {"an error", IDM_EXPORT, exportDialog, [](HWND d) { PostClick(d, IDC_EXPORT_EXPORT); }, "Frameshelf", IDOK,
         "Please select a template."},
        {"a file request", IDM_MASS_IMPORT, "Mass Movie Import",
         [](HWND d) {
             Check(d, IDC_MASS_IMPORT_TEXT_FILE);
             PostClick(d, IDC_MASS_IMPORT_BROWSE);
         },
         "Open", IDCANCEL, nullptr},
        {"a colour request", IDM_SETTINGS, "Settings...", [](HWND d) { PostClick(d, IDC_SETTINGS_TEXT_EDIT); },
         nullptr, IDCANCEL, nullptr},
        {"a folder request", IDM_MASS_IMPORT, "Mass Movie Import",
         [](HWND d) {
             Check(d, IDC_MASS_IMPORT_FOLDER);
             PostClick(d, IDC_MASS_IMPORT_START);
         },
         nullptr, IDCANCEL, nullptr},
        {"an error that names no owner", IDM_PROFILES, "Profiles...",
         [](HWND d) { PostClick(d, IDC_PROFILES_REMOVE); }, "Frameshelf", IDOK, "You must select a profile."},
        // Their own captions were none: Windows wrote "Error" over the question.
        {"a question without a caption", IDM_PROFILES, "Profiles...",
         [](HWND d) {
             Select(d, IDC_PROFILES_LIST, "Bea");
             PostClick(d, IDC_PROFILES_REMOVE);
         },
         "Frameshelf", IDNO, "Are you sure you want to delete this profile?"},
        {"another question without a caption", IDM_PROFILES, "Profiles...",
         [](HWND d) {
             Select(d, IDC_PROFILES_LIST, "Bea");
             Check(d, IDC_PROFILES_RENAME);
             PostClick(d, IDC_PROFILES_APPLY);
         },
         "Frameshelf", IDNO, "Are you sure you want to rename this profile?"},
        {"the main window's question", IDM_LOAD_BACKUP, nullptr, nullptr, "Confirmation", IDNO,
         "Load Backup File(s)?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND asking = nullptr;
        box_watch::SeenBox seen;
        bool mainEnabled = true;
        std::thread user([&] {
            asking = c.dialog ? testing_support::WaitForOwnDialog(c.dialog) : window;
            if (!asking) return;
            if (c.click) c.click(asking);
            HWND box = testing_support::WaitForOwnDialog(nullptr, nullptr, asking);
            if (box) {
                for (int i = 0; i < 200 && !box_watch::DefaultButtonOf(box); ++i) ::Sleep(10);
                seen = box_watch::Look(box);
                mainEnabled = ::IsWindowEnabled(window) != FALSE;
                box_watch::Dismiss(box, c.answer);
            }
            CloseTheRest(window);
        });
        ::SendMessageA(window, WM_COMMAND, c.command, 0);
        user.join();
        EXPECT_TRUE(seen.seen);
        if (!seen.seen) continue;
        EXPECT_EQ(asking, seen.owner);
        EXPECT_FALSE(seen.ownerEnabled);
        EXPECT_FALSE(mainEnabled);
        if (c.box) {
            EXPECT_EQ(c.box, seen.caption);
        }
        if (c.text) {
            EXPECT_EQ(c.text, seen.text);
        }
        EXPECT_TRUE(::IsWindowEnabled(window));  // given back once the dialog is gone
    }
    fixture::EndMainWindow(window);
}
