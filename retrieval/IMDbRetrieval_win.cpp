// The retrieval worker of the film-database page and what it hands to the
// GUI thread.
#include "retrieval/IMDbRetrieval_win.h"

#include <atomic>

#include "app/AppState_win.h"
#include "app/CoverPictureControl_win.h"
#include "app/IMDbPageFields_win.h"
#include "app/MainWindow_win.h"
#include "app/MovieInfoPages_win.h"
#include "app/MovieInfoDialog.h"
#include "app/WaitDialog.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/thread.h"
#include "platform/ui.h"
#include "app/Controls_win.h"
#include "resources/resource.h"
#include "retrieval/AkaSelectionDialog.h"
#include "retrieval/ApplyIMDbData.h"
#include "retrieval/CoverFiles.h"
#include "retrieval/CoverPicture_win.h"
#include "retrieval/MassRetrieval.h"
#include "retrieval/TitleSearchDialog.h"
#include "retrieval/WebClient.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/Profiles.h"
#include "store/Settings.h"
#include "store/StringList.h"

const char* const kUnableToRetrieveText = "Unable To Retrieve Information.";
const char* const kCorruptDataText = "Error retrieving IMDb information; data is corrupt.";

namespace {

// Set by StartIMDbRetrieval and cleared by Finish; while it is true, a second start returns at
// once.
std::atomic<bool> running{false};

// The dialog is started with a parameter of 0 and gets neither argument. ApplyOnGui, which passes
// this function on, gives the globals CurrentMovie and CurrentIMDbRecord for them.
void ChooseAkaWithDialog(MovieView&, const IMDbRecord&)
{
    ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_AKA_SELECTION), App.movieInfoWindow, AkaSelectionDlgProc, 0);
}

// The record of the film-database page stored with the corrections; the
// window shows what changed in the film.
void ApplyOnGui(HWND page, int16_t editMode)
{
    MovieInfoFilm& film = FilmOnShow();
    // The check box decides, whatever the record held before, so the page must show the record's
    // own value before this runs.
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
    // The quietTitleRefusal option keeps its default of false here, since this is a single film
    // and not a mass run.
    IMDbApplyResult result = ApplyIMDbData(CurrentMovie, CurrentIMDbRecord,
                                           {MainMovieList, UpcomingList, IMDbDataList, MovieHistory, MediaRecords,
                                            GenreNames},
                                           options, ChooseAkaWithDialog, [] { SaveAllData(); });
    if (result.titleCorrected) {
        // The film is a reference to the state behind FilmOnShow, so the refresh at the end
        // already passes the corrected title to the list view.
        film.title = CurrentMovie.MovieName;
        if (App.movieInfoWindow) ::SetWindowTextA(App.movieInfoWindow, film.title.c_str());
        SetEditText(App.moviePage, IDC_MOVIE_PAGE_TITLE, film.title);
    }
    if (result.genreCorrected) SetEditText(App.moviePage, IDC_MOVIE_PAGE_GENRE, CurrentMovie.Genre);
    if (result.akaCorrected) SetEditText(App.moviePage, IDC_MOVIE_PAGE_AKA, CurrentMovie.AKA);
    RefreshAfterRetrieval(editMode);
}

// Runs on the GUI thread, or directly in StartIMDbRetrieval when no worker could start. The window
// may be gone by now, hence the IsWindow test, and it is enabled before it is brought forward
// because a disabled window takes no input.
void Finish(const RetrievalJob& job)
{
    running = false;
    if (::IsWindow(job.movieInfo)) {
        ::EnableWindow(job.movieInfo, TRUE);
        ::SetForegroundWindow(job.movieInfo);
    }
}

// Called on the worker: the message comes first, and the globals, the cover and the page files are
// then put in order on the GUI thread.
void CorruptPage(const RetrievalJob& job)
{
    ui::Message(nullptr, kCorruptDataText, nullptr, ui::kIconError);
    // The job is captured by reference, so this work has to be finished before the function
    // returns.
    thread::RunOnGuiThread([&] {
        CurrentIMDbRecord.Clear();
        BringBackCover(job);
        files::Delete(FirstPagePath(job.context.profileFolder));
        files::Delete(SummaryPagePath(job.context.profileFolder));
    });
}

// The title-search dialog for the results, run here on the worker.
void RunTitleSearchDialog(const RetrievalJob& job, IMDbResultList& results)
{
    // The request can live on the stack because the dialog is modal and the call returns only
    // after it has closed.
    TitleSearchRequest request = {&job, &results};
    ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_TITLE_SEARCH), job.movieInfo, TitleSearchDlgProc,
                      reinterpret_cast<LPARAM>(&request));
}

// Searches for the title and takes one of three ways: a title page is scraped and stored, a result
// list goes to the selection dialog, and anything else brings the old cover back. The job is a
// copy of the worker's own, and changes to globals and windows go through RunOnGuiThread.
void RetrievalThread(RetrievalJob job)
{
    // The title-search dialog loads preview pictures on this thread.
    ::CoInitialize(nullptr);
    // A window can be destroyed only by the thread that made it, so each branch closes the box
    // here on the worker, before any message or dialog appears.
    HWND wait = ShowWaitBox(job.movieInfo, IDD_WAIT_DOWNLOAD);
    IMDbResultList results;
    std::string page;
    int found = SearchIMDbTitle(job.request, results, page);
    if (found == kFoundTitlePage) {
        IMDbRecord record;
        ScrapeTitleTag(page, record, job.context.autoConvert);
        // A page without a title counts as corrupt, and this is tested before the cover and
        // details are fetched for it.
        if (record.Title.empty()) {
            if (wait) ::DestroyWindow(wait);
            CorruptPage(job);
        } else {
            // The cover is fetched before the record is stored, because StoreFetchedRecord loads
            // the cover file into the shared picture.
            FetchCover(page, job.context);
            ScrapeFilmDetails(page, job.context, record);
            if (wait) ::DestroyWindow(wait);
            thread::RunOnGuiThread([&] { StoreFetchedRecord(job, record); });
        }
    } else if (found == kFoundResults) {
        if (wait) ::DestroyWindow(wait);
        RunTitleSearchDialog(job, results);
    } else {
        if (wait) ::DestroyWindow(wait);
        ui::Message(nullptr, kUnableToRetrieveText, nullptr, ui::kIconError);
        thread::RunOnGuiThread([&] {
            BringBackCover(job);
            files::Delete(FirstPagePath(job.context.profileFolder));
        });
    }
    // Comes after every branch, so the window stays disabled until the outcome has been dealt
    // with.
    thread::RunOnGuiThread([&] { Finish(job); });
    ::CoUninitialize();
}

}  // namespace

bool IMDbRetrievalRunning() { return running; }

void RefreshAfterRetrieval(int16_t editMode)
{
    if (editMode == EditModeShift)
        RefreshCurrentView(&UpcomingList, std::string());
    else
        RefreshCurrentView(&MainMovieList, FilmOnShow().title);
}

// Without a stash the file stays as it is, but the picture is still loaded again, since
// StartIMDbRetrieval may have released it.
void BringBackCover(const RetrievalJob& job)
{
    RestoreCover(job.context.profileFolder, job.context.movieId);
    if (App.coverStatic) {
        ::SendMessageA(App.coverStatic, WM_COVERFIT, 0, 0);
        ::InvalidateRect(App.coverStatic, nullptr, TRUE);
    }
}

// Must run on the GUI thread, as it changes the shared record, picture and controls.
void StoreFetchedRecord(const RetrievalJob& job, const IMDbRecord& record)
{
    // ApplyOnGui works on the global record and not on the parameter, so the copy has to come
    // first.
    CurrentIMDbRecord = record;
    FillIMDbPage(job.imdbPage, record);
    // ApplyOnGui reads this box back into the record; without this step a fetched exclusion could
    // be lost.
    if (record.Exclude == 1) SetCheck(job.imdbPage, IDC_IMDB_PAGE_EXCLUDE, true);
    // LoadCoverPicture overwrites the pointer without releasing it. Releasing first avoids a
    // leaked reference and leaves null when the new file cannot be loaded.
    ReleaseCoverPicture();
    LoadCoverPicture(CoverPath(job.context.profileFolder, job.context.movieId));
    if (App.coverStatic) {
        ::SendMessageA(App.coverStatic, WM_COVERFIT, 0, 0);
        ::InvalidateRect(App.coverStatic, nullptr, TRUE);
    }
    ApplyOnGui(job.imdbPage, job.editMode);
}

void StartIMDbRetrieval(HWND imdbPage)
{
    if (running) return;
    const MovieInfoFilm& film = FilmOnShow();
    // A title on the page means that it already shows a record. Its address is saved before Clear,
    // so the new retrieval can start from it, and its cover is moved aside in case the retrieval
    // fails.
    if (!GetEditText(imdbPage, IDC_IMDB_PAGE_TITLE).empty()) {
        CurrentMovie.URL = CurrentIMDbRecord.URL;
        StashCover(film.profileFolder, film.movieId);
        CurrentIMDbRecord.Clear();
        ReleaseCoverPicture();
        if (App.coverStatic) ::InvalidateRect(App.coverStatic, nullptr, TRUE);
    }
    RetrievalJob job;
    PrepareRetrieval(job.request, job.context, film.title, CurrentMovie.URL, film.profileFolder, film.movieId);
    // The window to disable is the Movie Info window, or the page's parent when there is none.
    job.movieInfo = App.movieInfoWindow ? App.movieInfoWindow : ::GetParent(imdbPage);
    job.imdbPage = imdbPage;
    job.editMode = App.editMode;
    running = true;
    ::EnableWindow(job.movieInfo, FALSE);
    // The worker outlives this function, so it captures the job by value.
    bool started = thread::Start([job] { guard::Run("the film-database retrieval", [&] { RetrievalThread(job); }); });
    // With no worker to call Finish, the window would stay disabled and the running flag set.
    if (!started) Finish(job);
}

// Stores what the page shows, including the user's own edits, without fetching anything.
void ApplyIMDbPage(HWND imdbPage)
{
    ReadIMDbPage(imdbPage, CurrentIMDbRecord);
    // An empty title is replaced by the film's own in both record and page, so the two agree when
    // the record is stored.
    if (CurrentIMDbRecord.Title.empty()) {
        CurrentIMDbRecord.Title = FilmOnShow().title;
        SetEditText(imdbPage, IDC_IMDB_PAGE_TITLE, CurrentIMDbRecord.Title.str());
    }
    ApplyOnGui(imdbPage, App.editMode);
}
