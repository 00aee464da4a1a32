// The GDI objects the program holds do not grow when a skin is applied, the
// profile is switched, the Movie Info window draws a cover and a gallery,
// the About box is shown or films are looked up on the film-database page:
// every object has an owner that frees it.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include <commctrl.h>

#include "app/AboutDialog.h"
#include "app/AppState_win.h"
#include "app/MainWindow_win.h"
#include "app/MovieInfoDialog.h"
#include "app/Skin.h"
#include "app/StoreLink.h"
#include "platform/files.h"
#include "platform/thread.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "store/IMDbList.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WinMessages.h"
#include "tests/win/FilmDatabaseLookUp.h"
#include "tests/win/FilmServer.h"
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

// The live GDI objects of this process by type (OBJ_BITMAP, OBJ_BRUSH...),
// read over the handle table as above: a leak shows as the type it is.
std::map<DWORD, size_t> GdiObjectsByType()
{
    std::map<DWORD, size_t> counts;
    for (UINT_PTR index = 1; index < 0x10000; ++index) {
        DWORD type = ::GetObjectType(reinterpret_cast<HGDIOBJ>(index));
        if (type != 0) ++counts[type];
    }
    return counts;
}

// The types of which `after` holds more objects than `before`, with how
// many more: "bitmap +20".
std::string GrownTypes(const std::map<DWORD, size_t>& before, const std::map<DWORD, size_t>& after)
{
    static const std::map<DWORD, const char*> kNames = {{OBJ_PEN, "pen"},
                                                        {OBJ_BRUSH, "brush"},
                                                        {OBJ_DC, "DC"},
                                                        {OBJ_PAL, "palette"},
                                                        {OBJ_FONT, "font"},
                                                        {OBJ_BITMAP, "bitmap"},
                                                        {OBJ_REGION, "region"},
                                                        {OBJ_MEMDC, "memory DC"},
                                                        {OBJ_EXTPEN, "extended pen"},
                                                        {OBJ_METAFILE, "metafile"},
                                                        {OBJ_ENHMETAFILE, "enhanced metafile"}};
    std::string grown;
    for (const auto& [type, count] : after) {
        auto was = before.find(type);
        size_t old = was == before.end() ? 0 : was->second;
        if (count <= old) continue;
        auto name = kNames.find(type);
        if (!grown.empty()) grown += ", ";
        grown += (name == kNames.end() ? "type " + std::to_string(type) : std::string(name->second)) + " +" +
                 std::to_string(count - old);
    }
    return grown;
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

// Every look-up of the film-database page shows the download's wait box and
// loads a new cover: twenty of them against the local film-database server
// leave no object of any type behind.
TEST(GdiObjects, DoNotGrowWithLookUpsOnTheFilmDatabasePage)
{
    film_server::Server server;
    ASSERT_TRUE(server.Running()) << "the local film-database server is not running";
    fixture::Installation install;
    ui::Recorder boxes;
    HWND window = fixture::StartMainWindow(install);
    ASSERT_NE(nullptr, window);
    ::SendMessageA(window, WM_COMMAND, IDC_MAIN_VIEW, 0);
    UserSettings.IMDbSubdomain = server.Base();
    UserSettings.IMDbSearch = kSearchByURL;
    UserSettings.IMDbTitleCorrection = UserSettings.IMDbAKACorrection = 0;
    UserSettings.AutoSave = 0;
    IMDbRecord stored;
    stored.Title = "Heat";
    stored.URL = server.Base() + "title/tt0000001/";
    IMDbDataList.Set("Heat", stored);

    std::map<DWORD, size_t> before, after;
    int looked = 0;
    ASSERT_TRUE(film_lookup::WithMovieInfo("Heat", [&](HWND info) {
        // The first look-up may make what stays for the run (the page's
        // fonts, the picture code's own objects).
        if (!film_lookup::LookUp(info)) return;
        ++looked;
        // Counted between two of the window thread's messages, so that no
        // painting is half done.
        before = thread::RunOnGuiThread([] { return GdiObjectsByType(); });
        for (int round = 0; round < 20 && film_lookup::LookUp(info); ++round) ++looked;
        after = thread::RunOnGuiThread([] { return GdiObjectsByType(); });
    }));
    EXPECT_EQ(21, looked);
    EXPECT_EQ("", GrownTypes(before, after));
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    fixture::EndMainWindow(window);
}

}  // namespace
