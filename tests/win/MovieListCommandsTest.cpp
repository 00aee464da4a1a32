// The movie lists' keys, context menu and commands under Wine, on the main
// list box of a running main window: the menu's items by list and
// selection, Delete with its files and id, the keys, Add to Gimme List, the
// web search and Play Movie.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/shell_recorder.h"
#include "platform/ui_recorder.h"
#include "store/BrokenLinkList.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/MovieList.h"
#include "store/TrailerList.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/win/FilmSession.h"

namespace {

using film_session::Lines;
using film_session::Select;
using film_session::SelectedLines;

// RightClickMenu walks this array in order and the tests compare whole vectors, so every expected
// list must name its items in the same order. An item left out here is never reported, whether it
// is enabled or not.
const int kMenuItems[] = {IDM_CHANGE_PRESENCE, IDM_EDIT_MOVIE, IDM_DELETE_MOVIE, IDM_MOVIE_INFO,
                          IDM_SEARCH_IMDB,     IDM_MAIN_SHIFT, IDM_ADD_TO_GIMME, IDM_PLAY_MOVIE};

// Each test makes its own Installation and box recorder before it calls Start, so that the window
// runs on that test's files and its message boxes are recorded.
class MovieListCommandsTest : public film_session::FilmSessionTest {
protected:
    // Right-clicks the list, notes which items the open menu enables and
    // closes it with Escape, as a user would. Empty when no menu came.
    std::vector<int> RightClickMenu(HWND list, const char* shot = nullptr)
    {
        // Only the helper thread writes this vector, and it is read only after the join, so it
        // needs no lock.
        std::vector<int> enabled;
        std::atomic<bool> shown{false};
        // An open pop-up menu runs its own message loop, so the right-click below does not return
        // until the menu closes. The thread that looks at the menu and closes it must therefore be
        // running before the click is sent.
        std::thread user([&] {
            testing_support::WindowQuery popup;
            popup.className = "#32768";  // the class of pop-up menus
            HWND menu = testing_support::WaitForWindow(popup);
            if (!menu) return;
            shown = true;
            // The state is read from App.movieMenu, not from the pop-up window. GetMenuState
            // returns -1 for an item the menu lacks, which has both bits set, so a missing item
            // counts as disabled.
            for (int item : kMenuItems)
                if (!(::GetMenuState(App.movieMenu, item, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)))
                    enabled.push_back(item);
            // The picture has to be taken before Escape is posted, while the menu is still on
            // screen.
            if (shot) WindowPicture(menu).Save(shot);
            ::PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        });
        RECT item = {};
        ::SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
        ::SendMessageA(list, WM_RBUTTONUP, 0, MAKELPARAM(item.left + 5, item.top + 3));
        // The thread holds references to locals of this method, so it must end before the method
        // returns.
        user.join();
        // An empty result can mean no menu or a menu with everything disabled. This check fails in
        // the first case, so a test that expects an empty vector still proves that a menu opened.
        EXPECT_TRUE(shown);
        return enabled;
    }
};

TEST_F(MovieListCommandsTest, TheMenuEnablesItsItemsByListAndSelection)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    Select(App.mainList, {"Heat"});
    // One film of the main list enables all but two items: IDM_MAIN_SHIFT and IDM_ADD_TO_GIMME.
    EXPECT_EQ((std::vector<int>{IDM_CHANGE_PRESENCE, IDM_EDIT_MOVIE, IDM_DELETE_MOVIE, IDM_MOVIE_INFO, IDM_SEARCH_IMDB,
                                IDM_PLAY_MOVIE}),
              RightClickMenu(App.mainList, "MovieListMenu"));
    EXPECT_EQ(1, App.selectedCount);
    EXPECT_STREQ("Heat", App.selectedTitles[0]);
    Select(App.mainList, {"Heat", "Jaws"});
    EXPECT_EQ(std::vector<int>{IDM_CHANGE_PRESENCE}, RightClickMenu(App.mainList));
    // The right-click leaves the selection as it was.
    EXPECT_EQ((std::vector<std::string>{"Heat", "Jaws"}), SelectedLines(App.mainList));

    Command(IDM_VIEW_UPCOMING);
    Select(App.mainList, {"Next Heat"});
    // For one upcoming film it is the other way round: the shift and gimme items are on, while
    // presence and play are off.
    EXPECT_EQ((std::vector<int>{IDM_EDIT_MOVIE, IDM_DELETE_MOVIE, IDM_MOVIE_INFO, IDM_SEARCH_IMDB, IDM_MAIN_SHIFT,
                                IDM_ADD_TO_GIMME}),
              RightClickMenu(App.mainList));
    Command(IDM_VIEW_GIMME);
    Select(App.mainList, {"Wish Heat", "Wish Jaws"});
    EXPECT_EQ(std::vector<int>{}, RightClickMenu(App.mainList));
    ::SendMessageA(App.mainList, LB_SETSEL, FALSE, -1);
    // LB_SETSEL with index -1 has just cleared every line, so this is the menu with nothing
    // selected.
    EXPECT_EQ(std::vector<int>{}, RightClickMenu(App.mainList));
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(MovieListCommandsTest, DeleteWithYesRemovesTheFilmItsFilesAndFreesItsId)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    // The number is copied out now because the record is gone after the delete, while the file,
    // trailer and free-number checks still need it.
    int32_t id = MainMovieList.FindExact("Alien")->AGN;
    std::string n = std::to_string(id);
    // With id 7 this would be Covers\7.jpg, Gallery\7\1.jpg and Trailers\7\t.avi. The two folders
    // are not empty, so the delete has to remove their contents too.
    testing_support::WriteFile(install.ProfileFile("Anna", "Covers\\" + n + ".jpg"), "jpeg");
    files::MakeFolder(install.ProfileFile("Anna", "Gallery\\" + n));
    testing_support::WriteFile(install.ProfileFile("Anna", "Gallery\\" + n + "\\1.jpg"), "jpeg");
    files::MakeFolder(install.ProfileFile("Anna", "Trailers\\" + n));
    testing_support::WriteFile(install.ProfileFile("Anna", "Trailers\\" + n + "\\t.avi"), "avi");
    Trailers.AddMovie(id);

    // The Delete key with two lines selected does nothing.
    Select(App.mainList, {"Alien", "Heat"});
    ::SendMessageA(App.mainList, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(0u, boxes.Count());
    // With one, No keeps the film.
    Select(App.mainList, {"Alien"});
    // The answer is set before the key is sent, because the box is answered while SendMessageA is
    // still running.
    boxes.Answer(ui::kIdNo);
    ::SendMessageA(App.mainList, WM_KEYDOWN, VK_DELETE, 0);
    // An assert, since the next line reads element 0. A count of one also shows that the two-line
    // attempt asked nothing.
    ASSERT_EQ(1u, boxes.Count());
    ui::RecordedBox question = boxes.Boxes()[0];
    EXPECT_EQ("Delete \"Alien\"?", question.text);
    EXPECT_EQ("Confirmation", question.caption);
    // The second button, No, is the default, so a stray Enter keeps the film.
    EXPECT_EQ(ui::kYesNo | ui::kIconQuestion | ui::kDefButton2, question.flags);
    EXPECT_NE(nullptr, MainMovieList.FindExact("Alien"));

    boxes.Answer(ui::kIdYes);
    ::SendMessageA(App.mainList, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(nullptr, MainMovieList.FindExact("Alien"));
    EXPECT_EQ(-1, film_session::LineOf(App.mainList, "Alien"));
    EXPECT_EQ(24, ListBoxCount(App.mainList));
    EXPECT_STREQ("Number of Movies: 24", App.countText);
    std::string date, views;
    EXPECT_FALSE(MovieHistory.Get("Alien", date, views));
    EXPECT_EQ(0, Trailers.HasMovie(id));
    EXPECT_FALSE(files::Exists(install.ProfileFile("Anna", "Covers\\" + n + ".jpg")));
    EXPECT_FALSE(files::Exists(install.ProfileFile("Anna", "Gallery\\" + n)));
    EXPECT_FALSE(files::Exists(install.ProfileFile("Anna", "Trailers\\" + n)));
    EXPECT_TRUE(FreeMovieNumbers.Contains(id));
    // Auto-save wrote the freed id and the list without the film.
    const std::string field(1, MainListFormat.FieldDelimit);
    const std::string numberField(1, BrokenLinkFormat.FieldDelimit);
    // The delimiters on both sides make this match a whole field, so a longer title that merely
    // contains the word would not count.
    EXPECT_EQ(std::string::npos,
              testing_support::ReadFile(install.ProfileFile("Anna", "Frameshelf.dat")).find(field + "Alien" + field));
    // In the same way an id of 7 is not found inside 17.
    EXPECT_NE(std::string::npos, testing_support::ReadFile(install.ProfileFile("Anna", "BrokenLink.dat"))
                                     .find(numberField + n + numberField));

    // In the upcoming list only the entry goes, and no id is freed.
    Command(IDM_VIEW_UPCOMING);
    Select(App.mainList, {"Next Heat"});
    boxes.Answer(ui::kIdYes);
    ListCommand(App.mainList, IDM_DELETE_MOVIE);
    EXPECT_EQ(nullptr, UpcomingList.FindExact("Next Heat"));
    // The one free number is still Alien's.
    EXPECT_EQ(1u, FreeMovieNumbers.Count());
    EXPECT_NE(nullptr, MainMovieList.FindExact("Heat"));
}

TEST_F(MovieListCommandsTest, KeysMoveTheSelectionAndOnlyThese)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    HWND list = App.mainList;
    std::vector<std::string> lines = Lines(list);
    ::SendMessageA(list, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(std::vector<std::string>{lines.back()}, SelectedLines(list));
    ::SendMessageA(list, WM_KEYDOWN, VK_UP, 0);
    ::SendMessageA(list, WM_KEYDOWN, VK_UP, 0);
    // Two steps up from the last line: with 25 lines, from index 24 to 22.
    EXPECT_EQ(std::vector<std::string>{lines[lines.size() - 3]}, SelectedLines(list));
    ::SendMessageA(list, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(std::vector<std::string>{lines[0]}, SelectedLines(list));
    ::SendMessageA(list, WM_KEYDOWN, VK_UP, 0);
    // Up on the first line stays there and does not wrap to the end.
    EXPECT_EQ(std::vector<std::string>{lines[0]}, SelectedLines(list));
    ::SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(std::vector<std::string>{lines[1]}, SelectedLines(list));
    // Page Down, Shift+Down and Tab change nothing.
    ::SendMessageA(list, WM_KEYDOWN, VK_NEXT, 0);
    ::SendMessageA(list, WM_KEYDOWN, VK_TAB, 0);
    // Sent messages do not change the key state, so Shift is pressed by setting the high bit,
    // 0x80, in this thread's key table.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    ::SetKeyboardState(keys);
    ::SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
    // Shift must be released again, or the later keys of this thread would still see it held.
    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
    // A single line is selected, so Down with Shift held does not stretch the selection into a
    // range.
    EXPECT_EQ(std::vector<std::string>{lines[2]}, SelectedLines(list));
    ::SendMessageA(list, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(std::vector<std::string>{lines[2]}, SelectedLines(list));
    // A typed letter still selects a matching title.
    ::SendMessageA(list, WM_CHAR, 'V', 0);
    std::vector<std::string> typed = SelectedLines(list);
    ASSERT_EQ(1u, typed.size());
    EXPECT_EQ('V', typed[0][0]);

    // Enter on an empty list says so.
    Command(IDM_VIEW_IMPORTED_GIMME);
    ::SendMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
    ::SendMessageA(list, WM_LBUTTONDBLCLK, 0, 0);
    // One text comes from Enter and one from the double-click.
    EXPECT_EQ((std::vector<std::string>{"There Are No Movies In This List.", "There Are No Movies In This List."}),
              boxes.Texts());
    EXPECT_EQ(ui::kIconError, boxes.Boxes()[0].flags);
}

TEST_F(MovieListCommandsTest, AddToGimmeTakesTheFirstTenSelectedTitles)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    Command(IDM_VIEW_UPCOMING);
    std::vector<std::string> upcoming = Lines(App.mainList);
    // The upcoming list must hold at least 12 titles, or this range would run past its end.
    std::vector<std::string> twelve(upcoming.begin(), upcoming.begin() + 12);
    Select(App.mainList, twelve);
    EXPECT_EQ(std::vector<int>{IDM_ADD_TO_GIMME}, RightClickMenu(App.mainList));
    // Twelve lines are selected, but the count stops at ten.
    EXPECT_EQ(10, App.selectedCount);
    boxes.Answer(ui::kIdYes);
    ListCommand(App.mainList, IDM_ADD_TO_GIMME);
    EXPECT_EQ("Add Movie(s) to Gimme List?", boxes.LastText());
    EXPECT_EQ(ViewGimmeList, App.view);
    EXPECT_TRUE(film_session::MenuChecked(IDM_VIEW_GIMME));
    EXPECT_STREQ("Gimme List", App.listNameText);
    // The count includes the ten new titles.
    EXPECT_EQ(35u, GimmeList.Count());
    EXPECT_EQ(GimmeList.Names(), Lines(App.mainList));
    // Indexes 0 to 9 must be found and 10 and 11 must not. The title is printed when a check
    // fails.
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(i < 10, GimmeList.FindExact(twelve[i]) != nullptr) << twelve[i];
}

TEST_F(MovieListCommandsTest, WebSearchAndPlayMovieGoThroughTheShell)
{
    fixture::Installation install;
    ui::Recorder boxes;
    shell::Recorder opened;
    Start(install);
    std::string film = install.Path("jaws.avi");
    // The file has to exist, because playing a missing one gives a warning instead.
    testing_support::WriteFile(film, "RIFF");
    MainMovieList.Update("Jaws", [&](MovieRecord& r) { r.FilePath = film; });
    Select(App.mainList, {"Jaws"});
    ListCommand(App.mainList, IDM_SEARCH_IMDB);
    ListCommand(App.mainList, IDM_PLAY_MOVIE);
    Select(App.mainList, {"Kes"});
    // Kes has no path yet, which brings the first of the two warnings.
    ListCommand(App.mainList, IDM_PLAY_MOVIE);
    // A file that is gone is named, and nothing is opened.
    std::string gone = install.Path("Films\\kes.avi");
    MainMovieList.Update("Kes", [&](MovieRecord& r) { r.FilePath = gone; });
    ListCommand(App.mainList, IDM_PLAY_MOVIE);
    // A base that is not a web address opens nothing.
    UserSettings.IMDbSubdomain = "C:\\Windows\\notepad.exe ";
    ListCommand(App.mainList, IDM_SEARCH_IMDB);

    std::vector<shell::RecordedOpen> calls = opened.Calls();
    // Five commands were sent and two reached the shell: the first search and the first play.
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ("https://www.imdb.com/M/Tsearch?Jaws", calls[0].path);
    EXPECT_EQ(shell::kShowMaximized, calls[0].showMode);
    EXPECT_EQ(film, calls[1].path);
    EXPECT_EQ(shell::kShowNormal, calls[1].showMode);
    // The refused search adds no text here, so it ends without a box.
    EXPECT_EQ((std::vector<std::string>{"There is no file path associated with this movie.",
                                        "The file of this movie is missing:\n\n" + gone}),
              boxes.Texts());
    for (const ui::RecordedBox& box : boxes.Boxes()) {
        EXPECT_EQ(ui::kIconWarning, box.flags);
        EXPECT_FALSE(box.hasCaption);
        EXPECT_EQ(App.mainList, box.owner);
    }
}

}  // namespace
