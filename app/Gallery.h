// The picture gallery's portable half: which files of a film's gallery
// folder are pictures, copying pictures into it, the thumbnail grid (cells,
// hit test, the rows in view), the scroll bar's numbers and the entries in
// the order the page shows them. The page (GalleryPageDialog.cpp) keeps a
// thumbnail bitmap beside each entry and draws with these numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The grid, in page client pixels: cells of 102 x 102 on a pitch of 115,
// four to a row, the first frame at (20, 20). Scroll positions are units
// of 23 pixels, five to a row.
constexpr int32_t kGalleryOrigin = 20;
constexpr int32_t kGalleryCell = 102;
constexpr int32_t kGalleryPitch = 115;
constexpr int32_t kGalleryColumns = 4;
constexpr int32_t kGalleryUnit = 23;
constexpr int32_t kGalleryPage = 15;
constexpr int32_t kGalleryThumbnail = 98;  // a picture is fitted into 98 x 98
constexpr int32_t kGalleryVisiblePictures = 12;

// "%s\Gallery\%i": the film's gallery folder in a profile folder.
std::string GalleryFolderPath(const std::string& profileFolder, int32_t movieId);
// A name that ends, in any letter case, in "jpg", "gif" or "bmp" (no dot
// needed: "scan.jpeg" is none).
bool IsGalleryPictureName(const std::string& name);
// The picture files of a folder, in its listing order; none when the
// folder cannot be read.
std::vector<std::string> GalleryPictureNames(const std::string& folder);
// Whether `path` names a file directly inside `folder` (letter case
// ignored): such a file is the gallery's own, never an "original".
bool IsFileOfFolder(const std::string& path, const std::string& folder);

// Copies `source` into the gallery folder under its own name, replacing a
// file of that name; `copy` gets the copy's path. AlreadyThere: the source
// is a file of the gallery itself, nothing is copied and it must not be
// deleted as an original.
enum class GalleryCopy { Copied, Failed, AlreadyThere };
GalleryCopy CopyIntoGallery(const std::string& source, const std::string& galleryFolder, std::string& copy);

// The scroll bar: maximum = 5 x (rows - 3) + 14, a page of 15, so that the
// largest position is 5 x (rows - 3); shown only for more than 12 pictures.
int32_t GalleryScrollMaximum(int32_t count);
int32_t GalleryLargestPosition(int32_t count);
inline bool GalleryShowsScrollBar(int32_t count) { return count > kGalleryVisiblePictures; }

enum class GalleryScroll { LineUp, LineDown, PageUp, PageDown, ThumbTrack, Other };
// The position after a scroll request (`thumb`: the thumb's position for
// ThumbTrack); the position itself when the request changes nothing.
int32_t NextGalleryPosition(GalleryScroll request, int32_t position, int32_t thumb, int32_t count);

// The area in view, in page client pixels: thumbnails are drawn inside it
// and clicks count only there. The page takes it from its sunken frame as
// the dialog font lays the frame out; the numbers here are the frame under
// a font whose dialog units are 1.5 pixels and more.
struct GalleryView {
    int32_t left = kGalleryOrigin, top = kGalleryOrigin, right = 474, bottom = 357;
};

// The top-left corner of cell k's frame at a draw offset (minus the scroll
// position).
struct GalleryPoint {
    int32_t x = 0, y = 0;
};
GalleryPoint GalleryCellOrigin(int32_t k, int32_t offset);
// The cell under a page point, or -1: inside the view, within a frame (not
// in a gap) and below `drawn`.
int32_t GalleryHitTest(int32_t x, int32_t y, int32_t offset, int32_t drawn, const GalleryView& view = GalleryView());
// The cells whose frames reach into the view: [first, end).
void GalleryVisibleCells(int32_t offset, int32_t drawn, int32_t& first, int32_t& end,
                         const GalleryView& view = GalleryView());

// A picture of width x height pixels fitted into 98 x 98 in its cell,
// keeping its aspect ratio: its size and its place from the frame's corner.
// False for a picture without size, which takes no cell.
struct ThumbnailFit {
    int32_t x = 0, y = 0, width = 0, height = 0;
};
bool FitThumbnail(int32_t width, int32_t height, ThumbnailFit& fit);

// The entries of the page in the order it shows them, with the scroll
// position.
class GalleryEntries {
public:
    struct Entry {
        std::string path;
        ThumbnailFit fit;
    };
    // A picture of the same path (letter case ignored) replaces its entry in
    // its place; any other goes at the end. Answers the entry's index and
    // whether it was appended.
    struct Placed {
        size_t index = 0;
        bool appended = false;
    };
    Placed Put(const std::string& path, const ThumbnailFit& fit);
    // Removes an entry; the view returns to the top.
    void Remove(size_t index);
    void Clear();
    size_t Count() const { return entries_.size(); }
    const Entry& At(size_t index) const { return entries_[index]; }

    int32_t position = 0;
    int32_t DrawOffset() const { return -position; }
    // A scroll request; true when the position changed.
    bool Scroll(GalleryScroll request, int32_t thumb);
    int32_t HitTest(int32_t x, int32_t y, const GalleryView& view = GalleryView()) const;

private:
    std::vector<Entry> entries_;
};
