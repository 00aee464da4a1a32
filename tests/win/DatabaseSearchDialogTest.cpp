// The Database Search dialog under Wine, opened by the Find command: kinds chosen by their
// radio buttons, terms typed and Search pressed, results and count read
// back; a bad date; Escape; the side views; deleting a film from the
// results; the history and the last kind on the next opening.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/DatabaseSearch.h"
#include "platform/ui_recorder.h"
#include "store/MovieList.h"
#include "tests/win/FilmSession.h"

namespace {

using film_session::Click;
using film_session::Enabled;
using film_session::Lines;
using film_session::SetText;
using film_session::WhileShown;

// The caption by which each test below finds the dialog.
const char* const kSearchTitle = "Frameshelf Database Search";

// What one search left in the dialog. The count stays text, as displayed, so a test can compare it
// with the number of result lines.
struct Search {
    std::vector<std::string> results;
    std::string count;
};

// Chooses a kind, types the term and presses Search; what the results list
// and the count show afterwards.
Search RunKind(HWND dialog, int radio, const std::string& term)
{
    Click(dialog, radio);
    SetText(dialog, IDC_DATABASE_SEARCH_TERM, term);
    Click(dialog, IDC_DATABASE_SEARCH_RUN);
    return Search{Lines(::GetDlgItem(dialog, IDC_DATABASE_SEARCH_RESULTS)),
                  GetEditText(dialog, IDC_DATABASE_SEARCH_COUNT)};
}

// The titles a search for one letter should list. The first character is lowered before the
// comparison, so the letter must be passed in lower case: 'c' finds "Chinatown", 'C' would find
// nothing.
std::vector<std::string> MainTitlesStartingWith(char letter)
{
    std::vector<std::string> titles;
    for (const std::string& t : fixture::AnnaTitles())
        if (std::tolower(static_cast<unsigned char>(t[0])) == letter) titles.push_back(t);
    // Expected results are compared line by line, so the order counts too; this comparison ignores
    // case.
    std::sort(titles.begin(), titles.end(),
              [](const std::string& a, const std::string& b) { return ::lstrcmpiA(a.c_str(), b.c_str()) < 0; });
    return titles;
}

class DatabaseSearchDialogTest : public film_session::FilmSessionTest {};

// Runs all its searches in one opening of the dialog. The callback copies what it reads into
// locals, and the expectations come after the dialog has closed.
TEST_F(DatabaseSearchDialogTest, KindsChosenByRadioFindTheirFilmsAndCountThem)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    // The film is looked up by its number, so the test need not know its title.
    std::string idTwelve;
    for (const auto& r : MainMovieList.Items())
        if (r->AGN == 12) idTwelve = r->MovieName.str();
    Search titles, ids, none, rating;
    bool stillOpen = false;
    // Starts as a non-empty text, so that an empty one afterwards proves the field was really read
    // and had been cleared.
    std::string emptiedDate = "unset";
    HWND results = nullptr;
    WhileShown(
        kSearchTitle,
        [&](HWND dialog) {
            // Without a dialog the locals keep their starting values, and the expectations on
            // stillOpen and emptiedDate then fail the test.
            if (!dialog) return;
            results = ::GetDlgItem(dialog, IDC_DATABASE_SEARCH_RESULTS);
            titles = RunKind(dialog, IDC_DATABASE_SEARCH_TITLES, "c");
            // The leading digits count and the rest is ignored, so "12abc" finds film 12. "abc" on
            // the next line has no digits and must give an empty list with the count "0", without
            // a message.
            ids = RunKind(dialog, IDC_DATABASE_SEARCH_IDS, "12abc");
            none = RunKind(dialog, IDC_DATABASE_SEARCH_IDS, "abc");
            // Done by hand instead of through RunKind, because a rating is picked from a list and
            // not typed as a term.
            Click(dialog, IDC_DATABASE_SEARCH_RATING);
            ::SendMessageA(::GetDlgItem(dialog, IDC_DATABASE_SEARCH_RATING_LIST), CB_SETCURSEL, 3, 0);  // "7"
            Click(dialog, IDC_DATABASE_SEARCH_RUN);
            rating = Search{Lines(results), GetEditText(dialog, IDC_DATABASE_SEARCH_COUNT)};
            WindowPicture(dialog).Save("SearchDialog");
            Click(dialog, IDC_DATABASE_SEARCH_EXACT_DATE);
            // Hyphens in place of slashes make this date invalid: the run must show the format
            // message and empty the field.
            SetText(dialog, IDC_DATABASE_SEARCH_EXACT_DATE_EDIT, "2020-1-1");
            Click(dialog, IDC_DATABASE_SEARCH_RUN);
            emptiedDate = GetEditText(dialog, IDC_DATABASE_SEARCH_EXACT_DATE_EDIT);
            // Escape leaves the dialog open; its close box ends it.
            ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            // Read between the cancel command and the close command, the only moment that tells
            // whether Escape alone would have ended the dialog.
            stillOpen = ::IsWindowVisible(dialog) != FALSE;
            ::SendMessageA(dialog, WM_CLOSE, 0, 0);
        },
        [&] { Command(IDC_MAIN_FIND); });

    EXPECT_EQ(MainTitlesStartingWith('c'), titles.results);
    EXPECT_EQ(std::to_string(titles.results.size()), titles.count);
    EXPECT_EQ(std::vector<std::string>{idTwelve}, ids.results);
    EXPECT_EQ("1", ids.count);
    EXPECT_TRUE(none.results.empty());
    EXPECT_EQ("0", none.count);
    // This rating matches 25 films, the number from which the deletion test below counts down.
    EXPECT_EQ(25u, rating.results.size());
    EXPECT_EQ("25", rating.count);
    // One text for all five runs: only the bad date raised a message.
    EXPECT_EQ(std::vector<std::string>{"Date format must be entered as: YYYY/MM/DD."}, boxes.Texts());
    EXPECT_EQ(ui::kIconError, boxes.Boxes()[0].flags);
    EXPECT_FALSE(boxes.Boxes()[0].hasCaption);
    EXPECT_EQ("", emptiedDate);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(App.mainList, App.focusList);
    // The kind is remembered even though its date was refused.
    EXPECT_EQ(kSearchExactDate, LastSearch.kind);
    // Newest first. The rating and date runs add nothing, while the term that found no film is
    // kept.
    EXPECT_EQ((std::deque<std::string>{"abc", "12abc", "c"}), LastSearch.Terms());
}

// LastSearch is state that outlives a dialog. The test fills it directly, in place of an earlier
// search, and checks that the next opening shows it.
TEST_F(DatabaseSearchDialogTest, TheNextOpeningOffersTheLastKindSensitivityAndTerms)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    LastSearch.AddTerm("Alien");
    LastSearch.AddTerm("Heat");
    LastSearch.kind = kSearchAka;
    LastSearch.sensitivity = 3;
    // All three flags start as false, the failing value, so a dialog that never appears cannot
    // pass the test.
    bool akaChecked = false, sliderOn = false, periodOff = false;
    LRESULT level = 0;
    std::vector<std::string> terms;
    WhileShown(
        kSearchTitle,
        [&](HWND dialog) {
            if (!dialog) return;
            akaChecked = GetCheck(dialog, IDC_DATABASE_SEARCH_AKAS);
            sliderOn = Enabled(dialog, IDC_DATABASE_SEARCH_SENSITIVITY);
            // The period list does not belong to the kind chosen here, so it must be disabled
            // while the slider is enabled.
            periodOff = !Enabled(dialog, IDC_DATABASE_SEARCH_PERIOD_LIST);
            level = ::SendMessageA(::GetDlgItem(dialog, IDC_DATABASE_SEARCH_SENSITIVITY), TBM_GETPOS, 0, 0);
            HWND term = ::GetDlgItem(dialog, IDC_DATABASE_SEARCH_TERM);
            int count = static_cast<int>(::SendMessageA(term, CB_GETCOUNT, 0, 0));
            // Read from the top down, because the order is checked: "Alien" was added first and
            // "Heat" second, so "Heat" leads.
            for (int i = 0; i < count; ++i) terms.push_back(ComboBoxText(term, i));
            ::SendMessageA(dialog, WM_CLOSE, 0, 0);
        },
        [&] { Command(IDC_MAIN_FIND); });
    EXPECT_TRUE(akaChecked);
    EXPECT_TRUE(sliderOn);
    EXPECT_TRUE(periodOff);
    EXPECT_EQ(3, level);
    EXPECT_EQ((std::vector<std::string>{"Heat", "Alien"}), terms);
}

TEST_F(DatabaseSearchDialogTest, SideViewsSearchOnlyTheTitlesShown)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    Command(IDM_VIEW_UPCOMING);
    // A kind that the upcoming view does not offer, left over from a search in the main view. The
    // dialog must open on titles instead.
    LastSearch.kind = kSearchExactDate;
    bool titlesChecked = false, idsOff = false, resultsOff = false;
    Search found;
    WhileShown(
        kSearchTitle,
        [&](HWND dialog) {
            if (!dialog) return;
            titlesChecked = GetCheck(dialog, IDC_DATABASE_SEARCH_TITLES);
            idsOff = !Enabled(dialog, IDC_DATABASE_SEARCH_IDS);
            // The results list is disabled in this view, yet it is still filled, and its lines are
            // read below.
            resultsOff = !Enabled(dialog, IDC_DATABASE_SEARCH_RESULTS);
            // Upper case on purpose: the term must match "Next Alien" and "Next amelie" whatever
            // their case.
            found = RunKind(dialog, IDC_DATABASE_SEARCH_TITLES, "NEXT A");
            ::SendMessageA(dialog, WM_CLOSE, 0, 0);
        },
        [&] { Command(IDC_MAIN_FIND); });
    EXPECT_TRUE(titlesChecked);
    EXPECT_TRUE(idsOff);
    EXPECT_TRUE(resultsOff);
    EXPECT_EQ((std::vector<std::string>{"Next Alien", "Next amelie"}), found.results);
    // The exact date set before the opening has been replaced, so it does not come back at the
    // next one.
    EXPECT_EQ(kSearchTitles, LastSearch.kind);
}

TEST_F(DatabaseSearchDialogTest, DeletingFromTheResultsDeletesTheFilmNamedThereAndFollowsTheSearch)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    // The main list box's selection is elsewhere: the results list names
    // the film.
    film_session::Select(App.mainList, {"Zulu"});
    Search afterTitles, afterRating;
    WhileShown(
        kSearchTitle,
        [&](HWND dialog) {
            if (!dialog) return;
            HWND results = ::GetDlgItem(dialog, IDC_DATABASE_SEARCH_RESULTS);
            // Lists "Casablanca" and "Chinatown". Deleting the second must leave one line and the
            // count "1".
            RunKind(dialog, IDC_DATABASE_SEARCH_TITLES, "c");
            film_session::Select(results, {"Chinatown"});
            // The answer has to be ready before the command is sent, because SendMessageA returns
            // only after the command, with its question, has been handled.
            boxes.Answer(ui::kIdYes);
            ::SendMessageA(results, WM_COMMAND, IDM_DELETE_MOVIE, 0);
            afterTitles = Search{Lines(results), GetEditText(dialog, IDC_DATABASE_SEARCH_COUNT)};
            // A kind that follows changes is run again after a delete.
            Click(dialog, IDC_DATABASE_SEARCH_RATING);
            ::SendMessageA(::GetDlgItem(dialog, IDC_DATABASE_SEARCH_RATING_LIST), CB_SETCURSEL, 3, 0);
            Click(dialog, IDC_DATABASE_SEARCH_RUN);
            // The radio checked now is not what a re-run runs.
            Click(dialog, IDC_DATABASE_SEARCH_IDS);
            // "Heat" is picked from the rating results, which are still listed although the radio
            // button has moved to the IDs.
            film_session::Select(results, {"Heat"});
            boxes.Answer(ui::kIdYes);
            ::SendMessageA(results, WM_COMMAND, IDM_DELETE_MOVIE, 0);
            // Two of the 25 films are gone by now, so a repeated rating search gives 23. A search
            // by ID would not give that list.
            afterRating = Search{Lines(results), GetEditText(dialog, IDC_DATABASE_SEARCH_COUNT)};
            ::SendMessageA(dialog, WM_CLOSE, 0, 0);
        },
        [&] { Command(IDC_MAIN_FIND); });

    EXPECT_EQ((std::vector<std::string>{"Delete \"Chinatown\"?", "Delete \"Heat\"?"}), boxes.Texts());
    EXPECT_EQ(nullptr, MainMovieList.FindExact("Chinatown"));
    EXPECT_EQ(nullptr, MainMovieList.FindExact("Heat"));
    // "Zulu" was selected in the main list box throughout; had the command used that selection,
    // this film would be gone.
    EXPECT_NE(nullptr, MainMovieList.FindExact("Zulu"));
    EXPECT_EQ(-1, film_session::LineOf(App.mainList, "Chinatown"));
    EXPECT_EQ(-1, film_session::LineOf(App.mainList, "Heat"));
    // The main list box must lose the same two films while the dialog is still open, not only the
    // list in memory.
    EXPECT_EQ(23, ListBoxCount(App.mainList));
    EXPECT_EQ(std::vector<std::string>{"Casablanca"}, afterTitles.results);
    EXPECT_EQ("1", afterTitles.count);
    EXPECT_EQ(23u, afterRating.results.size());
    EXPECT_EQ("23", afterRating.count);
}

}  // namespace
