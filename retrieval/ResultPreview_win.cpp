// The Preview of the title search's results; see ResultPreview_win.h.
#include "retrieval/ResultPreview_win.h"

#include <string>

#include "app/AppState_win.h"
#include "app/CoverPictureControl_win.h"
#include "gui/Controls_win.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "retrieval/CoverPicture_win.h"
#include "retrieval/SearchPage.h"
#include "retrieval/WebClient.h"

namespace {

// Lets the user see the cover of a listed search result without leaving the dialog.
// AttachResultPreview puts IMDbResultsSubclassProc in front of the list's own procedure and ties
// the ResultPreview to the list window, where later messages pick it up again. A right click opens
// the menu, the menu's command comes back to the list as WM_COMMAND, and OnPreview then downloads
// the result's page, stores its cover in the scratch file and loads the picture from there.
// EndResultPreview also works on a preview that was never attached.
std::string PreviewPath(const ResultPreview& p)
{
    return files::JoinPath(p.context->profileFolder, "Covers\\Preview.jpg");
}

ResultPreview* PreviewOf(HWND list)
{
    return reinterpret_cast<ResultPreview*>(::GetWindowLongPtrA(list, GWLP_USERDATA));
}

void OnPreview(HWND list, ResultPreview& p)
{
    ::SetCapture(list);
    ui::WaitCursor wait;
    int selected = ListBoxSelection(list);
    std::string id = selected < 0 ? "NA" : p.results->FindId(ListBoxText(list, selected));
    if (id != "NA") {
        std::string page;
        if (FetchPage(FirstPagePath(p.context->profileFolder), TitleUrl(p.context->baseUrl, id), page)) {
            // The old scratch file goes first: ScrapeCoverTo leaves the file alone when the page
            // has no cover, and the previous result's picture would then be loaded for this one.
            files::Delete(PreviewPath(p));
            ScrapeCoverTo(page, PreviewPath(p));
        }
        ReleaseResultPreview(p);
        p.picture = LoadPictureFile(PreviewPath(p));
        ::SendMessageA(p.control, WM_COVERFIT, 0, 0);
        ::InvalidateRect(p.control, nullptr, TRUE);
    }
    ::ReleaseCapture();
}

void OnRightButtonUp(HWND list, ResultPreview& p, LPARAM lParam)
{
    if (!p.menu) return;
    ::EnableMenuItem(p.menu, IDM_PREVIEW, MF_BYCOMMAND | (ListBoxSelection(list) >= 0 ? MF_ENABLED : MF_GRAYED));
    // The casts keep the sign of the client coordinates: 0xFFFF is -1, not 65535.
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ::ClientToScreen(list, &point);
    ::TrackPopupMenu(p.menu, TPM_RIGHTBUTTON, point.x, point.y, 0, list, nullptr);
}

}  // namespace

void AttachResultPreview(HWND dialog, ResultPreview& p, const ScrapeContext& context, const IMDbResultList& results)
{
    p.context = &context;
    p.results = &results;
    HWND list = ::GetDlgItem(dialog, IDC_TITLE_SEARCH_RESULTS);
    ::SetWindowLongPtrA(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&p));
    // The user data is set before the procedure is swapped, so the new procedure finds its preview
    // from the first message on.
    p.listBaseProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(IMDbResultsSubclassProc)));
    p.control = ::GetDlgItem(dialog, IDC_TITLE_SEARCH_COVER);
    AttachCoverControl(p.control, dialog, &p.picture);
    p.menuResource.Reset(::LoadMenuA(AppInstance, MAKEINTRESOURCEA(IDM_PREVIEW_MENU)));
    // The popup belongs to the loaded menu and is destroyed with it, so it needs no cleanup of its
    // own.
    p.menu = p.menuResource ? ::GetSubMenu(p.menuResource.Get(), 0) : nullptr;
}

void ReleaseResultPreview(ResultPreview& p)
{
    if (p.picture) p.picture->Release();
    p.picture = nullptr;
}

void EndResultPreview(ResultPreview& p)
{
    ReleaseResultPreview(p);
    // The context is still null when the dialog ended before attaching, as it does for an empty
    // result list; PreviewPath would dereference it.
    if (p.context) files::Delete(PreviewPath(p));
    p.menu = nullptr;
    p.menuResource.Reset();
}

LRESULT CALLBACK IMDbResultsSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the title-search results", LRESULT(0), [&]() -> LRESULT {
        ResultPreview* p = PreviewOf(list);
        if (!p || !p->listBaseProc) return ::DefWindowProcA(list, message, wParam, lParam);
        if (message == WM_RBUTTONUP) {
            OnRightButtonUp(list, *p, lParam);
            return 0;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == IDM_PREVIEW) {
            OnPreview(list, *p);
            return 0;
        }
        return ::CallWindowProcA(p->listBaseProc, list, message, wParam, lParam);
    });
}
