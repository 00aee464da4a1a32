// A Frameshelf session for the film-command tests: the main window started
// in this process on a fixture installation (Anna's 25 films), the list on
// show, and a "user" thread that works a modal window while the test thread
// runs the command that opened it.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppState_win.h"
#include "app/DatabaseSearch.h"
#include "app/MainWindow_win.h"
#include "gui/Controls_win.h"
#include "resources/resource.h"
#include "store/ProfileLists.h"
#include "store/Settings.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/win/FrameshelfFixture.h"
#include "tests/win/WindowPicture.h"

namespace film_session {

inline std::vector<std::string> Lines(HWND list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < ListBoxCount(list); ++i) lines.push_back(ListBoxText(list, i));
    return lines;
}

inline std::vector<std::string> SelectedLines(HWND list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < ListBoxCount(list); ++i)
        if (::SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) lines.push_back(ListBoxText(list, i));
    return lines;
}

inline int LineOf(HWND list, const std::string& title)
{
    for (int i = 0; i < ListBoxCount(list); ++i)
        if (ListBoxText(list, i) == title) return i;
    return -1;
}

// Selects exactly the lines with these titles.
inline void Select(HWND list, const std::vector<std::string>& titles)
{
    ::SendMessageA(list, LB_SETSEL, FALSE, -1);
    for (const std::string& title : titles) {
        int line = LineOf(list, title);
        if (line >= 0) ::SendMessageA(list, LB_SETSEL, TRUE, line);
    }
}

inline bool MenuChecked(int item) { return (::GetMenuState(App.mainMenu, item, MF_BYCOMMAND) & MF_CHECKED) != 0; }

// A click on a dialog's button, as the button sends it.
inline void Click(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

inline void SetText(HWND dialog, int id, const std::string& text)
{
    ::SendMessageA(::GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

inline bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

// Runs `steps` on a thread of its own once a visible window of this process
// titled `title` shows (null when `command` returned without one), while
// this thread runs `command`, which opens that window modally and returns
// once it has closed. However late the window comes, the steps wait for it:
// a window left open would hold the command for ever. A window the steps
// leave open is cancelled, so that a failed step never hangs the test.
inline void WhileShown(const char* title, const std::function<void(HWND)>& steps, const std::function<void()>& command)
{
    std::atomic<bool> returned{false};
    std::thread user([&] {
        HWND window = nullptr;
        while (!window && !returned) window = testing_support::WaitForOwnWindow(title, 100);
        steps(window);
        if (window && ::IsWindow(window) && ::IsWindowVisible(window)) {
            ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_MOVIE_EDIT_CANCEL, BN_CLICKED), 0);
            ::PostMessageA(window, WM_CLOSE, 0, 0);
        }
    });
    command();
    returned = true;
    user.join();
}

class FilmSessionTest : public ::testing::Test {
protected:
    // Starts the main window and shows the main list. The settings a test
    // most often depends on are fixed here: no automatic film-database
    // look-up, numbers by id, auto-save on.
    void Start(const fixture::Installation& install)
    {
        // Each test starts from empty lists, also when several run in one
        // process.
        EmptyProfileLists();
        LastSearch.FreeTerms();
        window = fixture::StartMainWindow(install);
        ASSERT_NE(nullptr, window);
        UserSettings.AutoIMDb = 0;
        UserSettings.AutoSave = 1;
        UserSettings.AssignMovieNumber = kNumberById;
        Command(IDC_MAIN_VIEW);
    }

    void Command(int id) { ::SendMessageA(window, WM_COMMAND, id, 0); }
    // A command of the movie lists' menu, as the chosen item sends it.
    void ListCommand(HWND list, int id) { ::SendMessageA(list, WM_COMMAND, id, 0); }

    void TearDown() override { fixture::EndMainWindow(window); }

    HWND window = nullptr;
};

}  // namespace film_session
