// The "Title Search..." dialog (IDD_TITLE_SEARCH) of the single film, run
// by the retrieval worker: the results, a preview of a result's cover, and OK or Cancel.
#include "retrieval/TitleSearchDialog.h"

#include <memory>
#include <string>

#include "app/AppState_win.h"
#include "app/WaitDialog.h"
#include "platform/guard.h"
#include "platform/files.h"
#include "platform/thread.h"
#include "platform/ui.h"
#include "gui/Controls_win.h"
#include "gui/DialogState_win.h"
#include "resources/resource.h"
#include "retrieval/CoverFiles.h"
#include "retrieval/CoverPicture_win.h"
#include "retrieval/IMDbRetrieval_win.h"
#include "retrieval/ResultPreview_win.h"
#include "retrieval/WebClient.h"
#include "store/IMDbList.h"
#include "store/Profiles.h"

// Runs the dialog in which the user picks one of several search results. OnInitDialog fills the
// list from the request, or reports and ends at once when it is empty. OnOk downloads the chosen
// film's page and scrapes it into a new record; OnCancel can still store the Exclude mark. The
// dialog runs on the worker, so changes to the current record, the stored list and the main
// window, as well as the job's reports, go through thread::RunOnGuiThread. The state lives from
// WM_INITDIALOG until WM_NCDESTROY takes it back.
const char* const kNoTitlesMatchedText = "Sorry, No Titles Matched Your Search.";
const char* const kSelectAMovieText = "Please Select A Movie Or Press Cancel.";

namespace {

// What the dialog works on while it is open.
struct TitleSearch {
    const RetrievalJob* job = nullptr;
    IMDbResultList* results = nullptr;
    ResultPreview preview;
};

// The one way out for OK, Cancel and the empty list. The preview is cleaned up while the dialog's
// windows still exist; EndDialog only marks the dialog to close, so `s` stays valid until
// WM_NCDESTROY.
void EndTitleSearch(HWND dialog, TitleSearch& s)
{
    EndResultPreview(s.preview);
    ::EndDialog(dialog, 0);
}

INT_PTR OnInitDialog(HWND dialog, const TitleSearchRequest& request)
{
    TitleSearch& s = dialogs::MakeState<TitleSearch>(dialog);
    s.job = request.job;
    s.results = request.results;
    std::string prompt = "Your search for \"" + s.job->request.title +
                         "\" returned the following results. Please choose the title in question and press OK:";
    SetEditText(dialog, IDC_TITLE_SEARCH_PROMPT, prompt);
    HWND list = ::GetDlgItem(dialog, IDC_TITLE_SEARCH_RESULTS);
    FillListBox(list, *s.results);
    if (s.results->Empty()) {
        ui::Message(dialog, kNoTitlesMatchedText, nullptr, ui::kIconError);
        // No film will be fetched, so the cover put aside before the retrieval has to return here.
        thread::RunOnGuiThread([&] { s.job->report.coverBack(); });
        EndTitleSearch(dialog, s);
        return TRUE;
    }
    ::SendMessageA(list, LB_SETHORIZONTALEXTENT, 300, 0);
    // Attached only once there are results; the empty case above ends with a preview that has no
    // context.
    AttachResultPreview(dialog, s.preview, s.job->context, *s.results);
    return TRUE;
}

void OnOk(HWND dialog, TitleSearch& s)
{
    const RetrievalJob& job = *s.job;
    HWND list = ::GetDlgItem(dialog, IDC_TITLE_SEARCH_RESULTS);
    int selected = ListBoxSelection(list);
    if (selected < 0) {
        ui::Message(dialog, kSelectAMovieText, nullptr, ui::kIconWarning);
        return;
    }
    std::string text = ListBoxText(list, selected);
    IMDbRecord record;
    record.Exclude = GetCheck(dialog, IDC_TITLE_SEARCH_EXCLUDE) ? 1 : 0;
    std::string id = s.results->FindId(text);
    if (id == "NA") return;

    ::ShowWindow(dialog, SW_HIDE);
    HWND wait = ShowWaitBox(dialog, IDD_WAIT_DOWNLOAD);
    // Title and Year come from the list entry, "The Matrix (1999)" giving "The Matrix" and "1999",
    // because ScrapeFilmDetails below starts with the fields after the title.
    SplitTitleYear(text, record, job.context.autoConvert);
    std::string page;
    if (!FetchPage(FirstPagePath(job.context.profileFolder), TitleUrl(job.context.baseUrl, id), page)) {
        // The dialog is hidden at this point, so the message has no owner window.
        ui::Message(nullptr, kCorruptDataText, nullptr, ui::kIconError);
        s.results->Clear();
        thread::RunOnGuiThread([&] {
            CurrentIMDbRecord.Clear();
            job.report.coverBack();
            files::Delete(FirstPagePath(job.context.profileFolder));
            files::Delete(SummaryPagePath(job.context.profileFolder));
            ::InvalidateRect(job.imdbPage, nullptr, TRUE);
        });
        if (wait) ::DestroyWindow(wait);
        ::ShowWindow(dialog, SW_SHOW);
        return;
    }
    // No coverBack is needed on this path: FetchCover itself restores the old cover when the page
    // brings no new one.
    FetchCover(page, job.context);
    ScrapeFilmDetails(page, job.context, record);
    if (wait) ::DestroyWindow(wait);
    ::ShowWindow(dialog, SW_SHOW);
    EndTitleSearch(dialog, s);
    // The lambda borrows the local `record`, so this relies on RunOnGuiThread returning only after
    // the lambda has run.
    thread::RunOnGuiThread([&] { job.report.fetched(record); });
}

void OnCancel(HWND dialog, TitleSearch& s)
{
    const RetrievalJob& job = *s.job;
    // The check box is read here, on the dialog's own thread, and only its value goes into the
    // lambda.
    bool exclude = GetCheck(dialog, IDC_TITLE_SEARCH_EXCLUDE);
    s.results->Clear();
    thread::RunOnGuiThread([&] {
        if (exclude) {
            const std::string& title = job.request.title;
            CurrentIMDbRecord.Exclude = 1;
            // A film not yet in the list gets a record with just its movie id, title and Exclude
            // mark; for a known film the scraped data stays and only the mark changes.
            if (!IMDbDataList.Find(title))
                IMDbDataList.Set(title, std::to_string(job.context.movieId), title, "", "", "", "", "", "", "", "", "",
                                 "", "", "", "", 1);
            else
                IMDbDataList.SetExclude(title, 1);
            SaveAllDataWhenAutoSave();
        }
        job.report.coverBack();
    });
    EndTitleSearch(dialog, s);
    thread::RunOnGuiThread([&] { job.report.cancelled(); });
}

void OnCommand(HWND dialog, int id)
{
    TitleSearch* s = dialogs::StateOf<TitleSearch>(dialog);
    // Controls can send WM_COMMAND before WM_INITDIALOG has made the state.
    if (!s) return;
    if (id == IDC_TITLE_SEARCH_OK) OnOk(dialog, *s);
    if (id == IDC_TITLE_SEARCH_CANCEL) OnCancel(dialog, *s);
}

void OnNcDestroy(HWND dialog)
{
    // The unique_ptr frees the state when this returns. A picture already released by
    // EndTitleSearch is null by now, so the second release does nothing.
    std::unique_ptr<TitleSearch> s = dialogs::TakeState<TitleSearch>(dialog);
    if (s) ReleaseResultPreview(s->preview);
}

}  // namespace

INT_PTR CALLBACK TitleSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Title Search dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog, *reinterpret_cast<const TitleSearchRequest*>(lParam));
        case WM_NCDESTROY: OnNcDestroy(dialog); return FALSE;
        case WM_COMMAND: OnCommand(dialog, LOWORD(wParam)); return TRUE;
        default: return FALSE;
        }
    });
}
