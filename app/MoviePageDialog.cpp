// Movie Info page "Frameshelf": the film's collection record.
#include "app/MoviePageDialog.h"

#include <string>

#include "app/AppState_win.h"
#include "app/MovieInfoPages_win.h"
#include "gui/Controls_win.h"
#include "platform/guard.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/MovieList.h"
#include "store/Settings.h"

namespace {

// True when the main menu shows a check mark on the item. With no main menu yet, every item counts
// as unmarked.
bool MenuMarks(int item)
{
    return App.mainMenu && (::GetMenuState(App.mainMenu, item, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// OnInitDialog can call this twice for one film, once for the view and once for the menu marks.
// The second call writes the same values again, so the order does not matter. AGN is a number and
// goes through to_string, so 0 shows as "0", not as a blank.
void FillCollectionFields(HWND page, const MovieView& m)
{
    SetEditText(page, IDC_MOVIE_PAGE_GENRE, m.Genre);
    SetEditText(page, IDC_MOVIE_PAGE_STATUS, m.Presence);
    SetEditText(page, IDC_MOVIE_PAGE_MEDIUM, m.Medium);
    SetEditText(page, IDC_MOVIE_PAGE_ID, std::to_string(m.AGN));
    SetEditText(page, IDC_MOVIE_PAGE_NUMBER, m.UGN);
    SetEditText(page, IDC_MOVIE_PAGE_COMMENTS, m.Comments);
}

// Copies CurrentMovie into the controls once, so the opener must fill it before the page is
// created; later changes to it do not reach the page.
INT_PTR OnInitDialog(HWND page)
{
    SubclassInfoField(::GetDlgItem(page, IDC_MOVIE_PAGE_COMMENTS));
    const MovieView& m = CurrentMovie;
    SetEditText(page, IDC_MOVIE_PAGE_TITLE, m.MovieName);
    SetEditText(page, IDC_MOVIE_PAGE_AKA, m.AKA);
    SetEditText(page, IDC_MOVIE_PAGE_LOCATION, m.Location);
    if (App.view == ViewMainList) {
        FillCollectionFields(page, m);
        FillListBoxFromNames(::GetDlgItem(page, IDC_MOVIE_PAGE_SERIES),
                             MovieList::SubListItems(m.SubEntry, MainListFormat, UserSettings.AutoConvert));
    } else {
        // Only labels are greyed here, and nothing below enables them again, even when the next
        // test fills their fields.
        for (int label : {IDC_MOVIE_PAGE_GENRE_LABEL, IDC_MOVIE_PAGE_STATUS_LABEL, IDC_MOVIE_PAGE_NUMBER_LABEL})
            Enable(page, label, false);
    }
    // The menu marks decide here, not App.view: a view other than the main list still gets its
    // fields filled when neither item is checked.
    if (!MenuMarks(IDM_VIEW_UPCOMING) && !MenuMarks(IDM_VIEW_GIMME)) {
        FillCollectionFields(page, m);
        SetEditText(page, IDC_MOVIE_PAGE_USER_RATING, m.Rating);
        SetEditText(page, IDC_MOVIE_PAGE_BARCODE, m.Barcode);
        SetEditText(page, IDC_MOVIE_PAGE_FILE_PATH, m.FilePath);
    } else {
        for (int id : {IDC_MOVIE_PAGE_GENRE_LABEL, IDC_MOVIE_PAGE_STATUS_LABEL, IDC_MOVIE_PAGE_NUMBER_LABEL,
                       IDC_MOVIE_PAGE_USER_RATING})
            Enable(page, id, false);
    }
    return TRUE;
}

}  // namespace

INT_PTR CALLBACK MoviePageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Movie Info page", INT_PTR(FALSE), [&] {
        return ValuePageMessage(page, message, wParam, lParam, OnInitDialog,
                                {IDC_MOVIE_PAGE_TITLE, IDC_MOVIE_PAGE_AKA, IDC_MOVIE_PAGE_GENRE, IDC_MOVIE_PAGE_STATUS,
                                 IDC_MOVIE_PAGE_NUMBER, IDC_MOVIE_PAGE_LOCATION, IDC_MOVIE_PAGE_MEDIUM,
                                 IDC_MOVIE_PAGE_BARCODE, IDC_MOVIE_PAGE_FILE_PATH, IDC_MOVIE_PAGE_COMMENTS,
                                 IDC_MOVIE_PAGE_ID, IDC_MOVIE_PAGE_USER_RATING, IDC_MOVIE_PAGE_SERIES});
    });
}
