// The film form under Wine, opened by the commands a user gives: an add filled
// in and saved, an edit of a film of the list, a refusal that keeps the
// form open, and a shift from the upcoming list, saved and cancelled.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MovieEdit.h"
#include "gui/Controls_win.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "store/BrokenLinkList.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/MovieList.h"
#include "tests/support/TestSupport.h"
#include "tests/win/ControlLayout.h"
#include "tests/win/FilmSession.h"

namespace {

using film_session::Click;
using film_session::Enabled;
using film_session::SetText;
using film_session::WhileShown;

// WhileShown finds the form by this caption, so each test below breaks if the dialog's title
// changes.
const char* const kFormTitle = "Movie Addition/Editing...";

std::string Text(HWND dialog, int id) { return GetEditText(dialog, id); }

// The alias gives these tests a group name of their own. Start, Command and ListCommand come from
// the base fixture.
class MovieEditDialogTest : public film_session::FilmSessionTest {};

TEST_F(MovieEditDialogTest, AnAddFilledInAndSavedSelectsTheNewFilmAndMakesItsFolders)
{
    fixture::Installation install;
    // Made before Start, so a box that comes up while the session starts is recorded too and fails
    // the check for zero boxes below.
    ui::Recorder boxes;
    Start(install);
    // What the form shows is copied out while it is open and checked after it has closed. The two
    // flags start as the opposite of what is expected, so a form that never appeared fails the
    // checks instead of passing them by default.
    struct Seen {
        std::string presence, rating, genre, medium;
        bool single = false, membersEnabled = true;
        std::vector<std::string> layoutFaults;
    } seen;
    WhileShown(
        kFormTitle,
        [&](HWND dialog) {
            // Without a form there is no handle to act on. Returning leaves `seen` at its starting
            // values, and the expectations after the call report the failure.
            if (!dialog) return;
            seen.presence = Text(dialog, IDC_MOVIE_EDIT_PRESENCE);
            seen.rating = Text(dialog, IDC_MOVIE_EDIT_RATING);
            seen.genre = Text(dialog, IDC_MOVIE_EDIT_GENRE1);
            seen.medium = Text(dialog, IDC_MOVIE_EDIT_MEDIUM);
            seen.single = GetCheck(dialog, IDC_MOVIE_EDIT_SINGLE);
            seen.membersEnabled = Enabled(dialog, IDC_MOVIE_EDIT_MEMBERS);
            // Every label is whole: "Number/Tag:", not "Number/".
            seen.layoutFaults = control_layout::Faults(dialog, "the add form: ");
            SetText(dialog, IDC_MOVIE_EDIT_TITLE, "Zardoz");
            SetText(dialog, IDC_MOVIE_EDIT_GENRE2, "Sci-Fi");
            SetText(dialog, IDC_MOVIE_EDIT_LOCATION, "Shelf B");
            ::SendMessageA(::GetDlgItem(dialog, IDC_MOVIE_EDIT_RATING), CB_SETCURSEL, 2, 0);  // "8"
            // A single film has its members field disabled, so the form is switched to a series
            // before the members are entered, in the order a user would have to follow.
            Click(dialog, IDC_MOVIE_EDIT_SERIES);
            SetText(dialog, IDC_MOVIE_EDIT_MEMBERS, "Part One\r\nPart Two");
            WindowPicture(dialog).Save("MovieEditAdd");
            Click(dialog, IDC_MOVIE_EDIT_SAVE);
        },
        [&] { Command(IDC_MAIN_ADD); });

    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    EXPECT_EQ("Present", seen.presence);
    EXPECT_EQ("10", seen.rating);
    EXPECT_EQ("Drama", seen.genre);
    EXPECT_EQ("DVD", seen.medium);
    EXPECT_TRUE(seen.single);
    EXPECT_FALSE(seen.membersEnabled);
    EXPECT_EQ(std::vector<std::string>{}, seen.layoutFaults);

    // Asserted rather than expected, because the lines below read through the pointer.
    const MovieRecord* film = MainMovieList.FindExact("Zardoz");
    ASSERT_NE(nullptr, film);
    // The installation comes with 25 films, so the next free id is 26. The same number serves as
    // the film's shown number and as the name of its Gallery and Trailers folders.
    EXPECT_EQ(26, film->AGN);
    EXPECT_EQ("26", film->UGN);
    EXPECT_EQ("8/10", film->Rating);
    // The first genre is the one the form offered by itself and the second was typed; the record
    // joins them with a comma and a space.
    EXPECT_EQ("Drama, Sci-Fi", film->Genre);
    EXPECT_EQ("Shelf B", film->Location);
    // Every member is stored with a delimiter on both sides, so two delimiters meet between
    // neighbours. With | as the delimiter, the two lines typed above would be stored as |Part
    // One||Part Two|.
    const std::string item(1, MainListFormat.FieldSubDelimit);
    EXPECT_EQ(item + "Part One" + item + item + "Part Two" + item, film->SubEntry);
    EXPECT_EQ(std::vector<std::string>{"Zardoz"}, film_session::SelectedLines(App.mainList));
    EXPECT_EQ(26, ListBoxCount(App.mainList));
    EXPECT_STREQ("Number of Movies: 26", App.countText);
    EXPECT_TRUE(files::IsFolder(install.ProfileFile("Anna", "Gallery\\26")));
    EXPECT_TRUE(files::IsFolder(install.ProfileFile("Anna", "Trailers\\26")));
    // Auto-save wrote the list with its history entry.
    const std::string field(1, MainListFormat.FieldDelimit);
    // The delimiters around the title make the search match a whole field, not a longer title that
    // merely contains the word.
    EXPECT_NE(std::string::npos,
              testing_support::ReadFile(install.ProfileFile("Anna", "Frameshelf.dat")).find(field + "Zardoz" + field));
    const std::string historyField(1, HistoryFormat.FieldDelimit);
    EXPECT_NE(std::string::npos, testing_support::ReadFile(install.ProfileFile("Anna", "History.dat"))
                                     .find(historyField + "Zardoz" + historyField));
}

TEST_F(MovieEditDialogTest, AnEditShowsTheFilmAndSavesItUnderItsNewTitle)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    // The id and the number are copied before the edit. After the save no record answers to
    // "Heat", so they could not be looked up by the old title any more.
    int32_t id = MainMovieList.FindExact("Heat")->AGN;
    std::string number = MainMovieList.FindExact("Heat")->UGN.str();
    // The edit command names no film itself; it works on the line selected in the list.
    film_session::Select(App.mainList, {"Heat"});
    struct Seen {
        std::string title, rating, presence, location, genre, number;
    } seen;
    WhileShown(
        kFormTitle,
        [&](HWND dialog) {
            if (!dialog) return;
            seen.title = Text(dialog, IDC_MOVIE_EDIT_TITLE);
            seen.rating = Text(dialog, IDC_MOVIE_EDIT_RATING);
            seen.presence = Text(dialog, IDC_MOVIE_EDIT_PRESENCE);
            seen.location = Text(dialog, IDC_MOVIE_EDIT_LOCATION);
            seen.genre = Text(dialog, IDC_MOVIE_EDIT_GENRE1);
            seen.number = Text(dialog, IDC_MOVIE_EDIT_NUMBER);
            WindowPicture(dialog).Save("MovieEditEdit");
            SetText(dialog, IDC_MOVIE_EDIT_TITLE, "Heat 2");
            Click(dialog, IDC_MOVIE_EDIT_SAVE);
        },
        [&] { ListCommand(App.mainList, IDM_EDIT_MOVIE); });

    EXPECT_EQ("Heat", seen.title);
    EXPECT_EQ("7", seen.rating);
    EXPECT_EQ("Present", seen.presence);
    EXPECT_EQ("Shelf A", seen.location);
    EXPECT_EQ("Drama", seen.genre);
    EXPECT_EQ(number, seen.number);
    // A rename keeps the record's identity: the old title is gone, and the new one carries the
    // same id as before.
    EXPECT_EQ(nullptr, MainMovieList.FindExact("Heat"));
    ASSERT_NE(nullptr, MainMovieList.FindExact("Heat 2"));
    EXPECT_EQ(id, MainMovieList.FindExact("Heat 2")->AGN);
    std::string date, views;
    // The history is looked up by title, so a rename has to carry the entry along; otherwise the
    // film would lose its entry date and view count.
    EXPECT_TRUE(MovieHistory.Get("Heat 2", date, views));
    EXPECT_EQ(std::vector<std::string>{"Heat 2"}, film_session::SelectedLines(App.mainList));
    // An edit leaves the mode at edit, while a shift from the upcoming list ends in add mode.
    // Either way the current film is emptied, so the next form does not start with old values.
    EXPECT_EQ(EditModeEdit, App.editMode);
    EXPECT_EQ("", CurrentMovie.MovieName);
}

TEST_F(MovieEditDialogTest, ARefusalKeepsTheFormOpenAsTyped)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    struct Seen {
        bool openAfterEmpty = false, openAfterTaken = false;
        std::string typed;
    } seen;
    WhileShown(
        kFormTitle,
        [&](HWND dialog) {
            if (!dialog) return;
            // The form is saved twice in one session: first with no title, then with a title that
            // is already taken. Both refusals must leave the same form usable, which the later
            // typing and reading depend on.
            Click(dialog, IDC_MOVIE_EDIT_SAVE);
            seen.openAfterEmpty = ::IsWindowVisible(dialog) != FALSE;
            SetText(dialog, IDC_MOVIE_EDIT_TITLE, "ALIEN");
            Click(dialog, IDC_MOVIE_EDIT_SAVE);
            seen.openAfterTaken = ::IsWindowVisible(dialog) != FALSE;
            seen.typed = Text(dialog, IDC_MOVIE_EDIT_TITLE);
            // Escape does not close the form; Cancel does.
            ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            Click(dialog, IDC_MOVIE_EDIT_CANCEL);
        },
        [&] { Command(IDC_MAIN_ADD); });
    EXPECT_TRUE(seen.openAfterEmpty);
    EXPECT_TRUE(seen.openAfterTaken);
    EXPECT_EQ("ALIEN", seen.typed);
    // Compared as a sequence, so each save must give exactly one message, the empty title first
    // and the taken one second.
    EXPECT_EQ((std::vector<std::string>{"You must supply a movie name.", "Movie Already Exists."}), boxes.Texts());
    EXPECT_EQ(25u, MainMovieList.Count());
    // The refused add gave its id back.
    EXPECT_TRUE(FreeMovieNumbers.Contains(26));
}

// Typed text the code page cannot hold is never stored with stand-ins: the
// form names the field and stays open as typed; text it can hold, accents
// included, is stored byte for byte.
TEST_F(MovieEditDialogTest, ATitleTheCodePageCannotHoldIsNamedAndKeptAsTyped)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    // The file's bytes before the attempt. Comparing them afterwards shows that a refused title
    // did not reach the disk in any form.
    std::string before = testing_support::ReadFile(install.ProfileFile("Anna", "Frameshelf.dat"));
    const std::wstring typed = L"\u0141\u00f3d\u017a Story \u5343\u3068\u5343\u5c0b";  // Lodz Story, Spirited Away
    struct Seen {
        bool openAfter = false;
        std::wstring shown;
    } seen;
    WhileShown(
        kFormTitle,
        [&](HWND dialog) {
            if (!dialog) return;
            ::SetWindowTextW(::GetDlgItem(dialog, IDC_MOVIE_EDIT_TITLE), typed.c_str());
            SetText(dialog, IDC_MOVIE_EDIT_LOCATION, "Shelf B");
            Click(dialog, IDC_MOVIE_EDIT_SAVE);
            seen.openAfter = ::IsWindowVisible(dialog) != FALSE;
            // Read back with the wide call. The ANSI call would convert the text on the way out,
            // and a field that still holds the typed characters would look damaged.
            wchar_t text[64] = L"";
            ::GetWindowTextW(::GetDlgItem(dialog, IDC_MOVIE_EDIT_TITLE), text, 64);
            seen.shown = text;
        },
        [&] { Command(IDC_MAIN_ADD); });
    EXPECT_EQ(std::vector<std::string>{TypedTextRefusal("Title")}, boxes.Texts());
    EXPECT_NE(std::string::npos, boxes.LastText().find("\"Title\""));
    EXPECT_EQ("Field Error", boxes.Boxes().at(0).caption);
    EXPECT_TRUE(seen.openAfter);
    EXPECT_TRUE(seen.shown == typed);
    EXPECT_EQ(25u, MainMovieList.Count());
    EXPECT_EQ(before, testing_support::ReadFile(install.ProfileFile("Anna", "Frameshelf.dat")));

    // Drops the refusal recorded above, so the count of zero below speaks for the second title
    // alone.
    boxes.Clear();
    WhileShown(
        kFormTitle,
        [&](HWND dialog) {
            if (!dialog) return;
            ::SetWindowTextW(::GetDlgItem(dialog, IDC_MOVIE_EDIT_TITLE), L"Am\u00e9lie \u00e0 Paris \u20ac5");
            Click(dialog, IDC_MOVIE_EDIT_SAVE);
        },
        [&] { Command(IDC_MAIN_ADD); });
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    // The literal is split after \x80 because a hex escape takes in every hex digit that follows;
    // unsplit, the 5 would become part of the escape. 0x80 is the euro sign in Windows-1252.
    EXPECT_NE(nullptr, MainMovieList.FindExact("Am\xE9lie \xE0 Paris \x80"
                                               "5"));
}

TEST_F(MovieEditDialogTest, AShiftMovesTheUpcomingFilmAndReturnsToTheUpcomingList)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    // The view is switched before the selection, since "Next Jaws" is a line of the list box only
    // while the upcoming list is shown.
    Command(IDM_VIEW_UPCOMING);
    film_session::Select(App.mainList, {"Next Jaws"});
    // Both answers are queued up front and used in order: the first question comes before the form
    // opens, the second after the form is saved.
    boxes.Answer(ui::kIdYes);  // "Shift ... to Main List?"
    boxes.Answer(ui::kIdYes);  // "Remove ... From Upcoming List?"
    std::string shown;
    // Starts as true so that a form that never opened fails. The field for alternative titles is
    // disabled when an upcoming film is edited, so finding it enabled shows that a shift opens the
    // form with the main list's fields.
    bool upcomingLayout = true;
    WhileShown(
        kFormTitle,
        [&](HWND dialog) {
            if (!dialog) return;
            shown = Text(dialog, IDC_MOVIE_EDIT_TITLE);
            upcomingLayout = !Enabled(dialog, IDC_MOVIE_EDIT_AKA);
            Click(dialog, IDC_MOVIE_EDIT_SAVE);
        },
        [&] { ListCommand(App.mainList, IDM_MAIN_SHIFT); });

    EXPECT_EQ("Next Jaws", shown);
    EXPECT_FALSE(upcomingLayout);
    EXPECT_EQ((std::vector<std::string>{"Shift \"Next Jaws\" to Main List?",
                                        "Remove \"Next Jaws\" From Upcoming List?"}),
              boxes.Texts());
    ASSERT_NE(nullptr, MainMovieList.FindExact("Next Jaws"));
    EXPECT_EQ(26, MainMovieList.FindExact("Next Jaws")->AGN);
    EXPECT_EQ(nullptr, UpcomingList.FindExact("Next Jaws"));
    // The film was saved into the main list, yet the user comes back to the view the shift started
    // from, and the list box holds exactly the upcoming films that are left.
    EXPECT_EQ(ViewUpcomingList, App.view);
    EXPECT_TRUE(film_session::MenuChecked(IDM_VIEW_UPCOMING));
    EXPECT_EQ(UpcomingList.Names(), film_session::Lines(App.mainList));
    EXPECT_EQ(EditModeAdd, App.editMode);
    EXPECT_EQ("", CurrentMovie.MovieName);

    // A shift cancelled returns to the upcoming list just the same.
    film_session::Select(App.mainList, {"Next Kes"});
    // One answer is enough here: a cancelled form never reaches the question about removing the
    // film.
    boxes.Answer(ui::kIdYes);
    WhileShown(
        kFormTitle,
        [&](HWND dialog) {
            if (dialog) Click(dialog, IDC_MOVIE_EDIT_CANCEL);
        },
        [&] { ListCommand(App.mainList, IDM_MAIN_SHIFT); });
    EXPECT_EQ(ViewUpcomingList, App.view);
    EXPECT_TRUE(film_session::MenuChecked(IDM_VIEW_UPCOMING));
    EXPECT_EQ(EditModeAdd, App.editMode);
    EXPECT_EQ(nullptr, MainMovieList.FindExact("Next Kes"));
    EXPECT_NE(nullptr, UpcomingList.FindExact("Next Kes"));

    // No to the question leaves everything in place.
    boxes.Answer(ui::kIdNo);
    // Called without WhileShown, because a No means that no form opens. That the shift question is
    // still the last text shows that no removal question followed it.
    ListCommand(App.mainList, IDM_MAIN_SHIFT);
    EXPECT_EQ(ViewUpcomingList, App.view);
    EXPECT_EQ("Shift \"Next Kes\" to Main List?", boxes.LastText());
}

TEST_F(MovieEditDialogTest, TheUpcomingViewEditsTitleAndLocationOnly)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    Command(IDM_VIEW_UPCOMING);
    film_session::Select(App.mainList, {"Next Dune"});
    // Filled in the order of the loop below, so the expected list must name its ids in that same
    // order. Title, location, Save and Cancel are in the loop too and must not turn up in it.
    std::vector<int> disabled;
    std::string title, location;
    WhileShown(
        kFormTitle,
        [&](HWND dialog) {
            if (!dialog) return;
            title = Text(dialog, IDC_MOVIE_EDIT_TITLE);
            location = Text(dialog, IDC_MOVIE_EDIT_LOCATION);
            for (int id : {IDC_MOVIE_EDIT_TITLE, IDC_MOVIE_EDIT_LOCATION, IDC_MOVIE_EDIT_SAVE, IDC_MOVIE_EDIT_CANCEL,
                           IDC_MOVIE_EDIT_AKA, IDC_MOVIE_EDIT_GENRE1, IDC_MOVIE_EDIT_RATING, IDC_MOVIE_EDIT_SERIES,
                           IDC_MOVIE_EDIT_MEMBERS, IDC_MOVIE_EDIT_BROWSE})
                if (!Enabled(dialog, id)) disabled.push_back(id);
            WindowPicture(dialog).Save("MovieEditUpcoming");
            SetText(dialog, IDC_MOVIE_EDIT_TITLE, "Dune Messiah");
            SetText(dialog, IDC_MOVIE_EDIT_LOCATION, "Odeon");
            Click(dialog, IDC_MOVIE_EDIT_SAVE);
        },
        [&] { ListCommand(App.mainList, IDM_EDIT_MOVIE); });
    EXPECT_EQ((std::vector<int>{IDC_MOVIE_EDIT_AKA, IDC_MOVIE_EDIT_GENRE1, IDC_MOVIE_EDIT_RATING, IDC_MOVIE_EDIT_SERIES,
                                IDC_MOVIE_EDIT_MEMBERS, IDC_MOVIE_EDIT_BROWSE}),
              disabled);
    EXPECT_EQ("Next Dune", title);
    EXPECT_EQ("Shop", location);
    EXPECT_EQ(nullptr, UpcomingList.FindExact("Next Dune"));
    ASSERT_NE(nullptr, UpcomingList.FindExact("Dune Messiah"));
    EXPECT_EQ("Odeon", UpcomingList.FindExact("Dune Messiah")->Location);
    EXPECT_EQ(std::vector<std::string>{"Dune Messiah"}, film_session::SelectedLines(App.mainList));
    // Saving an upcoming film changes the upcoming list alone; the main list still has its 25
    // films.
    EXPECT_EQ(25u, MainMovieList.Count());
}

}  // namespace
