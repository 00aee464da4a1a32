// The main window under Wine, started in this process from a fixture
// installation: its shape and logo, the list views and sort commands, the
// closing sequence, the start without profiles and the Profiles dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/AboutDialog.h"
#include "app/AppState_win.h"
#include "gui/Controls_win.h"
#include "app/Help_win.h"
#include "app/MainWindow_win.h"
#include "app/ProfileSelectDialog.h"
#include "app/ProfilesDialog.h"
#include "app/Skin_win.h"
#include "app/StoreLink.h"
#include "platform/files.h"
#include "platform/handles_win.h"
#include "platform/shell_recorder.h"
#include "platform/thread.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/ProgramFolder.h"
#include "store/Settings.h"
#include "tests/support/FilmRecords.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/support/WinMessages.h"
#include "tests/win/FrameshelfFixture.h"
#include "tests/win/WindowPicture.h"

using testing_support::Film;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

// Copies every line of a list box in display order, so a whole view can be compared with one
// vector. An empty list box gives an empty vector, and callers that index the result assert its
// size first.
std::vector<std::string> ListLines(HWND list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < ListBoxCount(list); ++i) lines.push_back(ListBoxText(list, i));
    return lines;
}

// Asks the live main menu, searching its submenus too since the item is named by command id.
// GetMenuState answers an unknown id with all bits set, which would read as checked here, so pass
// only ids that are in the menu.
bool Checked(int item) { return (::GetMenuState(App.mainMenu, item, MF_BYCOMMAND) & MF_CHECKED) != 0; }

// Runs the queued messages; true when the quit message came.
bool Pump() { return testing_support::PumpQueuedMessages(); }

// Runs the window's messages until the start's loads have told what they
// tell (its box comes once the last load apart has ended), and a while
// after it, for any box that would follow.
void WaitForStartBoxes(const ui::Recorder& boxes)
{
    // Up to 10000 rounds of at least a millisecond each. The loop also ends when no box came at
    // all, without telling the caller, so each caller has to assert the number of boxes itself.
    for (int i = 0; i < 10000 && boxes.Count() == 0; ++i) {
        Pump();
        ::Sleep(1);
    }
    // Another 300 rounds, at least 0.3 seconds, go by with messages still being run. Without them
    // a count of exactly one box would only prove that the first had come, not that no second one
    // follows.
    for (int i = 0; i < 300; ++i) {
        Pump();
        ::Sleep(1);
    }
}

// Holds the main window of one test. A test builds its installation, then its recorders, then
// calls Start, and drives the window with Command. The window and its lists live in globals such
// as App, MainMovieList and UserSettings, which the tests read directly. Locals of a test body,
// the installation among them, are already gone when TearDown ends the window.
class MainWindowTest : public ::testing::Test {
public:
    // A public way to Start for StartsWithDefaultInPlaceOfNeon, which is a free function and
    // cannot reach the protected member.
    void StartOn(const fixture::Installation& install) { Start(install); }

protected:
    // Keeps whatever the fixture returns. The result is null when the start ends without a window,
    // so tests assert it before sending a command. Boxes that the start may show are caught only
    // if a ui::Recorder exists before this call.
    void Start(const fixture::Installation& install) { window = fixture::StartMainWindow(install); }

    // Sends rather than posts. The window belongs to the test's own thread, so its procedure runs
    // at once and the command is finished on return, including any modal dialog it opened. A quit
    // message posted by the command stays in the queue until the next Pump.
    void Command(int id) { ::SendMessageA(window, WM_COMMAND, id, 0); }

    // Runs after every test body, also with a null window: some tests expect a start without one,
    // and the profile switch test ends its windows itself and sets the member to null.
    void TearDown() override { fixture::EndMainWindow(window); }

    // Null until Start succeeds. A test that ends the window by itself must set this back to null,
    // or TearDown would be handed the same handle again.
    HWND window = nullptr;
};

// Looks at the window just after the start, before any command: style, size, region, logo, menu
// marks and data folder. The recorder is created before Start so that an unexpected box is kept
// and its text printed with the failure.
TEST_F(MainWindowTest, StartsCaptionlessInTheSkinsShapeWithTheLogo)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(window, App.mainWindow);
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();

    char className[32] = "";
    ::GetClassNameA(window, className, sizeof className);
    EXPECT_STREQ("Frameshelf", className);
    LONG style = ::GetWindowLongA(window, GWL_STYLE);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Comparing the masked value with 0
    // therefore rules out a thin border as well as a title bar.
    EXPECT_EQ(0, style & WS_CAPTION);
    EXPECT_EQ(0, style & WS_THICKFRAME);
    RECT frame, client;
    ::GetWindowRect(window, &frame);
    ::GetClientRect(window, &client);
    // The window rectangle is in screen coordinates, so its size is a difference. The client
    // rectangle starts at 0,0, so its right and bottom are already the width and height compared
    // below.
    EXPECT_EQ(CurrentSkin.width, frame.right - frame.left);
    EXPECT_EQ(CurrentSkin.height, frame.bottom - frame.top);
    // With the frame change applied the client area is the whole window.
    EXPECT_EQ(CurrentSkin.width, client.right);
    EXPECT_EQ(CurrentSkin.height, client.bottom);
    // GetWindowRgn copies into a region that must already exist, hence the empty one made here. It
    // returns ERROR for a window that has no region, so the next check fails for a plain
    // rectangular window without a shape.
    gdi::Region shape(::CreateRectRgn(0, 0, 0, 0));
    EXPECT_NE(ERROR, ::GetWindowRgn(window, shape.Get()));
    RECT box;
    ::GetRgnBox(shape.Get(), &box);
    EXPECT_LE(box.right, CurrentSkin.width);

    // Until the first View command the logo is shown instead of the list. The list box exists but
    // is hidden and empty, and the name text is blank, although App.listTitle already names the
    // main list.
    ASSERT_NE(nullptr, App.logo);
    EXPECT_TRUE(::IsWindowVisible(App.logo));
    EXPECT_FALSE(::IsWindowVisible(App.mainList));
    EXPECT_EQ(0, ListBoxCount(App.mainList));
    EXPECT_STREQ("", App.listNameText);
    EXPECT_EQ("Anna", App.profileName);
    EXPECT_EQ("Main Movie List", App.listTitle);
    EXPECT_TRUE(Checked(IDM_VIEW_MAIN));
    EXPECT_TRUE(Checked(IDM_SORT_NAME));
    EXPECT_TRUE(Checked(IDM_SORT_ASCENDING));
    // A missing Settings.dat is created at start-up.
    EXPECT_TRUE(files::Exists(install.ProfileFile("Anna", "Settings.dat")));
    EXPECT_EQ(install.Path("Profiles\\Anna"), Config.dataFolder);
}

// The first View command destroys the logo and fills the list; App.logo being null is the sign
// that it has gone. The test then checks the order, the scroll width, the status texts, the
// selection and the focus.
TEST_F(MainWindowTest, ViewReplacesTheLogoForGoodWithTheSortedList)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    Command(IDC_MAIN_VIEW);
    EXPECT_EQ(nullptr, App.logo);
    EXPECT_TRUE(::IsWindowVisible(App.mainList));
    std::vector<std::string> lines = ListLines(App.mainList);
    // An assertion rather than an expectation, because the lines below index up to 24 and would
    // read past the end of a shorter list.
    ASSERT_EQ(25u, lines.size());
    // The title sort compares bytes: capitals first.
    EXPECT_EQ("Alien", lines.front());
    // Compared as bytes, 'Z' is 0x5A and 'a' is 0x61, so "Zulu" at index 22 still comes before
    // "amelie" at 23. An order that ignored case would put "amelie" near the front.
    EXPECT_EQ("Zulu", lines[22]);
    EXPECT_EQ("amelie", lines[23]);
    EXPECT_EQ("eraserhead", lines[24]);
    // The list scrolls sideways as far as its widest title is drawn.
    LONG widest = 0;
    {
        gdi::WindowDC dc(App.mainList);
        // A fresh device context carries the system font. The list's own font has to be selected
        // before measuring, or the widths would belong to other glyphs and the extent below would
        // not match.
        gdi::Selection font(dc.Get(), reinterpret_cast<HGDIOBJ>(::SendMessageA(App.mainList, WM_GETFONT, 0, 0)));
        for (const std::string& line : lines) {
            SIZE size = {};
            ::GetTextExtentPoint32A(dc.Get(), line.c_str(), static_cast<int>(line.size()), &size);
            widest = std::max(widest, size.cx);
        }
    }
    EXPECT_GT(widest, 0);
    // The extent is the widest title plus 8 pixels. If the widest title measured 200 pixels, the
    // list would have to report 208.
    EXPECT_EQ(widest + 8, ::SendMessageA(App.mainList, LB_GETHORIZONTALEXTENT, 0, 0));
    EXPECT_STREQ("Number of Movies: 25", App.countText);
    EXPECT_STREQ("Main Movie List", App.listNameText);
    // LB_GETSELCOUNT answers LB_ERR for a single-selection list box, so the 1 shows both that the
    // list allows several selections and that exactly one line is selected. The next line shows
    // that it is the first.
    EXPECT_EQ(1, ::SendMessageA(App.mainList, LB_GETSELCOUNT, 0, 0));
    EXPECT_GT(::SendMessageA(App.mainList, LB_GETSEL, 0, 0), 0);
    EXPECT_EQ(App.mainList, ::GetFocus());
    // The logo never returns.
    Command(IDM_VIEW_UPCOMING);
    // A View command after a change to another list takes the same path as the first one, so it
    // must cope with the logo handle already being null.
    Command(IDC_MAIN_VIEW);
    EXPECT_EQ(nullptr, App.logo);
}

// Walks through all eight pairs of order and key, checking the stored state, the menu marks and
// the shown lines after each. The index k is compared with App.sortKey and o with App.sortOrder,
// so both arrays must stay in the numeric order of those values.
TEST_F(MainWindowTest, EachSortCommandGivesTheListsOrder)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    Command(IDC_MAIN_VIEW);
    const int keys[] = {IDM_SORT_NAME, IDM_SORT_ID, IDM_SORT_NUMBER, IDM_SORT_ENTRY_DATE};
    const int orders[] = {IDM_SORT_ASCENDING, IDM_SORT_DESCENDING};
    std::vector<std::vector<std::string>> seen;
    for (int o = 0; o < 2; ++o) {
        // The order is sent once and has to stay in force while the four keys change beneath it.
        // That is why the order's menu mark is checked again for every key.
        Command(orders[o]);
        for (int k = 0; k < 4; ++k) {
            Command(keys[k]);
            EXPECT_EQ(k, App.sortKey);
            EXPECT_EQ(o, App.sortOrder);
            EXPECT_TRUE(Checked(keys[k]));
            EXPECT_TRUE(Checked(orders[o]));
            EXPECT_FALSE(Checked(orders[1 - o]));
            // The keys form one radio group: choosing one has to clear the mark of each of the
            // other three.
            for (int other : keys) {
                if (other != keys[k]) {
                    EXPECT_FALSE(Checked(other));
                }
            }
            std::vector<std::string> lines = ListLines(App.mainList);
            // The expected lines come from the list's own fill function, called with the same key
            // and order. This proves that the window passes its state on rightly; whether the
            // order itself is right is tested by the fixed titles at the end.
            EXPECT_EQ(MainMovieList.FillListBox(ViewMainList, k, o, HistoryEntryDates()), lines) << k << "/" << o;
            EXPECT_EQ(25u, lines.size());
            seen.push_back(lines);
        }
    }
    // Every key and order gives its own order of these films.
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]) << i << " " << j;
    // The id sort: film 1 has id 1 (the first title), the next id 2 is title 19.
    Command(IDM_SORT_ASCENDING);
    // The loops end with a descending sort by entry date, so both the order and the key have to be
    // set again here. AnnaTitles counts from 0, which makes title 19 the element [18].
    Command(IDM_SORT_ID);
    EXPECT_EQ("Alien", ListBoxText(App.mainList, 0));
    EXPECT_EQ(fixture::AnnaTitles()[18], ListBoxText(App.mainList, 1));
}

// Upcoming and Gimme lines are shown as stored. A sort command given there is remembered but
// leaves the shown lines alone, and takes effect once the main list is shown again.
TEST_F(MainWindowTest, SideListsShowTheirStoredOrderAndSortingLeavesThem)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    Command(IDC_MAIN_VIEW);

    Command(IDM_VIEW_UPCOMING);
    std::vector<std::string> upcoming = ListLines(App.mainList);
    ASSERT_EQ(25u, upcoming.size());
    EXPECT_EQ(UpcomingList.Names(), upcoming);
    EXPECT_EQ(ViewUpcomingList, App.view);
    EXPECT_STREQ("Upcoming Movie List", App.listNameText);
    EXPECT_TRUE(Checked(IDM_VIEW_UPCOMING));
    EXPECT_FALSE(Checked(IDM_VIEW_MAIN));
    // The command must change App.sortOrder without refilling the list or leaving the view. The
    // last check of this test shows that the choice was kept.
    Command(IDM_SORT_DESCENDING);
    EXPECT_EQ(upcoming, ListLines(App.mainList));
    EXPECT_EQ(ViewUpcomingList, App.view);

    Command(IDM_VIEW_GIMME);
    std::vector<std::string> gimme = ListLines(App.mainList);
    EXPECT_EQ(GimmeList.Names(), gimme);
    ASSERT_EQ(25u, gimme.size());
    // The stored order ignores letter case, unlike the title sort.
    EXPECT_EQ("Wish amelie", gimme[1]);
    EXPECT_STREQ("Gimme List", App.listNameText);
    EXPECT_TRUE(Checked(IDM_VIEW_GIMME));

    Command(IDM_VIEW_IMPORTED_GIMME);
    // The view can be opened with nothing imported. It then shows an empty list, "None" in place
    // of a source name and a count of 0.
    EXPECT_EQ(0, ListBoxCount(App.mainList));
    EXPECT_STREQ("Gimme Import-> None", App.listNameText);
    EXPECT_STREQ("Number of Movies: 0", App.countText);

    // Adding is refused while a Gimme view is marked.
    Command(IDC_MAIN_ADD);
    EXPECT_EQ("You Can Not Manually Add Movies to the Gimme List.", boxes.LastText());

    // Back on the main list the descending order chosen meanwhile holds.
    Command(IDM_VIEW_MAIN);
    EXPECT_EQ(MainMovieList.FillListBox(ViewMainList, SortByName, SortDescending, HistoryEntryDates()),
              ListLines(App.mainList));
}

// Every list file replaced by a marker, to tell which ones are written.
void MarkListFiles(const fixture::Installation& install)
{
    // Only Anna's folder is marked. A file still equal to "marker" after closing was not written,
    // and any other content shows that a save replaced it. Mark after Start, since the start reads
    // these files.
    for (const std::string& name : fixture::ListFileNames()) WriteFile(install.ProfileFile("Anna", name), "marker");
}

// With auto-save off, closing asks two questions in turn: whether to exit, then whether to save.
// The test answers No to the first, and later Yes and No, and finds the list files untouched.
TEST_F(MainWindowTest, ClosingWithoutAutoSaveAsksAndEndsWithoutWriting)
{
    fixture::Installation install;
    // The settings are written before Start because the start is what reads them. The assertion on
    // UserSettings below confirms that they arrived.
    install.WriteSettings("Anna", false);
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    ASSERT_EQ(0, UserSettings.AutoSave);
    Command(IDC_MAIN_VIEW);
    MarkListFiles(install);

    // Answers are queued ahead and used up in the order given, one for each box. A single No is
    // enough here, since refusing to exit must keep the second question from being asked.
    boxes.Answer(ui::kIdNo);
    ::SendMessageA(window, WM_CLOSE, 0, 0);
    // Checked before other windows on the display can take the activation.
    if (::GetForegroundWindow() == window) {
        EXPECT_EQ(App.mainList, ::GetFocus());
    }
    // False means that no quit message was posted, so the refused close left the program running
    // as well as the window visible.
    EXPECT_FALSE(Pump());
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(std::vector<std::string>{"Exit, mmm?"}, boxes.Texts());

    // Drops the texts recorded so far, so that the comparison below sees only the boxes of the
    // second attempt.
    boxes.Clear();
    boxes.Answer(ui::kIdYes);
    boxes.Answer(ui::kIdNo);
    Command(IDC_MAIN_CLOSE);
    EXPECT_TRUE(Pump());
    EXPECT_FALSE(::IsWindowVisible(window));
    EXPECT_EQ((std::vector<std::string>{"Exit, mmm?", "Save Changes, mmm?"}), boxes.Texts());
    for (const std::string& name : fixture::ListFileNames())
        EXPECT_EQ("marker", ReadFile(install.ProfileFile("Anna", name))) << name;
}

// With auto-save on, Exit writes the lists without a single question. Settings.dat is no list
// file: its text is kept before the exit and must be the same afterwards.
TEST_F(MainWindowTest, ClosingWithAutoSaveWritesTheNineListFiles)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    ASSERT_EQ(1, UserSettings.AutoSave);
    std::string settings = ReadFile(install.ProfileFile("Anna", "Settings.dat"));
    MarkListFiles(install);
    Command(IDM_EXIT);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(0u, boxes.Count());
    for (const std::string& name : fixture::ListFileNames())
        EXPECT_NE("marker", ReadFile(install.ProfileFile("Anna", name))) << name;
    // Differing from the marker could also mean an empty file. Finding a known title shows that
    // the loaded collection was written.
    EXPECT_NE(std::string::npos, ReadFile(install.ProfileFile("Anna", "Frameshelf.dat")).find("Casablanca"));
    EXPECT_EQ(settings, ReadFile(install.ProfileFile("Anna", "Settings.dat")));
}

// If the collection cannot be read, the list in memory is empty, and an automatic save would
// replace the user's films with nothing. The test checks that this one file is left out of the
// save while the others are still written.
TEST_F(MainWindowTest, ACollectionThatCannotBeReadAtTheStartIsNeverWrittenAway)
{
    fixture::Installation install;
    std::string main = install.ProfileFile("Anna", "Frameshelf.dat");
    const std::string collection = ReadFile(main);
    ui::Recorder boxes;
    // Another program holds the file, or the user may not read it.
    files::SetReadFault([&](const std::string& path) { return path == main; });
    Start(install);
    // The fault can go as soon as Start returns, because the main collection is read during it.
    // The side lists are read beside the window, and the test for them keeps its fault until the
    // box has come.
    files::SetReadFault(nullptr);
    ASSERT_NE(nullptr, window);
    WaitForStartBoxes(boxes);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(window, boxes.Boxes()[0].owner);
    // A find result of 0 means that the text begins with this sentence. The reason in the brackets
    // is left open, as it depends on the system.
    EXPECT_EQ(0u, boxes.LastText().find("\"" + main + "\" is there but cannot be read ("));
    Command(IDC_MAIN_VIEW);
    EXPECT_EQ(0, ListBoxCount(App.mainList));
    // With AutoSave on, Exit saves at once: every list but the one that
    // could not be read.
    MarkListFiles(install);
    // MarkListFiles has just overwritten this file too, so the real collection is put back. It is
    // readable by now, and the save must still leave it alone because the load had failed.
    WriteFile(main, collection);
    Command(IDM_EXIT);
    EXPECT_TRUE(Pump());
    // The count has not grown since the start: the exit neither asks a question nor tells the
    // failure again.
    EXPECT_EQ(1u, boxes.Count());
    EXPECT_EQ(collection, ReadFile(main));
    EXPECT_NE("marker", ReadFile(install.ProfileFile("Anna", "Upcoming.dat")));
}

TEST_F(MainWindowTest, AnAutoSaveValueOtherThanOneCountsAsOff)
{
    fixture::Installation install;
    // The std::string is spelled out on purpose. A bare "2" is a pointer, which converts to bool
    // before it converts to std::string, so the overload taking a bool would be called and the
    // value would be lost.
    install.WriteSettings("Anna", std::string("2"));
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    // The number is kept as read, not turned into 1 or 0. Code that tests for auto-save therefore
    // has to compare with 1; a test for non-zero would save silently here.
    ASSERT_EQ(2, UserSettings.AutoSave);
    MarkListFiles(install);
    boxes.Answer(ui::kIdYes);
    boxes.Answer(ui::kIdNo);
    Command(IDM_EXIT);
    EXPECT_TRUE(Pump());
    EXPECT_EQ((std::vector<std::string>{"Exit, mmm?", "Save Changes, mmm?"}), boxes.Texts());
    for (const std::string& name : fixture::ListFileNames())
        EXPECT_EQ("marker", ReadFile(install.ProfileFile("Anna", name))) << name;
}

// The longest static text of a message box: its message.
std::string BoxText(HWND box)
{
    // Buttons and the icon are children too, but their texts are shorter than the message, so the
    // longest text is taken. The result is empty if no child has text. Called from another thread,
    // it needs the box's own thread to be handling messages.
    std::string longest;
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        std::string text = GetWindowTextString(child);
        if (text.size() > longest.size()) longest = text;
    }
    return longest;
}

// Two threads take part. The test's thread is the GUI thread and blocks inside the failure box;
// the other plays the user, first opening further requests and then clearing the fault. The first
// Exit has to finish in the end, the second must be ignored, and the Save asked for in between
// must succeed.
TEST_F(MainWindowTest, AFailedSaveIsToldOnceWhileTheWindowStaysUsableAndNothingHangs)
{
    fixture::Installation install;
    Start(install);  // no recorder: the real message boxes
    ASSERT_NE(nullptr, window);
    ASSERT_EQ(1, UserSettings.AutoSave);
    Command(IDC_MAIN_VIEW);
    MarkListFiles(install);
    // The fault answers true for every path, so each write fails and every list file has to be
    // named in the message.
    files::SetWriteFault([](const std::string&) { return true; });  // a folder that cannot be written

    // The user meets the failure box, owned by the window, which asks for
    // Exit again and Save meanwhile (a posted command reaches a disabled
    // window), answered Yes; then fixes the folder and answers OK.
    std::string told;
    // The flags are atomic because one thread sets them while the other may read them. The plain
    // string `told` needs no such care, since it is read only after the join.
    std::atomic<bool> visibleAfterExit{false}, confirmed{false}, secondError{false}, userDone{false};
    std::atomic<bool> owned{false};
    // The thread must be running before the Exit below is sent: that call returns only after the
    // box has been answered, and this thread is the one that answers it.
    std::thread user([&] {
        HWND box = testing_support::WaitForOwnDialog("Frameshelf");
        if (!box) return;
        // A modal message box disables its owner while it is up. Both facts together show that the
        // box belongs to the main window and blocks its input.
        owned = ::GetWindow(box, GW_OWNER) == window && !::IsWindowEnabled(window);
        told = BoxText(box);
        fixture::SaveWindowPicture(box, "save-failure-box");
        ::PostMessageA(window, WM_COMMAND, IDM_EXIT, 0);
        ::PostMessageA(window, WM_COMMAND, IDM_SAVE, 0);
        HWND question = testing_support::WaitForOwnWindow("Confirmation");
        if (question) {
            confirmed = BoxText(question) == "Save Changes, mmm?";
            ::PostMessageA(question, WM_COMMAND, IDYES, 0);
            // Waits up to two seconds, 200 times 10 milliseconds, for the question to close, so
            // that the visibility check that follows sees the state after both posted commands.
            for (int i = 0; i < 200 && ::IsWindow(question); ++i) ::Sleep(10);
        }
        // Still visible means that the second Exit did not end the program while the first was in
        // the middle of its save.
        visibleAfterExit = ::IsWindowVisible(window) != FALSE;
        // The fault is lifted before OK is posted. In the other order the save that was asked for
        // meanwhile could run against the fault and show a second failure box.
        files::SetWriteFault(nullptr);
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        for (int i = 0; i < 200 && ::IsWindow(box); ++i) ::Sleep(10);
        // The save asked for meanwhile now succeeds: no second failure box.
        secondError = testing_support::WaitForOwnDialog("Frameshelf", nullptr, nullptr, 300) != nullptr;
        userDone = true;
    });
    Command(IDM_EXIT);  // returns once the failure box is answered
    // The user's look at the windows asks this thread for their texts.
    bool quit = false;
    // The GUI thread has to keep running messages here, or the other thread's questions to its
    // windows would wait. Pump stands first in the expression so that it runs on each turn, and
    // `quit` remembers a quit message already taken from the queue.
    while (!userDone) {
        quit = Pump() || quit;
        ::Sleep(5);
    }
    user.join();
    files::SetWriteFault(nullptr);
    EXPECT_TRUE(Pump() || quit);  // the first Exit ended the program
    EXPECT_TRUE(visibleAfterExit);
    EXPECT_TRUE(owned);
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(secondError);
    // The message begins with the folder, followed by one line per file. The loop below looks for
    // each name between a line break and a colon, so that a name inside another word does not
    // count.
    EXPECT_EQ(0u, told.find("Unable to save data.\n\nNot saved, in " + install.Path("Profiles\\Anna") + ":\n"));
    for (const std::string& name : fixture::ListFileNames()) {
        EXPECT_NE(std::string::npos, told.find("\n" + name + ": ")) << name;
        // Written by the save asked for while the message was up.
        EXPECT_NE("marker", ReadFile(install.ProfileFile("Anna", name))) << name;
    }
}

// Each command opens a modal dialog, which a helper thread closes again. The main list has to be
// the view afterwards even though another list was shown before.
TEST_F(MainWindowTest, MassCommandsOpenTheirDialogsAndShowTheMainListAfter)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    std::string backup = install.ProfileFile("Anna", "Frameshelf.bak");
    ASSERT_FALSE(files::Exists(backup));
    struct Case {
        int command;
        const char* caption;
        bool backsUp;  // the data files are backed up before the dialog opens
    };
    // The order of the two cases matters. The import comes first and must leave no backup; the
    // update then creates one. Turned round, the backup left by the update would make the import's
    // check fail.
    for (const Case& c :
         {Case{IDM_MASS_IMPORT, "Mass Movie Import", false}, Case{IDM_MASS_IMDB_UPDATE, "Mass IMDb Update", true}}) {
        SCOPED_TRACE(c.caption);
        Command(IDM_VIEW_UPCOMING);
        bool opened = false;
        // Started before the command, which does not return until the dialog is closed. `opened`
        // can be a plain bool because it is read only after the join.
        std::thread user([&] {
            HWND dialog = testing_support::WaitForOwnWindow(c.caption);
            opened = dialog != nullptr;
            if (dialog) ::PostMessageA(dialog, WM_CLOSE, 0, 0);
        });
        Command(c.command);
        user.join();
        EXPECT_TRUE(opened);
        EXPECT_EQ(c.backsUp, files::Exists(backup));
        EXPECT_EQ(ViewMainList, App.view);
    }
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
}

// Without a main ini there is no profile to open. The start tells the user, launches Setwright
// from the program folder and ends without a window. The shell recorder catches the launch, so no
// process is started.
TEST_F(MainWindowTest, WithoutAMainIniSetwrightStartsAndNoWindowAppears)
{
    fixture::Installation install("", false);
    ui::Recorder boxes;
    shell::Recorder shellCalls;
    Start(install);
    EXPECT_EQ(nullptr, window);
    EXPECT_EQ(nullptr, App.mainWindow);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ("Frameshelf v3.x is now profile enabled.  Press OK to create your profiles", boxes.LastText());
    ASSERT_EQ(1u, shellCalls.Calls().size());
    EXPECT_EQ(install.Path("Setwright.exe"), shellCalls.Calls()[0].path);
    EXPECT_EQ(shell::kShowMaximized, shellCalls.Calls()[0].showMode);
    // A normal start creates this file, as the first test shows. Its absence proves that no
    // profile was opened on the way.
    EXPECT_FALSE(files::Exists(install.ProfileFile("Anna", "Settings.dat")));
}

TEST_F(MainWindowTest, ABrokenSkinEndsTheStartWithItsMessage)
{
    fixture::Installation install;
    // The root element is opened but not closed, so the script cannot be parsed. This is the
    // Default skin itself, so there is no other skin to fall back on and the start has to give up.
    WriteFile(install.Path("Skins\\Default\\Default.fsk"), "<FrameshelfSkin>");
    ui::Recorder boxes;
    Start(install);
    EXPECT_EQ(nullptr, window);
    ASSERT_FALSE(boxes.Texts().empty());
    EXPECT_EQ("Could Not Load Skin Script.", boxes.LastText());
    EXPECT_FALSE(files::Exists(install.ProfileFile("Anna", "Settings.dat")));
}

// The name is read from "FSP: Anna\r\n". If the line end stayed in it, the profile name and the
// folder path would both end in two control characters and the comparisons below would fail.
TEST_F(MainWindowTest, AMainIniSavedWithALineEndStillOpensItsProfile)
{
    fixture::Installation install("FSP: Anna\r\n");
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    EXPECT_EQ("Anna", App.profileName);
    EXPECT_EQ(install.Path("Profiles\\Anna"), Config.dataFolder);
}

// Picks a line of the Profile Selection dialog and presses OK.
void ChooseProfileAtStart(HWND dialog, const char* name)
{
    ::SendMessageA(::GetDlgItem(dialog, IDC_PROFILE_SELECT_LIST), LB_SELECTSTRING, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(name));
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PROFILE_SELECT_OK, BN_CLICKED), 0);
}

// The ini names a profile that has no folder. A box tells the name and the path, then the
// selection dialog opens, where the helper thread picks "Bea". The thread has to be started first,
// since Start blocks in that dialog.
TEST_F(MainWindowTest, AMissingDefaultProfileIsNamedAndAnotherChosen)
{
    fixture::Installation install("FSP: Gone");
    ui::Recorder boxes;
    std::thread user([] {
        if (HWND dialog = testing_support::WaitForOwnWindow("Frameshelf Profile Selection"))
            ChooseProfileAtStart(dialog, "Bea");
    });
    Start(install);
    user.join();
    ASSERT_NE(nullptr, window);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_NE(std::string::npos, boxes.LastText().find("\"Gone\""));
    EXPECT_NE(std::string::npos, boxes.LastText().find("Profiles\\Gone"));
    EXPECT_EQ("Bea", App.profileName);
    EXPECT_EQ(install.Path("Profiles\\Bea"), Config.dataFolder);
    // The main ini is left as the user wrote it.
    EXPECT_EQ("FSP: Gone", ReadFile(install.Path("Frameshelf.ini")));
}

// Starts Anna's profile with its ini naming "Neon": a skin without a folder,
// or with a broken script (whose parser message comes first).
void StartsWithDefaultInPlaceOfNeon(MainWindowTest& test, HWND& window, const char* script, size_t boxCount)
{
    fixture::Installation install;
    // The profile's own ini holds nothing but the name of its skin.
    WriteFile(install.ProfileFile("Anna", "Anna.ini"), "Neon");
    // A null script leaves the skin's folder out altogether. Any other script is written into a
    // folder and file both named after the skin, where the start looks for it.
    if (script) {
        files::MakeFolder(install.Path("Skins\\Neon"));
        WriteFile(install.Path("Skins\\Neon\\Neon.fsk"), script);
    }
    ui::Recorder boxes;
    // `window` is a reference to the fixture's member, so the handle set by this call is visible
    // on the next line. Taken by value it would still be the null from before the start.
    test.StartOn(install);
    ASSERT_NE(nullptr, window);
    ASSERT_EQ(boxCount, boxes.Count());
    // The message about the replacement comes last. It begins with the general sentence and names
    // both the skin that failed and the one used instead.
    EXPECT_EQ(0u, boxes.LastText().find("Could Not Load Skin Script."));
    EXPECT_NE(std::string::npos, boxes.LastText().find("\"Neon\""));
    EXPECT_NE(std::string::npos, boxes.LastText().find("\"Default\""));
    EXPECT_EQ("Skin Script Error", boxes.Boxes().back().caption);
    EXPECT_EQ("Default", CurrentSkin.name);
    RECT frame;
    ::GetWindowRect(window, &frame);
    EXPECT_EQ(CurrentSkin.width, frame.right - frame.left);
    EXPECT_EQ("Anna", App.profileName);
    // The profile keeps its own skin for the day it loads again.
    EXPECT_EQ("Neon", ReadFile(install.ProfileFile("Anna", "Anna.ini")));
}

TEST_F(MainWindowTest, AProfileSkinWithoutItsFolderGivesWayToDefault)
{
    // No folder means that there is nothing to parse, so the replacement message is the only box.
    StartsWithDefaultInPlaceOfNeon(*this, window, nullptr, 1);
}

TEST_F(MainWindowTest, AProfileSkinWithABrokenScriptGivesWayToDefault)
{
    // The script ends with two elements open. The parser tells its own error first and the
    // replacement message follows, which makes two boxes.
    StartsWithDefaultInPlaceOfNeon(*this, window, "<FrameshelfSkin><Attributes>", 2);
}

// Each i gives its own title, id and number: 5 becomes "Worker Film 5" with id 105 and number
// "105". That way no two of these films share a title, id or number. It changes the shared list
// and so has to run on the GUI thread.
int AddWorkerFilm(int i)
{
    return MainMovieList.Insert(Film("Worker Film " + std::to_string(i))
                                    .SubEntry("SINGLE")
                                    .Location("Shelf")
                                    .Genre("Drama")
                                    .Presence("Present")
                                    .Medium("DVD")
                                    .Rating("8/10")
                                    .Id(100 + i)
                                    .Number(std::to_string(100 + i)));
}

// Ends the modal box or dialog with that caption; run on the GUI thread.
void EndBox(const char* caption)
{
    // "#32770" is the window class of system dialogs and message boxes, so an ordinary window with
    // the same caption is not matched. When nothing is found the function does nothing, and
    // callers have to wait for the box first.
    testing_support::WindowQuery dialog;
    dialog.className = "#32770";
    dialog.title = caption;
    if (HWND box = testing_support::FindVisibleWindow(dialog)) ::EndDialog(box, IDOK);
}

// The worker goes through three phases beside the window: the main loop, a modal dialog and a
// message box. In each it hands changes to the GUI thread and ends the modal box itself, which is
// what lets the test's thread go on. A hand-over that was not served inside a modal loop would
// hang here.
TEST_F(MainWindowTest, AWorkersChangesRunOnTheWindowsThreadInItsLoopAndInsideModalOnes)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    Command(IDC_MAIN_VIEW);
    DWORD gui = ::GetCurrentThreadId();
    std::atomic<int> phase{0};
    std::atomic<int> offThread{0};
    std::thread worker([&] {
        // 1: beside the main loop, while the window sorts the same list.
        for (int i = 0; i < 60; ++i) {
            // The function refers to the loop's `i` and to other locals of the worker, so it
            // relies on RunOnGuiThread returning only after the function has run. The thread check
            // counts each call that landed elsewhere; the total must stay 0.
            thread::RunOnGuiThread([&] {
                if (::GetCurrentThreadId() != gui) ++offThread;
                AddWorkerFilm(i);
            });
            RefreshCurrentView(&MainMovieList, "Worker Film " + std::to_string(i));
        }
        // Set after the last refresh of the phase, so when the sorting loop sees it, all 60 films
        // are in the list and shown.
        phase = 1;
        // 2: inside a dialog box, which the last hand-over ends.
        while (!testing_support::WaitForOwnWindow("Frameshelf v3.4.1", 50)) {
        }
        // Thirty more films, numbers 60 to 89, arrive while the About box runs its own message
        // loop. The refresh after them asks for "Worker Film 89" to be selected.
        for (int i = 60; i < 90; ++i) thread::RunOnGuiThread([&] { AddWorkerFilm(i); });
        RefreshCurrentView(&MainMovieList, "Worker Film 89");
        thread::RunOnGuiThread([] { EndBox("Frameshelf v3.4.1"); });
        // 3: inside a message box, as while a failed save is told.
        while (!testing_support::WaitForOwnWindow("Hand-over test", 50)) {
        }
        SetListTitle("Worker List");
        UpdateListStatus(3, "Worker List");
        thread::RunOnGuiThread([] { EndBox("Hand-over test"); });
        phase = 2;
    });
    const int keys[] = {IDM_SORT_ID, IDM_SORT_NUMBER, IDM_SORT_ENTRY_DATE, IDM_SORT_NAME};
    for (int turn = 0; phase == 0; ++turn) {
        Command(keys[turn % 4]);
        // No messages run between the sort command and this check, so no film can slip in. The
        // command has refilled the list box, which must then hold as many lines as the list has
        // films.
        ASSERT_EQ(static_cast<int>(MainMovieList.Count()), ListBoxCount(App.mainList));
        // This is where the worker's hand-overs get their turn. Without it the worker would wait
        // for the GUI thread and the phase would stay at 0.
        Pump();
    }
    // 25 films of the fixture and 60 from the worker make 85. After the dialog, 30 more bring the
    // count to 115.
    EXPECT_EQ(85, ListBoxCount(App.mainList));
    ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_ABOUT), window, AboutDlgProc, 0);
    EXPECT_EQ(115, ListBoxCount(App.mainList));
    // Room for one index is enough, as one line is expected to be selected. If there were none,
    // the -1 would stay and the text comparison would fail.
    int selected = -1;
    ::SendMessageA(App.mainList, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(&selected));
    EXPECT_EQ("Worker Film 89", ListBoxText(App.mainList, selected));
    ::MessageBoxA(nullptr, "Waiting for the worker", "Hand-over test", MB_OK);
    worker.join();  // it has ended: its last step ended the box
    EXPECT_EQ(2, phase.load());
    EXPECT_EQ(0, offThread.load());
    EXPECT_EQ("Worker List", App.listTitle);
    EXPECT_STREQ("Worker List", App.listNameText);
    EXPECT_STREQ("Number of Movies: 3", App.countText);

    // The status texts take their own text safely.
    UpdateListStatus(3, App.listNameText);
    EXPECT_STREQ("Worker List", App.listNameText);
    // A title longer than the status field is cut, not written past its end: of 60 letters the
    // first 39 are shown.
    SetListTitle(std::string(60, 'x'));
    UpdateListStatus(3, App.listTitle);
    EXPECT_EQ(std::string(39, 'x'), App.listNameText);
}

// The name exchange file ends with a line "end". Without it the import does not return 1, yet the
// titles read before the end of the file stay in the imported list. The view does not change, so
// the user decides whether to look at them.
TEST_F(MainWindowTest, AGimmeFileWithoutItsEndIsRefusedButKeepsTheTitlesRead)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    Command(IDC_MAIN_VIEW);
    std::string cut = install.Path("cut.txt");
    WriteFile(cut, "Bob*\r\nAlien\r\nJaws\r\n");  // no closing "end"
    EXPECT_NE(1, storelink::ImportGimmeFile(cut));
    EXPECT_EQ(2u, ImportedGimmeList.Count());
    EXPECT_EQ(ViewMainList, App.view);
    // They can be looked at, and dropped.
    Command(IDM_VIEW_IMPORTED_GIMME);
    // The first line "Bob*" gives the source. Its star is the mark of a source line and is not
    // part of the shown name.
    EXPECT_STREQ("Gimme Import-> Bob", App.listNameText);
    EXPECT_EQ((std::vector<std::string>{"Alien", "Jaws"}), ListLines(App.mainList));
    // Closing the imported list empties it and, as that view was open, goes back to the main list.
    // It also makes room for the second import below.
    Command(IDM_CLOSE_IMPORTED_GIMME);
    EXPECT_EQ(0u, ImportedGimmeList.Count());
    EXPECT_EQ(ViewMainList, App.view);

    std::string good = install.Path("good.txt");
    WriteFile(good, "Bob*\r\nAlien\r\nJaws\r\nend\r\n");
    EXPECT_EQ(1, storelink::ImportGimmeFile(good));
    EXPECT_EQ(2u, ImportedGimmeList.Count());
    EXPECT_EQ(0u, boxes.Count());
}

// The Profiles dialog, modeless so that the test can press its buttons.
HWND OpenProfilesDialog(HWND owner)
{
    // Returns at once with the dialog's handle, unlike the modal call. The caller destroys it
    // after use.
    return ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_PROFILES), owner, ProfilesDlgProc, 0);
}

// Sends what a real click makes the button send its dialog. The call is synchronous: when it
// returns, the button's work is done and the recorder holds the boxes it showed.
void Press(HWND dialog, int id) { ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Selects the first line that begins with the name, letter case ignored, searching the whole list
// because of the -1. A selection made by message sends no change notice to the dialog, so the
// buttons have to read the selection when they are pressed.
void Select(HWND dialog, const std::string& name)
{
    ::SendMessageA(::GetDlgItem(dialog, IDC_PROFILES_LIST), LB_SELECTSTRING, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(name.c_str()));
}

// Switching from the dialog reloads the lists of the new profile into the open main window.
// Without a selected line the button only shows a message.
TEST_F(MainWindowTest, ProfilesDialogSwitchesToAnotherProfile)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    Command(IDC_MAIN_VIEW);
    HWND dialog = OpenProfilesDialog(window);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("Anna", GetWindowTextString(::GetDlgItem(dialog, IDC_PROFILES_CURRENT)));
    // The box is ticked because the fixture's main ini names Anna, who is also the profile in use.
    EXPECT_TRUE(GetCheck(dialog, IDC_PROFILES_MAKE_DEFAULT));
    EXPECT_EQ((std::vector<std::string>{"Anna", "Bea"}), ListLines(::GetDlgItem(dialog, IDC_PROFILES_LIST)));

    Press(dialog, IDC_PROFILES_SWITCH);
    EXPECT_EQ("You must select a profile.", boxes.LastText());
    Select(dialog, "Bea");
    Press(dialog, IDC_PROFILES_SWITCH);
    EXPECT_EQ("Bea", App.profileName);
    EXPECT_EQ(install.Path("Profiles\\Bea"), Config.dataFolder);
    EXPECT_EQ((std::vector<std::string>{"Barry Lyndon", "Ran", "Stalker"}), ListLines(App.mainList));
    EXPECT_STREQ("Number of Movies: 3", App.countText);
    ::DestroyWindow(dialog);
}

// Anna's lists are saved before the switch: at once with auto-save, else
// after "Save Changes?", and only when the answer is Yes.
TEST_F(MainWindowTest, ProfileSwitchSavesTheListsOfTheProfileItLeaves)
{
    // Each row sets auto-save and the answer for any question that comes up. The auto-save row
    // answers No on purpose: if a question were asked after all, the film would not be saved and
    // the row would fail twice.
    struct Case {
        const char* what;
        bool autoSave;
        int answer;
        bool asked, saved;
    } cases[] = {
        {"auto-save", true, ui::kIdNo, false, true},
        {"asked, Yes", false, ui::kIdYes, true, true},
        {"asked, No", false, ui::kIdNo, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets a new installation and a new start, so that the film added in one row
        // cannot be found in the next.
        fixture::Installation install;
        install.WriteSettings("Anna", c.autoSave);
        ui::Recorder boxes;
        boxes.SetDefaultAnswer(c.answer);
        Start(install);
        ASSERT_NE(nullptr, window);
        // Insert returns 0 for success. The film exists only in memory at this point, so finding
        // it in the file later proves that a save took place.
        ASSERT_EQ(0, MainMovieList.Insert(Film("Added Before The Switch").SubEntry("SINGLE").Id(77).Number("77")));
        std::string before = ReadFile(install.ProfileFile("Anna", "Frameshelf.dat"));
        HWND dialog = OpenProfilesDialog(window);
        ASSERT_NE(nullptr, dialog);
        Select(dialog, "Bea");
        Press(dialog, IDC_PROFILES_SWITCH);
        EXPECT_EQ("Bea", App.profileName);
        EXPECT_EQ(c.asked ? std::vector<std::string>{"Save Changes?"} : std::vector<std::string>{}, boxes.Texts());
        std::string after = ReadFile(install.ProfileFile("Anna", "Frameshelf.dat"));
        EXPECT_EQ(c.saved, after.find("Added Before The Switch") != std::string::npos);
        if (!c.saved) {
            EXPECT_EQ(before, after);
        }
        ::DestroyWindow(dialog);
        // The window is ended inside the loop so that the next row can start another. The member
        // is then cleared for TearDown, which runs after the last row.
        fixture::EndMainWindow(window);
        window = nullptr;
    }
}

// This process's Recycle Bin in a folder of the test's own: Wine's is the
// desktop's trash under the home folder it was given (WINEHOMEDIR, read at
// the bin's first use). A home without the trash folder has no bin.
class OwnRecycleBin {
public:
    // Works only under Wine, whose kernel32 exports the path conversion; elsewhere the constructor
    // returns early with nothing changed and Ready stays false. XDG_DATA_HOME is cleared because a
    // value there would name another place for the trash than .local/share. Create it before
    // anything in the process uses the bin.
    explicit OwnRecycleBin(bool withTrashFolder)
    {
        using UnixName = char*(CDECL*)(LPCWSTR);
        auto unixName = reinterpret_cast<UnixName>(
            reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
        if (!unixName) return;
        std::wstring wide(home_.Path().begin(), home_.Path().end());
        char* name = unixName(wide.c_str());
        if (!name) return;
        if (withTrashFolder) {
            // A desktop keeps its trash in .local/share/Trash.
            std::string folder = home_.Path();
            // The assignment inside the call lengthens the path on every turn, so the folders are
            // made one level at a time: .local, then share in it, then Trash. The "files" and
            // "info" folders then hold the removed items and the notes about them.
            for (const char* part : {".local", "share", "Trash"}) files::MakeFolder(folder = folder + "\\" + part);
            files::MakeFolder(folder + "\\files");
            files::MakeFolder(folder + "\\info");
        }
        ::SetEnvironmentVariableA("WINEHOMEDIR", ("\\??\\unix" + std::string(name)).c_str());
        ::SetEnvironmentVariableA("XDG_DATA_HOME", nullptr);
        ::HeapFree(::GetProcessHeap(), 0, name);
        // Set last, so that it is true only if the path could be converted and the environment was
        // changed.
        ready_ = true;
    }
    bool Ready() const { return ready_; }
    // A path inside the trash: "files\\NAME", "info\\NAME.trashinfo".
    std::string Path(const std::string& inside) const { return home_ / (".local\\share\\Trash\\" + inside); }

private:
    testing_support::TempFolder home_;
    bool ready_ = false;
};

// Removes the profile through the Profiles dialog as a user does, and
// answers Yes to its question.
std::vector<ui::RecordedBox> RemoveProfile(HWND dialog, ui::Recorder& boxes, const std::string& name)
{
    // Cleared first, so the boxes returned belong to this removal alone: the question, then the
    // message about where the profile went.
    boxes.Clear();
    Select(dialog, name);
    boxes.Answer(ui::kIdYes);
    Press(dialog, IDC_PROFILES_REMOVE);
    return boxes.Boxes();
}

// Remove Profile puts the whole profile in the Recycle Bin, where the user
// can restore it from, and says so.
TEST_F(MainWindowTest, RemoveProfilePutsItInTheRecycleBinAndSaysSo)
{
    // Made before the window starts and before anything is removed, since the bin's place is
    // settled at its first use.
    OwnRecycleBin bin(true);
    // Stops the test before it removes anything. Going on would put the profile into the bin of
    // whoever runs the test.
    ASSERT_TRUE(bin.Ready()) << "no Wine: the test's own Recycle Bin cannot be set";
    fixture::Installation install;
    // The films are read before the removal, as the file will have moved. The same text is later
    // looked for inside the bin.
    std::string films = ReadFile(install.ProfileFile("Bea", "Frameshelf.dat"));
    ASSERT_FALSE(films.empty());
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    HWND dialog = OpenProfilesDialog(window);
    ASSERT_NE(nullptr, dialog);

    std::vector<ui::RecordedBox> shown = RemoveProfile(dialog, boxes, "Bea");
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("Are you sure you want to delete this profile?", shown[0].text);
    EXPECT_EQ("The profile \"Bea\" was moved to the Recycle Bin.", shown[1].text);
    EXPECT_EQ(dialog, shown[1].owner);
    // The flags are compared as a whole, so this is a plain notice with the information icon and
    // an OK button, not a question or an error.
    EXPECT_EQ(unsigned(ui::kIconInformation), shown[1].flags);
    EXPECT_FALSE(files::Exists(install.Path("Profiles\\Bea")));
    EXPECT_EQ(films, ReadFile(bin.Path("files\\Bea\\Frameshelf.dat")));
    // The covers folder shows that subfolders went along, not just the files at the top of the
    // profile. The folder for the other route, "Deleted", must not have been made.
    EXPECT_TRUE(files::IsFolder(bin.Path("files\\Bea\\Covers")));
    EXPECT_NE(std::string::npos, ReadFile(bin.Path("info\\Bea.trashinfo")).find("[Trash Info]"));
    EXPECT_EQ(std::vector<std::string>{"Anna"}, ListLines(::GetDlgItem(dialog, IDC_PROFILES_LIST)));
    EXPECT_FALSE(files::Exists(install.Path("Profiles\\Deleted")));
    ::DestroyWindow(dialog);
}

// Where there is no Recycle Bin, the profile is moved whole into
// "Profiles\Deleted", and the message says where; that folder is no
// profile of the dialog.
TEST_F(MainWindowTest, RemoveProfileWithoutARecycleBinMovesItIntoDeleted)
{
    // The home folder exists but has no trash in it, which makes the bin refuse the profile and
    // leads to the second route.
    OwnRecycleBin bin(false);
    ASSERT_TRUE(bin.Ready()) << "no Wine: the test's own Recycle Bin cannot be set";
    fixture::Installation install;
    std::string films = ReadFile(install.ProfileFile("Bea", "Frameshelf.dat"));
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    HWND dialog = OpenProfilesDialog(window);
    ASSERT_NE(nullptr, dialog);

    std::vector<ui::RecordedBox> shown = RemoveProfile(dialog, boxes, "Bea");
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("The Recycle Bin could not take the profile \"Bea\"; it was moved to \"" +
                  install.Path("Profiles\\Deleted\\Bea") + "\".",
              shown[1].text);
    EXPECT_EQ(dialog, shown[1].owner);
    EXPECT_EQ(unsigned(ui::kIconInformation), shown[1].flags);
    EXPECT_FALSE(files::Exists(install.Path("Profiles\\Bea")));
    EXPECT_EQ(films, ReadFile(install.Path("Profiles\\Deleted\\Bea\\Frameshelf.dat")));
    EXPECT_EQ(std::vector<std::string>{"Anna"}, ListLines(::GetDlgItem(dialog, IDC_PROFILES_LIST)));
    ::DestroyWindow(dialog);
    // The dialog is opened anew so that its list is read from the disk again. "Profiles\Deleted"
    // exists by now and must not be taken for a profile.
    dialog = OpenProfilesDialog(window);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(std::vector<std::string>{"Anna"}, ListLines(::GetDlgItem(dialog, IDC_PROFILES_LIST)));
    ::DestroyWindow(dialog);
}

TEST_F(MainWindowTest, ProfilesDialogRefusesTheActiveProfileInAnyLetterCase)
{
    // The main ini names "\xE9MILE" (small e acute, capitals after it); the
    // file system finds the folder "\xC9mile" by it, as Windows folds both.
    fixture::Installation install("FSP: \xE9MILE");
    // The profile is a full copy of Anna's, so the start can load it. Its ini file carries the
    // spelling used in the main ini, with the small letter.
    fixture::CopyTree(install.Path("Profiles\\Anna"), install.Path("Profiles\\\xC9mile"));
    WriteFile(install.Path("Profiles\\\xC9mile\\\xE9MILE.ini"), "Default");
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    // The name keeps the spelling of the ini, while the dialog lists the folder's. The two differ
    // in their first byte, E9 against C9, so a comparison byte by byte would miss that they are
    // one profile and let it be removed.
    EXPECT_EQ("\xE9MILE", App.profileName);
    HWND dialog = OpenProfilesDialog(window);
    ASSERT_NE(nullptr, dialog);
    Select(dialog, "\xC9mile");
    boxes.Answer(ui::kIdYes);
    Press(dialog, IDC_PROFILES_REMOVE);
    EXPECT_EQ("Unable to delete current active profile. You must switch to a different one first.", boxes.LastText());
    EXPECT_TRUE(files::Exists(install.Path("Profiles\\\xC9mile\\Frameshelf.dat")));

    // With this box cleared, Apply has only the renaming to do, and the last message belongs to
    // it.
    SetCheck(dialog, IDC_PROFILES_MAKE_DEFAULT, false);
    SetCheck(dialog, IDC_PROFILES_RENAME, true);
    SetEditText(dialog, IDC_PROFILES_NEW_NAME, "Cleo");
    boxes.Answer(ui::kIdYes);
    Press(dialog, IDC_PROFILES_APPLY);
    EXPECT_EQ("Unable to rename current active profile. You must switch to a different one first.", boxes.LastText());
    EXPECT_FALSE(files::Exists(install.Path("Profiles\\Cleo")));

    // Another profile renamed to a name that is no folder name is refused.
    Select(dialog, "Bea");
    // Joined to the profiles folder, this name would lead one level up, out of "Profiles". The
    // rename must be refused before anything moves. The rename box is still ticked from the step
    // above.
    SetEditText(dialog, IDC_PROFILES_NEW_NAME, "..\\Escape");
    boxes.Answer(ui::kIdYes);
    Press(dialog, IDC_PROFILES_APPLY);
    EXPECT_EQ("Invalid profile name.", boxes.LastText());
    EXPECT_TRUE(files::IsFolder(install.Path("Profiles\\Bea")));
    ::DestroyWindow(dialog);
}

// How often a colour occurs in a picture's colour counts.
int CountOf(const std::vector<std::pair<COLORREF, int>>& colours, COLORREF colour)
{
    // A colour that does not occur counts as 0, so callers need no separate test for it.
    for (const auto& entry : colours)
        if (entry.first == colour) return entry.second;
    return 0;
}

// A value control is readable when its background is the scheme's and its
// text shows in the scheme's text colour.
void ExpectReadable(const WindowPicture& picture, HWND control, COLORREF text, COLORREF background, const RECT* part,
                    const char* what)
{
    // The first entry is taken for the background, so this relies on ColoursOf listing the most
    // frequent colour first. The text passes with at least 4 pixels of exactly its colour. A null
    // `part` looks at the whole control.
    std::vector<std::pair<COLORREF, int>> colours = picture.ColoursOf(control, part);
    ASSERT_FALSE(colours.empty()) << what;
    EXPECT_EQ(background, colours[0].first) << what << ": background";
    EXPECT_GT(CountOf(colours, text), 3) << what << ": no text in the text colour";
}

// Draws the dialog in three schemes and counts colours in the picture. The light scheme matters
// because text and background swap their roles there: a control that ignored the scheme and kept
// fixed colours would fail in at least one of the three.
TEST_F(MainWindowTest, ProfilesDialogIsReadableInEveryColourScheme)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    struct Scheme {
        const char* name;
        COLORREF text;
        COLORREF background;
    };
    const Scheme schemes[] = {
        {"default", RGB(255, 255, 255), RGB(0, 0, 0)},
        {"light", RGB(0, 0, 0), RGB(255, 255, 224)},
        {"dark", RGB(230, 230, 120), RGB(20, 30, 70)},
    };
    for (const Scheme& scheme : schemes) {
        SCOPED_TRACE(scheme.name);
        App.textColor = scheme.text;
        App.backgroundColor = scheme.background;
        // The brush has to match the background colour and must be replaced before the dialog is
        // created and drawn. Changing the colour alone would leave the painted areas in the old
        // one.
        App.dialogBrush.Reset(::CreateSolidBrush(scheme.background));
        HWND dialog = OpenProfilesDialog(window);
        ASSERT_NE(nullptr, dialog);
        SetEditText(dialog, IDC_PROFILES_NEW_NAME, "Cleo");
        Select(dialog, "Bea");
        ::ShowWindow(dialog, SW_SHOW);
        WindowPicture picture(dialog);
        picture.Save(std::string("profiles-dialog-") + scheme.name);

        HWND list = ::GetDlgItem(dialog, IDC_PROFILES_LIST);
        RECT row{};
        ::SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        ExpectReadable(picture, list, scheme.text, scheme.background, &row, "first profile line");
        // The selected line, which Remove would delete, in the system's
        // selection colours.
        RECT selected{};
        ::SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&selected));
        ExpectReadable(picture, list, ::GetSysColor(COLOR_HIGHLIGHTTEXT), ::GetSysColor(COLOR_HIGHLIGHT), &selected,
                       "selected profile line");
        // Starts two pixels under the last line, to stay clear of the selection, and covers the
        // empty rest of the list. The list's own background is painted apart from that of its
        // lines.
        RECT below = {0, selected.bottom + 2, 1000, 1000};
        EXPECT_EQ(scheme.background, picture.ColoursOf(list, &below)[0].first) << "list below its lines";
        ExpectReadable(picture, ::GetDlgItem(dialog, IDC_PROFILES_NEW_NAME), scheme.text, scheme.background, nullptr,
                       "new name edit");
        ExpectReadable(picture, ::GetDlgItem(dialog, IDC_PROFILES_CURRENT), scheme.text, scheme.background, nullptr,
                       "current profile");
        ::DestroyWindow(dialog);
    }
}

// This dialog has colours of its own, so the expected values are fixed here and not taken from
// App. The second line is examined.
TEST_F(MainWindowTest, ProfileSelectionIsReadable)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    HWND dialog = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_PROFILE_SELECT), nullptr, ProfileSelectDlgProc,
                                       0);
    ASSERT_NE(nullptr, dialog);
    ::ShowWindow(dialog, SW_SHOW);
    WindowPicture picture(dialog);
    picture.Save("profile-selection");
    HWND list = ::GetDlgItem(dialog, IDC_PROFILE_SELECT_LIST);
    ASSERT_EQ(2, ListBoxCount(list));
    RECT row{};
    ::SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    ExpectReadable(picture, list, RGB(149, 161, 173), RGB(70, 70, 70), &row, "second profile line");
    ::DestroyWindow(dialog);
}

// Goes through seven questions, answering No to each, and compares the text, the caption and the
// default button. The rule is that Enter alone must not destroy data: where Yes would lose
// something No is the default, and elsewhere Yes stays the default.
TEST_F(MainWindowTest, QuestionsWhoseYesDestroysDataDefaultToNo)
{
    fixture::Installation install;
    ui::Recorder boxes;
    boxes.SetDefaultAnswer(ui::kIdNo);
    Start(install);
    ASSERT_NE(nullptr, window);
    Command(IDC_MAIN_VIEW);
    struct Case {
        const char* text;
        const char* caption;  // nullptr: none
        bool destroys;
    };
    // The rows stand in the order in which the commands below raise the questions. A command added
    // or moved there needs the same change here, because the comparison goes by position.
    const Case cases[] = {
        {"Delete Internal Gimme List? (Changes Will NOT BE RECOVERABLE)", "Confirmation", true},
        {"Load Backup File(s)?", "Confirmation", true},
        {"Are you sure you want to delete this profile?", nullptr, true},
        {"Creating a new profile involves ending this current Frameshelf session; All unsaved data will be lost, "
         "proceed?",
         "Confirmation", true},
        {"Save Changes, mmm?", "Confirmation", false},
        {"Backup Movie Lists?", "Confirmation", false},
        {"Are you sure you want to rename this profile?", nullptr, false},
    };
    Command(IDM_DELETE_GIMME);
    Command(IDM_LOAD_BACKUP);
    HWND dialog = OpenProfilesDialog(window);
    ASSERT_NE(nullptr, dialog);
    Select(dialog, "Bea");
    Press(dialog, IDC_PROFILES_REMOVE);
    Press(dialog, IDC_PROFILES_CREATE);
    Command(IDM_SAVE);
    Command(IDM_BACKUP);
    SetCheck(dialog, IDC_PROFILES_MAKE_DEFAULT, false);
    SetCheck(dialog, IDC_PROFILES_RENAME, true);
    Press(dialog, IDC_PROFILES_APPLY);
    ::DestroyWindow(dialog);

    std::vector<ui::RecordedBox> shown = boxes.Boxes();
    // Equal sizes make the indexing of `cases` valid, and also show that no command asked twice or
    // went on to another box after its No.
    ASSERT_EQ(std::size(cases), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(cases[i].text, shown[i].text);
        EXPECT_EQ(cases[i].caption != nullptr, shown[i].hasCaption);
        if (cases[i].caption) {
            EXPECT_EQ(cases[i].caption, shown[i].caption);
        }
        // The low four bits of the flags hold the kind of buttons. The default button lies in
        // other bits, so the mask keeps it out of this comparison.
        EXPECT_EQ(unsigned(ui::kYesNo), shown[i].flags & 0xF);
        EXPECT_EQ(cases[i].destroys, (shown[i].flags & ui::kDefaultNo) != 0);
    }
    // Every No kept what it asked about.
    EXPECT_EQ(25u, GimmeList.Count());
    EXPECT_TRUE(files::IsFolder(install.Path("Profiles\\Bea")));
}

// Three uses of Apply in a row: cancelling the default, the same with the file blocked, and naming
// a new default. Between them the test changes the disk and the tick boxes, so their order
// matters.
TEST_F(MainWindowTest, CancelAllDefaultsWritesTheMainIniAndReportsAFailure)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    HWND dialog = OpenProfilesDialog(window);
    ASSERT_NE(nullptr, dialog);
    // Wherever the current folder is, the program folder's main ini is written.
    files::SetCurrentFolder(install.Path("Profiles\\Bea"));
    SetCheck(dialog, IDC_PROFILES_MAKE_DEFAULT, false);
    SetCheck(dialog, IDC_PROFILES_CANCEL_DEFAULTS, true);
    Press(dialog, IDC_PROFILES_APPLY);
    EXPECT_EQ("All default profiles have been canceled.", boxes.LastText());
    EXPECT_EQ("FSP: NODEFAULT", ReadFile(install.Path("Frameshelf.ini")));
    // Shows that the path was built from the program folder. A relative path would have put the
    // file into Bea's folder, which is the current one.
    EXPECT_FALSE(files::Exists(install.Path("Profiles\\Bea\\Frameshelf.ini")));

    // A main ini that cannot be written is reported, not announced as done.
    files::Delete(install.Path("Frameshelf.ini"));
    // A folder with the name of the ini makes writing the file fail, whatever rights the user
    // running the test has.
    files::MakeFolder(install.Path("Frameshelf.ini"));
    boxes.Clear();
    Press(dialog, IDC_PROFILES_APPLY);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_NE("All default profiles have been canceled.", boxes.LastText());
    // These four bits hold the icon. Only the error icon is required; the wording may be anything
    // but the message of success.
    EXPECT_EQ(unsigned(ui::kIconError), boxes.Boxes()[0].flags & 0xF0);

    // The two boxes ask for opposite things, so one is cleared before the other is set. The folder
    // in the way is then removed to let the file be written again.
    SetCheck(dialog, IDC_PROFILES_CANCEL_DEFAULTS, false);
    SetCheck(dialog, IDC_PROFILES_MAKE_DEFAULT, true);
    files::RemoveFolder(install.Path("Frameshelf.ini"));
    Select(dialog, "Bea");
    Press(dialog, IDC_PROFILES_APPLY);
    EXPECT_EQ("Changes Applied.", boxes.LastText());
    EXPECT_EQ("FSP: Bea", ReadFile(install.Path("Frameshelf.ini")));
    ::DestroyWindow(dialog);
}

// Setwright is started first and the ordinary close follows, so a No to the close leaves both
// running. The three parts cover No, then Yes and No, then Yes all the way.
TEST_F(MainWindowTest, CreateNewProfileStartsSetwrightThenClosesAsAnyClose)
{
    fixture::Installation install;
    // With auto-save off the closing sequence asks both of its questions, which the last part
    // answers one by one.
    install.WriteSettings("Anna", false);
    ui::Recorder boxes;
    shell::Recorder shellCalls;
    Start(install);
    ASSERT_NE(nullptr, window);

    // No to the question: nothing starts.
    HWND dialog = OpenProfilesDialog(window);
    boxes.Answer(ui::kIdNo);  // proceed?
    Press(dialog, IDC_PROFILES_CREATE);
    EXPECT_FALSE(Pump());
    EXPECT_TRUE(shellCalls.Calls().empty());
    ::DestroyWindow(dialog);

    // Yes starts Setwright at once; No to "Exit, mmm?" keeps Frameshelf
    // running beside it.
    boxes.Clear();
    dialog = OpenProfilesDialog(window);
    boxes.Answer(ui::kIdYes);  // proceed?
    boxes.Answer(ui::kIdNo);   // Exit, mmm?
    Press(dialog, IDC_PROFILES_CREATE);
    EXPECT_FALSE(Pump());
    // The recorder keeps its calls over the whole test. This is the first launch, and the count of
    // 2 at the end means exactly one more.
    ASSERT_EQ(1u, shellCalls.Calls().size());
    EXPECT_EQ(install.Path("Setwright.exe"), shellCalls.Calls()[0].path);
    EXPECT_EQ(shell::kShowMaximized, shellCalls.Calls()[0].showMode);
    EXPECT_EQ(static_cast<ui::Window>(dialog), shellCalls.Calls()[0].owner);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(boxes.Texts().back(), "Exit, mmm?");

    // Yes to both ends the program by its ordinary closing sequence.
    dialog = OpenProfilesDialog(window);
    boxes.Answer(ui::kIdYes);  // proceed?
    boxes.Answer(ui::kIdYes);  // Exit, mmm?
    boxes.Answer(ui::kIdNo);   // Save Changes, mmm?
    Press(dialog, IDC_PROFILES_CREATE);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(2u, shellCalls.Calls().size());
    EXPECT_FALSE(::IsWindowVisible(window));
}

// The box takes the skin's name from the skin in use. The author text belongs to the Default skin
// of the fixture, so another skin there would need another name here.
TEST_F(MainWindowTest, AboutBoxShowsTheSkinInUse)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    HWND about = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_ABOUT), window, AboutDlgProc, 0);
    ASSERT_NE(nullptr, about);
    EXPECT_EQ("Frameshelf v3.4.1", GetWindowTextString(about));
    EXPECT_EQ(CurrentSkin.name, GetWindowTextString(::GetDlgItem(about, IDC_ABOUT_SKIN_NAME)));
    EXPECT_EQ("Frameshelf", GetWindowTextString(::GetDlgItem(about, IDC_ABOUT_SKIN_AUTHOR)));
    EXPECT_EQ(0u, GetWindowTextString(::GetDlgItem(about, IDC_ABOUT_HOMEPAGE)).find("https://"));
    ::DestroyWindow(about);
}

// "NODEFAULT" is the word that cancelling all defaults writes into the main ini. The start then
// has to ask, and must not take the word for a profile's name.
TEST_F(MainWindowTest, WithoutADefaultTheProfileIsChosenAtStart)
{
    fixture::Installation install("FSP: NODEFAULT");
    ui::Recorder boxes;
    std::atomic<bool> stayedOpen{false};
    std::thread user([&] {
        HWND dialog = testing_support::WaitForOwnWindow("Frameshelf Profile Selection");
        // The two messages sent next wait until the GUI thread has handled them, so the visibility
        // read afterwards is the state after both attempts. Only the OK attempt shows a message,
        // which is why exactly one text is expected.
        if (!dialog) return;
        // Esc and OK without a line leave the dialog open.
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PROFILE_SELECT_OK, BN_CLICKED), 0);
        stayedOpen = ::IsWindowVisible(dialog) != FALSE;
        ChooseProfileAtStart(dialog, "Bea");
    });
    Start(install);
    user.join();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(std::vector<std::string>{"You must select a profile."}, boxes.Texts());
    EXPECT_EQ("Bea", App.profileName);
    EXPECT_EQ("Default", CurrentSkin.name);
    EXPECT_EQ(install.Path("Profiles\\Bea"), Config.dataFolder);
    Command(IDC_MAIN_VIEW);
    EXPECT_EQ(3, ListBoxCount(App.mainList));
}

// Stands in for HTML Help while it lives: `available` false is a system
// without it; the topics asked for are kept.
class HtmlHelpStandIn {
public:
    // A hook that is installed but has no `open` function stands for a system without HTML Help.
    // The function keeps a pointer to this object, so the object has to stay in place while the
    // hook is set.
    explicit HtmlHelpStandIn(bool available)
    {
        HtmlHelpHook hook;
        hook.installed = true;
        if (available) hook.open = [this](HWND, const char* topic) { topics.push_back(topic); };
        SetHtmlHelpHook(hook);
    }
    // Puts an empty hook back, so later help calls reach the system's own HTML Help and no longer
    // the pointer to this object.
    ~HtmlHelpStandIn() { SetHtmlHelpHook(HtmlHelpHook()); }
    std::vector<std::string> topics;
};

// The first call finds no help file and must say so without troubling HTML Help. After the file is
// written, the second call has to ask for one topic and show no box.
TEST_F(MainWindowTest, HelpOpensTheCreditsPageOfTheProgramsHelpFile)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    HtmlHelpStandIn help(true);
    OpenHelpFile(window);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_NE(std::string::npos, boxes.LastText().find("Help.chm"));
    EXPECT_TRUE(help.topics.empty());

    WriteFile(install.Path("Help.chm"), "ITSF");
    boxes.Clear();
    OpenHelpFile(window);
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    // The topic is the file's path, then "::" and the page inside it, the form in which HTML Help
    // names a page of a compiled file.
    EXPECT_EQ(std::vector<std::string>{install.Path("Help.chm") + "::/Credits.htm"}, help.topics);
}

TEST_F(MainWindowTest, HelpWithoutHtmlHelpSaysSo)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    // The file is there, so the box can only be about HTML Help, not about a missing file.
    WriteFile(install.Path("Help.chm"), "ITSF");
    HtmlHelpStandIn help(false);
    OpenHelpFile(window);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_NE(std::string::npos, boxes.LastText().find("HTML Help"));
}

TEST_F(MainWindowTest, HelpShowsTheBuiltHelpFileInHtmlHelp)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    std::string built = testing_support::TreePath(FS_HELP_CHM);
    // The built help file depends on a tool that may not be installed. Without it the test is
    // skipped, not failed.
    if (!files::Exists(built)) GTEST_SKIP() << "Help.chm was not built (no chmcmd)";
    ASSERT_TRUE(files::Copy(built, install.Path("Help.chm"), false));
    OpenHelpFile(window);
    // Wine brings HTML Help: its window shows our help file.
    HWND help = testing_support::WaitForOwnWindow("Frameshelf Help", 15000);
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    ASSERT_NE(nullptr, help);
    ::SendMessageA(help, WM_CLOSE, 0, 0);
}

// A list box asks its parent for colours before it paints. The test sends that question itself
// with a device context of its own and then reads what the handler set on it, so the context may
// be released only after the checks.
TEST_F(MainWindowTest, ListBoxTakesTheSkinsColours)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    HDC dc = ::GetDC(App.mainList);
    LRESULT brush = ::SendMessageA(window, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                   reinterpret_cast<LPARAM>(App.mainList));
    EXPECT_EQ(reinterpret_cast<LRESULT>(ListBrushOf(CurrentSkin)), brush);
    EXPECT_NE(0, brush);
    const int32_t* text = CurrentSkin.listTextColor;
    EXPECT_EQ(RGB(text[0], text[1], text[2]), ::GetTextColor(dc));
    EXPECT_EQ(TRANSPARENT, ::GetBkMode(dc));
    ::ReleaseDC(App.mainList, dc);
}

// Says whether the machine is online, and whether an attempt to connect
// works, while it lives.
class ConnectionStandIn {
public:
    // Both answers are copied into the handlers, but the attempt counter is reached through
    // `this`, so the object must stay in place until its destructor restores the empty handlers.
    ConnectionStandIn(bool online, bool connects)
    {
        shell::ConnectionHandlers handlers;
        handlers.connected = [online] { return online; };
        handlers.attemptConnect = [this, connects] {
            ++attempts;
            return connects;
        };
        shell::SetConnectionHandlers(handlers);
    }
    ~ConnectionStandIn() { shell::SetConnectionHandlers(shell::ConnectionHandlers()); }
    int attempts = 0;
};

// Clicks both links of the About box in four situations. Online the link opens without a question;
// offline the user is asked, and a connection is attempted only after a Yes.
TEST_F(MainWindowTest, AboutLinksOpenTheirAddressAfterTheConnectionCheck)
{
    fixture::Installation install;
    Start(install);
    ASSERT_NE(nullptr, window);
    struct Case {
        const char* what;
        bool online, connects;
        int answer;  // to "Connect to the Internet?"
        std::vector<std::string> texts;
        bool opens;
    } cases[] = {
        {"online", true, false, ui::kIdNo, {}, true},
        {"offline, No", false, true, ui::kIdNo, {"Connect to the Internet?"}, false},
        {"offline, Yes, connected", false, true, ui::kIdYes, {"Connect to the Internet?"}, true},
        {"offline, Yes, failed", false, false, ui::kIdYes, {"Connect to the Internet?", "Unable to Connect."}, false},
    };
    for (const Case& c : cases) {
        for (int link : {IDC_ABOUT_HOMEPAGE, IDC_ABOUT_FORUM}) {
            // The recorders and the connection are made anew for every link, so their counts start
            // from nothing each time.
            ui::Recorder boxes;
            boxes.SetDefaultAnswer(c.answer);
            shell::Recorder shellCalls;
            ConnectionStandIn connection(c.online, c.connects);
            HWND about = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_ABOUT), window, AboutDlgProc, 0);
            ASSERT_NE(nullptr, about);
            std::string address = GetEditText(about, link);
            ::SendMessageA(about, WM_COMMAND, MAKEWPARAM(link, STN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(about, link)));
            EXPECT_EQ(c.texts, boxes.Texts()) << c.what;
            // No attempt is allowed when online or after a No, and exactly one after a Yes, even
            // when it fails.
            EXPECT_EQ(c.online ? 0 : (c.answer == ui::kIdYes ? 1 : 0), connection.attempts) << c.what;
            if (c.opens) {
                // The link opens, maximised, owned by the box.
                ASSERT_EQ(1u, shellCalls.Calls().size()) << c.what;
                EXPECT_EQ(address, shellCalls.Calls()[0].path);
                EXPECT_EQ(0u, address.find("https://"));
                EXPECT_EQ(shell::kShowMaximized, shellCalls.Calls()[0].showMode);
            } else {
                EXPECT_TRUE(shellCalls.Calls().empty()) << c.what;
            }
            ::DestroyWindow(about);
        }
    }
}

// Selected titles and the exchange source have a fixed size. Longer texts are cut and surplus
// entries dropped, without an error to the caller.
TEST(AppState, FixedTextFieldsKeepTheirLimits)
{
    App.ClearSelection();
    // Twelve titles of 300 letters are offered, each made of its own letter. The first ten are
    // kept, from 'a' to 'j', each cut to 109 letters, so index 9 holds 'j' and the titles of 'k'
    // and 'l' are gone.
    for (int i = 0; i < 12; ++i) App.AddSelectedTitle(std::string(300, char('a' + i)), i);
    EXPECT_EQ(10, App.selectedCount);
    EXPECT_EQ(std::string(109, 'a'), App.selectedTitles[0]);
    EXPECT_EQ(std::string(109, 'j'), App.selectedTitles[9]);
    EXPECT_EQ(9, App.selectedIndices[9]);
    App.SetExchangeSource(std::string(100, 's'));
    EXPECT_EQ(std::string(31, 's'), App.exchangeSource);
    EXPECT_STREQ("Frameshelf", App.className);
    EXPECT_EQ(RGB(255, 255, 255), App.textColor);
    EXPECT_TRUE(App.dialogBrush);
    EXPECT_EQ(EditModeAdd, App.editMode);
}

// Records the drag the body starts, without entering the system's move loop.
WNDPROC FrameshelfProc = nullptr;
// Counts only presses on the caption. It is a global because the window procedure has no object to
// keep it in, and nothing sets it back to 0.
int CaptionDrags = 0;
// Swallows every non-client press, since the default handling would stay in a move loop until the
// mouse button came up. All other messages go on to the window's real procedure, which must have
// been stored first.
LRESULT CALLBACK RecordDrags(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCLBUTTONDOWN) {
        if (wParam == HTCAPTION) ++CaptionDrags;
        return 0;
    }
    return ::CallWindowProcA(FrameshelfProc, window, message, wParam, lParam);
}

// The window has no title bar, so a press on its body is passed on as a press on a caption. The
// test replaces the window procedure for a while to see that message.
TEST_F(MainWindowTest, TheBodyDragsTheWindowAndMinimizeMinimizes)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    FrameshelfProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordDrags)));
    ::SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(520, 490));
    EXPECT_EQ(1, CaptionDrags);
    // A button's press is its own: it does not drag the window.
    ::SendMessageA(App.viewButton, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageA(App.countStatic, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The count is still 1 after a press on the View button and one on the count text, so neither
    // reached the body as a drag.
    EXPECT_EQ(1, CaptionDrags);
    ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrameshelfProc));

    Command(IDC_MAIN_MINIMIZE);
    EXPECT_TRUE(::IsIconic(window));
}

TEST(FrameshelfResources, AcceleratorsAndMenus)
{
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    HACCEL table = ::LoadAcceleratorsA(instance, "Frameshelf");  // names compare without case
    ASSERT_NE(nullptr, table);
    // Room for more than the ten expected, so that an added accelerator shows up in the count and
    // is not cut off.
    ACCEL entries[16];
    int count = ::CopyAcceleratorTableA(table, entries, 16);
    ASSERT_EQ(10, count);
    const struct {
        char key;
        int command;
    } expected[] = {{'B', IDM_BACKUP},         {'D', IDC_MAIN_ADD},
                    {'E', IDC_MAIN_EXTERNALS}, {'F', IDC_MAIN_FIND},
                    {'Q', IDM_EXIT},           {'R', IDM_QUARANTINE},
                    {'S', IDM_SAVE},           {'U', IDM_UPCOMING_LOCATIONS},
                    {'V', IDC_MAIN_VIEW},      {'Z', IDM_SKINS}};
    // Compared by position, so `expected` has to follow the order in which the table returns its
    // entries.
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(expected[i].key, entries[i].key);
        EXPECT_EQ(expected[i].command, entries[i].cmd);
        // FALT is part of the mask but not of the expected value, so the check also fails for an
        // entry that wants the Alt key.
        EXPECT_EQ(FVIRTKEY | FCONTROL | FNOINVERT, entries[i].fVirt & (FVIRTKEY | FCONTROL | FNOINVERT | FALT));
    }

    HMENU main = ::GetSubMenu(::LoadMenuA(instance, "FRAMESHELF"), 0);
    ASSERT_NE(nullptr, main);
    ASSERT_EQ(4, ::GetMenuItemCount(main));
    const char* heads[] = {"&File", "&View", "&Tools", "&Help"};
    for (int i = 0; i < 4; ++i) {
        char text[32] = "";
        ::GetMenuStringA(main, i, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(heads[i], text);
    }
    // These marks come with the menu resource and match the state the window starts in: the main
    // list, sorted by name.
    EXPECT_TRUE(::GetMenuState(main, IDM_VIEW_MAIN, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(::GetMenuState(main, IDM_SORT_NAME, MF_BYCOMMAND) & MF_CHECKED);
    const int commands[] = {IDM_SAVE,
                            IDM_BACKUP,
                            IDM_LOAD_BACKUP,
                            IDM_IMPORT_GIMME,
                            IDM_CLOSE_IMPORTED_GIMME,
                            IDM_SAVE_IMPORTED_GIMME,
                            IDM_DELETE_GIMME,
                            IDM_SEND_MAIN_LIST,
                            IDM_SEND_GIMME,
                            IDM_START_SERVER,
                            IDM_PRINT,
                            IDM_EXIT,
                            IDM_VIEW_UPCOMING,
                            IDM_VIEW_GIMME,
                            IDM_VIEW_IMPORTED_GIMME,
                            IDM_UPCOMING_LOCATIONS,
                            IDM_SORT_ID,
                            IDM_SORT_NUMBER,
                            IDM_SORT_ENTRY_DATE,
                            IDM_SORT_ASCENDING,
                            IDM_SORT_DESCENDING,
                            IDM_QUARANTINE,
                            IDM_PROFILES,
                            IDM_SETTINGS,
                            IDM_SKINS,
                            IDM_EXPORT,
                            IDM_MASS_IMPORT,
                            IDM_MASS_IMDB_UPDATE,
                            IDM_DATABASE_REPAIR,
                            IDM_ABOUT,
                            IDM_HELP};
    // GetMenuState returns 0xFFFFFFFF for a command that is in neither the menu nor its submenus.
    // That value is also what would mislead Checked above, so the list guards the other tests too.
    for (int command : commands) EXPECT_NE(0xFFFFFFFFu, ::GetMenuState(main, command, MF_BYCOMMAND)) << command;

    HMENU movie = ::GetSubMenu(::LoadMenuA(instance, MAKEINTRESOURCEA(IDM_MOVIE_LIST_MENU)), 0);
    ASSERT_NE(nullptr, movie);
    EXPECT_EQ(12, ::GetMenuItemCount(movie));
    EXPECT_EQ(IDM_PLAY_MOVIE, static_cast<int>(::GetMenuItemID(movie, 11)));
    EXPECT_NE(nullptr, ::LoadCursorA(instance, MAKEINTRESOURCEA(IDC_HAND_CURSOR)));
    EXPECT_NE(nullptr, ::LoadIconA(instance, MAKEINTRESOURCEA(IDI_FRAMESHELF)));
    EXPECT_NE(nullptr, ::LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_PROFILE_BANNER)));
    EXPECT_NE(nullptr, ::LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_WAIT_PICTURE)));
}

// Chooses `path` in the file dialog of that title that the command shows, as
// a user would.
std::thread ChooseInFileDialog(const char* title, const std::string& path)
{
    // Start this before the command that opens the dialog, since the command blocks until the
    // dialog closes, and join it afterwards. The path is copied into the thread but the title only
    // as a pointer, so pass a literal.
    return std::thread([title, path] {
        HWND dialog = testing_support::WaitForOwnWindow(title);
        if (dialog) testing_support::ChooseInFileDialog(dialog, path);
    });
}

std::thread ChooseInOpenDialog(const std::string& path) { return ChooseInFileDialog("Open", path); }

// Takes the import through the real file dialogs: a bad file, a good one, a refused second import
// and saving again. A failed load leaves the list, the view and the menu marks as they were.
TEST_F(MainWindowTest, ImportGimmeListThroughTheOpenDialog)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    Command(IDC_MAIN_VIEW);

    std::string bad = install.Path("bad.txt");
    WriteFile(bad, "Bob\r\nAlien\r\nend\r\n");  // the source lacks its '*'
    std::thread user = ChooseInOpenDialog(bad);
    Command(IDM_IMPORT_GIMME);
    user.join();
    EXPECT_EQ("Invalid Gimme File; Load Failed.", boxes.LastText());
    EXPECT_EQ(0u, ImportedGimmeList.Count());
    EXPECT_EQ(ViewMainList, App.view);
    EXPECT_TRUE(Checked(IDM_VIEW_MAIN));

    std::string good = install.Path("good.txt");
    WriteFile(good, "Bob*\r\nAlien\r\nJaws\r\nend\r\n");
    // The thread object is used again. This is allowed only because it was joined above: assigning
    // to a thread that is still joinable ends the program.
    user = ChooseInOpenDialog(good);
    Command(IDM_IMPORT_GIMME);
    user.join();
    EXPECT_EQ(ViewImportedGimmeList, App.view);
    EXPECT_TRUE(Checked(IDM_VIEW_IMPORTED_GIMME));
    EXPECT_FALSE(Checked(IDM_VIEW_MAIN));
    EXPECT_STREQ("Gimme Import-> Bob", App.listNameText);
    EXPECT_EQ((std::vector<std::string>{"Alien", "Jaws"}), ListLines(App.mainList));

    // A second import is refused while one is open.
    boxes.Clear();
    // No helper thread is waiting here. The refusal has to come before the file dialog opens, or
    // this call would not return.
    Command(IDM_IMPORT_GIMME);
    EXPECT_EQ("Only One Gimme List At a Time! To Open a New Gimme List Close Existing One First.", boxes.LastText());

    // Saved again, it is the name exchange file it came from.
    boxes.Clear();
    std::string saved = install.Path("saved.txt");
    user = ChooseInFileDialog("Save As", saved);
    Command(IDM_SAVE_IMPORTED_GIMME);
    user.join();
    EXPECT_EQ(0u, boxes.Count());
    // The text is the same as the file read in, but for the line break after the closing "end",
    // which is not written.
    EXPECT_EQ("Bob*\r\nAlien\r\nJaws\r\nend", ReadFile(saved));
}

}  // namespace

namespace {

// Holds every read of the given files (in whatever thread) until Release.
class HeldRead {
public:
    // Uses the read fault as a gate. It returns false on both paths, so no read fails; reads of
    // the listed files only wait here, while others pass at once. Waiting gives up the lock, so
    // Reached and Release can be called meanwhile.
    explicit HeldRead(std::vector<std::string> paths)
    {
        files::SetReadFault([this, paths](const std::string& p) {
            if (std::find(paths.begin(), paths.end(), p) == paths.end()) return false;
            std::unique_lock<std::mutex> lock(lock_);
            reached_ = true;
            changed_.notify_all();
            changed_.wait(lock, [&] { return released_; });
            return false;
        });
    }
    // The order matters. The waiting reads are let go, the loads are settled, and the hook is
    // taken away only then, because it uses this object's lock and flags until the last read has
    // left it.
    ~HeldRead()
    {
        Release();
        storelink::SettleProfileDataFiles();
        files::SetReadFault(nullptr);
    }
    bool Reached()
    {
        std::lock_guard<std::mutex> lock(lock_);
        return reached_;
    }
    // May be called more than once, as the test and the destructor both do. The flag stays set, so
    // a read that arrives later does not wait.
    void Release()
    {
        std::lock_guard<std::mutex> lock(lock_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool reached_ = false, released_ = false;
};

// Writes Anna's side list `name` with the record fieldsOf(i, title) for
// each of her films; its text.
template <class FieldsOf>
std::string WriteSideList(const fixture::Installation& install, const char* name, FieldsOf&& fieldsOf)
{
    // Each record lies between two \x1e and ends its line; each field lies between two \x1f. The
    // fields "Alien" and "1" give \x1e\x1fAlien\x1f\x1f1\x1f\x1e, with two separators between
    // neighbours. The text is returned so that a test can compare the file byte for byte after a
    // save.
    std::string text;
    for (size_t i = 0; i < fixture::AnnaTitles().size(); ++i) {
        text += "\x1e";
        for (const std::string& field : fieldsOf(i, fixture::AnnaTitles()[i])) text += "\x1f" + field + "\x1f";
        text += "\x1e\r\n";
    }
    WriteFile(install.ProfileFile("Anna", name), text);
    return text;
}

std::string WriteFilmDatabase(const fixture::Installation& install)
{
    // The index counts from 0, so the first film gets the id 1. Three fields are filled, resize
    // pads them with "NULL" to 16, and the last "0" makes 17.
    return WriteSideList(install, "IMDb.dat", [](size_t i, const std::string& title) {
        std::vector<std::string> fields = {title, std::to_string(i + 1), title};
        fields.resize(16, "NULL");
        fields.push_back("0");
        return fields;
    });
}

std::string WriteTechnicalData(const fixture::Installation& install)
{
    // Thirteen fields for each film. The fourth differs from film to film, 90 for the first and 91
    // for the next, so records that changed places would be noticed.
    return WriteSideList(install, "Media.dat", [](size_t i, const std::string& title) {
        return std::vector<std::string>{title,  "AVI", "1",   std::to_string(90 + i),
                                        "640",  "480", "25",  "1000",
                                        "DivX", "128", "MP3", "2",
                                        "44100"};
    });
}

}  // namespace

// The window and its list show while "IMDb.dat", "History.dat" and
// "Media.dat" are still being read: nothing before the show waits for them.
// The Exit that saves every list right away waits for them and writes them
// whole.
TEST_F(MainWindowTest, TheWindowShowsBeforeTheSideListsAreReadAndAnExitSavesThemWhole)
{
    fixture::Installation install;
    std::string imdb = install.ProfileFile("Anna", "IMDb.dat"), history = install.ProfileFile("Anna", "History.dat"),
                media = install.ProfileFile("Anna", "Media.dat");
    const std::string stored = WriteFilmDatabase(install), storedMedia = WriteTechnicalData(install),
                      storedHistory = ReadFile(history);
    ui::Recorder boxes;
    HeldRead held({imdb, history, media});
    // If any of the three files were read on the way to showing the window, this call would not
    // return, as nothing has released the reads yet.
    Start(install);
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(held.Reached());
    EXPECT_TRUE(::IsWindowVisible(window));
    Command(IDC_MAIN_VIEW);
    EXPECT_EQ(static_cast<int>(fixture::AnnaTitles().size()), ListBoxCount(App.mainList));
    fixture::SaveWindowPicture(window, "main-window-side-lists-loading");
    // The release comes from another thread because the Exit on this one waits for the loads.
    // Released only after the Exit, the reads would hold it for good.
    std::thread release([&] { held.Release(); });
    Command(IDM_EXIT);
    release.join();
    EXPECT_TRUE(Pump());
    EXPECT_EQ(0u, boxes.Count());
    // All three lists are complete in memory after the exit, so the save had waited for the loads
    // and did not write the part read so far.
    EXPECT_EQ(fixture::AnnaTitles().size(), IMDbDataList.Count());
    EXPECT_EQ(fixture::AnnaTitles().size(), MovieHistory.Count());
    EXPECT_EQ(fixture::AnnaTitles().size(), MediaRecords.Count());
    EXPECT_EQ(stored, ReadFile(imdb));
    // The history fixture's empty loans are written empty, not as NULL.
    std::string savedHistory = storedHistory;
    // Takes out the four letters between the two separators and leaves those in place. The search
    // starts again from the front each time, until no such field is left.
    for (size_t at; (at = savedHistory.find("\x1fNULL\x1f")) != std::string::npos;) savedHistory.erase(at + 1, 4);
    EXPECT_EQ(savedHistory, ReadFile(history));
    EXPECT_EQ(storedMedia, ReadFile(media));
}

// Film-database and media files that cannot be read are told once, in
// one box after the window shows and owned by it, and an Exit that saves
// all lists leaves them alone.
TEST_F(MainWindowTest, UnreadableSideListsAreToldOnceOverTheShownWindow)
{
    fixture::Installation install;
    std::string imdb = install.ProfileFile("Anna", "IMDb.dat"), media = install.ProfileFile("Anna", "Media.dat");
    const std::string stored = WriteFilmDatabase(install), storedMedia = WriteTechnicalData(install);
    ui::Recorder boxes;
    // Stays set until the box has come, since these files may still be unread when Start returns.
    files::SetReadFault([&](const std::string& path) { return path == imdb || path == media; });
    Start(install);
    ASSERT_NE(nullptr, window);
    WaitForStartBoxes(boxes);
    files::SetReadFault(nullptr);
    ASSERT_EQ(1u, boxes.Count());
    ui::RecordedBox box = boxes.Boxes()[0];
    // Both files share one box. The film database comes first, then an empty line, then the media
    // file.
    EXPECT_EQ(0u, box.text.find("\"" + imdb + "\" is there but cannot be read ("));
    EXPECT_NE(std::string::npos, box.text.find("\n\n\"" + media + "\" is there but cannot be read ("));
    EXPECT_EQ(window, box.owner);
    Command(IDM_EXIT);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(1u, boxes.Count());
    EXPECT_EQ(stored, ReadFile(imdb));
    EXPECT_EQ(storedMedia, ReadFile(media));
}

// A profile holding the files of an older version, as Setwright used to
// move them from a single-user installation: not one record of them can be
// read. They are told in one box that names each, and never written over,
// not even by the Exit that auto-save makes save all lists.
TEST_F(MainWindowTest, FilesOfAnOlderVersionAreToldInOneBoxAndNeverSavedOver)
{
    fixture::Installation install;
    // Each pair is a file name and its content. The content has none of the separators that
    // records are made of, so all four files can be opened but give no record.
    const std::vector<std::pair<std::string, std::string>> older = {
        {"Frameshelf.dat", "Frameshelf v3.2\r\nAlien|Shelf A|Horror|Present|DVD|8/10|1\r\nend|mine\r\nend|\r\nend\r\n"},
        {"Gimme.dat", "Solaris\r\nend\r\n"},
        {"IMDb.dat", "Frameshelf: Alien\r\n1\r\nAlien\r\n1979\r\nRidley Scott\r\n"},
        {"History.dat", "Alien\r\n2003/1/5\r\n2\r\nend\r\n"},
    };
    for (const auto& file : older) WriteFile(install.ProfileFile("Anna", file.first), file.second);
    ui::Recorder boxes;
    Start(install);
    ASSERT_NE(nullptr, window);
    WaitForStartBoxes(boxes);
    ASSERT_EQ(1u, boxes.Count());
    ui::RecordedBox box = boxes.Boxes()[0];
    EXPECT_EQ(window, box.owner);
    // Compared as a whole: an error box with nothing but OK, so the user is informed and not asked
    // to decide anything.
    EXPECT_EQ(ui::kIconError, box.flags);
    for (const auto& file : older)
        EXPECT_NE(std::string::npos, box.text.find("\"" + install.ProfileFile("Anna", file.first) +
                                                   "\" holds no record that Frameshelf can read"))
            << file.first << "\n"
            << box.text;
    Command(IDC_MAIN_VIEW);
    EXPECT_EQ(0, ListBoxCount(App.mainList));
    // Makes sure that the exit takes the path that saves without asking. With auto-save off,
    // unchanged files would prove nothing.
    ASSERT_EQ(1, UserSettings.AutoSave);
    Command(IDM_EXIT);
    EXPECT_TRUE(Pump());
    // Still the one box from the start: the exit leaves these files out of the save without
    // telling it again.
    EXPECT_EQ(1u, boxes.Count()) << boxes.LastText();
    for (const auto& file : older)
        EXPECT_EQ(file.second, ReadFile(install.ProfileFile("Anna", file.first))) << file.first;
}
