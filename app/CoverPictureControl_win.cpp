// The cover picture control's subclass: painting, fitting and Modify Photo.
// Each control keeps its state in a window property, so the Movie Info
// window and the title-search dialog never share sizes or pictures.
#include "app/CoverPictureControl_win.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>

#include "app/AppState_win.h"
#include "platform/guard.h"
#include "platform/handles_win.h"
#include "platform/files.h"
#include "platform/window_data_win.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "retrieval/CoverFiles.h"
#include "retrieval/CoverPicture_win.h"

namespace {

// Makes a picture control paint, size and replace a cover. AttachCoverControl creates the state
// and installs the subclass on its first call, and later calls just renew the host and the
// picture. SetCoverControlFilm has to come after it, because without a state it does nothing.
// WM_COVERFIT measures the picture and stores the fit that OnPaint draws with, so a new picture
// needs that message before it is painted at its own size. WM_NCDESTROY restores the old procedure
// and frees the state.
struct CoverState {
    WNDPROC baseProc = nullptr;
    HWND host = nullptr;
    // Points at the caller's own picture pointer, so a picture changed there is seen at the next
    // paint. The variable must live as long as the control uses it, and OnModifyPhoto writes to
    // it.
    IPicture** picture = nullptr;
    OLE_XSIZE_HIMETRIC himetricWidth = 0;
    OLE_YSIZE_HIMETRIC himetricHeight = 0;
    CoverFit fit;
    std::string profileFolder;
    // 0 means no film; the menu and Modify Photo both refuse it.
    int32_t movieId = 0;
};

win::WindowData<CoverState*> stateOf;

CoverState* StateOf(HWND control) { return stateOf.Get(control); }

// The name typed last is offered again, as the request keeps its buffer.
char coverFileName[MAX_PATH] = "";

void OnPaint(HWND control, CoverState& state)
{
    // Made even without a picture: beginning the paint clears the update region, and otherwise
    // Windows would keep sending WM_PAINT.
    gdi::PaintDC paint(control);
    HDC dc = paint.Get();
    IPicture* picture = state.picture ? *state.picture : nullptr;
    if (picture) RenderPicture(picture, dc, 0, 0, state.fit.width, state.fit.height);
}

// The room the host gives the control, from its corner: to the host's right
// edge, and down to the first control below it that a cover of the widest
// fit (100 pixels and its frame) would reach, less a small gap.
SIZE RoomFor(HWND control, HWND host, POINT corner)
{
    RECT client{};
    ::GetClientRect(host, &client);
    SIZE room = {client.right - corner.x, client.bottom - corner.y};
    const int widest = 107, gap = 4;
    for (HWND sibling = ::GetWindow(host, GW_CHILD); sibling; sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
        // The style, not IsWindowVisible: the page is fitted while it is
        // still hidden.
        if (sibling == control || !(::GetWindowLongA(sibling, GWL_STYLE) & WS_VISIBLE)) continue;
        RECT r{};
        ::GetWindowRect(sibling, &r);
        ::MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&r), 2);
        // Skips siblings above the corner or beside the strip. With the corner at x = 10 the strip
        // ends at 117, so a control starting at 120 does not limit the height.
        if (r.top < corner.y || r.right <= corner.x || r.left >= corner.x + widest) continue;
        // The nearest control wins. With the corner at y = 20 and a sibling at 150 the room is 150
        // - 4 - 20 = 126; a sibling level with the corner gives -4, which OnCoverFit raises to 1.
        room.cy = std::min<LONG>(room.cy, r.top - gap - corner.y);
    }
    return room;
}

void OnCoverFit(HWND control, CoverState& state)
{
    IPicture* picture = state.picture ? *state.picture : nullptr;
    if (!picture) return;
    picture->get_Width(&state.himetricWidth);
    picture->get_Height(&state.himetricHeight);
    // Stays at 96 if no device context can be had.
    int dpiX = 96, dpiY = 96;
    {
        gdi::WindowDC dc(control, true);
        if (dc) {
            dpiX = ::GetDeviceCaps(dc.Get(), LOGPIXELSX);
            dpiY = ::GetDeviceCaps(dc.Get(), LOGPIXELSY);
        }
    }
    RECT client;
    ::GetClientRect(control, &client);
    RECT window;
    ::GetWindowRect(control, &window);
    POINT corner = {window.left, window.top};
    // The corner is turned into the host's coordinates, in which RoomFor measures. With no host
    // set, the control's parent serves.
    HWND host = state.host ? state.host : ::GetParent(control);
    ::ScreenToClient(host, &corner);
    SIZE room = RoomFor(control, host, corner);
    // HIMETRIC units are hundredths of a millimetre, 2540 to the inch: a width of 5080 at 96 dpi
    // is 5080 * 96 / 2540 = 192 pixels.
    state.fit = FitCover(::MulDiv(state.himetricWidth, dpiX, 2540), ::MulDiv(state.himetricHeight, dpiY, 2540),
                         std::max<LONG>(room.cx, 1), std::max<LONG>(room.cy, 1));
    ::SetWindowPos(control, nullptr, corner.x, corner.y, state.fit.controlWidth, state.fit.controlHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(control, &client, TRUE);
}

void OnRightButtonUp(HWND control, CoverState& state, LPARAM lParam)
{
    if (state.movieId == 0 || !App.modifyPhotoMenu) return;
    // LOWORD and HIWORD are unsigned, so the cast to short brings back negative positions: 0xFFFB
    // becomes -5, not 65531. The control owns the menu, so the choice returns to this subclass as
    // WM_COMMAND.
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ::ClientToScreen(control, &point);
    ::TrackPopupMenu(App.modifyPhotoMenu, TPM_RIGHTBUTTON, point.x, point.y, 0, control, nullptr);
}

void OnModifyPhoto(HWND control, CoverState& state)
{
    // A film without its movie id would give its picture to another one.
    if (state.movieId == 0 || !state.picture) return;
    OPENFILENAMEA request;
    std::memset(&request, 0, sizeof request);
    request.lStructSize = 76;
    request.hwndOwner = static_cast<HWND>(ui::OwnerFor(control));
    request.lpstrFilter = "IMDb Photos\0*.jpg;\0";
    request.lpstrFile = coverFileName;
    request.nMaxFile = sizeof coverFileName;
    request.lpstrDefExt = "txt";
    // False for a cancelled dialog as well as a failed one; the picture then stays as it is.
    if (!::GetOpenFileNameA(&request)) return;
    std::string cover = CoverPath(state.profileFolder, state.movieId);
    files::Copy(coverFileName, cover, false);
    // Released before the pointer is overwritten, or the old picture's reference would be lost.
    if (*state.picture) (*state.picture)->Release();
    *state.picture = LoadPictureFile(cover);
    ::SendMessageA(control, WM_COVERFIT, 0, 0);
    ::InvalidateRect(control, nullptr, TRUE);
}

}  // namespace

void AttachCoverControl(HWND control, HWND host, IPicture** picture)
{
    CoverState* state = StateOf(control);
    // Subclassing happens once per control; a second time would store this procedure as its own
    // base, and it would call itself without end.
    if (!state) {
        state = new CoverState;
        stateOf.Set(control, state);
        state->baseProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CoverPictureSubclassProc)));
    }
    state->host = host;
    state->picture = picture;
}

void SetCoverControlFilm(HWND control, const std::string& profileFolder, int32_t movieId)
{
    if (CoverState* state = StateOf(control)) {
        state->profileFolder = profileFolder;
        state->movieId = movieId;
    }
}

CoverFit CoverControlFit(HWND control)
{
    CoverState* state = StateOf(control);
    // A control that was never attached gives a default CoverFit.
    return state ? state->fit : CoverFit{};
}

LRESULT CALLBACK CoverPictureSubclassProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the cover picture", LRESULT(0), [&]() -> LRESULT {
        CoverState* state = StateOf(control);
        if (!state) return ::DefWindowProcA(control, message, wParam, lParam);
        switch (message) {
        case WM_PAINT: OnPaint(control, *state); return 0;
        case WM_COVERFIT: OnCoverFit(control, *state); return 0;
        case WM_RBUTTONUP: OnRightButtonUp(control, *state, lParam); return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDM_MODIFY_PHOTO) OnModifyPhoto(control, *state);
            return 0;
        case WM_NCDESTROY: {
            // Copied out because the state that holds it is deleted before the last call.
            WNDPROC base = state->baseProc;
            ::SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
            delete stateOf.Take(control);
            return ::CallWindowProcA(base, control, message, wParam, lParam);
        }
        default: return ::CallWindowProcA(state->baseProc, control, message, wParam, lParam);
        }
    });
}
