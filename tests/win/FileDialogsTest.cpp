// The prepared file requests under Wine: a helper thread fills the real
// dialog as a user would and presses its buttons; the choice comes back as
// a value.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "app/FileDialogs_win.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowSearch_win.h"

using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Dialogs of this process only: other test programs share the display.
HWND WaitForDialog(HWND except = nullptr, HWND owner = nullptr)
{
    return testing_support::WaitForOwnDialog(nullptr, owner, except);
}

void TypeNameAndOk(HWND dialog, const std::string& name) { testing_support::ChooseInFileDialog(dialog, name); }

void Cancel(HWND dialog) { ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

TEST(FileDialogs, OpenReturnsTheChosenExistingFile)
{
    TempFolder temp;
    std::string path = temp / "list.txt";
    WriteFile(path, "Bob*\r\nend\r\n");
    InitFileDialog(nullptr);
    std::thread user([&] {
        HWND dialog = WaitForDialog();
        if (dialog) TypeNameAndOk(dialog, path);
    });
    FileChoice choice = AskOpenFile(nullptr);
    user.join();
    ASSERT_TRUE(choice.chosen);
    EXPECT_EQ(0, lstrcmpiA(path.c_str(), choice.path.c_str())) << choice.path;
    EXPECT_EQ("list.txt", choice.title);
    EXPECT_EQ(choice.path, LastFileDialogChoice().path);
}

TEST(FileDialogs, OpenRefusesAMissingFileAndCancelReturnsNothing)
{
    TempFolder temp;
    InitFileDialog(nullptr);
    std::atomic<bool> refused{false};
    std::thread user([&] {
        HWND dialog = WaitForDialog();
        if (!dialog) return;
        TypeNameAndOk(dialog, temp / "missing.txt");
        // The platform says the file does not exist, in a box of its own.
        HWND box = WaitForDialog(dialog, dialog);
        if (box) {
            refused = true;
            ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            ::Sleep(300);
        }
        Cancel(dialog);
    });
    FileChoice choice = AskOpenFile(nullptr);
    user.join();
    EXPECT_TRUE(refused);
    EXPECT_FALSE(choice.chosen);
    EXPECT_TRUE(choice.path.empty());
}

TEST(FileDialogs, SaveReturnsTheTypedNewFile)
{
    TempFolder temp;
    std::string path = temp / "wishes.txt";
    InitFileDialog(nullptr);
    std::thread user([&] {
        HWND dialog = WaitForDialog();
        if (dialog) TypeNameAndOk(dialog, path);
    });
    FileChoice choice = AskSaveFile(nullptr, "wishes.txt");
    user.join();
    ASSERT_TRUE(choice.chosen);
    EXPECT_EQ(0, lstrcmpiA(path.c_str(), choice.path.c_str())) << choice.path;
}

}  // namespace
