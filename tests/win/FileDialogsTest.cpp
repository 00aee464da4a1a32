// The prepared file requests under Wine: a helper thread fills the real
// dialog as a user would and presses its buttons; the choice comes back as
// a value.
#include <windows.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "app/FileDialogs_win.h"
#include "tests/support/TestSupport.h"

using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Dialogs of this process only: other test programs share the display.
struct Search {
    HWND except;
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindOwnDialog(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    char className[16] = "";
    ::GetClassNameA(window, className, sizeof className);
    if (process == ::GetCurrentProcessId() && std::string(className) == "#32770" && ::IsWindowVisible(window) &&
        window != search->except && (!search->owner || ::GetWindow(window, GW_OWNER) == search->owner)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForDialog(HWND except = nullptr, HWND owner = nullptr)
{
    for (int i = 0; i < 400; ++i) {
        Search search{except, owner, nullptr};
        ::EnumWindows(FindOwnDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        ::Sleep(25);
    }
    return nullptr;
}

// Types `name` into the dialog's file-name field and presses OK.
void TypeNameAndOk(HWND dialog, const std::string& name)
{
    // The explorer dialog's name combo box, the older dialog's name edit.
    const int nameFields[] = {cmb13, edt1};
    for (int id : nameFields) {
        HWND field = ::GetDlgItem(dialog, id);
        if (field) ::SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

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
