// The GDI objects the program holds do not grow when a skin is applied, the
// profile is switched, the Movie Info window draws a cover and a gallery or
// the About box is shown: every object has an owner that frees it.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <commctrl.h>

#include "app/AboutDialog.h"
#include "app/AppState_win.h"
#include "app/MainWindow_win.h"
#include "app/MovieInfoDialog.h"
#include "app/Skin.h"
#include "app/StoreLink.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "store/MovieList.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WinMessages.h"
#include "tests/win/FrameshelfFixture.h"

namespace {

// The GDI objects of this process. Wine's GetGuiResources counts nothing
// (it answers 0); there every live object of the process's handle table
// answers GetObjectType for its bare table index.
size_t GdiObjectCount()
{
    DWORD count = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (count != 0) return count;
    size_t live = 0;
    for (UINT_PTR index = 1; index < 0x10000; ++index)
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++live;
    return live;
}

TEST(GdiObjects, DoNotGrowWithSkinsProfilesOrTheAboutBox)
{
    fixture::Installation install;
    fixture::AddAlternateSkin(install);
    ui::Recorder boxes;
    boxes.SetDefaultAnswer(ui::kIdNo);
    HWND window = fixture::StartMainWindow(install);
    ASSERT_NE(nullptr, window);
    ::SendMessageA(window, WM_COMMAND, IDC_MAIN_VIEW, 0);
    std::string ini = install.ProfileFile("Anna", "Anna.ini");
    // The film the Movie Info window shows, with a cover and two pictures.
    CurrentMovie.Clear();
    MainMovieList.GetView("Heat", CurrentMovie);
    std::string id = std::to_string(MainMovieList.FindExact("Heat")->AGN);
    std::string picture = testing_support::ReadFile(testing_support::FixturePath("pages\\covers\\matrix.jpg"));
    testing_support::WriteFile(install.ProfileFile("Anna", "Covers\\" + id + ".jpg"), picture);
    files::MakeFolder(install.ProfileFile("Anna", "Gallery\\" + id));
    for (const char* name : {"a.jpg", "b.jpg"})
        testing_support::WriteFile(install.ProfileFile("Anna", "Gallery\\" + id + "\\" + name), picture);

    struct Step {
        const char* what;
        std::function<void()> run;
    } steps[] = {
        {"a skin apply",
         [&] {
             CurrentSkin.Apply(CurrentSkin.name, "Alternate", MainSkinWindows(), ini);
             CurrentSkin.Apply(CurrentSkin.name, "Default", MainSkinWindows(), ini);
         }},
        {"a profile switch",
         [] {
             storelink::OpenProfile("Bea");
             storelink::OpenProfile("Anna");
         }},
        {"the Movie Info window on a film with a cover and pictures, drawn on its pages",
         [&] {
             HWND info = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_MOVIE_INFO), window, MovieInfoDlgProc,
                                              0);
             ASSERT_NE(nullptr, info);
             ::ShowWindow(info, SW_SHOW);
             for (int tab : {1, 5}) {
                 HWND tabs = ::GetDlgItem(info, IDC_MOVIE_INFO_TABS);
                 ::SendMessageA(tabs, TCM_SETCURSEL, tab, 0);
                 NMHDR header = {tabs, IDC_MOVIE_INFO_TABS, static_cast<UINT>(TCN_SELCHANGE)};
                 ::SendMessageA(info, WM_NOTIFY, IDC_MOVIE_INFO_TABS, reinterpret_cast<LPARAM>(&header));
                 ::RedrawWindow(info, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
             }
             ::SendMessageA(info, WM_CLOSE, 0, 0);
             if (::IsWindow(info)) ::DestroyWindow(info);
         }},
        {"the About box",
         [&] {
             HWND about = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_ABOUT), window, AboutDlgProc, 0);
             ASSERT_NE(nullptr, about);
             ::UpdateWindow(about);
             ::SendMessageA(about, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
             ::DestroyWindow(about);
         }},
    };
    for (const Step& step : steps) {
        // The first time may make what the system keeps for good (fonts,
        // a DC's defaults); from then on every round gives back all it made.
        step.run();
        testing_support::PumpQueuedMessages();
        size_t before = GdiObjectCount();
        ASSERT_GT(before, 0u);
        for (int round = 0; round < 3; ++round) step.run();
        testing_support::PumpQueuedMessages();
        EXPECT_LE(GdiObjectCount(), before) << step.what;
    }
    EXPECT_EQ("Anna", App.profileName);
    EXPECT_EQ("Default", CurrentSkin.name);
    fixture::EndMainWindow(window);
}

}  // namespace
