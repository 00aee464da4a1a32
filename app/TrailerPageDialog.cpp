// The Movie Info page "Trailers" (IDD_TRAILER_PAGE): the film's trailers
// listed, played in the page's video panel with play / pause, stop, full
// screen, a position slider and a time display, added and removed.
#include "app/TrailerPageDialog.h"

#include <commctrl.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "app/AppState_win.h"
#include "app/MovieInfoPages_win.h"
#include "app/StoreLink.h"
#include "app/TrailerFiles.h"
#include "app/TrailerPlayer.h"
#include "app/TrailerPlayer_win.h"
#include "gui/Controls_win.h"
#include "gui/DialogState_win.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/handles_win.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "store/TrailerList.h"

// Set by the start-up (Startup_win.cpp).
extern bool ComReady;

namespace {

// The panel's timers: the time display every 100 ms, the slider every 10.
constexpr UINT_PTR kTimeTimer = 0;
constexpr UINT_PTR kSliderTimer = 1;

WNDPROC VideoPanelDefaultProc = nullptr;

// The page's own while it exists: the black of the chosen trailer and the
// time display.
struct TrailerPageColours {
    gdi::Brush black;
};

// The file "Add Trailer" chose last, for the whole run: the open request
// starts with it.
char TrailerPathBuffer[MAX_PATH];

HWND Panel(HWND page) { return Item(page, IDC_TRAILER_PAGE_VIDEO); }

std::string TrailerFolder()
{
    const MovieInfoFilm& film = FilmOnShow();
    return TrailerFolderPath(film.profileFolder, film.movieId);
}

void FillTrailerList(HWND page)
{
    const MovieInfoFilm& film = FilmOnShow();
    std::vector<std::string> items;
    // A film without a trailer folder leaves the list as it was.
    if (!Trailers.FillCombo(film.movieId, items, film.profileFolder)) return;
    HWND list = Item(page, IDC_TRAILER_PAGE_LIST);
    FillComboBoxFromNames(list, items);
    ::SendMessageA(list, CB_SETCURSEL, 0, 0);
}

std::string ChosenEntry(HWND page)
{
    HWND list = Item(page, IDC_TRAILER_PAGE_LIST);
    int chosen = static_cast<int>(::SendMessageA(list, CB_GETCURSEL, 0, 0));
    return chosen < 0 ? std::string() : ComboBoxText(list, chosen);
}

// The buttons of the two layouts: idle (list, "Play") and loaded ("Pause"
// or "Play", Stop, Maximize and the slider).
void ShowLayout(HWND page, bool loaded)
{
    Enable(page, IDC_TRAILER_PAGE_LIST, !loaded);
    Enable(page, IDC_TRAILER_PAGE_STOP, loaded);
    Enable(page, IDC_TRAILER_PAGE_MAXIMIZE, loaded);
    Enable(page, IDC_TRAILER_PAGE_POSITION, loaded);
    Enable(page, IDC_TRAILER_PAGE_SHOOT, false);
    SetEditText(page, IDC_TRAILER_PAGE_PLAY,
                TrailerPlayback.CurrentState() == TrailerPlayer::State::Playing ? "Pause" : "Play");
}

// Back to idle: no timers, the displays at zero, the idle buttons.
void ShowStopped(HWND page)
{
    HWND panel = Panel(page);
    ::KillTimer(panel, kTimeTimer);
    ::KillTimer(panel, kSliderTimer);
    SetEditText(page, IDC_TRAILER_PAGE_TIME, kIdleTimeText);
    ::SendMessageA(Item(page, IDC_TRAILER_PAGE_POSITION), TBM_SETPOS, TRUE, 0);
    ShowLayout(page, false);
    ::InvalidateRect(panel, nullptr, TRUE);
}

// Moves a control of the page down by `delta` pixels.
void MoveDown(HWND page, int id, int delta)
{
    HWND control = Item(page, id);
    RECT r;
    ::GetWindowRect(control, &r);
    POINT corner = {r.left, r.top};
    ::ScreenToClient(page, &corner);
    ::SetWindowPos(control, nullptr, corner.x, corner.y + delta, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Grow(HWND window, int delta)
{
    if (!window) return;
    RECT r;
    ::GetWindowRect(window, &r);
    ::SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top + delta,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The panel takes the video's aspect ratio at its width; the page, the
// tab control and the window grow or shrink with it and the controls below
// move. A file without video keeps the panel as it is.
void FitVideo(HWND page)
{
    MediaPlayback* playback = TrailerPlayback.Playback();
    if (!playback) return;
    HWND panel = Panel(page);
    RECT client;
    ::GetClientRect(panel, &client);
    int32_t width = 0, height = 0, fitted = 0;
    if (!playback->VideoSize(width, height) || !FitVideoHeight(client.right, width, height, fitted)) {
        playback->PlaceVideo(0, 0, client.right, client.bottom);
        return;
    }
    int delta = fitted - client.bottom;
    if (App.movieInfoWindow) {
        RECT r;
        ::GetWindowRect(App.movieInfoWindow, &r);
        ::MoveWindow(App.movieInfoWindow, r.left, r.top, r.right - r.left, r.bottom - r.top + delta, TRUE);
    }
    Grow(App.movieInfoTab, delta);
    Grow(page, delta);
    ::SetWindowPos(panel, nullptr, 0, 0, client.right, fitted, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    playback->PlaceVideo(0, 0, client.right, fitted);
    for (int id : {IDC_TRAILER_PAGE_TIME, IDC_TRAILER_PAGE_POSITION, IDC_TRAILER_PAGE_ADD, IDC_TRAILER_PAGE_REMOVE,
                   IDC_TRAILER_PAGE_OPTIONS, IDC_TRAILER_PAGE_STORE_PATH, IDC_TRAILER_PAGE_STORE_FILE})
        MoveDown(page, id, delta);
}

INT_PTR OnInitDialog(HWND page)
{
    HWND panel = Panel(page);
    VideoPanelDefaultProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(panel, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(VideoPanelSubclassProc)));
    TrailerPlayback.comReady = ComReady ? 1 : 0;
    TrailerPlayback.SetPlaybackFactory(DirectShowPlayback(panel));
    FillTrailerList(page);
    ::SendMessageA(Item(page, IDC_TRAILER_PAGE_POSITION), TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    ShowLayout(page, false);
    if (!TrailerPlayback.comReady) Enable(page, IDC_TRAILER_PAGE_PLAY, false);
    dialogs::MakeState<TrailerPageColours>(page).black.Reset(::CreateSolidBrush(RGB(0, 0, 0)));
    SetCheck(page, IDC_TRAILER_PAGE_STORE_PATH, true);
    return TRUE;
}

void OnPlay(HWND page)
{
    TrailerPlayer::Press press = TrailerPlayback.PressPlay(ChosenEntry(page), TrailerFolder(), page);
    if (press == TrailerPlayer::Press::Started) {
        FitVideo(page);
        HWND panel = Panel(page);
        // The fit moved and resized the window, the tab control, the page
        // and the controls below the panel: each only repainted what it
        // uncovered, leaving copies of the controls at their old places and
        // unpainted controls at the new ones. The window is painted again
        // whole, every control in it.
        HWND whole = App.movieInfoWindow ? App.movieInfoWindow : page;
        ::RedrawWindow(whole, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        if (TrailerPlayback.duration > 0) ::SetTimer(panel, kTimeTimer, 100, nullptr);
        ::SetTimer(panel, kSliderTimer, 10, nullptr);
    }
    // A start that failed leaves the page idle: the next press tries again.
    ShowLayout(page, TrailerPlayback.playing != 0);
}

void OnStop(HWND page)
{
    if (!TrailerPlayback.playing) return;
    TrailerPlayback.PressStop();
    ShowStopped(page);
}

TrailerKind ChosenKind(HWND page)
{
    return GetCheck(page, IDC_TRAILER_PAGE_STORE_FILE) ? TrailerKind::File : TrailerKind::Path;
}

bool AskTrailerFile(HWND page)
{
    char title[MAX_PATH] = "";
    OPENFILENAMEA request = {};
    request.lStructSize = sizeof request;
    request.hwndOwner = static_cast<HWND>(ui::OwnerFor(page));
    request.lpstrFilter = "Video/Audio Files\0*.avi;*.mpeg;*.mpg;*.mov;*.mp3\0";
    request.lpstrFile = TrailerPathBuffer;
    request.nMaxFile = sizeof TrailerPathBuffer;
    request.lpstrFileTitle = title;
    request.nMaxFileTitle = sizeof title;
    request.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    request.lpstrDefExt = "txt";
    return ::GetOpenFileNameA(&request) != FALSE;
}

void OnAddTrailer(HWND page)
{
    if (!AskTrailerFile(page)) return;
    std::string source = TrailerPathBuffer;
    // A film added before its folders were made gets its trailer folder
    // now, whichever kind of trailer it gets: the page lists a film's
    // trailers, and plays them, only from inside that folder.
    std::string folder = TrailerFolder();
    if (!files::IsFolder(folder)) files::MakeFolder(folder);
    if (ChosenKind(page) == TrailerKind::File) {
        TrailerCopy copy = AddTrailerFile(source, folder, page);
        if (copy == TrailerCopy::Failed) return;
        FillTrailerList(page);
        if (copy == TrailerCopy::Copied &&
            ui::Message(page, "File Added Successfully; delete [] Original?", "Confirmation",
                        ui::kYesNo | ui::kIconQuestion | ui::kDefaultNo) == ui::kIdYes)
            files::Delete(source);
        return;
    }
    if (!AddTrailerPath(FilmOnShow().movieId, source, page)) return;
    FillTrailerList(page);
    storelink::SaveListsWhenAutoSave();
}

void OnRemoveTrailer(HWND page)
{
    std::string entry = ChosenEntry(page);
    if (entry.empty()) {
        ui::Message(page, "No file was selected.", nullptr, ui::kIconError);
        return;
    }
    std::string question = "Remove \"" + entry + "\"?";
    if (ui::Message(page, question.c_str(), "Confirmation", ui::kYesNo | ui::kIconQuestion | ui::kDefaultNo) !=
        ui::kIdYes)
        return;
    TrailerKind kind = ChosenKind(page);
    RemoveTrailer(kind, FilmOnShow().movieId, entry, TrailerFolder());
    FillTrailerList(page);
    // A file is gone from its folder already; a path leaves the trailer list.
    if (kind == TrailerKind::Path) storelink::SaveListsWhenAutoSave();
}

INT_PTR OnCommand(HWND page, int id)
{
    switch (id) {
    case IDC_TRAILER_PAGE_PLAY: OnPlay(page); return TRUE;
    case IDC_TRAILER_PAGE_STOP: OnStop(page); return TRUE;
    case IDC_TRAILER_PAGE_MAXIMIZE: TrailerPlayback.ToggleFullScreen(); return TRUE;
    case IDC_TRAILER_PAGE_ADD: OnAddTrailer(page); return TRUE;
    case IDC_TRAILER_PAGE_REMOVE: OnRemoveTrailer(page); return TRUE;
    }
    return FALSE;
}

// Dragging the thumb pauses the trailer at that place; letting it go plays
// on, unless the trailer was paused.
INT_PTR OnSlider(HWND page, int request)
{
    if (!TrailerPlayback.Playback()) return 0;
    HWND panel = Panel(page);
    if (request == TB_THUMBTRACK) {
        ::KillTimer(panel, kSliderTimer);
        int position = static_cast<int>(::SendMessageA(Item(page, IDC_TRAILER_PAGE_POSITION), TBM_GETPOS, 0, 0));
        TrailerPlayback.SlideTo(position);
    } else if (request == TB_ENDTRACK) {
        TrailerPlayback.EndSlide();
        ::SetTimer(panel, kSliderTimer, 10, nullptr);
    }
    return 0;
}

void OnDestroy(HWND page)
{
    // The trailer ends with its page, whatever state it was in.
    HWND panel = Panel(page);
    ::KillTimer(panel, kTimeTimer);
    ::KillTimer(panel, kSliderTimer);
    TrailerPlayback.Stop();
    TrailerPlayback.SetPlaybackFactory(nullptr);
}

// The chosen trailer and the time display: the dialog text colour on black.
INT_PTR OnCtlColor(HWND page, UINT message, HDC dc, HWND control)
{
    bool value = (message == WM_CTLCOLOREDIT && control == Item(page, IDC_TRAILER_PAGE_LIST)) ||
                 (message == WM_CTLCOLORSTATIC && control == Item(page, IDC_TRAILER_PAGE_TIME));
    TrailerPageColours* colours = dialogs::StateOf<TrailerPageColours>(page);
    if (!value || !colours || !colours->black) return FALSE;
    return ColourControl(dc, App.textColor, RGB(0, 0, 0), colours->black.Get());
}

void OnPanelTimer(HWND panel, UINT_PTR id)
{
    HWND page = ::GetParent(panel);
    if (id == kTimeTimer) {
        std::string text;
        if (TrailerPlayback.TimeText(text)) SetEditText(page, IDC_TRAILER_PAGE_TIME, text);
    } else {
        int position = 0;
        if (TrailerPlayback.SliderPosition(position))
            ::SendMessageA(Item(page, IDC_TRAILER_PAGE_POSITION), TBM_SETPOS, TRUE, position);
    }
}

void OnPanelPaint(HWND panel)
{
    gdi::PaintDC paint(panel);
    // While a trailer is loaded the video window paints the panel.
    if (TrailerPlayback.playing) return;
    RECT area;
    ::GetClientRect(panel, &area);
    ::FillRect(paint.Get(), &area, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
}

void OnPanelEvents(HWND panel)
{
    // An abort stops the trailer: the page shows its idle layout again.
    if (TrailerPlayback.HandleGraphEvents()) ShowStopped(::GetParent(panel));
}

}  // namespace

bool TrailerPagePlaying() { return TrailerPlayback.playing || TrailerPlayback.paused; }

INT_PTR CALLBACK TrailerPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Trailers page", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(page);
        case WM_COMMAND: return OnCommand(page, LOWORD(wParam));
        case WM_HSCROLL:
            if (reinterpret_cast<HWND>(lParam) != Item(page, IDC_TRAILER_PAGE_POSITION)) return FALSE;
            return OnSlider(page, LOWORD(wParam));
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            return OnCtlColor(page, message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_DESTROY: OnDestroy(page); return FALSE;
        case WM_NCDESTROY: dialogs::FreeState<TrailerPageColours>(page); return FALSE;
        }
        return FALSE;
    });
}

LRESULT CALLBACK VideoPanelSubclassProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the trailer panel", LRESULT(0), [&]() -> LRESULT {
        switch (message) {
        case WM_TIMER:
            if (wParam != kTimeTimer && wParam != kSliderTimer) break;
            OnPanelTimer(panel, wParam);
            return 0;
        case WM_PAINT: OnPanelPaint(panel); return 0;
        // The space bar switches full screen; no other key does anything.
        case WM_KEYDOWN:
            if (wParam == VK_SPACE) TrailerPlayback.ToggleFullScreen();
            return 1;
        case WM_TRAILEREVENT: OnPanelEvents(panel); return 0;
        }
        return ::CallWindowProcA(VideoPanelDefaultProc, panel, message, wParam, lParam);
    });
}
