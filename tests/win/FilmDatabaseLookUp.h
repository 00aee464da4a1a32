// Look-ups on the film-database page of the real Movie Info window, opened
// from the running main window's list as its command opens it, while a
// "user" thread works the window; for tests against the local film-database
// server (FilmServer.h).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/AppState_win.h"
#include "platform/thread.h"
#include "resources/resource.h"
#include "retrieval/IMDbRetrieval_win.h"
#include "tests/support/WinMessages.h"

namespace film_lookup {

// Chooses the film-database tab as a click on it would.
inline void ChooseFilmDatabaseTab(HWND info)
{
    HWND tab = ::GetDlgItem(info, IDC_MOVIE_INFO_TABS);
    ::SendMessageA(tab, TCM_SETCURSEL, 1, 0);
    NMHDR header = {tab, IDC_MOVIE_INFO_TABS, static_cast<UINT>(TCN_SELCHANGE)};
    ::SendMessageA(info, WM_NOTIFY, IDC_MOVIE_INFO_TABS, reinterpret_cast<LPARAM>(&header));
}

// Presses Update on the film-database page and waits until the retrieval
// has ended and given the window back; false when it does not in time.
inline bool LookUp(HWND info)
{
    ::SendMessageA(App.imdbPage, WM_COMMAND, MAKEWPARAM(IDC_IMDB_PAGE_UPDATE, BN_CLICKED), 0);
    return testing_support::WaitUntil([&] { return !IMDbRetrievalRunning() && ::IsWindowEnabled(info) != FALSE; },
                                      30000);
}

// Selects the line `title` (exactly) of the main list alone and opens Movie
// Info on it through the list's command, on this (the GUI) thread; `user`
// runs on a thread of its own once the window shows, with the film-database
// tab chosen. The window is then closed as a user closes it. False when the
// line is not there.
inline bool WithMovieInfo(const std::string& title, const std::function<void(HWND info)>& user)
{
    int line = -1;
    for (int i = 0; line < 0 && i < ::SendMessageA(App.mainList, LB_GETCOUNT, 0, 0); ++i) {
        std::string text(static_cast<size_t>(::SendMessageA(App.mainList, LB_GETTEXTLEN, i, 0)), '\0');
        ::SendMessageA(App.mainList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
        if (text == title) line = i;
    }
    if (line < 0) return false;
    ::SendMessageA(App.mainList, LB_SETSEL, FALSE, -1);
    ::SendMessageA(App.mainList, LB_SETSEL, TRUE, line);
    std::thread person([&] {
        HWND info = nullptr;
        testing_support::WaitUntil([&] {
            info = App.movieInfoWindow;
            return info && ::IsWindowVisible(info);
        });
        if (!info) return;
        ChooseFilmDatabaseTab(info);
        user(info);
        for (int i = 0; ::IsWindow(info) && i < 600; ++i) {
            ::PostMessageA(info, WM_CLOSE, 0, 0);
            ::Sleep(50);
        }
        // A window that refused to close would hold the command for ever.
        if (::IsWindow(info)) {
            ADD_FAILURE() << "the Movie Info window did not close";
            thread::RunOnGuiThread([&] { ::EndDialog(info, 0); });
        }
    });
    ::SendMessageA(App.mainList, WM_COMMAND, IDM_MOVIE_INFO, 0);
    person.join();
    return true;
}

}  // namespace film_lookup
