// Movie Info page "IMDb" and its two update sources.
#include "app/IMDbPage.h"

#include <string>

#include "app/AppState.h"
#include "app/CoverPictureControl.h"
#include "app/MovieInfoPages.h"
#include "platform/win_controls.h"
#include "resources/resource.h"
#include "retrieval/CoverFiles.h"
#include "retrieval/CoverPicture_win.h"
#include "retrieval/IMDbRetrieval_win.h"

namespace {

// Ties each edit control of the page to a string member of IMDbRecord, so that filling, reading
// and locking the page are loops over one table. IMDbDataList.InternalMode holds the mode:
// SetIMDbPageMode sets it from the radio buttons, OnUpdate reads it to choose between applying the
// page's text and starting a retrieval, and OnDestroy resets it.
struct Field {
    int id;
    std::string IMDbRecord::*slot;
};
// A new field needs a row here and its id in the colour list of IMDbPageDlgProc, which is kept
// separately.
const Field kFields[] = {
    {IDC_IMDB_TITLE, &IMDbRecord::Title},       {IDC_IMDB_YEAR, &IMDbRecord::Year},
    {IDC_IMDB_AKA, &IMDbRecord::AKA},           {IDC_IMDB_DIRECTOR, &IMDbRecord::Director},
    {IDC_IMDB_TAGLINE, &IMDbRecord::Tagline},   {IDC_IMDB_PLOT, &IMDbRecord::Summary},
    {IDC_IMDB_GENRE, &IMDbRecord::Genre},       {IDC_IMDB_LANGUAGE, &IMDbRecord::Language},
    {IDC_IMDB_RUNTIME, &IMDbRecord::Runtime},   {IDC_IMDB_ACTORS, &IMDbRecord::Actors},
    {IDC_IMDB_MPAA, &IMDbRecord::MPAA},         {IDC_IMDB_RATING, &IMDbRecord::Rating},
    {IDC_IMDB_VOTES, &IMDbRecord::VoteCount},   {IDC_IMDB_URL, &IMDbRecord::URL},
};

// Owns the loaded menu; App.modifyPhotoMenu is only a popup inside it and must not outlive it.
HMENU ModifyPhotoMenuResource = nullptr;

INT_PTR OnInitDialog(HWND page)
{
    App.imdbPage = page;
    App.languageEdit = ::GetDlgItem(page, IDC_IMDB_LANGUAGE);
    App.internalButton = ::GetDlgItem(page, IDC_IMDB_SOURCE_INTERNAL);
    for (const Field& field : kFields) SubclassInfoField(::GetDlgItem(page, field.id));
    ::CheckRadioButton(page, IDC_IMDB_SOURCE_IMDB, IDC_IMDB_SOURCE_INTERNAL, IDC_IMDB_SOURCE_IMDB);
    FillIMDbPage(page, CurrentIMDbRecord);
    SetCheck(page, IDC_IMDB_EXCLUDE, CurrentIMDbRecord.Exclude == 1);

    const MovieInfoFilm& film = FilmOnShow();
    // The previous film's picture is let go before this film's is loaded into the shared
    // CoverPicture, whose address the control receives below.
    ReleaseCoverPicture();
    LoadCoverPicture(CoverPath(film.profileFolder, film.movieId));
    App.coverHost = page;
    App.coverStatic = ::GetDlgItem(page, IDC_IMDB_COVER);
    AttachCoverControl(App.coverStatic, page, &CoverPicture);
    SetCoverControlFilm(App.coverStatic, film.profileFolder, film.movieId);
    ::SendMessageA(App.coverStatic, WM_COVERFIT, 0, 0);
    ModifyPhotoMenuResource = ::LoadMenuA(AppInstance, MAKEINTRESOURCEA(IDM_MODIFY_PHOTO_MENU));
    App.modifyPhotoMenu = ModifyPhotoMenuResource ? ::GetSubMenu(ModifyPhotoMenuResource, 0) : nullptr;
    return TRUE;
}

void OnUpdate(HWND page)
{
    // While a retrieval runs the button does nothing, in either mode.
    if (IMDbRetrievalRunning()) return;
    if (IMDbDataList.InternalMode == 1) {
        // The page is applied while still in internal mode, then switched back. CheckRadioButton
        // only moves the mark and sends no WM_COMMAND, so the command is sent by hand to reach
        // SetIMDbPageMode, which makes the fields read-only again.
        ApplyIMDbPage(page);
        ::CheckRadioButton(page, IDC_IMDB_SOURCE_IMDB, IDC_IMDB_SOURCE_INTERNAL, IDC_IMDB_SOURCE_IMDB);
        ::SendMessageA(page, WM_COMMAND, IDC_IMDB_SOURCE_IMDB, 0);
    } else {
        StartIMDbRetrieval(page);
    }
}

INT_PTR OnCommand(HWND page, int id)
{
    switch (id) {
    case IDC_IMDB_SOURCE_IMDB:
        SetIMDbPageMode(page, false);
        return TRUE;
    case IDC_IMDB_SOURCE_INTERNAL:
        SetIMDbPageMode(page, true);
        return TRUE;
    case IDC_IMDB_UPDATE:
        OnUpdate(page);
        return TRUE;
    default:
        return FALSE;
    }
}

void OnDestroy()
{
    // The next page opens with the IMDb button checked, so the mode has to start at 0 to match it.
    IMDbDataList.InternalMode = 0;
    // DestroyMenu takes the popup down with its parent, hence both handles are cleared.
    if (ModifyPhotoMenuResource) ::DestroyMenu(ModifyPhotoMenuResource);
    ModifyPhotoMenuResource = nullptr;
    App.modifyPhotoMenu = nullptr;
    App.coverStatic = nullptr;
    App.coverHost = nullptr;
}

}  // namespace

void FillIMDbPage(HWND page, const IMDbRecord& record)
{
    ::SendMessageA(page, WM_SETREDRAW, FALSE, 0);
    // Drawing is off while the fields change, to avoid flicker. Turning it on again repaints
    // nothing by itself, so the page is invalidated and updated afterwards.
    for (const Field& field : kFields) SetEditText(page, field.id, record.*field.slot);
    ::SendMessageA(page, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(page, nullptr, TRUE);
    ::UpdateWindow(page);
}

void ReadIMDbPage(HWND page, IMDbRecord& record)
{
    // Exclude has no row in kFields, so it is carried across Clear(): a record with Exclude 1
    // still has 1 afterwards, whatever the check box shows.
    int16_t exclude = record.Exclude;
    record.Clear();
    record.Exclude = exclude;
    for (const Field& field : kFields) {
        std::string text = GetEditText(page, field.id);
        // An empty control leaves its member as Clear() set it.
        if (!text.empty()) record.*field.slot = text;
    }
}

void SetIMDbPageMode(HWND page, bool internal)
{
    IMDbDataList.InternalMode = internal ? 1 : 0;
    for (const Field& field : kFields)
        ::SendDlgItemMessageA(page, field.id, EM_SETREADONLY, internal ? FALSE : TRUE, 0);
    ::EnableWindow(::GetDlgItem(page, IDC_IMDB_EXCLUDE), internal);
}

INT_PTR CALLBACK IMDbPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog(page);
    case WM_COMMAND:
        return OnCommand(page, LOWORD(wParam));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        // A read-only edit asks for its colours with WM_CTLCOLORSTATIC and an editable one with
        // WM_CTLCOLOREDIT; both are handled because SetIMDbPageMode switches the fields between
        // the two.
        return ColourPageControl(wParam, lParam,
                                 {IDC_IMDB_TITLE, IDC_IMDB_YEAR, IDC_IMDB_AKA, IDC_IMDB_DIRECTOR, IDC_IMDB_TAGLINE,
                                  IDC_IMDB_PLOT, IDC_IMDB_GENRE, IDC_IMDB_LANGUAGE, IDC_IMDB_RUNTIME,
                                  IDC_IMDB_ACTORS, IDC_IMDB_MPAA, IDC_IMDB_RATING, IDC_IMDB_VOTES, IDC_IMDB_URL});
    case WM_DESTROY:
        OnDestroy();
        return FALSE;
    default:
        return FALSE;
    }
}
