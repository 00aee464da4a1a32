// The Skins dialog under Wine over the main window: the skin folders, the
// preview of a skin (its details and screenshot) and of a faulty one, its
// author's links through the shell seam, applying a skin and leaving.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/AppState_win.h"
#include "app/MainWindow_win.h"
#include "app/Skin.h"
#include "app/SkinFolderList.h"
#include "app/SkinsDialog.h"
#include "gui/Controls_win.h"
#include "platform/files.h"
#include "platform/shell_recorder.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "retrieval/CoverPicture_win.h"
#include "store/ProfileLists.h"
#include "store/ProgramFolder.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WinMessages.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/win/FrameshelfFixture.h"
#include "tests/win/WindowPicture.h"

using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

class SkinsDialogTest : public ::testing::Test {
protected:
    void Start(const fixture::Installation& install)
    {
        EmptyProfileLists();
        window = fixture::StartMainWindow(install);
        ASSERT_NE(nullptr, window);
        dialog = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_SKINS), window, SkinsDlgProc, 0);
        ASSERT_NE(nullptr, dialog);
        ::ShowWindow(dialog, SW_SHOW);
        list = ::GetDlgItem(dialog, IDC_SKINS_LIST);
        preview = ::GetDlgItem(dialog, IDC_SKINS_PREVIEW);
    }

    void TearDown() override
    {
        shell::SetConnectionHandlers({});
        if (dialog && ::IsWindow(dialog)) ::DestroyWindow(dialog);
        fixture::EndMainWindow(window);
        ReleaseCoverPicture();
    }

    // A double-click on a skin's line, as the list receives it.
    void DoubleClick(const std::string& name)
    {
        ::SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
        ::SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    }

    void Press(int id, int code = BN_CLICKED)
    {
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    }

    // The colours of one row of the preview's client area.
    std::vector<std::pair<COLORREF, int>> PreviewRow(int y)
    {
        RECT client;
        ::GetClientRect(preview, &client);
        RECT row = {client.left, y, client.right, y + 1};
        return WindowPicture(dialog).ColoursOf(preview, &row);
    }

    HWND window = nullptr;
    HWND dialog = nullptr;
    HWND list = nullptr;
    HWND preview = nullptr;
};

bool AllBlack(const std::vector<std::pair<COLORREF, int>>& colours)
{
    return colours.size() == 1 && colours[0].first == RGB(0, 0, 0);
}

// A picture of a window as the screen shows it, once the windows of this
// process have painted and the screen has settled (two looks in a row alike).
WindowPicture OnScreen(HWND window)
{
    for (HWND w = ::GetTopWindow(nullptr); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(w, &process);
        if (process == ::GetCurrentProcessId() && ::IsWindowVisible(w))
            ::RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    WindowPicture screen(window, WindowPicture::kScreen);
    for (int look = 0; look < 50; ++look) {
        ::Sleep(100);
        WindowPicture again(window, WindowPicture::kScreen);
        bool settled = again.Width() == screen.Width() && again.Height() == screen.Height();
        for (int y = 0; settled && y < again.Height(); ++y)
            for (int x = 0; settled && x < again.Width(); ++x) settled = again.Pixel(x, y) == screen.Pixel(x, y);
        screen = again;
        if (settled) break;
    }
    return screen;
}

// Where the main window lies over the dialog and the two are painted
// differently: how many such pixels there are, and how many of them the
// screen shows as the main window painted them. Windows of the other test
// programs on the display show neither and count for nothing.
struct Cover {
    int differing = 0;
    int showingMain = 0;
};

Cover MainWindowOverDialog(HWND dialog, HWND mainWindow)
{
    WindowPicture screen = OnScreen(dialog);
    WindowPicture own(dialog), main(mainWindow);
    RECT d, m, both;
    ::GetWindowRect(dialog, &d);
    ::GetWindowRect(mainWindow, &m);
    Cover cover;
    if (!::IntersectRect(&both, &d, &m)) return cover;
    for (int y = both.top; y < both.bottom; ++y)
        for (int x = both.left; x < both.right; ++x) {
            COLORREF mainPixel = main.Pixel(x - m.left, y - m.top);
            if (mainPixel == own.Pixel(x - d.left, y - d.top)) continue;
            ++cover.differing;
            cover.showingMain += screen.Pixel(x - d.left, y - d.top) == mainPixel;
        }
    return cover;
}

}  // namespace

TEST_F(SkinsDialogTest, PreviewsASkinOpensItsLinksAndAppliesIt)
{
    fixture::Installation install;
    testing_support::MakeSkin(install.Folder() + "\\", "Night");
    ui::Recorder boxes;
    shell::Recorder opened;
    shell::SetConnectionHandlers({[] { return true; }, [] { return true; }});
    Start(install);
    std::vector<std::string> names;
    for (int i = 0; i < ListBoxCount(list); ++i) names.push_back(ListBoxText(list, i));
    EXPECT_EQ((std::vector<std::string>{"Default", "Night"}), names);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_SKINS_INSERT)));

    Press(IDC_SKINS_APPLY);  // nothing chosen: nothing happens
    EXPECT_EQ("Default", CurrentSkin.name);

    DoubleClick("Night");
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    EXPECT_EQ("Frameshelf", GetEditText(dialog, IDC_SKINS_AUTHOR));
    EXPECT_EQ("skins@frameshelf.example", GetEditText(dialog, IDC_SKINS_EMAIL));
    EXPECT_EQ("https://frameshelf.example/skins", GetEditText(dialog, IDC_SKINS_HOMEPAGE));
    ASSERT_NE(nullptr, CoverPicture);
    // A screenshot wider than high fills the width, centred on black.
    RECT client;
    ::GetClientRect(preview, &client);
    EXPECT_TRUE(AllBlack(PreviewRow(1)));
    EXPECT_FALSE(AllBlack(PreviewRow(client.bottom / 2)));
    WindowPicture(dialog).Save("SkinsDialog");

    Press(IDC_SKINS_EMAIL, STN_CLICKED);
    Press(IDC_SKINS_HOMEPAGE, STN_CLICKED);
    std::vector<shell::RecordedOpen> calls = opened.Calls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ("mailto:skins@frameshelf.example", calls[0].path);
    EXPECT_EQ("https://frameshelf.example/skins", calls[1].path);
    EXPECT_EQ(shell::kShowMaximized, calls[1].showMode);
    // Offline and no connection to be had: the question, then the refusal.
    shell::SetConnectionHandlers({[] { return false; }, [] { return false; }});
    boxes.Answer(ui::kIdYes);
    Press(IDC_SKINS_HOMEPAGE, STN_CLICKED);
    EXPECT_EQ((std::vector<std::string>{"Connect to the Internet?", "Unable to Connect."}), boxes.Texts());
    EXPECT_EQ(2u, opened.Calls().size());

    // Apply puts the skin in force and records it in the profile; the
    // dialog stays open.
    Press(IDC_SKINS_APPLY);
    EXPECT_EQ("Night", CurrentSkin.name);
    EXPECT_EQ("Night", ReadFile(install.ProfileFile("Anna", "Anna.ini")));
    EXPECT_TRUE(::IsWindowVisible(dialog));

    Press(IDC_SKINS_EXIT);
    EXPECT_FALSE(::IsWindowVisible(dialog));
    EXPECT_EQ(nullptr, CoverPicture);
    EXPECT_TRUE(SkinFolders.Names().empty());
    EXPECT_EQ("", PreviewSkin.name);
}

TEST_F(SkinsDialogTest, AFaultySkinLeavesThePreviewBlackAndOddLinksClosed)
{
    fixture::Installation install;
    ASSERT_TRUE(files::MakeFolder(install.Path("Skins\\Broken")));
    WriteFile(install.Path("Skins\\Broken\\Broken.fsk"), "<FrameshelfSkin><Attributes><Name>Broken</Name>");
    testing_support::MakeSkin(install.Folder() + "\\", "Odd");
    std::string script = ReadFile(install.Path("Skins\\Odd\\Odd.fsk"));
    auto swap = [&](const std::string& from, const std::string& to) {
        script.replace(script.find(from), from.size(), to);
    };
    swap("https://frameshelf.example/skins", "file:///C:/windows/notepad.exe");
    swap("skins@frameshelf.example", "x@y.example?attach=C:\\boot.ini");
    swap("Screenshot.bmp", "..\\Default\\Screenshot.bmp");
    WriteFile(install.Path("Skins\\Odd\\Odd.fsk"), script);
    ui::Recorder boxes;
    shell::Recorder opened;
    shell::SetConnectionHandlers({[] { return true; }, [] { return true; }});
    Start(install);

    DoubleClick("Broken");
    std::vector<std::string> texts = boxes.Texts();
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(0u, texts[0].find("Error at: "));
    EXPECT_EQ("Unable to Load Skin Script.", texts[1]);
    EXPECT_EQ(nullptr, CoverPicture);
    RECT client;
    ::GetClientRect(preview, &client);
    EXPECT_TRUE(AllBlack(PreviewRow(client.bottom / 2)));

    // A screenshot outside the skin's folder is not shown; links that are
    // no plain mail address or web address are not opened.
    boxes.Clear();
    DoubleClick("Odd");
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    EXPECT_EQ(nullptr, CoverPicture);
    EXPECT_TRUE(AllBlack(PreviewRow(client.bottom / 2)));
    Press(IDC_SKINS_EMAIL, STN_CLICKED);
    Press(IDC_SKINS_HOMEPAGE, STN_CLICKED);
    EXPECT_TRUE(opened.Calls().empty());
    WindowPicture(dialog).Save("SkinsDialogFaulty");
    // Escape does not close the dialog.
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(::IsWindowVisible(dialog));
}

TEST_F(SkinsDialogTest, StaysInFrontOfTheMainWindowAfterApplySkin)
{
    fixture::Installation install;
    fixture::AddAlternateSkin(install);
    ui::Recorder boxes;
    EmptyProfileLists();
    window = fixture::StartMainWindow(install);
    ASSERT_NE(nullptr, window);

    // The main window stands where the dialog will open, as a user's often
    // does; the dialog is centred on the screen.
    ::SetWindowPos(window, nullptr, 300, 240, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The user opens Skins from the menu, applies another skin and looks
    // at the dialog before leaving it.
    Cover before, after;
    HWND activeAfter = nullptr, skins = nullptr;
    std::string applied;
    DWORD windowThread = ::GetWindowThreadProcessId(window, nullptr);
    std::thread user([&] {
        skins = testing_support::WaitForOwnDialog("Skins...", window);
        if (!skins) return;
        HWND skinList = ::GetDlgItem(skins, IDC_SKINS_LIST);
        ::SendMessageA(skinList, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Alternate"));
        before = MainWindowOverDialog(skins, window);
        ::SendMessageA(skins, WM_COMMAND, MAKEWPARAM(IDC_SKINS_APPLY, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(skins, IDC_SKINS_APPLY)));
        applied = ReadFile(install.ProfileFile("Anna", "Anna.ini"));
        after = MainWindowOverDialog(skins, window);
        GUITHREADINFO input{};
        input.cbSize = sizeof input;
        if (::GetGUIThreadInfo(windowThread, &input)) activeAfter = input.hwndActive;
        OnScreen(skins).Save("SkinsDialogAfterApply");
        testing_support::PressDialogButton(skins, IDC_SKINS_EXIT);
    });
    ::SendMessageA(window, WM_COMMAND, IDM_SKINS, 0);  // returns when the dialog is left
    user.join();
    EXPECT_EQ("Alternate", applied);
    ASSERT_GT(before.differing, 10000) << "the main window hardly lies under the dialog";
    // A window of another test program may match a pixel here and there.
    EXPECT_LT(before.showingMain, before.differing / 100);
    ASSERT_GT(after.differing, 10000);
    EXPECT_LT(after.showingMain, after.differing / 100) << "the main window covers the Skins dialog";
    // (Another test program that takes the foreground leaves this thread
    // with no active window at all.)
    EXPECT_NE(window, activeAfter) << "the main window took the focus from the Skins dialog";
}
