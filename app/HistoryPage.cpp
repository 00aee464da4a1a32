// Movie Info page "History": entry date, view count and the loans.
#include <windows.h>

#include "app/AppState.h"
#include "app/MovieInfoPages.h"
#include "platform/win_controls.h"
#include "resources/resource.h"
#include "store/HistoryList.h"
#include "store/MovieList.h"

namespace {

// Fills the page once, on WM_INITDIALOG, from the shared CurrentMovie and MovieHistory; nothing
// here writes an edit back to them. The three control handles go into App, and the loan list is
// looked up by the film's name.
INT_PTR OnInitDialog(HWND page)
{
    App.entryDateEdit = ::GetDlgItem(page, IDC_HISTORY_ENTRY_DATE);
    App.viewCountEdit = ::GetDlgItem(page, IDC_HISTORY_VIEWS);
    App.loanHistoryList = ::GetDlgItem(page, IDC_HISTORY_LOANS);
    ::SendMessageA(App.entryDateEdit, EM_LIMITTEXT, 10, 0);
    ::SendMessageA(App.viewCountEdit, EM_LIMITTEXT, 4, 0);
    FillListBoxFromNames(App.loanHistoryList, MovieHistory.FillLoanList(CurrentMovie.MovieName));
    // EM_LIMITTEXT restrains what the user enters, not text set by the program, so a longer stored
    // value is not cut by it.
    SetEditText(page, IDC_HISTORY_VIEWS, CurrentMovie.ViewNumber);
    SetEditText(page, IDC_HISTORY_ENTRY_DATE, CurrentMovie.EntryDate);
    return TRUE;
}

}  // namespace

INT_PTR CALLBACK HistoryPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog(page);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return ColourPageControl(wParam, lParam, {IDC_HISTORY_ENTRY_DATE, IDC_HISTORY_VIEWS, IDC_HISTORY_LOANS});
    default:
        return FALSE;
    }
}
