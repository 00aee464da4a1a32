// List boxes keep the height the skin or their template gives them under
// Wine: the film list through adds, edits, view switches and sorts, the
// Database Search results and the Upcoming Locations list through the
// searches and tracks that refill them, and every list box of every dialog
// template through fills that show and hide its horizontal scroll bar.
// A list box with integral height rounds itself down to whole lines each
// time its scroll bar comes or goes, and never grows back.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/DatabaseSearchDialog.h"
#include "app/Skin.h"
#include "app/UpcomingLocationsDialog.h"
#include "platform/ui_recorder.h"
#include "store/MovieList.h"
#include "store/StringList.h"
#include "tests/support/WinMessages.h"
#include "tests/win/FilmSession.h"

namespace {

using film_session::Click;
using film_session::SetText;
using film_session::WhileShown;

const char* const kFormTitle = "Movie Addition/Editing...";

int HeightOf(HWND window)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    return r.bottom - r.top;
}

// A title wide enough to need the horizontal scroll bar of every list.
std::string WideTitle(const std::string& start)
{
    return start + " and the Very Long Subtitle That Runs Far Past the Right Edge of Any List";
}

class ListBoxHeightTest : public film_session::FilmSessionTest {
protected:
    // Adds a film through the film form, as the Add button opens it.
    void AddFilm(const std::string& title)
    {
        WhileShown(
            kFormTitle,
            [&](HWND dialog) {
                if (!dialog) return;
                SetText(dialog, IDC_MOVIE_EDIT_TITLE, title);
                Click(dialog, IDC_MOVIE_EDIT_SAVE);
            },
            [&] { Command(IDC_MAIN_ADD); });
    }
    // Renames the selected film through the film form.
    void EditFilm(const std::string& from, const std::string& to)
    {
        film_session::Select(App.mainList, {from});
        WhileShown(
            kFormTitle,
            [&](HWND dialog) {
                if (!dialog) return;
                SetText(dialog, IDC_MOVIE_EDIT_TITLE, to);
                Click(dialog, IDC_MOVIE_EDIT_SAVE);
            },
            [&] { ListCommand(App.mainList, IDM_EDIT_MOVIE); });
    }
    HWND OpenModeless(int templateId, DLGPROC procedure)
    {
        HWND dialog = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(templateId), window, procedure, 0);
        EXPECT_NE(nullptr, dialog);
        ::ShowWindow(dialog, SW_SHOW);
        testing_support::PumpQueuedMessages();
        return dialog;
    }
};

}  // namespace

TEST_F(ListBoxHeightTest, TheFilmListKeepsTheSkinsHeightThroughAddsEditsViewsAndSorts)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    ASSERT_TRUE(::IsWindowVisible(App.mainList));
    const int placed = CurrentSkin.listHeight;
    EXPECT_EQ(placed, HeightOf(App.mainList)) << "when first shown";

    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"an add of a wide title", [&] { AddFilm(WideTitle("Zardoz")); }},
        {"an edit back to a short title", [&] { EditFilm(WideTitle("Zardoz"), "Zardoz"); }},
        {"the upcoming list", [&] { Command(IDM_VIEW_UPCOMING); }},
        {"the Gimme list", [&] { Command(IDM_VIEW_GIMME); }},
        {"the main list again", [&] { Command(IDM_VIEW_MAIN); }},
        {"an edit to a wide title", [&] { EditFilm("Zardoz", WideTitle("Zardoz")); }},
        {"the sort by id", [&] { Command(IDM_SORT_ID); }},
        {"the descending order", [&] { Command(IDM_SORT_DESCENDING); }},
        {"the sort by entry date", [&] { Command(IDM_SORT_ENTRY_DATE); }},
        {"an add of a short title", [&] { AddFilm("Ran"); }},
        {"the upcoming list once more", [&] { Command(IDM_VIEW_UPCOMING); }},
        {"the main list by title", [&] { Command(IDM_VIEW_MAIN), Command(IDM_SORT_NAME); }},
    };
    for (const Step& step : steps) {
        step.run();
        testing_support::PumpQueuedMessages();
        EXPECT_EQ(placed, HeightOf(App.mainList)) << "after " << step.what;
    }
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    EXPECT_NE(nullptr, MainMovieList.FindExact("Ran"));
    WindowPicture(window).Save("main-list-after-adds-edits-and-views");
}

TEST_F(ListBoxHeightTest, SearchResultsAndUpcomingLocationsKeepTheirTemplatesHeight)
{
    fixture::Installation install;
    ui::Recorder boxes;
    Start(install);
    AddFilm(WideTitle("Casablanca"));
    UpcomingList.AddSorted(WideTitle("Next Brazil"), "Shop");

    HWND search = OpenModeless(IDD_DATABASE_SEARCH, DatabaseSearchDlgProc);
    HWND results = ::GetDlgItem(search, IDC_DATABASE_SEARCH_RESULTS);
    const int placed = HeightOf(results);
    // Wide results, narrow ones, none, and wide ones again: the scroll bar
    // comes and goes.
    for (const char* term : {"c", "he", "zzz", "casablanca", "a", "jaws"}) {
        Click(search, IDC_DATABASE_SEARCH_TITLES);
        SetText(search, IDC_DATABASE_SEARCH_TERM, term);
        Click(search, IDC_DATABASE_SEARCH_RUN);
        testing_support::PumpQueuedMessages();
        EXPECT_EQ(placed, HeightOf(results)) << "after a search for \"" << term << "\"";
    }
    WindowPicture(search).Save("database-search-after-searches");
    ::DestroyWindow(search);

    HWND upcoming = OpenModeless(IDD_UPCOMING_LOCATIONS, UpcomingLocationsDlgProc);
    HWND combo = ::GetDlgItem(upcoming, IDC_UPCOMING_LOCATIONS_LOCATION);
    HWND list = ::GetDlgItem(upcoming, IDC_UPCOMING_LOCATIONS_LIST);
    const int listPlaced = HeightOf(list);
    UpcomingList.AddSorted("Next Up", "Kiosk");
    UpcomingLocationNames.AddUnique("Kiosk");
    for (const char* location : {"Shop", "Kiosk", "Shop", "Kiosk"}) {
        ::SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(location));
        Click(upcoming, IDC_UPCOMING_LOCATIONS_TRACK);
        testing_support::PumpQueuedMessages();
        EXPECT_EQ(listPlaced, HeightOf(list)) << "after tracking " << location;
    }
    WindowPicture(upcoming).Save("upcoming-locations-after-tracks");
    ::DestroyWindow(upcoming);
}

namespace {

// A dialog procedure that does nothing: the template alone makes the
// controls.
INT_PTR CALLBACK BareDlgProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

BOOL CALLBACK AddDialogName(HMODULE, LPCSTR, LPSTR name, LONG_PTR list)
{
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<WORD>*>(list)->push_back(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

BOOL CALLBACK AddListBox(HWND child, LPARAM list)
{
    char kind[32] = "";
    ::GetClassNameA(child, kind, sizeof kind);
    if (::lstrcmpiA(kind, "ListBox") == 0) reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

}  // namespace

TEST(ListBoxTemplates, EveryTemplatesListBoxesKeepTheirHeightWhenTheirScrollBarComesAndGoes)
{
    std::vector<WORD> dialogs;
    HMODULE module = ::GetModuleHandleA(nullptr);
    ::EnumResourceNamesA(module, RT_DIALOG, AddDialogName, reinterpret_cast<LONG_PTR>(&dialogs));
    ASSERT_GT(dialogs.size(), 20u);
    int checked = 0;
    for (WORD id : dialogs) {
        HWND dialog = ::CreateDialogParamA(module, MAKEINTRESOURCEA(id), nullptr, BareDlgProc, 0);
        if (!dialog) continue;
        std::vector<HWND> lists;
        ::EnumChildWindows(dialog, AddListBox, reinterpret_cast<LPARAM>(&lists));
        for (HWND list : lists) {
            const int placed = HeightOf(list);
            const std::string wide(120, 'W');
            for (int round = 0; round < 3; ++round) {
                ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
                for (int line = 0; line < 30; ++line) ListBoxAdd(list, round % 2 ? "short" : wide);
                ::SendMessageA(list, LB_SETHORIZONTALEXTENT, round % 2 ? 0 : 2000, 0);
            }
            ::SendMessageA(list, LB_SETHORIZONTALEXTENT, 0, 0);
            EXPECT_EQ(placed, HeightOf(list)) << "list box " << ::GetDlgCtrlID(list) << " of dialog " << id;
            ++checked;
        }
        ::DestroyWindow(dialog);
    }
    EXPECT_GT(checked, 10);
}
