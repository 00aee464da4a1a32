// The Movie Info pages "Trailers" and "Gallery" under Wine, each made as the
// window makes it for a film of the fixture installation: a trailer listed,
// played to its end through DirectShow, paused, stopped and removed; a
// gallery of 13 pictures with its scroll bar, a deletion that hides it and
// deletes the file, and pictures added.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/win/BoxWatch.h"
#include "tests/win/MoviePagesFixture.h"

using testing_support::FixturePath;
using testing_support::ReadFile;
using testing_support::WriteFile;

using namespace movie_pages;

TEST_F(MoviePagesTest, ATrailerIsListedPlayedToItsEndPausedStoppedAndRemoved)
{
    fixture::Installation install;
    Start(install, "Heat");
    std::string folder = TrailerFolderPath(Config.dataFolder, movieId);
    ASSERT_TRUE(files::MakeFolder(folder));
    WriteFile(folder + "\\clip.avi", UncompressedAvi(64, 36));  // 16:9
    WriteFile(folder + "\\notes.txt", "not a trailer");
    std::string elsewhere = install.Path("extra.avi");
    WriteFile(elsewhere, UncompressedAvi(32, 24));
    Trailers.AddMovie(movieId);
    Trailers.AddPath(movieId, elsewhere);
    OpenInfo();
    ChooseTab(info, kTrailerTab);
    HWND page = App.trailerPage;
    ASSERT_TRUE(::IsWindowVisible(page));
    HWND list = ::GetDlgItem(page, IDC_TRAILER_PAGE_LIST);
    // The list sorts its items: the recorded path comes first here.
    EXPECT_EQ((std::vector<std::string>{elsewhere, "clip.avi"}), ComboLines(list));
    EXPECT_EQ(0, ::SendMessageA(list, CB_GETCURSEL, 0, 0));
    ::SendMessageA(list, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("clip.avi"));
    EXPECT_TRUE(GetCheck(page, IDC_TRAILER_PAGE_STORE_PATH));
    EXPECT_FALSE(Enabled(page, IDC_TRAILER_PAGE_STOP));
    EXPECT_FALSE(Enabled(page, IDC_TRAILER_PAGE_SHOOT));
    ASSERT_TRUE(Enabled(page, IDC_TRAILER_PAGE_PLAY));

    RECT panelBefore = ClientRectIn(page, IDC_TRAILER_PAGE_VIDEO);
    RECT timeBefore = ClientRectIn(page, IDC_TRAILER_PAGE_TIME);
    RECT windowBefore;
    ::GetWindowRect(info, &windowBefore);
    Press(page, IDC_TRAILER_PAGE_PLAY);
    ASSERT_EQ(0u, boxes.Count()) << boxes.LastText();
    EXPECT_EQ(TrailerPlayer::State::Playing, TrailerPlayback.CurrentState());
    EXPECT_EQ("Pause", Text(page, IDC_TRAILER_PAGE_PLAY));
    EXPECT_FALSE(Enabled(page, IDC_TRAILER_PAGE_LIST));
    EXPECT_TRUE(Enabled(page, IDC_TRAILER_PAGE_STOP));
    EXPECT_TRUE(Enabled(page, IDC_TRAILER_PAGE_MAXIMIZE));
    // The panel takes the 16:9 shape at its width; the window shrinks and
    // what lies below the panel moves up by as much.
    RECT panel = ClientRectIn(page, IDC_TRAILER_PAGE_VIDEO);
    EXPECT_EQ((panel.right - panel.left) * 36 / 64, panel.bottom - panel.top);
    int delta = (panel.bottom - panel.top) - (panelBefore.bottom - panelBefore.top);
    EXPECT_LT(delta, 0);
    EXPECT_EQ(timeBefore.top + delta, ClientRectIn(page, IDC_TRAILER_PAGE_TIME).top);
    RECT windowNow;
    ::GetWindowRect(info, &windowNow);
    EXPECT_EQ((windowBefore.bottom - windowBefore.top) + delta, windowNow.bottom - windowNow.top);
    // While it plays the window keeps the Trailers tab.
    ChooseTab(info, 0);
    EXPECT_EQ(kTrailerTab, SelectedTab(info));

    // The second-long trailer reaches its end and begins again, and again.
    EXPECT_TRUE(PumpUntil([] { return TrailerPlayback.completions >= 2; })) << "the trailer did not loop";
    EXPECT_TRUE(PumpUntil([&] { return Text(page, IDC_TRAILER_PAGE_TIME).find(" / 00:01") != std::string::npos; }))
        << Text(page, IDC_TRAILER_PAGE_TIME);
    // The frames (grey bytes) show in the panel, also after the refused tab
    // change repainted the tab control. They are read from the window's own
    // surface, which other windows on the display do not touch; the renderer
    // clears its window now and then between frames, so the test waits for
    // a frame.
    RECT video, frame;
    ::GetWindowRect(::GetDlgItem(page, IDC_TRAILER_PAGE_VIDEO), &video);
    ::GetWindowRect(info, &frame);
    POINT middle = {(video.left + video.right) / 2 - frame.left, (video.top + video.bottom) / 2 - frame.top};
    COLORREF seen = CLR_INVALID;
    EXPECT_TRUE(PumpUntil([&] {
        gdi::WindowDC surface(info, true);
        seen = ::GetPixel(surface.Get(), middle.x, middle.y);
        return seen == RGB(0x76, 0x76, 0x76);
    })) << std::hex
        << seen;
    fixture::SaveWindowPicture(info, "TrailerPage");

    Press(page, IDC_TRAILER_PAGE_PLAY);
    EXPECT_EQ(TrailerPlayer::State::Paused, TrailerPlayback.CurrentState());
    EXPECT_EQ("Play", Text(page, IDC_TRAILER_PAGE_PLAY));
    Press(page, IDC_TRAILER_PAGE_STOP);
    EXPECT_EQ(TrailerPlayer::State::Idle, TrailerPlayback.CurrentState());
    EXPECT_EQ("00:00 / 00:00", Text(page, IDC_TRAILER_PAGE_TIME));
    EXPECT_TRUE(Enabled(page, IDC_TRAILER_PAGE_LIST));
    EXPECT_FALSE(Enabled(page, IDC_TRAILER_PAGE_STOP));
    ChooseTab(info, 0);
    EXPECT_EQ(0, SelectedTab(info));
    ChooseTab(info, kTrailerTab);

    // The folder's file goes only with "Store/Remove File".
    ::SendMessageA(list, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("clip.avi"));
    boxes.Answer(ui::kIdYes);
    Press(page, IDC_TRAILER_PAGE_REMOVE);
    EXPECT_EQ("Remove \"clip.avi\"?", boxes.LastText());
    EXPECT_TRUE(files::Exists(folder + "\\clip.avi"));
    SetCheck(page, IDC_TRAILER_PAGE_STORE_PATH, false);
    SetCheck(page, IDC_TRAILER_PAGE_STORE_FILE, true);
    ::SendMessageA(list, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("clip.avi"));
    boxes.Answer(ui::kIdYes);
    Press(page, IDC_TRAILER_PAGE_REMOVE);
    EXPECT_FALSE(files::Exists(folder + "\\clip.avi"));
    EXPECT_EQ(std::vector<std::string>{elsewhere}, ComboLines(list));
    EXPECT_EQ(1u, Trailers.Find(movieId)->paths.size());

    // Closing the window while a trailer plays releases it.
    Press(page, IDC_TRAILER_PAGE_PLAY);
    EXPECT_EQ(TrailerPlayer::State::Playing, TrailerPlayback.CurrentState());
    ::SendMessageA(info, WM_CLOSE, 0, 0);
    EXPECT_EQ(TrailerPlayer::State::Idle, TrailerPlayback.CurrentState());
    EXPECT_EQ(nullptr, TrailerPlayback.Playback());
}

TEST_F(MoviePagesTest, AFailedStartLeavesThePageIdleAndATrailerIsAddedByItsPathOrAsAFile)
{
    fixture::Installation install;
    Start(install, "Jaws");
    std::string folder = TrailerFolderPath(Config.dataFolder, movieId);
    ASSERT_TRUE(files::MakeFolder(folder));
    // A recorded trailer whose file has gone since: it cannot be rendered.
    Trailers.AddMovie(movieId);
    Trailers.AddPath(movieId, install.Path("gone.avi"));
    OpenInfo();
    ChooseTab(info, kTrailerTab);
    HWND page = App.trailerPage;
    Press(page, IDC_TRAILER_PAGE_PLAY);
    EXPECT_EQ("Unable to open the trailer file.", boxes.LastText());
    EXPECT_EQ(TrailerPlayer::State::Idle, TrailerPlayback.CurrentState());
    EXPECT_EQ("Play", Text(page, IDC_TRAILER_PAGE_PLAY));
    EXPECT_TRUE(Enabled(page, IDC_TRAILER_PAGE_LIST));
    EXPECT_FALSE(Enabled(page, IDC_TRAILER_PAGE_STOP));
    // Stop, the slider and full screen do nothing without a trailer.
    ::SendMessageA(page, WM_COMMAND, IDC_TRAILER_PAGE_STOP, 0);
    ::SendMessageA(page, WM_COMMAND, IDC_TRAILER_PAGE_MAXIMIZE, 0);
    ::SendMessageA(page, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 40),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page, IDC_TRAILER_PAGE_POSITION)));
    EXPECT_EQ(1u, boxes.Count());

    // "Add Trailer" with "Store/Remove File Path": the path is recorded once.
    std::string clip = install.Path("far away.avi");
    WriteFile(clip, UncompressedAvi(32, 24));
    for (int i = 0; i < 2; ++i) {
        std::thread user([&] {
            HWND dialog = DialogOver(info);
            if (dialog) testing_support::ChooseInFileDialog(dialog, clip);
        });
        Press(page, IDC_TRAILER_PAGE_ADD);
        user.join();
    }
    ASSERT_EQ(2u, Trailers.Find(movieId)->paths.size());
    EXPECT_EQ(0, lstrcmpiA(clip.c_str(), Trailers.Find(movieId)->paths[1].c_str()));
    EXPECT_EQ(2u, ComboLines(::GetDlgItem(page, IDC_TRAILER_PAGE_LIST)).size());

    // With "Store/Remove File" the file is copied into the trailer folder,
    // made again when it has gone, and its original deleted on Yes.
    ASSERT_TRUE(files::SetCurrentFolder(install.Folder()));
    ASSERT_TRUE(::RemoveDirectoryA(folder.c_str()));
    SetCheck(page, IDC_TRAILER_PAGE_STORE_PATH, false);
    SetCheck(page, IDC_TRAILER_PAGE_STORE_FILE, true);
    std::thread user([&] {
        HWND dialog = DialogOver(info);
        if (dialog) testing_support::ChooseInFileDialog(dialog, clip);
    });
    boxes.Answer(ui::kIdYes);
    Press(page, IDC_TRAILER_PAGE_ADD);
    user.join();
    EXPECT_EQ("File Added Successfully; delete [] Original?", boxes.LastText());
    EXPECT_TRUE(files::Exists(folder + "\\far away.avi"));
    EXPECT_FALSE(files::Exists(clip));
    std::vector<std::string> lines = ComboLines(::GetDlgItem(page, IDC_TRAILER_PAGE_LIST));
    EXPECT_EQ(3u, lines.size());
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "far away.avi"));
    WindowPicture(info).Save("TrailerPageIdle");
}

TEST_F(MoviePagesTest, AGalleryOfThirteenPicturesScrollsAndADeletionHidesTheBar)
{
    fixture::Installation install;
    shell::Recorder opened;
    Start(install, "Alien");
    std::string gallery = install.Path("Profiles\\Anna\\Gallery\\" + std::to_string(movieId));
    ASSERT_TRUE(files::MakeFolder(gallery));
    struct Kind {
        const char* fixture;
        const char* ending;
    } kinds[] = {{"pages\\covers\\matrix.jpg", ".jpg"},
                 {"pages\\covers\\amelie.gif", ".GIF"},
                 {"pages\\covers\\up.bmp", ".bmp"}};
    for (int i = 0; i < 13; ++i)
        WriteFile(gallery + "\\p" + std::to_string(10 + i) + kinds[i % 3].ending,
                  ReadFile(FixturePath(kinds[i % 3].fixture)));
    WriteFile(gallery + "\\fake.jpg", ReadFile(FixturePath("pages\\covers\\fake.jpg")));  // no picture
    WriteFile(gallery + "\\empty.bmp", "");
    OpenInfo();
    HWND page = App.galleryPage;
    HWND bar = ::GetDlgItem(page, IDC_GALLERY_PAGE_SCROLL);
    EXPECT_FALSE(::IsWindowVisible(bar));  // nothing read before the page shows
    ChooseTab(info, kGalleryTab);
    EXPECT_TRUE(::IsWindowVisible(bar));
    SCROLLINFO scroll = {};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_ALL;
    ::GetScrollInfo(bar, SB_CTL, &scroll);
    EXPECT_EQ(19, scroll.nMax);
    EXPECT_EQ(15u, scroll.nPage);
    WindowPicture(info).Save("GalleryPage");

    // One row down (and no further): the fifth picture is at the top left.
    for (int i = 0; i < 6; ++i) ::SendMessageA(page, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(5, ::GetScrollPos(bar, SB_CTL));
    ::SendMessageA(page, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 30));
    ASSERT_EQ(1u, opened.Calls().size());
    std::string fifth = opened.Calls()[0].path;
    EXPECT_EQ(0u, fifth.find(gallery + "\\")) << fifth;
    EXPECT_EQ(shell::kShowMaximized, opened.Calls()[0].showMode);

    // Deleting it deletes the file, returns to the top and, with 12 left,
    // hides the bar.
    std::thread user([] {
        HWND menu = testing_support::WaitForWindow({0, nullptr, "#32768"}, kDialogWaitMs);
        if (menu) ::PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    ::SendMessageA(page, WM_RBUTTONUP, 0, MAKELPARAM(30, 30));
    user.join();
    EXPECT_EQ(0u, ::GetMenuState(App.galleryMenu, IDM_GALLERY_DELETE, MF_BYCOMMAND) & MF_GRAYED);
    boxes.Answer(ui::kIdYes);
    ::SendMessageA(page, WM_COMMAND, IDM_GALLERY_DELETE, 0);
    EXPECT_EQ("delete [] Image?", boxes.LastText());
    EXPECT_FALSE(files::Exists(fifth));
    EXPECT_FALSE(::IsWindowVisible(bar));
    EXPECT_EQ(0, ::GetScrollPos(bar, SB_CTL));
    // A gap between frames holds no picture.
    ::SendMessageA(page, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20 + 115 + 103, 30));
    EXPECT_EQ(1u, opened.Calls().size());

    // A picture added: copied in, shown, and its original deleted on Yes.
    std::string camera = install.Path("camera.jpg");
    WriteFile(camera, ReadFile(FixturePath("pages\\covers\\matrix.jpg")));
    std::thread chooser([&] {
        HWND dialog = DialogOver(info);
        if (dialog) testing_support::ChooseInFileDialog(dialog, camera);
    });
    boxes.Answer(ui::kIdYes);
    Press(page, IDC_GALLERY_PAGE_ADD_PICTURE);
    chooser.join();
    EXPECT_EQ("File Added Successfully; delete [] Original?", boxes.LastText());
    EXPECT_TRUE(files::Exists(gallery + "\\camera.jpg"));
    EXPECT_FALSE(files::Exists(camera));
    EXPECT_TRUE(::IsWindowVisible(bar));  // 13 again

    // Adding a picture of the gallery itself never deletes it.
    boxes.Clear();
    std::thread again([&] {
        HWND dialog = DialogOver(info);
        if (dialog) testing_support::ChooseInFileDialog(dialog, gallery + "\\camera.jpg");
    });
    Press(page, IDC_GALLERY_PAGE_ADD_PICTURE);
    again.join();
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    EXPECT_TRUE(files::Exists(gallery + "\\camera.jpg"));
    EXPECT_TRUE(::IsWindowVisible(bar));
    WindowPicture(info).Save("GalleryPageAfterAdding");
}

TEST_F(MoviePagesTest, APictureTheGalleryCannotShowIsRefusedBeforeItIsCopied)
{
    fixture::Installation install;
    shell::Recorder opened;
    Start(install, "Alien");
    std::string gallery = install.Path("Profiles\\Anna\\Gallery\\" + std::to_string(movieId));
    OpenInfo();
    ChooseTab(info, kGalleryTab);
    HWND page = App.galleryPage;
    // A PNG, and a file named as a JPEG that holds no picture.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"poster.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(64, '\0')},
        {"broken.jpg", ReadFile(FixturePath("pages\\covers\\fake.jpg"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        std::string original = install.Path(c.name);
        WriteFile(original, c.bytes);
        std::thread chooser([&] {
            HWND dialog = DialogOver(info);
            if (dialog) testing_support::ChooseInFileDialog(dialog, original);
        });
        Press(page, IDC_GALLERY_PAGE_ADD_PICTURE);
        chooser.join();
        EXPECT_EQ(std::vector<std::string>{"\"" + std::string(c.name) +
                                           "\" cannot be shown in the gallery, so it was not added.\n\nThe gallery "
                                           "shows JPEG, GIF and BMP pictures (.jpg, .gif, .bmp)."},
                  boxes.Texts());
        EXPECT_FALSE(files::Exists(gallery + "\\" + c.name));
        EXPECT_TRUE(files::Exists(original));
    }
    // Nothing entered the page.
    ::SendMessageA(page, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 30));
    EXPECT_EQ(0u, opened.Calls().size());
}

TEST_F(MoviePagesTest, AFolderAddsThePicturesTheGalleryShowsAndNamesTheOthers)
{
    testing_support::QuietTempBase quiet;  // the folder browser reaches the test's folders quickly
    fixture::Installation install;
    shell::Recorder opened;
    Start(install, "Brazil");
    std::string gallery = install.Path("Profiles\\Anna\\Gallery\\" + std::to_string(movieId));
    std::string camera = install.Path("Camera");
    ASSERT_TRUE(files::MakeFolder(camera));
    WriteFile(camera + "\\a.jpg", ReadFile(FixturePath("pages\\covers\\matrix.jpg")));
    WriteFile(camera + "\\broken.jpg", ReadFile(FixturePath("pages\\covers\\fake.jpg")));
    WriteFile(camera + "\\empty.gif", "");
    OpenInfo();
    ChooseTab(info, kGalleryTab);
    HWND page = App.galleryPage;
    bool chosen = false;
    std::thread user([&] {
        HWND browser = DialogOver(info);
        if (browser) chosen = testing_support::ChooseInFolderBrowser(browser, camera);
    });
    boxes.Answer(ui::kIdYes);
    Press(page, IDC_GALLERY_PAGE_ADD_FOLDER);
    user.join();
    ASSERT_TRUE(chosen) << "the folder browser never showed " << camera;
    std::vector<std::string> texts = boxes.Texts();
    ASSERT_FALSE(texts.empty());
    std::string refusal = texts.back();
    EXPECT_EQ(0u, refusal.find("These files cannot be shown in the gallery, so they were not added:\n\n")) << refusal;
    EXPECT_NE(std::string::npos, refusal.find("\nbroken.jpg\n")) << refusal;
    EXPECT_NE(std::string::npos, refusal.find("\nempty.gif\n")) << refusal;
    EXPECT_NE(std::string::npos, refusal.find("\n\nThe gallery shows JPEG, GIF and BMP pictures (.jpg, .gif, .bmp)."))
        << refusal;
    EXPECT_TRUE(files::Exists(gallery + "\\a.jpg"));
    EXPECT_FALSE(files::Exists(camera + "\\a.jpg"));  // its original deleted on Yes
    for (const char* name : {"broken.jpg", "empty.gif"}) {
        EXPECT_FALSE(files::Exists(gallery + "\\" + name)) << name;
        EXPECT_TRUE(files::Exists(camera + "\\" + name)) << name;  // never an original of the gallery
    }
}

TEST_F(MoviePagesTest, AWholeFolderIsCopiedInAndItsOriginalsDeletedOnYes)
{
    testing_support::QuietTempBase quiet;  // the folder browser reaches the test's folders quickly
    fixture::Installation install;
    shell::Recorder opened;
    Start(install, "Brazil");
    std::string gallery = install.Path("Profiles\\Anna\\Gallery\\" + std::to_string(movieId));
    ASSERT_TRUE(files::MakeFolder(gallery));
    WriteFile(gallery + "\\p1.jpg", ReadFile(FixturePath("pages\\covers\\matrix.jpg")));
    std::string camera = install.Path("Camera");
    ASSERT_TRUE(files::MakeFolder(camera));
    WriteFile(camera + "\\a.jpg", ReadFile(FixturePath("pages\\covers\\matrix.jpg")));
    WriteFile(camera + "\\b.gif", ReadFile(FixturePath("pages\\covers\\amelie.gif")));
    WriteFile(camera + "\\p1.jpg", ReadFile(FixturePath("pages\\covers\\up.bmp")));  // replaces the gallery's
    WriteFile(camera + "\\notes.txt", "not a picture");
    OpenInfo();
    ChooseTab(info, kGalleryTab);
    HWND page = App.galleryPage;
    // The pictures in view, by the program that each cell opens.
    auto shown = [&] {
        std::vector<std::string> paths;
        for (int cell = 0; cell < 4; ++cell) {
            size_t before = opened.Calls().size();
            ::SendMessageA(page, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30 + cell * 115, 30));
            if (opened.Calls().size() > before) paths.push_back(opened.Calls().back().path);
        }
        return paths;
    };
    EXPECT_EQ(std::vector<std::string>{gallery + "\\p1.jpg"}, shown());

    auto addFolder = [&](const std::string& folder) {
        bool chosen = false;
        std::thread user([&] {
            HWND browser = DialogOver(info);
            if (browser) chosen = testing_support::ChooseInFolderBrowser(browser, folder);
        });
        boxes.Answer(ui::kIdYes);
        Press(page, IDC_GALLERY_PAGE_ADD_FOLDER);
        user.join();
        return chosen;
    };
    ASSERT_TRUE(addFolder(camera)) << "the folder browser never showed " << camera;
    EXPECT_EQ("Would you like to delete [] the originals after addition?", boxes.LastText());
    std::vector<std::string> paths = shown();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ((std::vector<std::string>{gallery + "\\a.jpg", gallery + "\\b.gif", gallery + "\\p1.jpg"}), paths);
    for (const char* name : {"a.jpg", "b.gif", "p1.jpg"}) {
        EXPECT_TRUE(files::Exists(gallery + "\\" + name)) << name;
        EXPECT_FALSE(files::Exists(camera + "\\" + name)) << name;
    }
    EXPECT_TRUE(files::Exists(camera + "\\notes.txt"));
    EXPECT_EQ(ReadFile(FixturePath("pages\\covers\\up.bmp")), ReadFile(gallery + "\\p1.jpg"));

    // The gallery folder itself: its pictures are no originals to delete.
    ASSERT_TRUE(addFolder(gallery)) << "the folder browser never showed " << gallery;
    EXPECT_EQ(3u, shown().size());
    for (const char* name : {"a.jpg", "b.gif", "p1.jpg"}) EXPECT_TRUE(files::Exists(gallery + "\\" + name)) << name;
    WindowPicture(info).Save("GalleryPageFolderAdded");
}

namespace {

// Places every control of a page where a dialog font of `pixels` pixels to
// a dialog unit (both ways) would: the layout the page meets on a machine
// whose dialog font is smaller than this one's.
void LayOutForDialogUnits(HWND page, double pixels)
{
    RECT unit = {0, 0, 4, 8};
    ::MapDialogRect(page, &unit);
    double x = pixels * 4 / unit.right, y = pixels * 8 / unit.bottom;
    for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT r = ClientRectIn(page, ::GetDlgCtrlID(child));
        ::SetWindowPos(child, nullptr, static_cast<int>(r.left * x), static_cast<int>(r.top * y),
                       static_cast<int>((r.right - r.left) * x), static_cast<int>((r.bottom - r.top) * y),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Whether a colour is one of a picture rather than of the page, its frame
// or its buttons, which are all greys.
bool Coloured(COLORREF c)
{
    int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    return std::abs(r - g) > 40 || std::abs(g - b) > 40 || std::abs(r - b) > 40;
}

}  // namespace

// Under a dialog font of 1.5 pixels to a dialog unit the thumbnails' frame
// ends at y = 334 and the buttons begin at 340, while the third row of
// pictures reaches to 352: nothing of it may show below the frame, over
// the buttons, and a click there opens nothing.
TEST_F(MoviePagesTest, ThumbnailsStayInsideTheirFrameAsTheDialogFontLaysItOut)
{
    fixture::Installation install;
    shell::Recorder opened;
    Start(install, "Alien");
    std::string gallery = install.Path("Profiles\\Anna\\Gallery\\" + std::to_string(movieId));
    ASSERT_TRUE(files::MakeFolder(gallery));
    struct Kind {
        const char* fixture;
        const char* ending;
    } kinds[] = {{"pages\\covers\\matrix.jpg", ".jpg"},
                 {"pages\\covers\\amelie.gif", ".gif"},
                 {"pages\\covers\\up.bmp", ".bmp"}};
    for (int i = 0; i < 12; ++i)
        WriteFile(gallery + "\\p" + std::to_string(10 + i) + kinds[i % 3].ending,
                  ReadFile(FixturePath(kinds[i % 3].fixture)));
    OpenInfo();
    ChooseTab(info, kGalleryTab);
    HWND page = App.galleryPage;
    LayOutForDialogUnits(page, 1.5);
    RECT frame = ClientRectIn(page, IDC_GALLERY_PAGE_AREA);
    ASSERT_LT(frame.bottom, 20 + 2 * 115 + 102) << "the frame holds the third row whole: nothing to show";
    WindowPicture picture(info);
    picture.Save("GalleryPageSmallerFont");

    // Below the frame, to the bottom of the page, over the buttons: greys only.
    RECT client;
    ::GetClientRect(page, &client);
    POINT corner = {0, 0};
    ::MapWindowPoints(page, info, &corner, 1);
    RECT infoFrame;
    ::GetWindowRect(info, &infoFrame);
    POINT origin = {0, 0};
    ::ClientToScreen(info, &origin);
    int dx = origin.x - infoFrame.left + corner.x, dy = origin.y - infoFrame.top + corner.y;
    int spilled = 0, inside = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = frame.left; x < frame.right; ++x) {
            if (!Coloured(picture.Pixel(x + dx, y + dy))) continue;
            if (y >= frame.bottom)
                ++spilled;
            else
                ++inside;
        }
    EXPECT_GT(inside, 1000) << "no pictures drawn";
    EXPECT_EQ(0, spilled) << "picture pixels below the frame";

    // A click below the frame, where the third row would reach, opens
    // nothing; inside the frame it opens that picture.
    ::SendMessageA(page, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, frame.bottom + 4));
    EXPECT_EQ(0u, opened.Calls().size());
    ::SendMessageA(page, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, frame.bottom - 6));
    EXPECT_EQ(1u, opened.Calls().size());
}

// The question before a whole folder is added deletes every picture of the
// folder on Yes: Enter answers No, and the question is the page's, above the
// Movie Info window, which takes no input meanwhile. Before, Yes was the
// default and the question had no owner.
TEST_F(MoviePagesTest, EnterAtTheQuestionOfAWholeFolderKeepsItsOriginals)
{
    testing_support::QuietTempBase quiet;
    fixture::Installation install;
    Start(install, "Brazil");
    std::string gallery = install.Path("Profiles\\Anna\\Gallery\\" + std::to_string(movieId));
    std::string camera = install.Path("Camera");
    ASSERT_TRUE(files::MakeFolder(camera));
    WriteFile(camera + "\\a.jpg", ReadFile(FixturePath("pages\\covers\\matrix.jpg")));
    WriteFile(camera + "\\b.gif", ReadFile(FixturePath("pages\\covers\\amelie.gif")));
    OpenInfo();
    ChooseTab(info, kGalleryTab);
    HWND page = App.galleryPage;
    box_watch::RealBoxes realBoxes;
    bool chosen = false;
    box_watch::SeenBox question;
    std::thread user([&] {
        HWND browser = DialogOver(info);
        if (!browser) return;
        chosen = testing_support::ChooseInFolderBrowser(browser, camera);
        if (!chosen) return;
        HWND box = testing_support::WaitForOwnDialog("Confirmation", nullptr, nullptr, kDialogWaitMs);
        if (!box) return;
        for (int i = 0; i < 200 && !box_watch::DefaultButtonOf(box); ++i) ::Sleep(10);
        question = box_watch::Look(box);
        box_watch::Dismiss(box, question.defaultButton);  // Enter
    });
    Press(page, IDC_GALLERY_PAGE_ADD_FOLDER);
    user.join();
    ASSERT_TRUE(chosen) << "the folder browser never showed " << camera;
    ASSERT_TRUE(question.seen);
    EXPECT_EQ("Would you like to delete [] the originals after addition?", question.text);
    EXPECT_EQ(IDNO, question.defaultButton);
    EXPECT_EQ(info, question.owner);
    EXPECT_FALSE(question.ownerEnabled);
    for (const char* name : {"a.jpg", "b.gif"}) {
        EXPECT_TRUE(files::Exists(gallery + "\\" + name)) << name;
        EXPECT_TRUE(files::Exists(camera + "\\" + name)) << name;
    }
}
