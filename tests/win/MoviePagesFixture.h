// The Movie Info window's pages "Trailers" and "Gallery" under Wine: the main
// window on a fixture installation and the Movie Info window on one of its
// films, modeless so that a test can work its pages, and the helpers the
// page tests share.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/AppState_win.h"
#include "gui/Controls_win.h"
#include "app/GalleryPageDialog.h"
#include "app/MovieInfoDialog.h"
#include "app/MainWindow_win.h"
#include "app/MovieInfoPages_win.h"
#include "app/Skin.h"
#include "app/TrailerPageDialog.h"
#include "app/TrailerPlayer.h"
#include "platform/files.h"
#include "platform/handles_win.h"
#include "platform/shell_recorder.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/MovieList.h"
#include "store/ProfileLists.h"
#include "store/ProgramFolder.h"
#include "store/TrailerList.h"
#include "tests/support/SyntheticVideo.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WinMessages.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/win/FrameshelfFixture.h"
#include "tests/win/WindowPicture.h"

namespace movie_pages {

// Runs the messages of this thread until `done` holds; false after
// `timeoutMs`. The bound is generous: a loaded machine plays late.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 60000)
{
    DWORD start = ::GetTickCount();
    for (;;) {
        testing_support::PumpQueuedMessages();
        if (done()) return true;
        if (::GetTickCount() - start > timeoutMs) return false;
        ::Sleep(10);
    }
}

// A loaded machine may take long to show a file dialog or a menu.
constexpr int kDialogWaitMs = 60000;
inline HWND DialogOver(HWND owner) { return testing_support::WaitForOwnDialog(nullptr, owner, nullptr, kDialogWaitMs); }

// A second of uncompressed video: 25 frames whose bytes are all 0x76.
inline std::string UncompressedAvi(uint32_t width, uint32_t height)
{
    return synthetic_video::MakeUncompressedAvi(width, height, 25);
}

inline RECT ClientRectIn(HWND page, int id)
{
    RECT r;
    ::GetWindowRect(::GetDlgItem(page, id), &r);
    ::MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

inline std::vector<std::string> ComboLines(HWND combo)
{
    std::vector<std::string> lines;
    for (int i = 0; i < ::SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) lines.push_back(ComboBoxText(combo, i));
    return lines;
}

// Chooses tab `index` as a click on it would.
inline void ChooseTab(HWND window, int index)
{
    HWND tab = ::GetDlgItem(window, IDC_MOVIE_INFO_TABS);
    ::SendMessageA(tab, TCM_SETCURSEL, index, 0);
    NMHDR header = {tab, IDC_MOVIE_INFO_TABS, static_cast<UINT>(TCN_SELCHANGE)};
    ::SendMessageA(window, WM_NOTIFY, IDC_MOVIE_INFO_TABS, reinterpret_cast<LPARAM>(&header));
}

inline int SelectedTab(HWND window)
{
    return static_cast<int>(::SendDlgItemMessageA(window, IDC_MOVIE_INFO_TABS, TCM_GETCURSEL, 0, 0));
}

constexpr int kTrailerTab = 4;
constexpr int kGalleryTab = 5;

class MoviePagesTest : public ::testing::Test {
protected:
    // The main window on the fixture installation, and the Movie Info window
    // on one of its films, modeless so that the test can work its pages.
    void Start(const fixture::Installation& install, const std::string& title)
    {
        EmptyProfileLists();
        SetProgramFolderForTests(install.Folder());
        CurrentSkin.programFolder = install.Folder() + "\\";
        AppInstance = ::GetModuleHandleA(nullptr);
        ASSERT_TRUE(RegisterMainWindowClass(AppInstance));
        window = CreateMainWindow(AppInstance, SW_SHOW);
        ASSERT_NE(nullptr, window);
        testing_support::PumpQueuedMessages();
        ::SendMessageA(window, WM_COMMAND, IDC_MAIN_VIEW, 0);
        const MovieRecord* film = MainMovieList.FindExact(title);
        ASSERT_NE(nullptr, film);
        movieId = film->AGN;
        CurrentMovie.Clear();
        MainMovieList.GetView(title, CurrentMovie);
        MovieHistory.Get(title, CurrentMovie);
    }

    void OpenInfo()
    {
        info = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_MOVIE_INFO), window, MovieInfoDlgProc, 0);
        ASSERT_NE(nullptr, info);
        ::ShowWindow(info, SW_SHOW);
        testing_support::PumpQueuedMessages();
    }

    void Press(HWND page, int id) { ::SendMessageA(::GetDlgItem(page, id), BM_CLICK, 0, 0); }
    std::string Text(HWND page, int id) { return GetWindowTextString(::GetDlgItem(page, id)); }
    bool Enabled(HWND page, int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)) != FALSE; }

    void TearDown() override
    {
        if (info && ::IsWindow(info)) {
            if (::IsWindowVisible(info)) ::SendMessageA(info, WM_CLOSE, 0, 0);
            ::DestroyWindow(info);
        }
        SetProgramFolderForTests(std::string());
        if (window && ::IsWindow(window)) ::DestroyWindow(window);
        testing_support::PumpQueuedMessages();
        Trailers.Clear();
    }

    // Outlives the windows, which may still ask on their way out.
    ui::Recorder boxes;
    HWND window = nullptr;
    HWND info = nullptr;
    int32_t movieId = 0;
};

}  // namespace movie_pages
