// The Movie Info page "Gallery" (IDD_GALLERY_PAGE): the pictures of the
// film's gallery folder as thumbnails, four to a row with a scroll bar past
// twelve, opened with the system's program, deleted, and added one at a
// time or a folder at once.
#include "app/GalleryPageDialog.h"

#include <windowsx.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppState_win.h"
#include "app/FileDialogs_win.h"
#include "app/Gallery.h"
#include "app/MovieInfoPages_win.h"
#include "gui/Controls_win.h"
#include "gui/DialogState_win.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/handles_win.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "retrieval/CoverPicture_win.h"

namespace {

// What the page works on while it exists: the gallery on show, its entries
// in the core and, beside each, its thumbnail. Only thumbnails of at most
// 98 x 98 pixels stay in memory; each picture is decoded, drawn small and
// let go.
struct GalleryPage {
    GalleryEntries entries;
    std::vector<gdi::Bitmap> thumbnails;
    bool loaded = false;
    win::Menu menuResource;
    gdi::Brush brush;
    POINT clickPoint = {};  // of the last double-click or right-click
};

HWND ScrollBar(HWND page) { return ::GetDlgItem(page, IDC_GALLERY_PAGE_SCROLL); }

// The sunken frame of the thumbnails, in page client pixels.
RECT AreaFrame(HWND page)
{
    RECT area{};
    ::GetWindowRect(::GetDlgItem(page, IDC_GALLERY_PAGE_AREA), &area);
    ::MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

// Where thumbnails show and clicks count: inside the frame's border and left
// of the scroll bar, as the dialog font lays them out. Fixed pixels would
// spill the third row out of a frame that a smaller font makes shorter,
// over the buttons below it.
GalleryView ViewOf(HWND page)
{
    HWND area = ::GetDlgItem(page, IDC_GALLERY_PAGE_AREA);
    RECT inside{};
    ::GetClientRect(area, &inside);
    ::MapWindowPoints(area, page, reinterpret_cast<POINT*>(&inside), 2);
    RECT bar{};
    ::GetWindowRect(ScrollBar(page), &bar);
    ::MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&bar), 2);
    GalleryView view;
    view.left = inside.left;
    view.top = inside.top;
    view.right = std::min<int32_t>(inside.right, bar.left);
    view.bottom = inside.bottom;
    return view;
}

RECT ViewRect(HWND page)
{
    GalleryView view = ViewOf(page);
    return RECT{view.left, view.top, view.right, view.bottom};
}

std::string GalleryFolder()
{
    const MovieInfoFilm& film = FilmOnShow();
    return GalleryFolderPath(film.profileFolder, film.movieId);
}

// The picture of `path` drawn into a bitmap of its thumbnail's size; false
// when the file is no picture or one without size.
bool MakeThumbnail(const std::string& path, gdi::Bitmap& thumbnail, ThumbnailFit& fit)
{
    com::Ptr<IPicture> picture;
    *picture.Out() = LoadPictureFile(path);
    if (!picture) return false;
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    if (FAILED(picture->get_Width(&width)) || FAILED(picture->get_Height(&height))) return false;
    gdi::WindowDC screen(nullptr);
    int pixelWidth = ::MulDiv(width, ::GetDeviceCaps(screen.Get(), LOGPIXELSX), 2540);
    int pixelHeight = ::MulDiv(height, ::GetDeviceCaps(screen.Get(), LOGPIXELSY), 2540);
    if (!FitThumbnail(pixelWidth, pixelHeight, fit)) return false;
    thumbnail.Reset(::CreateCompatibleBitmap(screen.Get(), fit.width, fit.height));
    gdi::MemoryDC memory(::CreateCompatibleDC(screen.Get()));
    if (!thumbnail || !memory) return false;
    gdi::Selection keep(memory.Get(), thumbnail.Get());
    RECT all = {0, 0, fit.width, fit.height};
    ::FillRect(memory.Get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    return SUCCEEDED(RenderPicture(picture.Get(), memory.Get(), 0, 0, fit.width, fit.height));
}

// Adds the picture of `path` with its thumbnail, or renews its entry when it
// is there already.
void PutThumbnail(GalleryPage& s, const std::string& path, gdi::Bitmap&& thumbnail, const ThumbnailFit& fit)
{
    GalleryEntries::Placed placed = s.entries.Put(path, fit);
    if (placed.appended)
        s.thumbnails.push_back(std::move(thumbnail));
    else
        s.thumbnails[placed.index] = std::move(thumbnail);
}

bool PutPicture(GalleryPage& s, const std::string& path)
{
    gdi::Bitmap thumbnail;
    ThumbnailFit fit;
    if (!MakeThumbnail(path, thumbnail, fit)) return false;
    PutThumbnail(s, path, std::move(thumbnail), fit);
    return true;
}

// The thumbnail of a picture about to be added, made from the original: a
// file the gallery cannot show (a kind it does not list, or no picture at
// all) is refused before it is copied, since the folder would keep it unseen.
bool ThumbnailToAdd(const std::string& original, gdi::Bitmap& thumbnail, ThumbnailFit& fit)
{
    return IsGalleryPictureName(original) && MakeThumbnail(original, thumbnail, fit);
}

std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

void ShowRefusedPictures(HWND page, const std::vector<std::string>& names)
{
    if (names.empty()) return;
    std::string text;
    if (names.size() == 1) {
        text = "\"" + names[0] + "\" cannot be shown in the gallery, so it was not added.";
    } else {
        text = "These files cannot be shown in the gallery, so they were not added:\n";
        for (const std::string& name : names) text += "\n" + name;
    }
    text += "\n\nThe gallery shows JPEG, GIF and BMP pictures (.jpg, .gif, .bmp).";
    ui::Message(page, text.c_str(), nullptr, ui::kIconWarning);
}

void ShowScrollSettings(HWND page, const GalleryPage& s)
{
    int32_t count = static_cast<int32_t>(s.entries.Count());
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = GalleryScrollMaximum(count);
    info.nPage = kGalleryPage;
    info.nPos = s.entries.position;
    ::SetScrollInfo(ScrollBar(page), SB_CTL, &info, TRUE);
    ::ShowScrollBar(ScrollBar(page), SB_CTL, GalleryShowsScrollBar(count));
}

void RepaintPictures(HWND page)
{
    RECT view = ViewRect(page);
    ::InvalidateRect(page, &view, TRUE);
}

// The film's pictures are read when the page is first shown, not when the
// window opens on another page.
void OnShowWindow(HWND page, BOOL shown)
{
    GalleryPage* s = dialogs::StateOf<GalleryPage>(page);
    if (!shown || !s || s->loaded) return;
    s->loaded = true;
    std::string folder = GalleryFolder();
    // As the listing leaves it: the gallery folder is current afterwards.
    if (!files::SetCurrentFolder(folder)) return;
    ui::WaitCursor wait;
    for (const std::string& name : GalleryPictureNames(folder)) PutPicture(*s, files::JoinPath(folder, name));
    ShowScrollSettings(page, *s);
    RepaintPictures(page);
}

INT_PTR OnInitDialog(HWND page)
{
    GalleryPage& s = dialogs::MakeState<GalleryPage>(page);
    s.menuResource.Reset(::LoadMenuA(AppInstance, MAKEINTRESOURCEA(IDM_GALLERY_MENU)));
    App.galleryMenu = s.menuResource ? ::GetSubMenu(s.menuResource.Get(), 0) : nullptr;
    InitGalleryFileDialog(page);
    ::ShowScrollBar(ScrollBar(page), SB_CTL, FALSE);
    s.brush.Reset(::CreateSolidBrush(RGB(255, 255, 255)));
    return TRUE;
}

void OnPaint(HWND page)
{
    gdi::PaintDC paint(page);
    GalleryPage* s = dialogs::StateOf<GalleryPage>(page);
    if (!s) return;
    HDC dc = paint.Get();
    RECT area = AreaFrame(page);
    gdi::Selection brush(dc, s->brush.Get());
    ::Rectangle(dc, area.left, area.top, area.right, area.bottom);
    GalleryView view = ViewOf(page);
    gdi::Region clip(::CreateRectRgn(view.left, view.top, view.right, view.bottom));
    ::SelectClipRgn(dc, clip.Get());
    int32_t first = 0, end = 0;
    int32_t offset = s->entries.DrawOffset();
    GalleryVisibleCells(offset, static_cast<int32_t>(s->entries.Count()), first, end, view);
    gdi::MemoryDC memory(::CreateCompatibleDC(dc));
    for (int32_t k = first; k < end; ++k) {
        GalleryPoint corner = GalleryCellOrigin(k, offset);
        ::Rectangle(dc, corner.x, corner.y, corner.x + kGalleryCell, corner.y + kGalleryCell);
        const ThumbnailFit& fit = s->entries.At(static_cast<size_t>(k)).fit;
        gdi::Selection picture(memory.Get(), s->thumbnails[static_cast<size_t>(k)].Get());
        ::BitBlt(dc, corner.x + fit.x, corner.y + fit.y, fit.width, fit.height, memory.Get(), 0, 0, SRCCOPY);
    }
    ::SelectClipRgn(dc, nullptr);
}

int32_t PictureAt(HWND page, const GalleryPage& s, POINT point)
{
    return s.entries.HitTest(point.x, point.y, ViewOf(page));
}

// The picture at the last click; a picture without a program for it opens
// nothing, silently.
void OpenClickedPicture(HWND page, const GalleryPage& s)
{
    int32_t index = PictureAt(page, s, s.clickPoint);
    if (index >= 0) shell::Open(page, s.entries.At(static_cast<size_t>(index)).path, shell::kShowMaximized);
}

void OnDoubleClick(HWND page, LPARAM lParam)
{
    GalleryPage* s = dialogs::StateOf<GalleryPage>(page);
    if (!s) return;
    s->clickPoint = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    OpenClickedPicture(page, *s);
}

void OnRightButtonUp(HWND page, LPARAM lParam)
{
    GalleryPage* s = dialogs::StateOf<GalleryPage>(page);
    if (!s) return;
    s->clickPoint = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (!App.galleryMenu) return;
    UINT state = MF_BYCOMMAND | (PictureAt(page, *s, s->clickPoint) >= 0 ? MF_ENABLED : MF_GRAYED);
    ::EnableMenuItem(App.galleryMenu, IDM_GALLERY_VIEW, state);
    ::EnableMenuItem(App.galleryMenu, IDM_GALLERY_DELETE, state);
    POINT screen = s->clickPoint;
    ::ClientToScreen(page, &screen);
    ::TrackPopupMenu(App.galleryMenu, TPM_RIGHTBUTTON, screen.x, screen.y, 0, page, nullptr);
}

void OnDeletePicture(HWND page, GalleryPage& s)
{
    int32_t index = PictureAt(page, s, s.clickPoint);
    if (index < 0) return;
    if (ui::Message(page, "delete [] Image?", "Confirmation", ui::kYesNo | ui::kIconQuestion | ui::kDefaultNo) !=
        ui::kIdYes)
        return;
    files::Delete(s.entries.At(static_cast<size_t>(index)).path);
    s.entries.Remove(static_cast<size_t>(index));
    s.thumbnails.erase(s.thumbnails.begin() + index);
    ShowScrollSettings(page, s);
    RepaintPictures(page);
}

// "%s\Gallery\%i" made when missing; false (message shown) when it cannot be.
bool MakeGalleryFolder(HWND page, const std::string& folder)
{
    if (::CreateDirectoryA(folder.c_str(), nullptr)) return true;
    DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS) return true;
    std::string text = "Unable to create directory; Error: " + std::to_string(error);
    ui::Message(page, text.c_str(), nullptr, ui::kIconError);
    return false;
}

bool AskDeleteOriginal(HWND page)
{
    return ui::Message(page, "File Added Successfully; delete [] Original?", "Confirmation",
                       ui::kYesNo | ui::kIconQuestion | ui::kDefaultNo) == ui::kIdYes;
}

void OnAddPicture(HWND page, GalleryPage& s)
{
    std::string folder = GalleryFolder();
    if (!MakeGalleryFolder(page, folder)) return;
    FileChoice choice = AskOpenGalleryFile(page);
    if (!choice.chosen) return;
    gdi::Bitmap thumbnail;
    ThumbnailFit fit;
    if (!ThumbnailToAdd(choice.path, thumbnail, fit)) {
        ShowRefusedPictures(page, {FileNameOf(choice.path)});
        return;
    }
    std::string copy;
    // A picture enters the gallery only once it is copied there; a file of
    // the gallery itself is no original to delete.
    GalleryCopy result = CopyIntoGallery(choice.path, folder, copy);
    if (result == GalleryCopy::Failed) return;
    PutThumbnail(s, copy, std::move(thumbnail), fit);
    if (result == GalleryCopy::Copied && AskDeleteOriginal(page)) files::Delete(choice.path);
    ShowScrollSettings(page, s);
    RepaintPictures(page);
}

void OnAddFolder(HWND page, GalleryPage& s)
{
    std::string source = BrowseForFolder(page);
    if (source.empty()) return;
    // Yes deletes every picture of the folder: Enter must not.
    bool deleteOriginals = ui::Message(page, "Would you like to delete [] the originals after addition?",
                                       "Confirmation", ui::kYesNo | ui::kIconQuestion | ui::kDefaultNo) == ui::kIdYes;
    std::string folder = GalleryFolder();
    if (!files::IsFolder(folder)) files::MakeFolder(folder);
    // As the folder dialog leaves it: the chosen folder stays current.
    files::SetCurrentFolder(source);
    std::vector<std::string> refused;
    for (const std::string& name : GalleryPictureNames(source)) {
        std::string original = files::JoinPath(source, name), copy;
        gdi::Bitmap thumbnail;
        ThumbnailFit fit;
        if (!ThumbnailToAdd(original, thumbnail, fit)) {
            refused.push_back(name);
            continue;
        }
        GalleryCopy result = CopyIntoGallery(original, folder, copy);
        if (result == GalleryCopy::Failed) continue;
        PutThumbnail(s, copy, std::move(thumbnail), fit);
        if (result == GalleryCopy::Copied && deleteOriginals) files::Delete(original);
    }
    ShowScrollSettings(page, s);
    RepaintPictures(page);
    ShowRefusedPictures(page, refused);
}

INT_PTR OnCommand(HWND page, WPARAM wParam, LPARAM lParam)
{
    GalleryPage* s = dialogs::StateOf<GalleryPage>(page);
    if (!s) return FALSE;
    int id = LOWORD(wParam);
    // The menu's items come with no control.
    if (!lParam && (id == IDM_GALLERY_VIEW || id == IDM_GALLERY_DELETE)) {
        if (id == IDM_GALLERY_VIEW)
            OpenClickedPicture(page, *s);
        else
            OnDeletePicture(page, *s);
        return TRUE;
    }
    switch (id) {
    case IDC_GALLERY_PAGE_ADD_PICTURE: OnAddPicture(page, *s); return TRUE;
    case IDC_GALLERY_PAGE_ADD_FOLDER: OnAddFolder(page, *s); return TRUE;
    }
    return FALSE;
}

GalleryScroll ScrollRequest(int code)
{
    switch (code) {
    case SB_LINEUP: return GalleryScroll::LineUp;
    case SB_LINEDOWN: return GalleryScroll::LineDown;
    case SB_PAGEUP: return GalleryScroll::PageUp;
    case SB_PAGEDOWN: return GalleryScroll::PageDown;
    case SB_THUMBTRACK: return GalleryScroll::ThumbTrack;
    }
    return GalleryScroll::Other;
}

INT_PTR OnScroll(HWND page, WPARAM wParam)
{
    GalleryPage* s = dialogs::StateOf<GalleryPage>(page);
    GalleryScroll request = ScrollRequest(LOWORD(wParam));
    if (!s || !s->entries.Scroll(request, HIWORD(wParam))) return 0;
    ::SetScrollPos(ScrollBar(page), SB_CTL, s->entries.position, TRUE);
    RepaintPictures(page);
    if (request == GalleryScroll::ThumbTrack) ::UpdateWindow(page);
    return 0;
}

void OnNcDestroy(HWND page)
{
    App.galleryMenu = nullptr;
    dialogs::FreeState<GalleryPage>(page);
}

}  // namespace

INT_PTR CALLBACK GalleryPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Gallery page", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(page);
        case WM_SHOWWINDOW: OnShowWindow(page, static_cast<BOOL>(wParam)); return FALSE;
        case WM_PAINT: OnPaint(page); return TRUE;
        case WM_LBUTTONDBLCLK: OnDoubleClick(page, lParam); return TRUE;
        case WM_RBUTTONUP: OnRightButtonUp(page, lParam); return TRUE;
        case WM_COMMAND: return OnCommand(page, wParam, lParam);
        case WM_VSCROLL:
            if (reinterpret_cast<HWND>(lParam) != ScrollBar(page)) return FALSE;
            return OnScroll(page, wParam);
        case WM_NCDESTROY: OnNcDestroy(page); return FALSE;
        }
        return FALSE;
    });
}
