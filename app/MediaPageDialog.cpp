// Movie Info page "DivX/(S)VCD": the technical data of the film's files and
// the Update that starts the media retrieval.
#include "app/MediaPageDialog.h"

#include "app/AppState_win.h"
#include "app/MediaPageFields_win.h"
#include "app/MovieInfoPages_win.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "gui/Controls_win.h"
#include "resources/resource.h"
#include "retrieval/MediaRetrieval_win.h"
#include "store/MediaList.h"

// Shows the current media record on the page and, on Update, starts a retrieval whose result is
// written back to the same controls. Opening the page copies CurrentMediaInfo into them; Update
// clears that shared record, puts the typed disc count in it and hands over a request with a
// callback to FillMediaPage. Because the record is shared, Update does nothing while a retrieval
// runs.
const char* const kBadDiscCountText = "Please Enter a Valid Number of CD's.";

namespace {

INT_PTR OnInitDialog(HWND page)
{
    ::SendDlgItemMessageA(page, IDC_MEDIA_PAGE_DISCS, EM_LIMITTEXT, 2, 0);
    const MediaInfo& m = CurrentMediaInfo;
    // An empty Format counts as no record, so no control is filled, not even the disc count.
    if (m.Format.empty()) return TRUE;
    SetEditText(page, IDC_MEDIA_PAGE_DISCS, m.Disc);
    FillMediaPage(page, m);
    return TRUE;
}

void OnUpdate(HWND page)
{
    // A retrieval running hands its record over at its end.
    if (MovieInfoRetrievalRunning()) return;
    CurrentMediaInfo.Clear();
    // Two characters at most, matching the edit box's limit: "123" would become "12".
    std::string discs = GetEditText(page, IDC_MEDIA_PAGE_DISCS).substr(0, 2);
    if (discs.empty() || discs[0] < '0' || discs[0] > '9') {
        ui::Message(nullptr, kBadDiscCountText, nullptr, ui::kIconError);
        ::SetFocus(page);
        return;
    }
    CurrentMediaInfo.Disc = discs;
    MediaRetrievalRequest request;
    request.page = page;
    request.movieInfo = App.movieInfoWindow ? App.movieInfoWindow : ::GetParent(page);
    request.discs = discs;
    request.title = FilmOnShow().title;
    // The page handle is captured by value, so the callback does not depend on this function's
    // locals.
    request.show = [page](const MediaInfo& info) { FillMediaPage(page, info); };
    StartMediaRetrieval(request);
}

}  // namespace

INT_PTR CALLBACK MediaPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the technical page", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(page);
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_MEDIA_PAGE_UPDATE) OnUpdate(page);
            return TRUE;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT: return ColourPageControl(wParam, lParam, kMediaFieldIds);
        default: return FALSE;
        }
    });
}
