// The Movie List Exchange dialog under Wine on a received list, with Anna's
// collection in the main window: the list and its single-line selection, the
// context menu's items by the selection, and each of its commands.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/AppState_win.h"
#include "exchange/MovieListExchangeDialog.h"
#include "gui/Controls_win.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/shell_recorder.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/win/ExchangeFixture.h"
#include "tests/win/WindowPicture.h"

using exchange_fixture::ListLines;
using testing_support::ReadFile;

namespace {

using Lines = std::vector<std::string>;

// Keeps a picture of the open context menu and closes it.
void CALLBACK EndMenuSoon(HWND, UINT, UINT_PTR, DWORD)
{
    // "#32768" is the window class Windows gives every popup menu, so the open menu is found
    // without its handle. The picture has to be taken before EndMenu, which takes the window away.
    WindowPicture(::FindWindowA("#32768", nullptr)).Save("received-list-menu");
    ::EndMenu();
}

// The dialog is made modeless, so the test's own thread drives it by messages and checks the
// result as soon as each message returns. A command that opens a modal window of its own blocks
// that thread, and those tests start a second thread to work the window.
class MovieListExchangeDialogTest : public exchange_fixture::MainWindowTest {
protected:
    void SetUp() override
    {
        exchange_fixture::MainWindowTest::SetUp();
        // All four films share these values. The tests rely on the first two, which the info
        // dialog shows as medium and format and which an exchange file lists right after the
        // title.
        ExchangeValues values = {"VHS", "AVI",  "1",   "640", "272", "1:57", "900",
                                 "25",  "DivX", "128", "2",   "MP3", "44100"};
        // The titles arrive out of alphabetical order, so the sorted lines of the list box can be
        // told from ReceivedList, which keeps the order of arrival. "Sam" becomes the Location of
        // a film moved to the upcoming list.
        for (const char* title : {"Zardoz", "Next Alien", "Blade Runner", "Brick"})
            ReceivedList.AppendFileEntry(title, "Sam", "*", values);
        dialog_ = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_MOVIE_LIST_EXCHANGE), window_,
                                       MovieListExchangeDlgProc, 0);
        ::ShowWindow(dialog_, SW_SHOW);
        list_ = ::GetDlgItem(dialog_, IDC_MOVIE_LIST_EXCHANGE_LIST);
    }
    void TearDown() override
    {
        // A test may have closed the dialog itself, so the handle is checked first. The dialog
        // goes before the base class takes down the main window that owns it.
        if (dialog_ && ::IsWindow(dialog_)) ::DestroyWindow(dialog_);
        exchange_fixture::MainWindowTest::TearDown();
    }

    void Select(std::initializer_list<int> lines)
    {
        ::SendMessageA(list_, LB_SETSEL, FALSE, -1);
        // LB_SETSEL adds one line at a time without touching the others, so several lines can be
        // selected here although the keyboard and mouse keep to one.
        for (int line : lines) ::SendMessageA(list_, LB_SETSEL, TRUE, line);
        // The caret follows the first line given, because arrow keys start from it. With no lines
        // it stays where it was, as there is no first element to read.
        if (lines.size()) ::SendMessageA(list_, LB_SETCARETINDEX, *lines.begin(), FALSE);
    }
    Lines Selected() const
    {
        Lines selected;
        // LB_GETSEL gives a positive number for a selected line, 0 for an unselected one and
        // LB_ERR, which is -1, on failure, hence the test for more than 0.
        for (int i = 0; i < ListBoxCount(list_); ++i)
            if (::SendMessageA(list_, LB_GETSEL, i, 0) > 0) selected.push_back(ListBoxText(list_, i));
        return selected;
    }
    // The commands go to the list box, not to the dialog. SendMessage returns only when the
    // command is done, including any dialog it ran.
    void Run(int command) { ::SendMessageA(list_, WM_COMMAND, command, 0); }

    // Opens the context menu as a right click does, and closes it again.
    void OpenAndCloseMenu()
    {
        // The timer is set first because the right click does not return while the menu is open;
        // the menu's own message loop runs EndMenuSoon after 100 ms. Without a window the timer
        // gets a new id, which KillTimer needs.
        UINT_PTR timer = ::SetTimer(nullptr, 0, 100, EndMenuSoon);
        ::SendMessageA(list_, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
        ::KillTimer(nullptr, timer);
    }
    bool Enabled(int item) const
    {
        // For an item the menu lacks, GetMenuState returns -1, in which both bits are set, so such
        // an item counts as not enabled.
        return (::GetMenuState(App.listImportMenu, item, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
    }

    HWND dialog_ = nullptr;
    HWND list_ = nullptr;
};

TEST_F(MovieListExchangeDialogTest, TheListIsSortedAndKeepsToSingleLines)
{
    EXPECT_EQ((Lines{"Blade Runner", "Brick", "Next Alien", "Zardoz"}), ListLines(list_));
    EXPECT_EQ(Lines{"Blade Runner"}, Selected());
    EXPECT_EQ(list_, App.receivedListBox);
    WindowPicture(dialog_).Save("movie-list-exchange");

    ::SendMessageA(list_, WM_KEYDOWN, VK_DOWN, 0);
    ::SendMessageA(list_, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Lines{"Next Alien"}, Selected());
    ::SendMessageA(list_, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(Lines{"Brick"}, Selected());
    Select({3});
    ::SendMessageA(list_, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Lines{"Zardoz"}, Selected());

    // Neither a click with Shift held nor a drag selects a range.
    RECT first = {};
    ::SendMessageA(list_, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    ::SendMessageA(list_, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(first.left + 2, first.top + 2));
    ::SendMessageA(list_, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(first.left + 2, first.top + 2));
    ::SendMessageA(list_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(first.left + 2, first.top + 2));
    EXPECT_EQ(Lines{"Zardoz"}, Selected());
}

// The values the Movie Import Info dialog shows once it is up, read as a
// user would, and the dialog closed by its close box.
Lines ReadImportInfo(const char* picture)
{
    // This runs on a second thread while the test's thread is inside the dialog. If the window
    // never appears, the empty result fails the comparison in the test.
    HWND info = testing_support::WaitForOwnWindow("Movie Import Info...");
    if (!info) return {};
    Lines values;
    for (int id : {IDC_MOVIE_IMPORT_INFO_NAME, IDC_MOVIE_IMPORT_INFO_MEDIUM, IDC_MOVIE_IMPORT_INFO_FORMAT})
        values.push_back(GetEditText(info, id));
    WindowPicture(info).Save(picture);
    ::PostMessageA(info, WM_CLOSE, 0, 0);  // its close box
    return values;
}

TEST_F(MovieListExchangeDialogTest, InfoAndADoubleClickShowAFilmsTechnicalData)
{
    Lines shown;
    std::thread user([&] { shown = ReadImportInfo("movie-import-info-from-menu"); });
    Select({0});
    Run(IDM_RECEIVED_INFO);
    // The join comes before the comparison because the other thread writes to shown.
    user.join();
    EXPECT_EQ((Lines{"Blade Runner", "VHS", "AVI"}), shown);
    EXPECT_TRUE(CurrentMediaInfo.MovieName.empty());

    user = std::thread([&] { shown = ReadImportInfo("movie-import-info-from-double-click"); });
    RECT line = {};
    ::SendMessageA(list_, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&line));
    LPARAM at = MAKELPARAM(line.left + 2, line.top + 2);
    ::SendMessageA(list_, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(list_, WM_LBUTTONUP, 0, at);
    ::SendMessageA(list_, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    user.join();
    EXPECT_EQ((Lines{"Zardoz", "VHS", "AVI"}), shown);
}

TEST_F(MovieListExchangeDialogTest, TheMenuOffersWhatTheSelectionAllows)
{
    struct Case {
        std::initializer_list<int> lines;
        std::vector<int> enabled, greyed;
    };
    // Search and Info need exactly one film, while Add and Quarantine need at least one. Remove
    // stays enabled even with nothing selected.
    const Case cases[] = {
        {{1},
         {IDM_RECEIVED_ADD_TO_UPCOMING, IDM_RECEIVED_ADD_ALL_TO_UPCOMING, IDM_RECEIVED_QUARANTINE_ALL,
          IDM_RECEIVED_QUARANTINE, IDM_RECEIVED_SEARCH_IMDB, IDM_RECEIVED_INFO, IDM_RECEIVED_REMOVE,
          IDM_RECEIVED_SAVE_TO_FILE},
         {}},
        {{0, 2},
         {IDM_RECEIVED_ADD_TO_UPCOMING, IDM_RECEIVED_ADD_ALL_TO_UPCOMING, IDM_RECEIVED_QUARANTINE_ALL,
          IDM_RECEIVED_QUARANTINE, IDM_RECEIVED_REMOVE, IDM_RECEIVED_SAVE_TO_FILE},
         {IDM_RECEIVED_SEARCH_IMDB, IDM_RECEIVED_INFO}},
        // With nothing selected the "All" items stay as they were.
        {{},
         {IDM_RECEIVED_ADD_ALL_TO_UPCOMING, IDM_RECEIVED_QUARANTINE_ALL, IDM_RECEIVED_REMOVE,
          IDM_RECEIVED_SAVE_TO_FILE},
         {IDM_RECEIVED_ADD_TO_UPCOMING, IDM_RECEIVED_QUARANTINE, IDM_RECEIVED_SEARCH_IMDB, IDM_RECEIVED_INFO}},
    };
    for (const Case& c : cases) {
        Select(c.lines);
        // The items get their states when the menu opens, so it is opened anew for each selection
        // before they are read.
        OpenAndCloseMenu();
        for (int item : c.enabled) EXPECT_TRUE(Enabled(item)) << item << " of " << c.lines.size();
        for (int item : c.greyed) EXPECT_FALSE(Enabled(item)) << item << " of " << c.lines.size();
    }
    ASSERT_NE(nullptr, App.listImportMenu);
    // GetMenuItemCount counts separators as well as commands.
    EXPECT_EQ(9, ::GetMenuItemCount(App.listImportMenu));
}

TEST_F(MovieListExchangeDialogTest, FilmsMoveToTheUpcomingListOrQuarantineOrGo)
{
    ui::Recorder boxes;
    Command(IDM_VIEW_UPCOMING);
    // The count before the moves is the baseline, so the checks do not depend on how many upcoming
    // films the installation holds.
    int upcoming = ListBoxCount(App.mainList);

    Select({0});
    Run(IDM_RECEIVED_ADD_TO_UPCOMING);
    EXPECT_EQ(upcoming + 1, ListBoxCount(App.mainList));
    // The old count is the index of the new last line: a moved film goes to the end of the
    // upcoming list.
    EXPECT_EQ("Blade Runner", ListBoxText(App.mainList, upcoming));
    EXPECT_EQ("Number of Movies: " + std::to_string(upcoming + 1), std::string(App.countText));
    EXPECT_EQ("Sam", UpcomingList.FindAnyCase("Blade Runner")->Location);

    // "Next Alien" is upcoming already: kept when the user says No, and it
    // leaves the received list all the same.
    boxes.Answer(ui::kIdNo);
    Select({1});
    Run(IDM_RECEIVED_ADD_TO_UPCOMING);
    EXPECT_EQ("Movie \"Next Alien\" Already Exists; Replace?", boxes.LastText());
    EXPECT_EQ(upcoming + 1, ListBoxCount(App.mainList));
    // A replaced entry would carry "Sam" from the received film.
    EXPECT_EQ("Shop", UpcomingList.FindAnyCase("Next Alien")->Location);
    EXPECT_EQ((Lines{"Brick", "Zardoz"}), ListLines(list_));
    EXPECT_EQ((Lines{"Zardoz", "Brick"}), ReceivedList.Names());

    Select({});
    Run(IDM_RECEIVED_REMOVE);
    // Remove with nothing selected takes no film away.
    EXPECT_EQ(2, ListBoxCount(list_));

    Select({1});
    Run(IDM_RECEIVED_QUARANTINE);
    EXPECT_TRUE(QuarantineList.Contains("Zardoz"));
    boxes.Answer(ui::kIdYes);
    Run(IDM_RECEIVED_QUARANTINE_ALL);
    EXPECT_EQ("Add All Movies To Quarantine?", boxes.LastText());
    EXPECT_EQ(list_, boxes.Boxes().back().owner);
    EXPECT_TRUE(QuarantineList.Contains("Brick"));
    EXPECT_EQ(0, ListBoxCount(list_));
    EXPECT_EQ(0u, ReceivedList.Count());

    // Closing with AutoSave on writes the lists with what was moved.
    ::SendMessageA(dialog_, WM_COMMAND, IDCANCEL, 0);
    EXPECT_NE(std::string::npos, ReadFile(install_.ProfileFile("Anna", "Quarantine.dat")).find("Zardoz"));
    EXPECT_NE(std::string::npos, ReadFile(install_.ProfileFile("Anna", "Upcoming.dat")).find("Blade Runner"));
    // The dialog clears the shared handle as it closes.
    EXPECT_EQ(nullptr, App.receivedListBox);
}

TEST_F(MovieListExchangeDialogTest, AddAllAsksFirst)
{
    ui::Recorder boxes;
    boxes.Answer(ui::kIdNo);
    Run(IDM_RECEIVED_ADD_ALL_TO_UPCOMING);
    EXPECT_EQ("Add All Movies To the Upcoming Movie List?", boxes.LastText());
    EXPECT_EQ("Confirmation", boxes.Boxes()[0].caption);
    EXPECT_EQ(4, ListBoxCount(list_));
    // The queued Yes goes to the first question, about adding all films; the later question about
    // replacing "Next Alien" finds no queued answer and gets this default.
    boxes.SetDefaultAnswer(ui::kIdNo);  // "Next Alien" is kept as it is
    boxes.Answer(ui::kIdYes);
    Run(IDM_RECEIVED_ADD_ALL_TO_UPCOMING);
    EXPECT_EQ(0, ListBoxCount(list_));
    for (const char* title : {"Zardoz", "Blade Runner", "Brick"}) EXPECT_TRUE(UpcomingList.Contains(title)) << title;
}

TEST_F(MovieListExchangeDialogTest, SearchOpensTheEscapedTitleAfterTheConnectionCheck)
{
    ui::Recorder boxes;
    shell::Recorder opened;
    bool online = true;
    // The first handler tells whether there is a connection, the second tries to make one and
    // fails here. The first reads online by reference, so changing the variable later takes the
    // machine offline.
    shell::SetConnectionHandlers({[&] { return online; }, [] { return false; }});
    Select({0});
    Run(IDM_RECEIVED_SEARCH_IMDB);
    ASSERT_EQ(1u, opened.Calls().size());
    EXPECT_EQ(UserSettings.IMDbSubdomain + "M/Tsearch?Blade%20Runner", opened.Calls()[0].path);
    EXPECT_EQ(shell::kShowMaximized, opened.Calls()[0].showMode);

    online = false;
    boxes.Answer(ui::kIdNo);
    Run(IDM_RECEIVED_SEARCH_IMDB);
    boxes.Answer(ui::kIdYes);
    Run(IDM_RECEIVED_SEARCH_IMDB);
    EXPECT_EQ(1u, opened.Calls().size());
    std::vector<ui::RecordedBox> shown = boxes.Boxes();
    // No leaves one box, the question; Yes leaves two, the question and the error. That makes
    // three, with the error at index 2, and no further page is opened.
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ("You Must Be Connected To The Internet To Access the IMDb; Connect?", shown[0].text);
    EXPECT_EQ("Frameshelf", shown[0].caption);
    EXPECT_EQ(ui::kYesNo | ui::kIconWarning, shown[0].flags);
    EXPECT_EQ("Unable to Connect.", shown[2].text);
    EXPECT_EQ(ui::kIconError, shown[2].flags);
    // The handlers refer to a local variable, so they are taken out before it goes.
    shell::SetConnectionHandlers({});
}

TEST_F(MovieListExchangeDialogTest, SaveToFileWritesTheReceivedListAsAnExchangeFile)
{
    ui::Recorder boxes;
    Config.ListExchangeProtocol = 2;
    std::string path = install_.Path("left.txt");
    std::thread user([&] { exchange_fixture::ChooseFile("Save As", path); });
    Run(IDM_RECEIVED_SAVE_TO_FILE);
    user.join();
    EXPECT_EQ(ReceivedList.ExchangeText(), ReadFile(path));
    // Position 0 means the file begins with this text: the protocol number, the sender with its
    // "*", then the films in order of arrival, "Zardoz" first although the list box shows it last.
    EXPECT_EQ(0u, ReadFile(path).find("2\r\nSam*\r\nZardoz\r\nVHS\r\nAVI\r\n"));

    // An empty received list writes no file.
    Select({0, 1, 2, 3});
    Run(IDM_RECEIVED_REMOVE);
    std::string none = install_.Path("none.txt");
    user = std::thread([&] { exchange_fixture::ChooseFile("Save As", none); });
    Run(IDM_RECEIVED_SAVE_TO_FILE);
    user.join();
    EXPECT_FALSE(files::Exists(none));
    EXPECT_EQ(0u, boxes.Count());
}

}  // namespace
