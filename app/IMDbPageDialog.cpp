// Movie Info page "IMDb" and its two update sources.
#include "app/IMDbPageDialog.h"

#include <string>

#include "app/AppState_win.h"
#include "app/CoverPictureControl_win.h"
#include "app/IMDbPageFields_win.h"
#include "app/IMDbPageUpdate_win.h"
#include "app/MovieInfoPages_win.h"
#include "gui/Controls_win.h"
#include "gui/DialogState_win.h"
#include "platform/guard.h"
#include "platform/handles_win.h"
#include "resources/resource.h"
#include "retrieval/CoverFiles.h"
#include "retrieval/CoverPicture_win.h"

namespace {

// The page's own while it exists: the cover's "Modify Photo" menu, which
// App.modifyPhotoMenu points into.
struct IMDbPageMenu {
    // Owns the loaded menu. Its submenus are destroyed with it, so App's handle is good only as
    // long as this state lives.
    win::Menu modifyPhoto;
};

INT_PTR OnInitDialog(HWND page)
{
    IMDbPageMenu& s = dialogs::MakeState<IMDbPageMenu>(page);
    App.imdbPage = page;
    App.languageEdit = ::GetDlgItem(page, IDC_IMDB_PAGE_LANGUAGE);
    App.internalButton = ::GetDlgItem(page, IDC_IMDB_PAGE_SOURCE_INTERNAL);
    SubclassIMDbFields(page);
    ::CheckRadioButton(page, IDC_IMDB_PAGE_SOURCE_IMDB, IDC_IMDB_PAGE_SOURCE_INTERNAL, IDC_IMDB_PAGE_SOURCE_IMDB);
    FillIMDbPage(page, CurrentIMDbRecord);
    SetCheck(page, IDC_IMDB_PAGE_EXCLUDE, CurrentIMDbRecord.Exclude == 1);

    const MovieInfoFilm& film = FilmOnShow();
    ReleaseCoverPicture();
    LoadCoverPicture(CoverPath(film.profileFolder, film.movieId));
    App.coverHost = page;
    App.coverStatic = ::GetDlgItem(page, IDC_IMDB_PAGE_COVER);
    // The control receives the address of CoverPicture, which the load above has filled by now.
    // The fit message comes last, once the control also knows its film.
    AttachCoverControl(App.coverStatic, page, &CoverPicture);
    SetCoverControlFilm(App.coverStatic, film.profileFolder, film.movieId);
    ::SendMessageA(App.coverStatic, WM_COVERFIT, 0, 0);
    s.modifyPhoto.Reset(::LoadMenuA(AppInstance, MAKEINTRESOURCEA(IDM_MODIFY_PHOTO_MENU)));
    // Submenu 0 is the popup itself, as the top level of a menu resource cannot be shown as one.
    // Null when the resource did not load.
    App.modifyPhotoMenu = s.modifyPhoto ? ::GetSubMenu(s.modifyPhoto.Get(), 0) : nullptr;
    return TRUE;
}

INT_PTR OnCommand(HWND page, int id)
{
    switch (id) {
    case IDC_IMDB_PAGE_SOURCE_IMDB: SetIMDbPageMode(page, false); return TRUE;
    case IDC_IMDB_PAGE_SOURCE_INTERNAL: SetIMDbPageMode(page, true); return TRUE;
    case IDC_IMDB_PAGE_UPDATE: UpdateIMDbPage(page); return TRUE;
    default: return FALSE;
    }
}

// Runs on WM_DESTROY, which Windows sends before WM_NCDESTROY, so App.modifyPhotoMenu is cleared
// before the menu behind it is freed.
void OnDestroy()
{
    // OnInitDialog checks the IMDb button without calling SetIMDbPageMode, so the mode has to be
    // back at 0 before the page is created again.
    IMDbDataList.InternalMode = 0;
    App.modifyPhotoMenu = nullptr;
    App.coverStatic = nullptr;
    App.coverHost = nullptr;
}

}  // namespace

void UpdateIMDbPage(HWND page)
{
    if (MovieInfoRetrievalRunning()) return;
    // Mode 1 applies the typed fields and returns to IMDb mode; any other value fetches. Checking
    // a radio button from code raises no click, so the command is sent by hand and reaches
    // SetIMDbPageMode through OnCommand.
    if (IMDbDataList.InternalMode == 1) {
        // A refused field leaves the page in Internal mode, as typed.
        if (!ApplyIMDbPage(page)) return;
        ::CheckRadioButton(page, IDC_IMDB_PAGE_SOURCE_IMDB, IDC_IMDB_PAGE_SOURCE_INTERNAL, IDC_IMDB_PAGE_SOURCE_IMDB);
        ::SendMessageA(page, WM_COMMAND, IDC_IMDB_PAGE_SOURCE_IMDB, 0);
    } else {
        FetchIMDbPage(page);
    }
}

// Reads the button on the page, not IMDbDataList.InternalMode, so the page has to exist.
bool IMDbPageIsInternal(HWND page) { return GetCheck(page, IDC_IMDB_PAGE_SOURCE_INTERNAL); }

INT_PTR CALLBACK IMDbPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the IMDb page", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(page);
        case WM_COMMAND: return OnCommand(page, LOWORD(wParam));
        // A read-only edit control asks for its colours with WM_CTLCOLORSTATIC, an editable one
        // with WM_CTLCOLOREDIT; the fields change between the two with the mode, so both are
        // answered alike.
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT: return ColourPageControl(wParam, lParam, kIMDbFieldIds);
        case WM_DESTROY: OnDestroy(); return FALSE;
        case WM_NCDESTROY: dialogs::FreeState<IMDbPageMenu>(page); return FALSE;
        default: return FALSE;
        }
    });
}
