// The film-database page's Update and what the page does with the outcomes
// of its retrieval.
#include "app/IMDbPageUpdate_win.h"

#include <cstdint>
#include <string>

#include "app/AppState_win.h"
#include "app/CoverPictureControl_win.h"
#include "app/IMDbPageFields_win.h"
#include "app/MainWindow_win.h"
#include "app/MovieInfoPages_win.h"
#include "gui/Controls_win.h"
#include "resources/resource.h"
#include "retrieval/AkaSelectionDialog.h"
#include "retrieval/ApplyIMDbData.h"
#include "retrieval/CoverFiles.h"
#include "retrieval/CoverPicture_win.h"
#include "retrieval/IMDbRetrieval_win.h"
#include "retrieval/MassRetrieval.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/Profiles.h"
#include "store/Settings.h"
#include "store/StringList.h"

namespace {

// Given to ApplyIMDbData as its way to ask for an AKA. Both arguments go unused and the dialog
// gets 0 as its parameter, so it learns nothing from this call; the dialog is modal, so the call
// returns only once it has ended.
void ChooseAkaWithDialog(MovieView&, const IMDbRecord&)
{
    ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_AKA_SELECTION), App.movieInfoWindow, AkaSelectionDlgProc, 0);
}

// The main list shown again after a retrieval (the upcoming list while a
// film moves from it).
void RefreshAfterRetrieval(int16_t editMode)
{
    // The empty name asks for no particular film, so the upcoming list keeps the selection
    // RefreshCurrentView makes by itself, its first line. The main list selects the film by its
    // title.
    if (editMode == EditModeShift)
        RefreshCurrentView(&UpcomingList, std::string());
    else
        RefreshCurrentView(&MainMovieList, FilmOnShow().title);
}

// The record of the film-database page stored with the corrections; the
// window shows what changed in the film.
void ApplyOnGui(HWND page, int16_t editMode)
{
    // Taken by reference, because a corrected title is written back into the film on show further
    // down.
    MovieInfoFilm& film = FilmOnShow();
    // The check box decides here, whatever Exclude the record came with, so a caller must set the
    // box before calling.
    CurrentIMDbRecord.Exclude = GetCheck(page, IDC_IMDB_PAGE_EXCLUDE) ? 1 : 0;
    CurrentMovie.MovieName = film.title;
    CurrentMovie.AGN = film.movieId;
    IMDbApplyOptions options;
    options.titleCorrection = UserSettings.IMDbTitleCorrection;
    options.genreCorrection = UserSettings.IMDbGenreCorrection;
    options.akaCorrection = UserSettings.IMDbAKACorrection;
    options.autoSave = UserSettings.AutoSave;
    options.profileFolder = film.profileFolder;
    options.imdbFormat = &IMDbFormat;
    options.mainFormat = &MainListFormat;
    options.historyFormat = &HistoryFormat;
    options.mediaFormat = &MediaFormat;
    IMDbApplyResult result = ApplyIMDbData(CurrentMovie, CurrentIMDbRecord,
                                           {MainMovieList, UpcomingList, IMDbDataList, MovieHistory, MediaRecords,
                                            GenreNames},
                                           options, ChooseAkaWithDialog, [] { SaveAllData(); });
    // The new title has to reach the film before the refresh at the end, which looks up the line
    // to select by that title. If "Alien" became "Aliens", the old text could miss the film's
    // line.
    if (result.titleCorrected) {
        film.title = CurrentMovie.MovieName;
        if (App.movieInfoWindow) ::SetWindowTextA(App.movieInfoWindow, film.title.c_str());
        SetEditText(App.moviePage, IDC_MOVIE_PAGE_TITLE, film.title);
    }
    if (result.genreCorrected) SetEditText(App.moviePage, IDC_MOVIE_PAGE_GENRE, CurrentMovie.Genre);
    if (result.akaCorrected) SetEditText(App.moviePage, IDC_MOVIE_PAGE_AKA, CurrentMovie.AKA);
    RefreshAfterRetrieval(editMode);
}

// The page's cover control measures the shared picture again and repaints.
void RefitCover()
{
    if (!App.coverStatic) return;
    ::SendMessageA(App.coverStatic, WM_COVERFIT, 0, 0);
    ::InvalidateRect(App.coverStatic, nullptr, TRUE);
}

// The cover put aside before the retrieval back in place and shown again.
void BringBackCover(const ScrapeContext& context)
{
    RestoreCover(context.profileFolder, context.movieId);
    RefitCover();
}

// A fetched record shown, its cover loaded and fitted, the data stored with
// the corrections and the main list refreshed.
void StoreFetchedRecord(HWND page, int16_t editMode, const ScrapeContext& context, const IMDbRecord& record)
{
    // The shared record, the fields and the check box are set first, since ApplyOnGui stores
    // CurrentIMDbRecord and reads Exclude back from the box.
    CurrentIMDbRecord = record;
    FillIMDbPage(page, record);
    if (record.Exclude == 1) SetCheck(page, IDC_IMDB_PAGE_EXCLUDE, true);
    // The shared picture is replaced before RefitCover, which makes the cover control measure it
    // again.
    ReleaseCoverPicture();
    LoadCoverPicture(CoverPath(context.profileFolder, context.movieId));
    RefitCover();
    ApplyOnGui(page, editMode);
}

}  // namespace

void FetchIMDbPage(HWND imdbPage)
{
    if (IMDbRetrievalRunning()) return;
    const MovieInfoFilm& film = FilmOnShow();
    // A title in the field means the page already shows data to put aside. With a blank title this
    // block is skipped: the cover is not stashed and the request uses CurrentMovie.URL as it
    // stands.
    if (!GetEditText(imdbPage, IDC_IMDB_PAGE_TITLE).empty()) {
        // The address must be copied before Clear below, because the request is prepared from
        // CurrentMovie.URL.
        CurrentMovie.URL = CurrentIMDbRecord.URL;
        StashCover(film.profileFolder, film.movieId);
        CurrentIMDbRecord.Clear();
        ReleaseCoverPicture();
        if (App.coverStatic) ::InvalidateRect(App.coverStatic, nullptr, TRUE);
    }
    RetrievalJob job;
    PrepareRetrieval(job.request, job.context, film.title, CurrentMovie.URL, film.profileFolder, film.movieId);
    job.movieInfo = App.movieInfoWindow ? App.movieInfoWindow : ::GetParent(imdbPage);
    job.imdbPage = imdbPage;
    // The edit mode and the context are captured by value, so the callbacks don't depend on this
    // function's locals and use the mode that held when Update was pressed, even if App.editMode
    // changes meanwhile. The context is copied only after PrepareRetrieval has been given it to
    // fill.
    int16_t editMode = App.editMode;
    ScrapeContext context = job.context;
    job.report.fetched = [imdbPage, editMode, context](const IMDbRecord& record) {
        StoreFetchedRecord(imdbPage, editMode, context, record);
    };
    job.report.coverBack = [context] { BringBackCover(context); };
    job.report.cancelled = [editMode] { RefreshAfterRetrieval(editMode); };
    StartIMDbRetrieval(job);
}

bool ApplyIMDbPage(HWND imdbPage)
{
    // Leaving here skips ApplyOnGui, so a refused field means that nothing is stored and no list
    // is refreshed.
    if (!ReadIMDbPage(imdbPage, CurrentIMDbRecord)) return false;
    // A blank title falls back to the film's own, put in both the record and the field so that the
    // page shows what is stored.
    if (CurrentIMDbRecord.Title.empty()) {
        CurrentIMDbRecord.Title = FilmOnShow().title;
        SetEditText(imdbPage, IDC_IMDB_PAGE_TITLE, CurrentIMDbRecord.Title.str());
    }
    ApplyOnGui(imdbPage, App.editMode);
    return true;
}
