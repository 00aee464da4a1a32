// The page table of the Movie Info window and the pieces its pages share.
#include "app/MovieInfoPages_win.h"

#include "app/GalleryPageDialog.h"
#include "app/HistoryPageDialog.h"
#include "app/IMDbPageDialog.h"
#include "app/MediaPageDialog.h"
#include "app/MoviePageDialog.h"
#include "app/TrailerPageDialog.h"
#include "platform/guard.h"
#include "resources/resource.h"
#include "retrieval/IMDbRetrieval_win.h"
#include "retrieval/MediaRetrieval_win.h"
#include "store/IMDbList.h"

// Holds the fixed table from which the Movie Info window builds its tabs, and the helpers its
// pages share. Row order is tab order, and the window's code also uses row numbers directly, so
// moving a row changes what those numbers open. Each row names a member of AppState instead of a
// handle, because the pages do not exist until the window opens.
const MovieInfoPage kMovieInfoPages[kMovieInfoPageCount] = {
    {"Frameshelf", IDD_MOVIE_PAGE, MoviePageDlgProc, &AppState::moviePage},
    {"IMDb", IDD_IMDB_PAGE, IMDbPageDlgProc, &AppState::imdbPage},
    {"History", IDD_HISTORY_PAGE, HistoryPageDlgProc, &AppState::historyPage},
    {"DivX/(S)VCD", IDD_MEDIA_PAGE, MediaPageDlgProc, &AppState::mediaPage},
    {"Trailers", IDD_TRAILER_PAGE, TrailerPageDlgProc, &AppState::trailerPage},
    {"Gallery", IDD_GALLERY_PAGE, GalleryPageDlgProc, &AppState::galleryPage},
};

const MovieInfoHooks kMovieInfoHooks = {
    TrailerPagePlaying,
};

namespace {

WNDPROC EditBaseProc = nullptr;

}  // namespace

MovieInfoFilm& FilmOnShow()
{
    // One object serves every opening of the window; InitMovieInfoWindow overwrites its three
    // fields each time.
    static MovieInfoFilm film;
    return film;
}

bool MovieInfoRetrievalRunning() { return IMDbRetrievalRunning() || MediaRetrievalRunning(); }

// The subclass takes the Unicode messages, so that the field keeps a text
// typed in it as typed (an ANSI subclass would turn what the code page lacks
// into stand-ins on every read).
void SubclassInfoField(HWND edit)
{
    WNDPROC previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(IMDbFieldSubclassProc)));
    if (!EditBaseProc) EditBaseProc = previous;
}

LRESULT CALLBACK IMDbFieldSubclassProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("a Movie Info field", LRESULT(0), [&]() -> LRESULT {
        if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) return 0;
        if (message == WM_LBUTTONDOWN && IMDbDataList.InternalMode != 1) return 0;
        return ::CallWindowProcW(EditBaseProc, edit, message, wParam, lParam);
    });
}

INT_PTR ColourPageControl(WPARAM dc, LPARAM control, std::initializer_list<int> valueIds)
{
    int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(control));
    for (int valueId : valueIds)
        if (id == valueId) return ValueControlColours(reinterpret_cast<HDC>(dc));
    return FALSE;
}

INT_PTR ValuePageMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR (*onInit)(HWND page),
                         std::initializer_list<int> valueIds)
{
    switch (message) {
    case WM_INITDIALOG: return onInit(page);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: return ColourPageControl(wParam, lParam, valueIds);
    default: return FALSE;
    }
}
