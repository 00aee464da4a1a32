// The Movie Info window: building it, its tabs, and closing it with the
// history page's checks.
#include "app/MovieInfoDialog.h"

#include <commctrl.h>

#include <functional>
#include <string>

#include "app/AppState_win.h"
#include "app/FileDialogs_win.h"
#include "app/IMDbPageDialog.h"
#include "app/MainWindow_win.h"
#include "app/MovieInfoPages_win.h"
#include "app/MovieInfoValues.h"
#include "platform/guard.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "gui/Controls_win.h"
#include "gui/DialogState_win.h"
#include "resources/resource.h"
#include "retrieval/CoverPicture_win.h"
#include "retrieval/IMDbRetrieval_win.h"
#include "retrieval/SearchPage.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/Profiles.h"
#include "store/Settings.h"
#include "store/TextUtil.h"

namespace {

// Runs a modal window whose pages are child dialogs, all created at WM_INITDIALOG; one is shown at
// a time and the window is resized around it. A tab click goes through OnSelectionChange, which
// puts the selection back while a retrieval runs, a trailer plays or the list in view does not
// offer the page. Closing from the main list first checks and stores the history fields, then
// empties the shared current records and destroys the pages. App holds the window and page
// handles, and FilmOnShow holds the film's title, number and folder.
const char* const kNotFromThisListText = "You Can Not Access This Function From This List.";
const char* const kManualChangesQuestion =
    "You appear to have made some manual changes to the IMDb info. If you close this window without hitting the "
    "Update button all changes will be lost; Close window?";

void ShowMovieInfoPage(HWND window, HWND tab, HWND page);
int GuardMovieInfoTab(HWND window);

// Has to match the row of the trailer page in kMovieInfoPages: Trailers is the fifth row, so index
// 4.
constexpr int kTrailerTab = 4;

bool MenuMarks(int item)
{
    return App.mainMenu && (::GetMenuState(App.mainMenu, item, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// Gives null for an index outside the table, such as the -1 that TCM_GETCURSEL returns when no tab
// is selected. ShowMovieInfoPage accepts that null and just hides the pages.
HWND PageOfTab(int index)
{
    if (index < 0 || index >= kMovieInfoPageCount) return nullptr;
    return App.*(kMovieInfoPages[index].handle);
}

int TabOfPage(HWND page)
{
    for (int i = 0; i < kMovieInfoPageCount; ++i)
        if (PageOfTab(i) == page) return i;
    return 0;
}

// The window's own while it is open: the page on show.
struct MovieInfoWindow {
    HWND shownPage = nullptr;
};

HWND ShownPage(HWND window)
{
    MovieInfoWindow* s = dialogs::StateOf<MovieInfoWindow>(window);
    return s ? s->shownPage : nullptr;
}

// TCM_SETCURSEL raises no TCN_SELCHANGE. Calling this from the notification handler therefore does
// not re-enter it, and it does not switch the page either.
void SelectTab(int index) { ::SendMessageA(App.movieInfoTab, TCM_SETCURSEL, index, 0); }

bool TrailerPlaying() { return kMovieInfoHooks.trailerPlaying && kMovieInfoHooks.trailerPlaying(); }

void OnSelectionChange(HWND window)
{
    int index = static_cast<int>(::SendMessageA(App.movieInfoTab, TCM_GETCURSEL, 0, 0));
    // Nothing moves while a retrieval writes into the pages.
    if (MovieInfoRetrievalRunning()) {
        SelectTab(TabOfPage(ShownPage(window)));
        return;
    }
    if (index == 0) {
        if (TrailerPlaying()) {
            SelectTab(kTrailerTab);
            return;
        }
        ShowMovieInfoPage(window, App.movieInfoTab, App.moviePage);
        return;
    }
    if (GuardMovieInfoTab(window) == 1) return;
    ShowMovieInfoPage(window, App.movieInfoTab, PageOfTab(index));
}

INT_PTR OnNotify(HWND window, const NMHDR* header)
{
    if (header->idFrom != IDC_MOVIE_INFO_TABS) return TRUE;
    if (header->code != TCN_SELCHANGE) return FALSE;
    OnSelectionChange(window);
    return TRUE;
}

// Step 5 of closing: the history entry, and "History.dat" when the rule
// asks for it.
void StoreHistory(const std::string& date, const std::string& views)
{
    const MovieInfoFilm& film = FilmOnShow();
    MovieHistory.Set(film.title, date, views);
    if (!HistoryNeedsWrite(CurrentMovie.EntryDate, CurrentMovie.ViewNumber, date, views)) return;
    files::SetCurrentFolder(film.profileFolder);
    MovieHistory.Save(Config.DataFilePath(kHistoryFile), HistoryFormat);
}

// False when the window must stay open.
bool ValidateAndStoreHistory(HWND window)
{
    if (IMDbPageIsInternal(App.imdbPage) &&
        ui::Message(window, kManualChangesQuestion, "Confirmation", ui::kYesNo | ui::kIconWarning) != ui::kIdYes)
        return false;
    TypedTexts typed(window);
    std::string date = typed.Read(App.entryDateEdit, "Date of Entry").substr(0, 14);
    std::string views = typed.Read(App.viewCountEdit, "Number of Views").substr(0, 4);
    if (typed.Refused()) return false;
    if (IsBadDate(date) != 0) {
        ui::Message(window, kBadEntryDateText, nullptr, ui::kIconError);
        return false;
    }
    if (!IsValidViewCount(views)) {
        ui::Message(window, kBadViewCountText, nullptr, ui::kIconError);
        return false;
    }
    StoreHistory(date, views);
    return true;
}

void DestroyPages(HWND window)
{
    // The film-database page first, then the others in the table's order.
    const int order[] = {1, 0, 2, 3, 4, 5};
    for (int index : order) {
        HWND& page = App.*(kMovieInfoPages[index].handle);
        if (page) ::DestroyWindow(page);
        page = nullptr;
    }
    if (MovieInfoWindow* s = dialogs::StateOf<MovieInfoWindow>(window)) s->shownPage = nullptr;
}

void InitMovieInfoWindow(HWND window)
{
    dialogs::MakeState<MovieInfoWindow>(window);
    App.movieInfoWindow = window;
    App.movieInfoTab = ::GetDlgItem(window, IDC_MOVIE_INFO_TABS);
    MovieInfoFilm& film = FilmOnShow();
    film.title = CurrentMovie.MovieName;
    film.movieId = CurrentMovie.AGN;
    film.profileFolder = Config.dataFolder;
    ::SetWindowTextA(window, film.title.c_str());
    InitVideoFileDialog(window);

    for (const MovieInfoPage& page : kMovieInfoPages)
        App.*(page.handle) = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(page.templateId), window,
                                                  page.procedure, 0);
    for (int i = 0; i < kMovieInfoPageCount; ++i) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(kMovieInfoPages[i].tab);
        ::SendMessageA(App.movieInfoTab, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    ShowMovieInfoPage(window, App.movieInfoTab, App.moviePage);

    if (App.infoAfterAdd == 1 && !MenuMarks(IDM_VIEW_GIMME) && !MenuMarks(IDM_VIEW_IMPORTED_GIMME)) {
        SelectTab(1);
        ShowMovieInfoPage(window, App.movieInfoTab, App.imdbPage);
        UpdateIMDbPage(App.imdbPage);
    }
}

void ShowMovieInfoPage(HWND window, HWND tab, HWND page)
{
    for (const MovieInfoPage& entry : kMovieInfoPages)
        if (App.*(entry.handle)) ::ShowWindow(App.*(entry.handle), SW_HIDE);
    if (!page) return;
    RECT pageClient;
    ::GetClientRect(page, &pageClient);
    ::SendMessageA(tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&pageClient));
    RECT tabWindow;
    ::GetWindowRect(tab, &tabWindow);
    POINT tabCorner = {tabWindow.left, tabWindow.top};
    ::ScreenToClient(window, &tabCorner);
    ::SetWindowPos(tab, nullptr, tabCorner.x, tabCorner.y, pageClient.right - pageClient.left + 5,
                   pageClient.bottom - pageClient.top + 10, SWP_NOZORDER | SWP_NOACTIVATE);

    RECT windowRect, windowClient, tabClient;
    ::GetWindowRect(window, &windowRect);
    ::GetClientRect(window, &windowClient);
    ::GetClientRect(tab, &tabClient);
    int frameAndCaption = (windowRect.bottom - windowRect.top) - windowClient.bottom;
    ::SetWindowPos(window, nullptr, 0, 0, tabClient.right + 28, tabClient.bottom + 20 + frameAndCaption,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    RECT item0 = {};
    ::SendMessageA(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item0));
    ::GetWindowRect(tab, &tabWindow);
    ::GetWindowRect(window, &windowRect);
    POINT clientOrigin = {0, 0};
    ::ClientToScreen(window, &clientOrigin);
    int x = tabWindow.left - windowRect.left;
    int y = tabWindow.top + (item0.bottom - item0.top) - clientOrigin.y + 12;
    ::SetWindowPos(page, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(page, SW_SHOW);
    if (MovieInfoWindow* s = dialogs::StateOf<MovieInfoWindow>(window)) s->shownPage = page;
}

// Returns 1 when the change is refused, after setting the selection back and, for a list without
// these pages, telling the user; 0 lets the caller go on. It moves only the tab and leaves the
// visible page alone.
int GuardMovieInfoTab(HWND window)
{
    if (TrailerPlaying()) {
        SelectTab(kTrailerTab);
        return 1;
    }
    if (App.view == ViewUpcomingList || App.view == ViewGimmeList || App.view == ViewImportedGimmeList) {
        SelectTab(0);
        ui::Message(window, kNotFromThisListText, nullptr, ui::kIconError);
        return 1;
    }
    return 0;
}

void CloseMovieInfoWindow(HWND window)
{
    // A retrieval writes into the pages and the current records until it
    // ends; the window closes only after that.
    if (MovieInfoRetrievalRunning()) return;
    bool onMainList = App.view == ViewMainList;
    if (onMainList && !ValidateAndStoreHistory(window)) return;
    CurrentMovie.Clear();
    CurrentIMDbRecord.Clear();
    CurrentMediaInfo.Clear();
    DestroyPages(window);
    IMDbResults.Clear();
    ReleaseCoverPicture();
    ::EndDialog(window, 0);
    App.movieInfoWindow = nullptr;
    App.movieInfoTab = nullptr;
    if (App.mainWindow) ::InvalidateRect(App.mainWindow, nullptr, TRUE);
    if (UserSettings.AutoSave == 1 && App.infoAfterAdd == 1) SaveAllData();
}

}  // namespace

INT_PTR RunMovieInfoWindow(HWND owner)
{
    // Blocks until the window closes and then returns 0, the value given to EndDialog, or -1 if
    // the dialog could not be created.
    return ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_MOVIE_INFO), owner, MovieInfoDlgProc, 0);
}

INT_PTR CALLBACK MovieInfoDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Movie Info window", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: InitMovieInfoWindow(window); return TRUE;
        case WM_NOTIFY: return OnNotify(window, reinterpret_cast<const NMHDR*>(lParam));
        case WM_CLOSE: CloseMovieInfoWindow(window); return TRUE;
        case WM_NCDESTROY: dialogs::FreeState<MovieInfoWindow>(window); return FALSE;
        default: return FALSE;
        }
    });
}
