// The gallery's numbers: scroll bar settings by picture count, scrolling,
// the cell grid and its hit test after scrolling, the thumbnail fits, the
// rows in view, the entries' order, the picture names and copying into the
// gallery without ever treating its own files as originals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Gallery.h"
#include "platform/files.h"
#include "tests/support/TestSupport.h"

using testing_support::TempFolder;
using testing_support::WriteFile;

TEST(Gallery, ScrollBarNumbersByPictureCount)
{
    struct Case {
        int count;
        bool shown;
        int maximum;
        int largest;
    } cases[] = {{0, false, -1, 0}, {12, false, 14, 0}, {13, true, 19, 5},
                 {16, true, 19, 5}, {17, true, 24, 10}, {40, true, 49, 35}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.shown, GalleryShowsScrollBar(c.count)) << c.count;
        EXPECT_EQ(c.maximum, GalleryScrollMaximum(c.count)) << c.count;
        EXPECT_EQ(c.largest, GalleryLargestPosition(c.count)) << c.count;
    }
}

TEST(Gallery, ScrollRequestsStayWithinTheRows)
{
    const int count = 40;  // largest position 35
    struct Case {
        GalleryScroll request;
        int from, thumb, to;
    } cases[] = {
        {GalleryScroll::LineUp, 0, 0, 0},       {GalleryScroll::LineUp, 4, 0, 3},
        {GalleryScroll::LineDown, 35, 0, 35},   {GalleryScroll::LineDown, 3, 0, 4},
        {GalleryScroll::PageUp, 14, 0, 0},      {GalleryScroll::PageUp, 20, 0, 5},
        {GalleryScroll::PageDown, 25, 0, 35},   {GalleryScroll::PageDown, 5, 0, 20},
        {GalleryScroll::ThumbTrack, 0, 12, 12}, {GalleryScroll::ThumbTrack, 0, 99, 35},
        {GalleryScroll::Other, 7, 0, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.to, NextGalleryPosition(c.request, c.from, c.thumb, count)) << c.from << " " << c.thumb;
}

TEST(Gallery, HitTestFindsTheFrameUnderThePoint)
{
    // The second frame ends at x = 20 + 115 + 102; one pixel more is the gap.
    EXPECT_EQ(1, GalleryHitTest(20 + 115 + 102, 30, 0, 13));
    EXPECT_EQ(-1, GalleryHitTest(20 + 115 + 103, 30, 0, 13));
    EXPECT_EQ(0, GalleryHitTest(20, 20, 0, 13));
    EXPECT_EQ(-1, GalleryHitTest(19, 30, 0, 13));
    EXPECT_EQ(-1, GalleryHitTest(30, 20 + 102 + 1, 0, 13));  // the gap below the first row
    EXPECT_EQ(4, GalleryHitTest(30, 20 + 115 + 5, 0, 13));
    EXPECT_EQ(-1, GalleryHitTest(30 + 115, 20 + 115 + 5, 0, 5));  // only five pictures: no sixth
    EXPECT_EQ(-1, GalleryHitTest(480, 30, 0, 13));
    // Scrolled down one row (position 5): the fifth picture is at the top left.
    EXPECT_EQ(4, GalleryHitTest(30, 30, -5, 13));
    EXPECT_EQ(20, GalleryCellOrigin(4, -5).y);
    EXPECT_EQ(20 + 2 * 115, GalleryCellOrigin(6, -5).x);

    GalleryEntries entries;
    for (int i = 0; i < 13; ++i) entries.Put("p" + std::to_string(i) + ".jpg", ThumbnailFit());
    EXPECT_TRUE(entries.Scroll(GalleryScroll::ThumbTrack, 5));
    EXPECT_EQ(4, entries.HitTest(30, 30));
    EXPECT_FALSE(entries.Scroll(GalleryScroll::LineDown, 0));  // already at the bottom
    entries.Remove(0);
    EXPECT_EQ(0, entries.position);  // back to the top
    EXPECT_EQ(12u, entries.Count());
}

TEST(Gallery, OnlyTheRowsInViewAreDrawn)
{
    struct Case {
        int offset, drawn, first, end;
    } cases[] = {{0, 40, 0, 12}, {0, 5, 0, 5}, {-5, 40, 4, 16}, {-2, 40, 0, 16}, {-35, 40, 28, 40}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        int first = -1, end = -1;
        GalleryVisibleCells(c.offset, c.drawn, first, end);
        EXPECT_EQ(c.first, first) << c.offset << " " << c.drawn;
        EXPECT_EQ(c.end, end) << c.offset << " " << c.drawn;
    }
}

// The view is the frame as the dialog font lays it out: under a font of
// 1.5-pixel dialog units the frame ends at y = 334, so the third row (from
// y = 250 to 352) shows only down to there, and a point below the frame
// (over the buttons) hits nothing.
TEST(Gallery, TheViewBoundsTheRowsDrawnAndTheClicksThatCount)
{
    GalleryView frame;
    frame.left = 12;
    frame.top = 12;
    frame.right = 470;
    frame.bottom = 334;
    struct Hit {
        int x, y, offset, expected;
    } hits[] = {
        {30, 333, 0, 8},   {30, 334, 0, -1},
        {30, 340, 0, -1},  // the third row, then below the frame
        {15, 30, 0, -1},   {20 + 3 * 115 + 5, 30, 0, 3},
        {471, 30, 0, -1},  // left of the grid, the scroll bar
        {30, 11, -1, -1},  {30, 13, -1, 0},
        {30, 100, -1, -1},  // scrolled a unit: the first row is -3 to 99
    };
    for (const Hit& h : hits)
        EXPECT_EQ(h.expected, GalleryHitTest(h.x, h.y, h.offset, 13, frame))
            << h.x << ", " << h.y << " at " << h.offset;

    struct Rows {
        int bottom, offset, first, end;
    } rows[] = {{334, 0, 0, 12}, {250, 0, 0, 8}, {251, 0, 0, 12}, {135, 0, 0, 4}, {136, 0, 0, 8}, {334, -5, 4, 16}};
    for (const Rows& r : rows) {
        GalleryView view = frame;
        view.bottom = r.bottom;
        int first = -1, end = -1;
        GalleryVisibleCells(r.offset, 40, first, end, view);
        EXPECT_EQ(r.first, first) << r.bottom << " " << r.offset;
        EXPECT_EQ(r.end, end) << r.bottom << " " << r.offset;
    }
    GalleryEntries entries;
    for (int i = 0; i < 13; ++i) entries.Put("p" + std::to_string(i) + ".jpg", ThumbnailFit());
    EXPECT_EQ(8, entries.HitTest(30, 300, frame));
    EXPECT_EQ(-1, entries.HitTest(30, 345, frame));
}

TEST(Gallery, ThumbnailsKeepTheirAspectRatioInNinetyEightPixels)
{
    struct Case {
        int width, height;
        bool fits;
        int x, y, w, h;
    } cases[] = {
        {640, 480, true, 2, 13, 98, 73}, {480, 640, true, 13, 2, 73, 98},
        {300, 300, true, 1, 2, 98, 98},  {4000, 10, false, 0, 0, 0, 0},  // too flat to keep a line: no cell
        {640, 0, false, 0, 0, 0, 0},     {0, 480, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ThumbnailFit fit;
        EXPECT_EQ(c.fits, FitThumbnail(c.width, c.height, fit)) << c.width << "x" << c.height;
        if (!c.fits) continue;
        EXPECT_EQ(c.x, fit.x) << c.width << "x" << c.height;
        EXPECT_EQ(c.y, fit.y) << c.width << "x" << c.height;
        EXPECT_EQ(c.w, fit.width) << c.width << "x" << c.height;
        EXPECT_EQ(c.h, fit.height) << c.width << "x" << c.height;
    }
}

TEST(Gallery, ASameNamedPictureReplacesItsEntryInPlace)
{
    GalleryEntries entries;
    ThumbnailFit small, large;
    small.width = 10;
    large.width = 98;
    EXPECT_TRUE(entries.Put("G\\a.jpg", small).appended);
    EXPECT_TRUE(entries.Put("G\\b.jpg", small).appended);
    GalleryEntries::Placed placed = entries.Put("g\\A.JPG", large);
    EXPECT_FALSE(placed.appended);
    EXPECT_EQ(0u, placed.index);
    ASSERT_EQ(2u, entries.Count());
    EXPECT_EQ(98, entries.At(0).fit.width);
    EXPECT_EQ("G\\b.jpg", entries.At(1).path);
}

TEST(Gallery, PictureNamesAndCopiesIntoTheGallery)
{
    TempFolder folder;
    std::string gallery = GalleryFolderPath(folder.Path(), 7);
    EXPECT_EQ(folder.Path() + "\\Gallery\\7", gallery);
    ASSERT_TRUE(files::MakeFolder(folder / "Gallery"));
    ASSERT_TRUE(files::MakeFolder(gallery));
    for (const char* name : {"x.JPG", "photo.gif", "scan.jpeg", "shot.bmp", "notes.txt", "jpg"})
        WriteFile(gallery + "\\" + name, "data");
    ASSERT_TRUE(files::MakeFolder(gallery + "\\sub.jpg"));
    std::vector<std::string> names = GalleryPictureNames(gallery);
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"jpg", "photo.gif", "shot.bmp", "x.JPG"}), names);
    EXPECT_TRUE(GalleryPictureNames(folder / "missing").empty());

    // A picture from elsewhere is copied under its own name, replacing one.
    ASSERT_TRUE(files::MakeFolder(folder / "camera"));
    WriteFile(folder / "camera\\x.JPG", "new");
    std::string copy;
    EXPECT_EQ(GalleryCopy::Copied, CopyIntoGallery(folder / "camera\\x.JPG", gallery, copy));
    EXPECT_EQ(gallery + "\\x.JPG", copy);
    EXPECT_EQ("new", testing_support::ReadFile(copy));
    // A file of the gallery itself (in any letter case) is no original.
    EXPECT_EQ(GalleryCopy::AlreadyThere, CopyIntoGallery(gallery + "\\photo.gif", gallery + "\\", copy));
    EXPECT_TRUE(IsFileOfFolder(gallery + "\\photo.gif", folder.Path() + "\\GALLERY\\7"));
    EXPECT_FALSE(IsFileOfFolder(gallery + "\\sub\\photo.gif", gallery));
    EXPECT_TRUE(files::Exists(gallery + "\\photo.gif"));
    EXPECT_EQ(GalleryCopy::Failed, CopyIntoGallery(folder / "camera\\gone.jpg", gallery, copy));
}
