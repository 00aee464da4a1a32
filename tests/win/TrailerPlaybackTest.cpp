// The trailer page under Wine as a user meets it: the Movie Info window
// opened modally from the film list, its Trailers tab and Play button
// clicked as a user's clicks come, and the window read as it painted
// itself while the trailer plays. The page painted whole after the video is
// fitted, the video filling its panel (also back from full screen), the
// time and the slider back at the start after a loop, trailers of the
// common codecs made by ffmpeg, and a trailer added to a film without a
// trailer folder.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/thread.h"
#include "tests/win/MoviePagesFixture.h"

using testing_support::WriteFile;

using namespace movie_pages;

namespace {

constexpr COLORREF kFrameGrey = RGB(0x76, 0x76, 0x76);

// Colours within `tolerance` in each channel: decoded pictures come a
// step or two off the colour they were made of.
bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// The trailers ffmpeg made for these tests (make-trailer-clips.sh).
std::string Clip(const std::string& name)
{
    return testing_support::ReadFile(testing_support::TreePath(FS_TRAILER_CLIPS) + "\\" + name);
}

// Waits on the user's thread, without pumping: the window's own thread
// runs its modal loop meanwhile.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = 60000)
{
    DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > timeoutMs) return false;
        ::Sleep(20);
    }
    return true;
}

// A user's click on a control: the press and the release posted to it, so
// that they come through the window's (modal) message loop as a click of
// the hand does. Nothing goes through the display's real mouse, which the
// test programs running beside this one share.
void MouseClickAt(HWND control, POINT client)
{
    LPARAM at = MAKELPARAM(client.x, client.y);
    ::PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(control, WM_LBUTTONUP, 0, at);
}

void MouseClick(HWND control)
{
    RECT r{};
    ::GetClientRect(control, &r);
    MouseClickAt(control, POINT{r.right / 2, r.bottom / 2});
}

// The rectangle of a child in the window coordinates of `top`.
RECT RectIn(HWND top, HWND child)
{
    RECT r{}, frame{};
    ::GetWindowRect(child, &r);
    ::GetWindowRect(top, &frame);
    ::OffsetRect(&r, -frame.left, -frame.top);
    return r;
}

// Where two pictures of one window differ outside `skip`, as a count and
// the rectangle around them.
std::string Differences(const WindowPicture& a, const WindowPicture& b, const std::vector<RECT>& skip)
{
    if (a.Width() != b.Width() || a.Height() != b.Height()) return "pictures of different sizes";
    int count = 0, left = a.Width(), top = a.Height(), right = 0, bottom = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            POINT p{x, y};
            if (std::any_of(skip.begin(), skip.end(), [&](const RECT& r) { return ::PtInRect(&r, p) != FALSE; }))
                continue;
            if (a.Pixel(x, y) == b.Pixel(x, y)) continue;
            ++count;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    if (count == 0) return "none";
    return std::to_string(count) + " pixels within (" + std::to_string(left) + ", " + std::to_string(top) + ") - (" +
           std::to_string(right) + ", " + std::to_string(bottom) + ")";
}

std::string TextOf(HWND control)
{
    char text[64] = "";
    ::SendMessageA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

class TrailerPlaybackTest : public MoviePagesTest {
protected:
    // Opens the Movie Info window on the film as Enter on the film list
    // does, modally; `steps` run on a user's thread once its Trailers tab
    // is chosen with a click. The window is closed afterwards.
    void WithTrailerPage(const std::string& title, const std::function<void(HWND movieInfo, HWND trailers)>& steps)
    {
        LRESULT line = ::SendMessageA(App.mainList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(title.c_str()));
        ASSERT_NE(LB_ERR, line);
        ::SendMessageA(App.mainList, LB_SETSEL, FALSE, -1);
        ::SendMessageA(App.mainList, LB_SETSEL, TRUE, line);
        std::thread user([&] {
            HWND shown = testing_support::WaitForOwnWindow(title.c_str());
            if (!shown) return;
            HWND tab = ::GetDlgItem(shown, IDC_MOVIE_INFO_TABS);
            RECT item{};
            ::SendMessageA(tab, TCM_GETITEMRECT, kTrailerTab, reinterpret_cast<LPARAM>(&item));
            MouseClickAt(tab, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
            if (WaitUntil([&] { return App.trailerPage && ::IsWindowVisible(App.trailerPage); }))
                steps(shown, App.trailerPage);
            else
                ADD_FAILURE() << "the Trailers tab did not show";
            ::PostMessageA(shown, WM_CLOSE, 0, 0);
        });
        ::SendMessageA(App.mainList, WM_KEYDOWN, VK_RETURN, 0);
        user.join();
    }

    // Clicks Play on the chosen trailer and waits until its frames show in
    // the middle of the panel.
    static bool PlayUntilShown(HWND trailers, int tolerance = 0)
    {
        MouseClick(::GetDlgItem(trailers, IDC_TRAILER_PAGE_PLAY));
        return WaitUntil([&] { return Near(VideoPixel(trailers, 50, 50), kFrameGrey, tolerance); });
    }

    // The colour at a point of the panel, given in percent of its size, as
    // the window's own surface holds it (which other windows on the display
    // do not touch). Read on the window's own thread, between two of its
    // messages, as the pictures are.
    static COLORREF VideoPixel(HWND trailers, int xPercent, int yPercent)
    {
        return thread::RunOnGuiThread([&] {
            HWND movieInfo = ::GetAncestor(trailers, GA_ROOT);
            RECT panel = RectIn(movieInfo, ::GetDlgItem(trailers, IDC_TRAILER_PAGE_VIDEO));
            int x = panel.left + (panel.right - panel.left - 1) * xPercent / 100;
            int y = panel.top + (panel.bottom - panel.top - 1) * yPercent / 100;
            gdi::WindowDC surface(movieInfo, true);
            return ::GetPixel(surface.Get(), x, y);
        });
    }

    // The trailer plays; what the window shows must be what a repaint of
    // the whole window draws, but for the parts that move while it plays
    // (the video, the time, the slider), and the video must cover its
    // panel, edges and corners. The pictures are taken on the window's own
    // thread, between two of its messages.
    static void ExpectPaintedWholeAndFilled(HWND movieInfo, HWND trailers, const std::string& shot, int tolerance = 0)
    {
        // Whatever repaint is pending has had its time.
        ::Sleep(500);
        std::vector<std::string> unfilled;
        std::string differences = thread::RunOnGuiThread([&] {
            WindowPicture shown(movieInfo, WindowPicture::kOwnSurface, WindowPicture::kAsPainted);
            shown.Save(shot);
            RECT panel = RectIn(movieInfo, ::GetDlgItem(trailers, IDC_TRAILER_PAGE_VIDEO));
            for (POINT p :
                 {POINT{0, 0}, POINT{100, 0}, POINT{0, 100}, POINT{100, 100}, POINT{50, 100}, POINT{100, 50}}) {
                int x = panel.left + (panel.right - panel.left - 1) * p.x / 100;
                int y = panel.top + (panel.bottom - panel.top - 1) * p.y / 100;
                if (!Near(shown.Pixel(x, y), kFrameGrey, tolerance))
                    unfilled.push_back(std::to_string(p.x) + "%, " + std::to_string(p.y) + "%");
            }
            WindowPicture whole(movieInfo);
            std::vector<RECT> moving;
            for (int id : {IDC_TRAILER_PAGE_VIDEO, IDC_TRAILER_PAGE_TIME, IDC_TRAILER_PAGE_POSITION})
                moving.push_back(RectIn(movieInfo, ::GetDlgItem(trailers, id)));
            return Differences(shown, whole, moving);
        });
        EXPECT_EQ("none", differences) << "parts of the window were left unpainted";
        EXPECT_EQ(std::vector<std::string>{}, unfilled) << "the video leaves these points of its panel unfilled";
    }

    void AddFolderTrailer(const std::string& name, const std::string& bytes)
    {
        std::string folder = TrailerFolderPath(Config.dataFolder, movieId);
        ASSERT_TRUE(files::IsFolder(folder) || files::MakeFolder(folder));
        WriteFile(folder + "\\" + name, bytes);
    }
};

}  // namespace

// A video wider than the panel makes the page, the tab control and the
// window shorter, a square one taller; either way the controls below the
// panel move, and the whole window is painted again.
TEST_F(TrailerPlaybackTest, AfterTheVideoIsFittedTheWindowIsPaintedWholeAndTheVideoFillsThePanel)
{
    fixture::Installation install;
    Start(install, "Heat");
    AddFolderTrailer("tall.avi", UncompressedAvi(48, 48));
    AddFolderTrailer("wide.avi", UncompressedAvi(64, 36));
    WithTrailerPage("Heat", [&](HWND movieInfo, HWND trailers) {
        HWND list = ::GetDlgItem(trailers, IDC_TRAILER_PAGE_LIST);
        for (const char* name : {"wide.avi", "tall.avi"}) {
            SCOPED_TRACE(name);
            ::SendMessageA(list, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
            ASSERT_TRUE(PlayUntilShown(trailers)) << "no frame shown";
            ExpectPaintedWholeAndFilled(movieInfo, trailers,
                                        std::string("trailer-page-playing-") + (name[0] == 'w' ? "wide" : "tall"));
            MouseClick(::GetDlgItem(trailers, IDC_TRAILER_PAGE_STOP));
            ASSERT_TRUE(WaitUntil([&] { return TextOf(::GetDlgItem(trailers, IDC_TRAILER_PAGE_PLAY)) == "Play"; }));
        }
    });
}

// Wine's graph goes on reporting its stop position once the trailer has
// looped: the time and the slider must still start again.
TEST_F(TrailerPlaybackTest, AfterALoopTheTimeAndTheSliderStartAgainFromTheBeginning)
{
    fixture::Installation install;
    Start(install, "Heat");
    AddFolderTrailer("three.avi", synthetic_video::MakeUncompressedAvi(64, 36, 75));
    WithTrailerPage("Heat", [&](HWND, HWND trailers) {
        ASSERT_TRUE(PlayUntilShown(trailers)) << "no frame shown";
        HWND time = ::GetDlgItem(trailers, IDC_TRAILER_PAGE_TIME);
        HWND slider = ::GetDlgItem(trailers, IDC_TRAILER_PAGE_POSITION);
        auto completions = [] { return thread::RunOnGuiThread([] { return TrailerPlayback.completions; }); };
        auto sliderAt = [&] { return static_cast<int>(::SendMessageA(slider, TBM_GETPOS, 0, 0)); };
        EXPECT_TRUE(WaitUntil([&] { return TextOf(time) == "00:02 / 00:03"; })) << TextOf(time);
        ASSERT_TRUE(WaitUntil([&] { return completions() >= 1; })) << "the trailer did not loop";
        EXPECT_TRUE(WaitUntil([&] { return TextOf(time) == "00:00 / 00:03" && sliderAt() < 34; }, 1500))
            << "after the loop the time shows " << TextOf(time) << " and the slider stands at " << sliderAt();
        EXPECT_TRUE(WaitUntil([&] { return TextOf(time) == "00:01 / 00:03" && sliderAt() >= 33; }, 3000))
            << "the time stays at " << TextOf(time) << ", the slider at " << sliderAt();
        EXPECT_EQ(1, completions());
        MouseClick(::GetDlgItem(trailers, IDC_TRAILER_PAGE_STOP));
    });
}

// MPEG-4 with MP3 sound and H.264 with AAC sound, as common trailers come.
TEST_F(TrailerPlaybackTest, TrailersOfTheCommonCodecsPlay)
{
    fixture::Installation install;
    Start(install, "Heat");
    for (const char* name : {"mpeg4-mp3.avi", "h264-aac.mov"}) AddFolderTrailer(name, Clip(name));
    WithTrailerPage("Heat", [&](HWND movieInfo, HWND trailers) {
        HWND list = ::GetDlgItem(trailers, IDC_TRAILER_PAGE_LIST);
        for (std::string name : {"mpeg4-mp3.avi", "h264-aac.mov"}) {
            SCOPED_TRACE(name);
            ::SendMessageA(list, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
            bool shown = PlayUntilShown(trailers, 6);
            EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
            ASSERT_TRUE(shown) << "no frame shown";
            ExpectPaintedWholeAndFilled(movieInfo, trailers, "trailer-page-playing-" + name.substr(0, name.find('.')),
                                        6);
            MouseClick(::GetDlgItem(trailers, IDC_TRAILER_PAGE_STOP));
            ASSERT_TRUE(WaitUntil([&] { return TextOf(::GetDlgItem(trailers, IDC_TRAILER_PAGE_PLAY)) == "Play"; }));
        }
    });
}

// A video whose coding no decoder knows: the graph is built, the file
// cannot be rendered, and the message says why.
TEST_F(TrailerPlaybackTest, ATrailerWithoutADecoderSaysSo)
{
    fixture::Installation install;
    Start(install, "Heat");
    synthetic_video::AviSpec spec;
    spec.width = 64;
    spec.height = 36;
    spec.fourcc = "ZZZZ";
    spec.audio = false;
    spec.videoChunkId = "00dc";
    spec.videoChunks.assign(25, 500);
    AddFolderTrailer("unknown.avi", synthetic_video::MakeAvi(spec));
    WithTrailerPage("Heat", [&](HWND, HWND trailers) {
        MouseClick(::GetDlgItem(trailers, IDC_TRAILER_PAGE_PLAY));
        EXPECT_TRUE(WaitUntil([&] { return boxes.Count() > 0; })) << "nothing was said";
        EXPECT_EQ(kNoDecoderText, boxes.LastText());
        EXPECT_EQ("Play", TextOf(::GetDlgItem(trailers, IDC_TRAILER_PAGE_PLAY)));
    });
}

// Back from full screen the whole picture fills the panel again, not a
// magnified corner of it.
TEST_F(TrailerPlaybackTest, BackFromFullScreenTheWholePictureFillsThePanel)
{
    fixture::Installation install;
    Start(install, "Heat");
    AddFolderTrailer("quadrants.avi", Clip("quadrants.avi"));
    WithTrailerPage("Heat", [&](HWND movieInfo, HWND trailers) {
        MouseClick(::GetDlgItem(trailers, IDC_TRAILER_PAGE_PLAY));
        const COLORREF quarters[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
        auto shownQuarters = [&] {
            std::vector<COLORREF> seen;
            for (POINT p : {POINT{25, 25}, POINT{75, 25}, POINT{25, 75}, POINT{75, 75}})
                seen.push_back(VideoPixel(trailers, p.x, p.y));
            return seen;
        };
        const std::vector<COLORREF> expected(std::begin(quarters), std::end(quarters));
        ASSERT_TRUE(WaitUntil([&] { return shownQuarters() == expected; })) << "the picture did not show";
        MouseClick(::GetDlgItem(trailers, IDC_TRAILER_PAGE_MAXIMIZE));
        ASSERT_TRUE(WaitUntil([] {
            return thread::RunOnGuiThread([] { return TrailerPlayback.Playback()->IsFullScreen(); });
        })) << "full screen did not come";
        ::Sleep(500);
        // The space bar leaves full screen: the full-screen window hands its
        // keys to the panel.
        ::PostMessageA(::GetDlgItem(trailers, IDC_TRAILER_PAGE_VIDEO), WM_KEYDOWN, VK_SPACE, 0);
        ASSERT_TRUE(WaitUntil([] {
            return !thread::RunOnGuiThread([] { return TrailerPlayback.Playback()->IsFullScreen(); });
        })) << "full screen did not end";
        ::Sleep(500);
        EXPECT_EQ(expected, shownQuarters()) << "the panel does not show the whole picture";
        thread::RunOnGuiThread([&] {
            WindowPicture(movieInfo, WindowPicture::kOwnSurface, WindowPicture::kAsPainted)
                .Save("trailer-page-after-full-screen");
        });
        MouseClick(::GetDlgItem(trailers, IDC_TRAILER_PAGE_STOP));
    });
}

// A film whose trailer folder was never made: the trailer added (by its
// path, and as a file) makes the folder, is listed at once and plays.
TEST_F(TrailerPlaybackTest, ATrailerAddedToAFilmWithoutATrailerFolderIsShownAtOnce)
{
    fixture::Installation install;
    Start(install, "Heat");
    std::string folder = TrailerFolderPath(Config.dataFolder, movieId);
    ASSERT_FALSE(files::IsFolder(folder));
    std::string elsewhere = install.Path("far away.avi"), file = install.Path("copied.avi");
    WriteFile(elsewhere, UncompressedAvi(64, 36));
    WithTrailerPage("Heat", [&](HWND movieInfo, HWND trailers) {
        HWND list = ::GetDlgItem(trailers, IDC_TRAILER_PAGE_LIST);
        auto add = [&](const std::string& path) {
            MouseClick(::GetDlgItem(trailers, IDC_TRAILER_PAGE_ADD));
            HWND chooser = DialogOver(movieInfo);
            ASSERT_NE(nullptr, chooser) << "no file dialog";
            testing_support::ChooseInFileDialog(chooser, path);
            WaitUntil([&] { return !::IsWindow(chooser); });
        };
        add(elsewhere);
        EXPECT_TRUE(files::IsFolder(folder));
        ASSERT_TRUE(WaitUntil([&] { return ::SendMessageA(list, CB_GETCOUNT, 0, 0) == 1; }))
            << "the recorded trailer is not listed";
        EXPECT_EQ(elsewhere, ComboLines(list)[0]);
        EXPECT_TRUE(PlayUntilShown(trailers)) << "the recorded trailer does not play";
        MouseClick(::GetDlgItem(trailers, IDC_TRAILER_PAGE_STOP));
        ASSERT_TRUE(WaitUntil([&] { return TextOf(::GetDlgItem(trailers, IDC_TRAILER_PAGE_PLAY)) == "Play"; }));

        // As a file of the folder, made again when it has gone since.
        thread::RunOnGuiThread([&] {
            files::SetCurrentFolder(install.Folder());
            ::RemoveDirectoryA(folder.c_str());
            SetCheck(trailers, IDC_TRAILER_PAGE_STORE_PATH, false);
            SetCheck(trailers, IDC_TRAILER_PAGE_STORE_FILE, true);
        });
        ASSERT_FALSE(files::IsFolder(folder));
        WriteFile(file, UncompressedAvi(64, 36));
        boxes.Answer(ui::kIdNo);
        add(file);
        EXPECT_TRUE(files::Exists(folder + "\\copied.avi"));
        EXPECT_TRUE(WaitUntil([&] { return ::SendMessageA(list, CB_GETCOUNT, 0, 0) == 2; }))
            << "the copied trailer is not listed";
    });
}
