// The media retrieval worker and the window steps it hands to the GUI
// thread.
#include "retrieval/MediaRetrieval_win.h"

#include <atomic>
#include <memory>
#include <string>

#include "app/FileDialogs_win.h"
#include "app/WaitDialog.h"
#include "platform/guard.h"
#include "platform/thread.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "retrieval/MediaRetrieval.h"
#include "store/MediaList.h"

namespace {

std::atomic<bool> running{false};

// The windows of one run. Only the GUI thread reads or changes them.
struct MediaJob {
    HWND page = nullptr;
    HWND movieInfo = nullptr;
    HWND wait = nullptr;
    std::function<void(const MediaInfo& info)> show;
};

void RemoveWait(MediaJob& job)
{
    if (job.wait && ::IsWindow(job.wait)) ::DestroyWindow(job.wait);
    job.wait = nullptr;
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
}

// On the GUI thread, however the run ended: no wait box is left behind and
// the window takes input again.
void Finish(MediaJob& job)
{
    RemoveWait(job);
    running = false;
    if (::IsWindow(job.movieInfo)) {
        ::EnableWindow(job.movieInfo, TRUE);
        ::SetForegroundWindow(job.movieInfo);
    }
}

MediaRetrievalSteps WindowSteps(const std::shared_ptr<MediaJob>& job)
{
    MediaRetrievalSteps steps;
    steps.onGuiThread = [](const std::function<void()>& change) { thread::RunOnGuiThread(change); };
    steps.askFile = [job](int, std::string& path) {
        if (!::IsWindow(job->page)) return false;
        FileChoice choice = AskOpenVideoFile(job->page);
        path = choice.path;
        return choice.chosen;
    };
    steps.showWait = [job] {
        RemoveWait(*job);
        job->wait = ShowWaitBox(job->page, IDD_WAIT_FILE);
    };
    steps.removeWait = [job] { RemoveWait(*job); };
    steps.show = [job](const MediaInfo& info) { job->show(info); };
    steps.pageOpen = [job] { return ::IsWindow(job->page) != FALSE; };
    steps.owner = job->page;
    return steps;
}

void RetrievalThread(const std::shared_ptr<MediaJob>& job, const std::string& disc, const std::string& title)
{
    // The probes' messages are the technical page's, as the page's own are.
    ui::BoxOwner boxOwner(job->page);
    // A fault is reported here, so that the end below still reaches the
    // window.
    guard::Run("the media retrieval", [&] { RunMediaRetrieval(WindowSteps(job), disc, title); });
    thread::RunOnGuiThread([&] { Finish(*job); });
}

}  // namespace

bool MediaRetrievalRunning() { return running; }

void StartMediaRetrieval(const MediaRetrievalRequest& request)
{
    if (running) return;
    auto job = std::make_shared<MediaJob>();
    job->page = request.page;
    job->movieInfo = request.movieInfo;
    job->show = request.show;
    std::string disc = request.discs;
    std::string title = request.title;
    running = true;
    ::EnableWindow(job->movieInfo, FALSE);
    bool started = thread::Start(
        [job, disc, title] { guard::Run("the media retrieval", [&] { RetrievalThread(job, disc, title); }); });
    if (!started) Finish(*job);
}
