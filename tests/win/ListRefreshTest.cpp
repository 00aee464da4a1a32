// The main list after a change is filled again and selects the film the
// change was about: the very title, also beside a title that differs from
// it only in letter case, so that the next command acts on that film.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppState_win.h"
#include "gui/Controls_win.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "store/IMDbList.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "tests/support/TestSupport.h"
#include "tests/win/FilmDatabaseLookUp.h"
#include "tests/win/FilmServer.h"
#include "tests/win/FrameshelfFixture.h"

namespace {

// Titles come back in list order. LB_GETSEL gives a positive value for a selected line, 0 for an
// unselected one and the negative LB_ERR on failure, so a failed query never counts as selected.
std::vector<std::string> SelectedTitles(HWND list)
{
    std::vector<std::string> titles;
    for (int i = 0; i < ListBoxCount(list); ++i)
        if (::SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) titles.push_back(ListBoxText(list, i));
    return titles;
}

TEST(ListRefresh, ALookUpSelectsItsOwnFilmBesideOneEqualButForCase)
{
    film_server::Server server;
    ASSERT_TRUE(server.Running()) << "the local film-database server is not running";
    fixture::Installation install;
    // Anna's "Alien" and, as an older file may hold it, "alien" beside it.
    std::string main = install.ProfileFile("Anna", "Frameshelf.dat");
    std::string films = testing_support::ReadFile(main);
    films += "\x1e";
    // Each field stands between two \x1f bytes, so neighbours meet in a pair:
    // "\x1falien\x1f\x1fSINGLE\x1f". The \x1e added before the loop opens the record, and the one
    // written after it closes it.
    for (const char* field :
         {"alien", "SINGLE", "Shelf B", "Horror", "Present", "VHS", "6/10", "NULL", "NULL", "NULL", "NULL", "26", "26"})
        films += std::string("\x1f") + field + "\x1f";
    testing_support::WriteFile(main, films + "\x1e\r\n");
    std::string history = install.ProfileFile("Anna", "History.dat");
    // The literal is split because a hex escape takes in every hex digit after it: "\x1falien"
    // would be read as the escape \x1fa and then "lien". "NULL" can follow directly, as N is no
    // hex digit.
    testing_support::WriteFile(history, testing_support::ReadFile(history) + "\x1e\x1f"
                                                                             "alien\x1f\x1f"
                                                                             "2021/3/4\x1f\x1f"
                                                                             "1\x1f\x1fNULL\x1f\x1e\r\n");
    ui::Recorder boxes;
    HWND window = fixture::StartMainWindow(install);
    ASSERT_NE(nullptr, window);
    ::SendMessageA(window, WM_COMMAND, IDC_MAIN_VIEW, 0);
    // Without the second film loaded, the checks below would not tell the two spellings apart.
    ASSERT_NE(nullptr, MainMovieList.FindExact("alien"));
    UserSettings.IMDbSubdomain = server.Base();
    UserSettings.IMDbSearch = kSearchByURL;
    UserSettings.IMDbTitleCorrection = UserSettings.IMDbGenreCorrection = UserSettings.IMDbAKACorrection = 0;
    UserSettings.AutoSave = 0;

    for (int order : {IDM_SORT_ASCENDING, IDM_SORT_DESCENDING}) {
        ::SendMessageA(window, WM_COMMAND, order, 0);
        // A match that ignores case, as LB_FINDSTRINGEXACT does, finds the same line for both
        // titles, so in either order one of the two would fail.
        for (const char* title : {"Alien", "alien"}) {
            SCOPED_TRACE(std::string(title) + (order == IDM_SORT_ASCENDING ? ", ascending" : ", descending"));
            IMDbRecord stored;
            stored.Title = title;
            stored.URL = server.Base() + "title/tt0000003/";
            // Set anew in each pass, so that no pass relies on the record an earlier look-up left.
            IMDbDataList.Set(title, stored);
            bool looked = false;
            std::vector<std::string> selected;
            ASSERT_TRUE(film_lookup::WithMovieInfo(title, [&](HWND info) {
                looked = film_lookup::LookUp(info);
                // Read inside the callback, right after the look-up, so it shows what that left
                // selected.
                selected = SelectedTitles(App.mainList);
            }));
            EXPECT_TRUE(looked);
            // The whole vector is compared: a second selected line fails as well as a wrong one.
            EXPECT_EQ(std::vector<std::string>{title}, selected);
            // The next command asks about that film.
            boxes.Clear();
            // No keeps both films in the list for the passes that follow.
            boxes.Answer(ui::kIdNo);
            ::SendMessageA(App.mainList, WM_KEYDOWN, VK_DELETE, 0);
            // The question quotes the title in its exact case, as in Delete "alien"?, and must be
            // the one box since the clear.
            EXPECT_EQ(std::vector<std::string>{"Delete \"" + std::string(title) + "\"?"}, boxes.Texts());
        }
    }
    fixture::EndMainWindow(window);
}

}  // namespace
