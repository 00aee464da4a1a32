// Movie Info page "History": entry date, view count and the loans.
#include "app/HistoryPageDialog.h"

#include "app/AppState_win.h"
#include "app/MovieInfoPages_win.h"
#include "gui/Controls_win.h"
#include "platform/guard.h"
#include "resources/resource.h"
#include "store/HistoryList.h"
#include "store/MovieList.h"

namespace {

// The handles go into App first, because the text limits and the loan list below are reached
// through them. CurrentMovie must already hold the film on show, since all three controls are
// filled from it.
INT_PTR OnInitDialog(HWND page)
{
    App.entryDateEdit = ::GetDlgItem(page, IDC_HISTORY_PAGE_ENTRY_DATE);
    App.viewCountEdit = ::GetDlgItem(page, IDC_HISTORY_PAGE_VIEWS);
    App.loanHistoryList = ::GetDlgItem(page, IDC_HISTORY_PAGE_LOANS);
    ::SendMessageA(App.entryDateEdit, EM_LIMITTEXT, 10, 0);
    ::SendMessageA(App.viewCountEdit, EM_LIMITTEXT, 4, 0);
    FillListBoxFromNames(App.loanHistoryList, MovieHistory.FillLoanList(CurrentMovie.MovieName));
    // EM_LIMITTEXT restrains only what the user enters: the limits of 4 and 10 characters do not
    // shorten a longer value set from the record.
    SetEditText(page, IDC_HISTORY_PAGE_VIEWS, CurrentMovie.ViewNumber);
    SetEditText(page, IDC_HISTORY_PAGE_ENTRY_DATE, CurrentMovie.EntryDate);
    return TRUE;
}

}  // namespace

INT_PTR CALLBACK HistoryPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the History page", INT_PTR(FALSE), [&] {
        // No message is handled here; the set-up function travels along as an argument.
        return ValuePageMessage(page, message, wParam, lParam, OnInitDialog,
                                {IDC_HISTORY_PAGE_ENTRY_DATE, IDC_HISTORY_PAGE_VIEWS, IDC_HISTORY_PAGE_LOANS});
    });
}
