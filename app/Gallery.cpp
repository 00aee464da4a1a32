// The picture gallery's portable half.
#include "app/Gallery.h"

#include "platform/files.h"
#include "store/TextUtil.h"

// Holds the gallery's rules apart from any window: where a film's pictures lie, which files count,
// how the page scrolls, and which cell lies under a point. GalleryEntries keeps the pictures and
// the scroll position, and leaves the arithmetic to the free functions. GalleryCellOrigin,
// GalleryHitTest and GalleryVisibleCells share one grid and one vertical offset, which goes below
// zero as the page moves up, so they have to change together.
std::string GalleryFolderPath(const std::string& profileFolder, int32_t movieId)
{
    return files::JoinPath(files::JoinPath(profileFolder, "Gallery"), std::to_string(movieId));
}

// Looks at the last three characters only, in any letter case: "a.JPG" counts, while "a.jpeg" ends
// in "peg" and does not.
bool IsGalleryPictureName(const std::string& name)
{
    if (name.size() < 3) return false;
    std::string end = name.substr(name.size() - 3);
    return EqualsNoCase(end, "jpg") || EqualsNoCase(end, "gif") || EqualsNoCase(end, "bmp");
}

std::vector<std::string> GalleryPictureNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::vector<files::FolderEntry> entries;
    // A folder that cannot be listed gives the same empty result as one without pictures.
    if (!files::ListFolder(folder, entries)) return names;
    for (const files::FolderEntry& entry : entries)
        if (!entry.isFolder && IsGalleryPictureName(entry.name)) names.push_back(entry.name);
    return names;
}

namespace {

std::string FolderOf(const std::string& path)
{
    size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// Also cuts at a colon, so "C:a.jpg" gives "a.jpg".
std::string NameOf(const std::string& path)
{
    size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string WithoutTrailingSeparators(std::string path)
{
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    return path;
}

}  // namespace

// Compares text only, with slashes made alike and letter case ignored: "C:/Gallery/12/a.jpg" is in
// "c:\gallery\12\". Files in subfolders do not match, and neither does a path without a folder.
bool IsFileOfFolder(const std::string& path, const std::string& folder)
{
    std::string a = FolderOf(path), b = WithoutTrailingSeparators(folder);
    for (char& c : a)
        if (c == '/') c = '\\';
    for (char& c : b)
        if (c == '/') c = '\\';
    return !a.empty() && EqualsNoCase(a, b);
}

// `copy` receives the target path whatever the outcome, Failed included.
GalleryCopy CopyIntoGallery(const std::string& source, const std::string& galleryFolder, std::string& copy)
{
    copy = files::JoinPath(WithoutTrailingSeparators(galleryFolder), NameOf(source));
    // Has to precede the copy, or a picture picked from the gallery itself would be copied onto
    // itself.
    if (IsFileOfFolder(source, galleryFolder)) return GalleryCopy::AlreadyThere;
    return files::Copy(source, copy, false) ? GalleryCopy::Copied : GalleryCopy::Failed;
}

int32_t GalleryScrollMaximum(int32_t count)
{
    // A row that is only partly filled counts as a whole one. Four rows give 5 x 1 + 14 = 19, and
    // each further row adds 5.
    int32_t rows = count / kGalleryColumns + (count % kGalleryColumns ? 1 : 0);
    return 5 * (rows - 3) + 14;
}

int32_t GalleryLargestPosition(int32_t count)
{
    // The last position a scroll bar with this maximum and page size can reach; with few pictures
    // it falls below zero and becomes 0.
    int32_t largest = GalleryScrollMaximum(count) + 1 - kGalleryPage;
    return largest > 0 ? largest : 0;
}

int32_t NextGalleryPosition(GalleryScroll request, int32_t position, int32_t thumb, int32_t count)
{
    int32_t largest = GalleryLargestPosition(count);
    switch (request) {
    case GalleryScroll::LineUp: return position > 0 ? position - 1 : position;
    case GalleryScroll::LineDown: return position < largest ? position + 1 : position;
    case GalleryScroll::PageUp: return position < kGalleryPage ? 0 : position - kGalleryPage;
    // Compares the distance left with a page, so the last step lands exactly on the end.
    case GalleryScroll::PageDown: return largest - position < kGalleryPage ? largest : position + kGalleryPage;
    case GalleryScroll::ThumbTrack: return thumb < 0 ? 0 : (thumb > largest ? largest : thumb);
    case GalleryScroll::Other: break;
    }
    return position;
}

// The offset moves y alone. With no offset, row 2 starts at 20 + 2 x 115 = 250.
GalleryPoint GalleryCellOrigin(int32_t k, int32_t offset)
{
    GalleryPoint point;
    point.x = kGalleryOrigin + (k % kGalleryColumns) * kGalleryPitch;
    point.y = kGalleryOrigin + offset * kGalleryUnit + (k / kGalleryColumns) * kGalleryPitch;
    return point;
}

int32_t GalleryHitTest(int32_t x, int32_t y, int32_t offset, int32_t drawn, const GalleryView& view)
{
    if (x < view.left || x >= view.right || y < view.top || y >= view.bottom) return -1;
    int32_t dy = y - (offset * kGalleryUnit + kGalleryOrigin);
    if (x < kGalleryOrigin || dy < 0) return -1;
    int32_t column = (x - kGalleryOrigin) / kGalleryPitch;
    int32_t row = dy / kGalleryPitch;
    int32_t index = column + kGalleryColumns * row;
    if (x - kGalleryOrigin > column * kGalleryPitch + kGalleryCell) return -1;
    if (dy >= row * kGalleryPitch + kGalleryCell) return -1;
    return index < drawn ? index : -1;
}

void GalleryVisibleCells(int32_t offset, int32_t drawn, int32_t& first, int32_t& end, const GalleryView& view)
{
    // Row r's frame spans the page lines top .. top + 102, with
    // top = 20 - shift + r x 115; it is in view while it reaches below the
    // view's top and starts above its bottom.
    int32_t shift = offset < 0 ? -offset * kGalleryUnit : 0;
    int32_t reach = shift + view.top - kGalleryOrigin;  // the view's top, from the first row's
    int32_t firstRow = reach < kGalleryCell ? 0 : (reach - kGalleryCell) / kGalleryPitch + 1;
    int32_t below = view.bottom - kGalleryOrigin - 1 + shift;  // the view's last line, likewise
    int32_t lastRow = below < 0 ? -1 : below / kGalleryPitch;
    first = firstRow * kGalleryColumns;
    end = (lastRow + 1) * kGalleryColumns;
    if (end < first) end = first;
    if (first > drawn) first = drawn;
    if (end > drawn) end = drawn;
}

bool FitThumbnail(int32_t width, int32_t height, ThumbnailFit& fit)
{
    fit = ThumbnailFit();
    if (width <= 0 || height <= 0) return false;
    double ratio = static_cast<double>(width) / height;
    if (ratio > 1.0) {
        fit.width = kGalleryThumbnail;
        // The longer side is fixed and the other follows the ratio, then is centred in 100: a 200
        // x 100 picture gets height 50 - 2 = 48 and y = 26.
        fit.height = static_cast<int32_t>(100.0 / ratio - 2.0);
        fit.x = 2;
        fit.y = (100 - fit.height) / 2;
    } else {
        fit.width = static_cast<int32_t>(100.0 * ratio - 2.0);
        fit.height = kGalleryThumbnail;
        fit.x = (100 - fit.width) / 2;
        fit.y = 2;
    }
    // Very long or very tall pictures shrink to nothing: a ratio of 40 gives 2.5 - 2, cut to
    // height 0, and the result is false.
    return fit.width > 0 && fit.height > 0;
}

GalleryEntries::Placed GalleryEntries::Put(const std::string& path, const ThumbnailFit& fit)
{
    Placed placed;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!EqualsNoCase(entries_[i].path, path)) continue;
        // A known path keeps its index and its first spelling; only the fit is renewed.
        entries_[i].fit = fit;
        placed.index = i;
        return placed;
    }
    entries_.push_back({path, fit});
    placed.index = entries_.size() - 1;
    placed.appended = true;
    return placed;
}

void GalleryEntries::Remove(size_t index)
{
    if (index >= entries_.size()) return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    // Fewer pictures can lower the largest position, so the old one might lie past the end; the
    // page goes back to the top.
    position = 0;
}

void GalleryEntries::Clear()
{
    entries_.clear();
    position = 0;
}

// True only when the position has changed, so the caller can tell whether there is anything to
// redraw.
bool GalleryEntries::Scroll(GalleryScroll request, int32_t thumb)
{
    int32_t next = NextGalleryPosition(request, position, thumb, static_cast<int32_t>(entries_.size()));
    if (next == position) return false;
    position = next;
    return true;
}

int32_t GalleryEntries::HitTest(int32_t x, int32_t y, const GalleryView& view) const
{
    return GalleryHitTest(x, y, DrawOffset(), static_cast<int32_t>(entries_.size()), view);
}
