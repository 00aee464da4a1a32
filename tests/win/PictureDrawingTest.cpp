// Pictures as the windows draw them under Wine: a cover, a gallery
// thumbnail and a skin's screenshot shrunk to their places keep the colours
// of their files (a checkerboard of yellow and navy pixels averages to an
// olive grey, where a shrink that ANDs the dropped pixels makes it black),
// and a tall cover on the film-database page stays clear of its Update
// button.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CoverPictureControl_win.h"
#include "app/SkinFolderList.h"
#include "app/SkinsDialog.h"
#include "retrieval/CoverFiles.h"
#include "retrieval/CoverPicture_win.h"
#include "tests/win/MoviePagesFixture.h"

using testing_support::WriteFile;

using namespace movie_pages;

namespace {

constexpr int kIMDbTab = 1;

// A 24-bit bitmap file of width x height pixels, each the colour that
// `colour` gives for its column and row.
template <class Colour>
std::string BitmapFile(int width, int height, Colour colour)
{
    int stride = (width * 3 + 3) & ~3;
    std::string pixels(static_cast<size_t>(stride) * height, '\0');
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            COLORREF c = colour(x, height - 1 - row);  // the file keeps its rows bottom up
            char* p = &pixels[static_cast<size_t>(row) * stride + x * 3];
            p[0] = static_cast<char>(GetBValue(c));
            p[1] = static_cast<char>(GetGValue(c));
            p[2] = static_cast<char>(GetRValue(c));
        }
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
    return std::string(reinterpret_cast<const char*>(&file), sizeof file) +
           std::string(reinterpret_cast<const char*>(&info), sizeof info) + pixels;
}

// Yellow and navy pixels in turn, both ways: a picture whose every shrink
// drops pixels of both colours.
std::string Checkerboard(int width, int height)
{
    return BitmapFile(width, height, [](int x, int y) { return (x + y) % 2 ? RGB(255, 255, 0) : RGB(0, 0, 128); });
}

struct Mean {
    int r = 0, g = 0, b = 0;
};

// The mean colour of a rectangle of a picture (window coordinates).
Mean MeanOf(const WindowPicture& picture, const RECT& area)
{
    long long r = 0, g = 0, b = 0, n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            COLORREF c = picture.Pixel(x, y);
            r += GetRValue(c);
            g += GetGValue(c);
            b += GetBValue(c);
            ++n;
        }
    if (n == 0) return Mean{};
    return Mean{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

// The checkerboard's own mean, (127, 127, 64), give or take what a halftone
// shrink rounds.
void ExpectCheckerboardColours(const Mean& mean, const char* where)
{
    EXPECT_NEAR(127, mean.r, 25) << where << ": the picture is drawn darker or lighter than its file";
    EXPECT_NEAR(127, mean.g, 25) << where;
    EXPECT_NEAR(64, mean.b, 25) << where;
}

// A child's client rectangle in the window coordinates of `top`.
RECT ClientIn(HWND top, HWND child)
{
    RECT r{}, frame{};
    ::GetClientRect(child, &r);
    ::MapWindowPoints(child, nullptr, reinterpret_cast<POINT*>(&r), 2);
    ::GetWindowRect(top, &frame);
    ::OffsetRect(&r, -frame.left, -frame.top);
    return r;
}

class PictureDrawingTest : public MoviePagesTest {
protected:
    void TearDown() override
    {
        MoviePagesTest::TearDown();
        ReleaseCoverPicture();
    }
    HWND OpenIMDbPage(const std::string& coverBytes)
    {
        WriteFile(CoverPath(Config.dataFolder, movieId), coverBytes);
        OpenInfo();
        ChooseTab(info, kIMDbTab);
        return App.imdbPage;
    }
};

}  // namespace

TEST_F(PictureDrawingTest, AShrunkCoverKeepsTheColoursOfItsFile)
{
    fixture::Installation install;
    Start(install, "Heat");
    HWND page = OpenIMDbPage(Checkerboard(300, 450));
    HWND cover = ::GetDlgItem(page, IDC_IMDB_PAGE_COVER);
    CoverFit fit = CoverControlFit(cover);
    ASSERT_EQ(100, fit.width);
    ASSERT_EQ(150, fit.height);
    WindowPicture picture(info);
    picture.Save("movie-info-imdb-checkerboard-cover");
    RECT drawn = ClientIn(info, cover);
    drawn.right = drawn.left + fit.width;
    drawn.bottom = drawn.top + fit.height;
    ExpectCheckerboardColours(MeanOf(picture, drawn), "the cover");
}

TEST_F(PictureDrawingTest, AShrunkThumbnailKeepsTheColoursOfItsFile)
{
    fixture::Installation install;
    Start(install, "Heat");
    std::string gallery = install.Path("Profiles\\Anna\\Gallery\\" + std::to_string(movieId));
    ASSERT_TRUE(files::MakeFolder(gallery));
    WriteFile(gallery + "\\board.bmp", Checkerboard(400, 300));
    OpenInfo();
    ChooseTab(info, kGalleryTab);
    WindowPicture picture(info);
    picture.Save("gallery-page-checkerboard");
    // The first cell's picture: 98 x 73 at (2, 13) in the frame at (20, 20).
    POINT corner = {20 + 2, 20 + 13};
    ::MapWindowPoints(App.galleryPage, nullptr, &corner, 1);
    RECT frame{};
    ::GetWindowRect(info, &frame);
    RECT drawn = {corner.x - frame.left, corner.y - frame.top, 0, 0};
    drawn.right = drawn.left + 98;
    drawn.bottom = drawn.top + 73;
    ExpectCheckerboardColours(MeanOf(picture, drawn), "the thumbnail");
}

TEST_F(PictureDrawingTest, AShrunkSkinScreenshotKeepsTheColoursOfItsFile)
{
    fixture::Installation install;
    testing_support::MakeSkin(install.Folder() + "\\", "Board");
    WriteFile(install.Path("Skins\\Board\\Screenshot.bmp"), Checkerboard(720, 512));
    Start(install, "Heat");
    HWND dialog = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_SKINS), window, SkinsDlgProc, 0);
    ASSERT_NE(nullptr, dialog);
    ::ShowWindow(dialog, SW_SHOW);
    HWND list = ::GetDlgItem(dialog, IDC_SKINS_LIST);
    ::SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Board"));
    ::SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    ASSERT_NE(nullptr, CoverPicture);
    HWND preview = ::GetDlgItem(dialog, IDC_SKINS_PREVIEW);
    RECT area{};
    ::GetClientRect(preview, &area);
    PreviewFit fit = FitPreview(720, 512, area.right, area.bottom);
    ASSERT_TRUE(fit.draws);
    ASSERT_LT(fit.width, 720);
    WindowPicture picture(dialog);
    picture.Save("skins-dialog-checkerboard-preview");
    RECT drawn = ClientIn(dialog, preview);
    ::OffsetRect(&drawn, fit.x, fit.y);
    drawn.right = drawn.left + fit.width;
    drawn.bottom = drawn.top + fit.height;
    ExpectCheckerboardColours(MeanOf(picture, drawn), "the skin's screenshot");
    ::DestroyWindow(dialog);
}

// A cover of 120 x 600: the one-limit rule makes it 100 x 500, which would
// reach over the Update button below it and take its clicks. It is fitted
// into the room above the button instead, at its aspect ratio.
TEST_F(PictureDrawingTest, ATallCoverStaysClearOfTheUpdateButton)
{
    fixture::Installation install;
    Start(install, "Heat");
    HWND page = OpenIMDbPage(BitmapFile(120, 600, [](int, int) { return RGB(40, 90, 160); }));
    HWND cover = ::GetDlgItem(page, IDC_IMDB_PAGE_COVER);
    HWND update = ::GetDlgItem(page, IDC_IMDB_PAGE_UPDATE);
    RECT coverRect = ClientRectIn(page, IDC_IMDB_PAGE_COVER), updateRect = ClientRectIn(page, IDC_IMDB_PAGE_UPDATE);
    RECT overlap{};
    EXPECT_FALSE(::IntersectRect(&overlap, &coverRect, &updateRect)) << "the cover reaches over the Update button";
    // A click on the button's middle is the button's.
    POINT middle = {(updateRect.left + updateRect.right) / 2, (updateRect.top + updateRect.bottom) / 2};
    EXPECT_EQ(update, ::ChildWindowFromPointEx(page, middle, CWP_SKIPINVISIBLE));
    CoverFit fit = CoverControlFit(cover);
    EXPECT_GT(fit.height, 140);  // as tall as the room lets it be
    EXPECT_NEAR(fit.width * 5, fit.height, 5) << fit.width << " x " << fit.height;
    EXPECT_EQ(fit.width + 7, coverRect.right - coverRect.left);
    EXPECT_EQ(fit.height + 7, coverRect.bottom - coverRect.top);
    WindowPicture(info).Save("movie-info-imdb-tall-cover");
}
