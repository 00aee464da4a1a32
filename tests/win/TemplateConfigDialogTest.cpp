// The template configuration dialog under Wine: groups added and removed,
// folders chosen in the system's folder browser, the margins it accepts,
// "ExportTemplates.dat" written by its close box and by "Apply", and the
// export dialog's lists refreshed after it.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/AppState_win.h"
#include "export/ExportDialog.h"
#include "export/PrintJob.h"
#include "export/TemplateConfigDialog.h"
#include "gui/Controls_win.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/ExportTemplateList.h"
#include "tests/support/CurrentLayouts.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WinMessages.h"
#include "tests/win/WindowDriver.h"

using testing_support::ReadFile;
using testing_support::TempFolder;
using window_driver::Click;
using window_driver::ListLines;
using window_driver::PostClick;
using window_driver::SaveWindowShot;
using window_driver::WaitForOwnDialog;

namespace {

// The dialogs here are mostly created modeless, so no message loop of their own runs; queued
// messages such as paints are handled only when the test pumps them.
void Pump() { testing_support::PumpQueuedMessages(); }
std::string Chosen(HWND dialog, int id) { return ComboBoxSelectedText(::GetDlgItem(dialog, id)); }

// Fixture that gives each test a temporary profile folder, a template list holding just the
// built-in groups and a fresh print job. The template list, the configuration, the print job and
// the current folder are shared by the whole process, so SetUp puts them in a known state.
class TemplateConfigDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppInstance = ::GetModuleHandleA(nullptr);
        ASSERT_TRUE(testing_support::ReadLayouts(testing_support::SourcePath("dist")));
        // Closing the dialog leaves the profile folder as the process's current folder, so the
        // earlier one is remembered here for TearDown.
        savedCurrent_ = files::CurrentFolder();
        Config.dataFolder = profile_.Path();
        ExportTemplates.Clear();
        // The prefix brings its own backslash: the HTML group is expected at the profile path
        // followed by "\Export Templates\HTML Templates".
        ExportTemplates.AddBuiltInGroups(profile_.Path() + "\\");
        // A fresh job carries the default margins of 5 that the tests expect in the edit boxes.
        CurrentPrintJob = PrintJob();
    }
    void TearDown() override
    {
        // A modeless dialog that ends itself with EndDialog is only hidden, not destroyed, so a
        // window may be left even after a test that closed it.
        if (dialog_ && ::IsWindow(dialog_)) ::DestroyWindow(dialog_);
        Pump();
        // Groups added by a test would otherwise still be in the list for the next one.
        ExportTemplates.Clear();
        ExportTemplates.AddBuiltInGroups();
        CurrentPrintJob = PrintJob();
        // Done before the members are destroyed: Windows does not remove a folder that is still a
        // process's current one.
        files::SetCurrentFolder(savedCurrent_);
    }

    // Creates the dialog modeless, so that the call returns and the test can drive the dialog from
    // its own thread. The handle is also kept in dialog_ for TearDown.
    HWND Open()
    {
        dialog_ = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_TEMPLATE_CONFIG), nullptr,
                                       TemplateConfigDlgProc, 0);
        ::ShowWindow(dialog_, SW_SHOW);
        Pump();
        return dialog_;
    }

    std::string SavedFile() const { return ReadFile(profile_ / "ExportTemplates.dat"); }

    // Declared ahead of profile_ because members are constructed in order of declaration: it is
    // already in effect when the temporary folder is made.
    testing_support::QuietTempBase quiet_;  // the folder browser reaches profile_ quickly
    TempFolder profile_;
    // Takes the place of the user for message boxes: it records their text, caption and flags, and
    // gives the answers queued with Answer().
    ui::Recorder recorder_;
    HWND dialog_ = nullptr;
    std::string savedCurrent_;
};

}  // namespace

TEST_F(TemplateConfigDialogTest, GroupsAndFoldersChangeAndTheCloseBoxWritesThem)
{
    HWND dialog = Open();
    EXPECT_EQ("Export Template Configuration", GetWindowTextString(dialog));
    EXPECT_TRUE(GetCheck(dialog, IDC_TEMPLATE_CONFIG_HTML));
    // The user group box is of use only with the user groups chosen; the HTML group is the choice
    // at the start.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_TEMPLATE_CONFIG_USER_GROUPS)));
    EXPECT_EQ(std::vector<std::string>{profile_.Path() + "\\Export Templates\\HTML Templates"},
              ListLines(dialog, IDC_TEMPLATE_CONFIG_PATHS));
    for (int id :
         {IDC_TEMPLATE_CONFIG_TOP, IDC_TEMPLATE_CONFIG_BOTTOM, IDC_TEMPLATE_CONFIG_LEFT, IDC_TEMPLATE_CONFIG_RIGHT})
        EXPECT_EQ("5", GetEditText(dialog, id));

    // A new group's name is cleaned of the file's delimiters.
    std::string name = std::string("My") + ExportTemplatesFormat.FieldDelimit + "Group";
    // The delimiter inside the name is replaced by '0', so "My", delimiter, "Group" becomes
    // "My0Group". Left in, it would split the name when the file is read back.
    SetEditText(dialog, IDC_TEMPLATE_CONFIG_NEW_GROUP, name);
    Click(dialog, IDC_TEMPLATE_CONFIG_ADD_GROUP);
    // A successful add selects the new group in both boxes and empties the name field.
    EXPECT_EQ("My0Group", Chosen(dialog, IDC_TEMPLATE_CONFIG_USER_GROUPS));
    EXPECT_EQ("My0Group", Chosen(dialog, IDC_TEMPLATE_CONFIG_REMOVABLE_GROUPS));
    EXPECT_EQ("", GetEditText(dialog, IDC_TEMPLATE_CONFIG_NEW_GROUP));
    // The same name again is refused, and this time the field keeps its text for the user to
    // correct.
    SetEditText(dialog, IDC_TEMPLATE_CONFIG_NEW_GROUP, "My0Group");
    Click(dialog, IDC_TEMPLATE_CONFIG_ADD_GROUP);
    EXPECT_EQ("Template group already exists.", recorder_.LastText());
    EXPECT_EQ("My0Group", GetEditText(dialog, IDC_TEMPLATE_CONFIG_NEW_GROUP));

    // A folder of the group, chosen in the folder browser; twice is refused.
    Click(dialog, IDC_TEMPLATE_CONFIG_USER);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_TEMPLATE_CONFIG_USER_GROUPS)));
    EXPECT_TRUE(ListLines(dialog, IDC_TEMPLATE_CONFIG_PATHS).empty());
    std::string folder = profile_ / "Mine";
    ASSERT_TRUE(files::MakeFolder(folder));
    // Written by the helper thread and read by the test only after join(), which orders the two
    // accesses.
    bool selected = false;
    auto chooseFolder = [&](const char* shot) {
        // The shot name is captured by value: it is a parameter of the outer lambda, which has
        // already returned while the thread runs.
        return std::thread([&, shot] {
            HWND browser = WaitForOwnDialog(nullptr, dialog);
            if (!browser) return;
            selected = testing_support::SelectInFolderBrowser(browser, folder);
            if (shot) SaveWindowShot(browser, shot);
            // When the folder is not found the browser is cancelled, because the click that opened
            // it does not return until it closes.
            PostClick(browser, selected ? IDOK : IDCANCEL);
        });
    };
    // Started before the click: the folder browser is modal and blocks the test's thread, so
    // another thread has to operate it.
    std::thread user = chooseFolder("template-config-folder-browser");
    Click(dialog, IDC_TEMPLATE_CONFIG_ADD_PATH);
    // Joined before the assertion, since an ASSERT that returned with the thread still joinable
    // would terminate the program.
    user.join();
    ASSERT_TRUE(selected) << "the folder browser never showed " << folder;
    EXPECT_EQ(std::vector<std::string>{folder}, ListLines(dialog, IDC_TEMPLATE_CONFIG_PATHS));
    // The path is in the shared list at once, before anything is written to the file.
    ASSERT_NE(nullptr, ExportTemplates.FindGroup("My0Group"));
    EXPECT_EQ(std::vector<std::string>{folder}, ExportTemplates.FindGroup("My0Group")->paths);
    user = chooseFolder(nullptr);
    Click(dialog, IDC_TEMPLATE_CONFIG_ADD_PATH);
    user.join();
    ASSERT_TRUE(selected) << "the folder browser never showed " << folder;
    EXPECT_EQ("Path already exists.", recorder_.LastText());
    EXPECT_EQ(1u, ListLines(dialog, IDC_TEMPLATE_CONFIG_PATHS).size());
    SaveWindowShot(dialog, "template-config-dialog");

    // The close box writes the file, with the group and its folder.
    ::SendMessageA(dialog, WM_CLOSE, 0, 0);
    // WM_CLOSE was sent, not posted, so it has been handled completely by the time the file is
    // read.
    std::string saved = SavedFile();
    EXPECT_NE(std::string::npos, saved.find("My0Group"));
    EXPECT_NE(std::string::npos, saved.find(folder));
    EXPECT_EQ(profile_.Path(), files::CurrentFolder());
}

TEST_F(TemplateConfigDialogTest, RemovingAsksFirstAndShowsTheHtmlGroupAgain)
{
    // Put straight into the list before the dialog opens, which then shows the group and its paths
    // as existing ones.
    ExportTemplates.AddGroup("Alpha");
    ExportTemplates.AddPath("Alpha", "C:\\Alpha");
    ExportTemplates.AddPath("Alpha", "C:\\Beta");
    HWND dialog = Open();
    Click(dialog, IDC_TEMPLATE_CONFIG_USER);
    EXPECT_EQ((std::vector<std::string>{"C:\\Alpha", "C:\\Beta"}), ListLines(dialog, IDC_TEMPLATE_CONFIG_PATHS));
    ::SendMessageA(::GetDlgItem(dialog, IDC_TEMPLATE_CONFIG_PATHS), LB_SETCURSEL, 0, 0);
    // The answer is queued before the click, because the question is asked and answered while the
    // click is handled. "No" must leave both paths.
    recorder_.Answer(ui::kIdNo);
    Click(dialog, IDC_TEMPLATE_CONFIG_REMOVE_PATH);
    EXPECT_EQ(2u, ListLines(dialog, IDC_TEMPLATE_CONFIG_PATHS).size());
    ::SendMessageA(::GetDlgItem(dialog, IDC_TEMPLATE_CONFIG_PATHS), LB_SETCURSEL, 0, 0);
    recorder_.Answer(ui::kIdYes);
    Click(dialog, IDC_TEMPLATE_CONFIG_REMOVE_PATH);
    EXPECT_EQ(std::vector<std::string>{"C:\\Beta"}, ListLines(dialog, IDC_TEMPLATE_CONFIG_PATHS));
    // Boxes are kept in the order shown, so index 0 is the first question, the one answered "No".
    EXPECT_EQ("Are you sure you want to remove this path", recorder_.Boxes()[0].text);
    EXPECT_EQ("Confirmation", recorder_.Boxes()[0].caption);

    recorder_.Answer(ui::kIdYes);
    Click(dialog, IDC_TEMPLATE_CONFIG_REMOVE_GROUP);
    EXPECT_EQ("Remove template group?", recorder_.LastText());
    // The group goes although it still holds "C:\Beta"; it need not be emptied first.
    EXPECT_EQ(nullptr, ExportTemplates.FindGroup("Alpha"));
    EXPECT_TRUE(GetCheck(dialog, IDC_TEMPLATE_CONFIG_HTML));
    EXPECT_FALSE(GetCheck(dialog, IDC_TEMPLATE_CONFIG_USER));
    EXPECT_EQ(std::vector<std::string>{profile_.Path() + "\\Export Templates\\HTML Templates"},
              ListLines(dialog, IDC_TEMPLATE_CONFIG_PATHS));
    EXPECT_EQ("", Chosen(dialog, IDC_TEMPLATE_CONFIG_USER_GROUPS));
}

TEST_F(TemplateConfigDialogTest, ApplyTakesMarginsUpToAHundredAndWritesTheGroupsToo)
{
    HWND dialog = Open();
    // 150 is above the limit of 100. The top margin is checked first, so the 20 typed for the
    // bottom is not yet taken over, though it stays in its field for a later Apply.
    SetEditText(dialog, IDC_TEMPLATE_CONFIG_TOP, "150");
    SetEditText(dialog, IDC_TEMPLATE_CONFIG_BOTTOM, "20");
    Click(dialog, IDC_TEMPLATE_CONFIG_APPLY);
    EXPECT_EQ("Top margin value too high!", recorder_.LastText());
    EXPECT_EQ(ui::kIconWarning, recorder_.Boxes().back().flags);
    EXPECT_EQ("5", GetEditText(dialog, IDC_TEMPLATE_CONFIG_TOP));
    EXPECT_EQ(5, CurrentPrintJob.bottomMargin);  // not read after the top one
    EXPECT_TRUE(::IsWindowVisible(dialog));

    // Each value passes alone, but 60 + 45 = 105 exceeds the page, so both fields go back to 5.
    SetEditText(dialog, IDC_TEMPLATE_CONFIG_LEFT, "60");
    SetEditText(dialog, IDC_TEMPLATE_CONFIG_RIGHT, "45");
    Click(dialog, IDC_TEMPLATE_CONFIG_APPLY);
    EXPECT_EQ("Left and right margins together must not be more than 100% of the page.", recorder_.LastText());
    EXPECT_EQ("5", GetEditText(dialog, IDC_TEMPLATE_CONFIG_LEFT));
    EXPECT_EQ("5", GetEditText(dialog, IDC_TEMPLATE_CONFIG_RIGHT));
    EXPECT_FALSE(files::Exists(profile_ / "ExportTemplates.dat"));

    // Added behind the dialog's back, so finding it in the file shows that Apply writes the whole
    // list and not just the margins.
    ExportTemplates.AddGroup("Applied");
    // The left margin is back at 5, so 5 + 12 = 17 passes. The bottom margin of 20 was typed
    // before the first Apply and is stored only now.
    SetEditText(dialog, IDC_TEMPLATE_CONFIG_RIGHT, "12");
    Click(dialog, IDC_TEMPLATE_CONFIG_APPLY);
    EXPECT_FALSE(::IsWindowVisible(dialog));  // ended
    EXPECT_EQ(5, CurrentPrintJob.topMargin);
    EXPECT_EQ(20, CurrentPrintJob.bottomMargin);
    EXPECT_EQ(5, CurrentPrintJob.leftMargin);
    EXPECT_EQ(12, CurrentPrintJob.rightMargin);
    EXPECT_NE(std::string::npos, SavedFile().find("Applied"));
}

TEST_F(TemplateConfigDialogTest, AMarginOfAHundredIsAccepted)
{
    // A whole page of top margin leaves no line to print, which the print
    // says; the dialog takes the value as it takes any other up to 100.
    HWND dialog = Open();
    // Both limits are inclusive: 100 is allowed for one margin, and 0 + 100 is not more than 100
    // for the pair.
    SetEditText(dialog, IDC_TEMPLATE_CONFIG_TOP, "100");
    SetEditText(dialog, IDC_TEMPLATE_CONFIG_BOTTOM, "0");
    SetEditText(dialog, IDC_TEMPLATE_CONFIG_LEFT, "0");
    SetEditText(dialog, IDC_TEMPLATE_CONFIG_RIGHT, "100");
    Click(dialog, IDC_TEMPLATE_CONFIG_APPLY);
    EXPECT_EQ(0u, recorder_.Count()) << recorder_.LastText();
    EXPECT_FALSE(::IsWindowVisible(dialog));  // ended
    EXPECT_EQ(100, CurrentPrintJob.topMargin);
    EXPECT_EQ(0, CurrentPrintJob.bottomMargin);
    EXPECT_EQ(0, CurrentPrintJob.leftMargin);
    EXPECT_EQ(100, CurrentPrintJob.rightMargin);
}

TEST_F(TemplateConfigDialogTest, TheExportDialogShowsTheGroupsAddedThere)
{
    HWND exportDialog = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_EXPORT), nullptr, ExportDlgProc, 0);
    ::ShowWindow(exportDialog, SW_SHOW);
    Pump();
    Click(exportDialog, IDC_EXPORT_GROUP_USER);
    EXPECT_EQ("", ComboBoxSelectedText(::GetDlgItem(exportDialog, IDC_EXPORT_USER_GROUPS)));
    // The configuration dialog opens modally inside the click on Configure, so this thread plays
    // the user. Each SendMessage returns only after the dialog's thread has handled it, which
    // keeps the order: set the name, add the group, then the next name.
    std::thread user([&] {
        HWND config = WaitForOwnDialog("Export Template Configuration", exportDialog);
        if (!config) return;
        ::SendMessageA(::GetDlgItem(config, IDC_TEMPLATE_CONFIG_NEW_GROUP), WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>("Zeta"));
        ::SendMessageA(config, WM_COMMAND, MAKEWPARAM(IDC_TEMPLATE_CONFIG_ADD_GROUP, BN_CLICKED), 0);
        ::SendMessageA(::GetDlgItem(config, IDC_TEMPLATE_CONFIG_NEW_GROUP), WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>("Beta"));
        ::SendMessageA(config, WM_COMMAND, MAKEWPARAM(IDC_TEMPLATE_CONFIG_ADD_GROUP, BN_CLICKED), 0);
        ::PostMessageA(config, WM_CLOSE, 0, 0);
    });
    Click(exportDialog, IDC_EXPORT_CONFIGURE);
    user.join();
    HWND groups = ::GetDlgItem(exportDialog, IDC_EXPORT_USER_GROUPS);
    EXPECT_EQ("Beta", ComboBoxSelectedText(groups));  // the first, as the sorted box places it
    // Two entries show that the list was refilled with both groups, neither missing nor doubled.
    EXPECT_EQ(2, static_cast<int>(::SendMessageA(groups, CB_GETCOUNT, 0, 0)));
    EXPECT_TRUE(GetCheck(exportDialog, IDC_EXPORT_GROUP_USER));
    EXPECT_TRUE(files::Exists(profile_ / "ExportTemplates.dat"));
    ::DestroyWindow(exportDialog);
}
