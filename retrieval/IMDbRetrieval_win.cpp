// The film-database retrieval worker of one film and what it hands to the
// GUI thread.
#include "retrieval/IMDbRetrieval_win.h"

#include <objbase.h>

#include <atomic>

#include "app/AppState_win.h"
#include "app/WaitDialog.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/thread.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "retrieval/CoverFiles.h"
#include "retrieval/TitleSearchDialog.h"
#include "retrieval/WebClient.h"
#include "store/IMDbList.h"
#include "store/Profiles.h"

const char* const kUnableToRetrieveText = "Unable To Retrieve Information.";
const char* const kCorruptDataText = "Error retrieving IMDb information; data is corrupt.";

namespace {

// True from StartIMDbRetrieval until Finish. Atomic because the flag is shared between threads.
std::atomic<bool> running{false};

// Undoes what StartIMDbRetrieval set up. The flag is cleared even if the window is gone by now; a
// window still there is enabled first, since a disabled one cannot take input.
void Finish(const RetrievalJob& job)
{
    running = false;
    if (::IsWindow(job.movieInfo)) {
        ::EnableWindow(job.movieInfo, TRUE);
        ::SetForegroundWindow(job.movieInfo);
    }
}

// Called on the worker: the message comes first, then the clean-up runs on the GUI thread, which
// puts the old cover back and removes the downloaded pages.
void CorruptPage(const RetrievalJob& job)
{
    ui::Message(job.movieInfo, kCorruptDataText, nullptr, ui::kIconError);
    thread::RunOnGuiThread([&] {
        CurrentIMDbRecord.Clear();
        job.report.coverBack();
        files::Delete(FirstPagePath(job.context.profileFolder));
        files::Delete(SummaryPagePath(job.context.profileFolder));
    });
}

// The title-search dialog for the results, run here on the worker.
void RunTitleSearchDialog(const RetrievalJob& job, IMDbResultList& results)
{
    // The request points at objects on the worker's stack. That works because DialogBoxParamA
    // returns only once the dialog has closed.
    TitleSearchRequest request = {&job, &results};
    ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_TITLE_SEARCH), job.movieInfo, TitleSearchDlgProc,
                      reinterpret_cast<LPARAM>(&request));
}

// Takes the job by value, so the worker does not depend on the caller's object. The lambdas below
// borrow locals by reference and must have run before those go out of scope.
void RetrievalThread(RetrievalJob job)
{
    // The download's messages too are the Movie Info window's.
    ui::BoxOwner boxOwner(job.movieInfo);
    // The title-search dialog loads preview pictures on this thread.
    ::CoInitialize(nullptr);
    // May be null, hence the tests. Each branch closes the box before it shows anything else, and
    // does so here because a window can be destroyed only by the thread that created it.
    HWND wait = ShowWaitBox(job.movieInfo, IDD_WAIT_DOWNLOAD);
    IMDbResultList results;
    std::string page;
    int found = SearchIMDbTitle(job.request, results, page);
    if (found == kFoundTitlePage) {
        IMDbRecord record;
        ScrapeTitleTag(page, record, job.context.autoConvert);
        // An empty title marks the page as unusable, found out before a cover is fetched for it.
        if (record.Title.empty()) {
            if (wait) ::DestroyWindow(wait);
            CorruptPage(job);
        } else {
            FetchCover(page, job.context);
            ScrapeFilmDetails(page, job.context, record);
            if (wait) ::DestroyWindow(wait);
            thread::RunOnGuiThread([&] { job.report.fetched(record); });
        }
    } else if (found == kFoundResults) {
        if (wait) ::DestroyWindow(wait);
        RunTitleSearchDialog(job, results);
    } else {
        if (wait) ::DestroyWindow(wait);
        ui::Message(job.movieInfo, kUnableToRetrieveText, nullptr, ui::kIconError);
        thread::RunOnGuiThread([&] {
            job.report.coverBack();
            files::Delete(FirstPagePath(job.context.profileFolder));
        });
    }
    // Comes after every branch, so no second retrieval can start while this one is still
    // delivering its result.
    thread::RunOnGuiThread([&] { Finish(job); });
    ::CoUninitialize();
}

}  // namespace

bool IMDbRetrievalRunning() { return running; }

void StartIMDbRetrieval(const RetrievalJob& job)
{
    // A request made during a retrieval is dropped without a message.
    if (running) return;
    // Flag and window are set before the thread starts; set afterwards, they could overwrite the
    // Finish of a quick worker and leave the window disabled. If no thread starts, Finish is
    // called here instead.
    running = true;
    ::EnableWindow(job.movieInfo, FALSE);
    bool started = thread::Start([job] { guard::Run("the film-database retrieval", [&] { RetrievalThread(job); }); });
    if (!started) Finish(job);
}
