// Printing under Wine through the export dialog, the system's printer
// dialog and GDI, onto a PostScript printer that prints to a file. The test
// adds that printer to its own Wine prefix; tests/win/check-printout.py
// then reads the pages back with Ghostscript.
#include <windows.h>
#include <dlgs.h>
#include <winspool.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/AppState_win.h"
#include "export/ExportDialog.h"
#include "export/PrintJob.h"
#include "export/PrintJob_win.h"
#include "gui/Controls_win.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/ExportTemplateList.h"
#include "store/IMDbList.h"
#include "tests/support/ExportFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WinMessages.h"
#include "tests/win/BoxWatch.h"
#include "tests/win/WindowDriver.h"

using testing_support::TempFolder;
using window_driver::Click;
using window_driver::PostClick;
using window_driver::SaveWindowShot;
using window_driver::WaitForOwnDialog;

namespace {

const char* const kPrinterName = "Frameshelf Test PostScript";
// The generic PPD among winspool.drv's "PPDFILE" resources.
constexpr WORD kGenericPpdResource = 1;

void Pump() { testing_support::PumpQueuedMessages(); }

// Creates each folder along the path in turn. The search starts at index 3, past the drive's own
// backslash, so for "C:\windows\system32" the loop makes "C:\windows" and the last call makes the
// whole path. Results inside the loop are ignored, since those folders may exist already; only the
// full path decides, and it counts as made when it was there before.
bool MakeFolders(const std::string& path)
{
    for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
        files::MakeFolder(path.substr(0, at));
    return files::MakeFolder(path) || files::IsFolder(path);
}

// A PostScript printer on the port "FILE:", made the default: Wine's generic
// PPD (a resource of winspool.drv) and its PostScript driver.
bool InstallFilePrinter()
{
    // A prefix that already holds the printer needs no driver or PPD again: it is enough that the
    // printer is the default one, and it is made so if another has taken its place.
    HANDLE existing = nullptr;
    if (::OpenPrinterA(const_cast<char*>(kPrinterName), &existing, nullptr)) {
        ::ClosePrinter(existing);
        char name[256] = "";
        // GetDefaultPrinterA takes the buffer's size in characters and fails when the name does
        // not fit; that case falls through to setting the default anew.
        DWORD size = sizeof name;
        if (::GetDefaultPrinterA(name, &size) && std::string(name) == kPrinterName) return true;
        return ::SetDefaultPrinterA(kPrinterName) != FALSE;
    }
    // Loaded as a data file, the module is mapped for its resources only and none of its code
    // runs.
    HMODULE spool = ::LoadLibraryExA("winspool.drv", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC resource = spool ? ::FindResourceA(spool, MAKEINTRESOURCEA(kGenericPpdResource), "PPDFILE") : nullptr;
    HGLOBAL loaded = resource ? ::LoadResource(spool, resource) : nullptr;
    const char* ppd = loaded ? static_cast<const char*>(::LockResource(loaded)) : nullptr;
    if (!ppd) return false;
    std::string folder = "C:\\windows\\system32\\spool\\drivers\\w32x86\\3";
    std::string ppdPath = folder + "\\generic.ppd";
    // The PPD must be written before FreeLibrary, because ppd points into the mapped module and
    // not to a copy. The && leaves the file unwritten when its folder could not be made.
    bool written = MakeFolders(folder) &&
                   files::WriteWholeFile(ppdPath, std::string(ppd, ::SizeofResource(spool, resource)));
    ::FreeLibrary(spool);
    if (!written) return false;

    // Members not named below stay null or zero through the empty braces. The pointers are only
    // borrowed: pDataFile points into ppdPath, which has to outlive the AddPrinterDriverA call.
    DRIVER_INFO_3A driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>("Wine PostScript Driver");
    driver.pEnvironment = const_cast<char*>("Windows NT x86");
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>(ppdPath.c_str());
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    // A driver that is already installed is as good as a new one, for instance when an earlier run
    // registered the driver but did not get as far as adding the printer.
    if (!::AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver)) &&
        ::GetLastError() != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED)
        return false;
    PRINTER_INFO_2A info{};
    info.pPrinterName = const_cast<char*>(kPrinterName);
    info.pPortName = const_cast<char*>("FILE:");
    // Must be the same text as driver.pName above, since the printer finds its driver by name.
    info.pDriverName = const_cast<char*>("Wine PostScript Driver");
    info.pPrintProcessor = const_cast<char*>("WinPrint");
    info.pDatatype = const_cast<char*>("RAW");
    HANDLE printer = ::AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (!printer) return false;
    ::ClosePrinter(printer);
    return ::SetDefaultPrinterA(kPrinterName) != FALSE;
}

// The indexes 0 to n-1 of the fixture's titles, in the form OpenWithTitles takes.
std::vector<int> AllFilms()
{
    std::vector<int> all;
    for (size_t i = 0; i < export_fixture::Titles().size(); ++i) all.push_back(static_cast<int>(i));
    return all;
}

// Swaps the program's global state (data folder, export templates, print job) for a known one
// around each test. Every test sets an output path, opens the export dialog with OpenWithTitles,
// prints and then reads the PostScript file.
class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialog template IDD_EXPORT is looked up in this module, so the handle has to be set
        // before any dialog is created.
        AppInstance = ::GetModuleHandleA(nullptr);
        ASSERT_TRUE(InstallFilePrinter());
        // Kept before the next line replaces it; TearDown puts it back.
        savedFolder_ = Config.dataFolder;
        Config.dataFolder = profile_.Path();
        export_fixture::Fill();
        ExportTemplates.Clear();
        ExportTemplates.AddGroup("HTML");
        ExportTemplates.AddGroup("Print");
        ExportTemplates.AddPath("Print", testing_support::SourcePath("dist\\Export Templates\\Print Templates"));
        // A fresh job for each test, so that margins or blocks set by one test do not reach the
        // next. A test that wants other margins sets them after this.
        CurrentPrintJob = PrintJob();
        printout_ = testing_support::TreePath(FS_PRINTOUT_DIR);
        files::MakeFolder(printout_);
    }
    void TearDown() override
    {
        // The output path, the templates and the job are globals that outlive the fixture, so each
        // is reset here and not left to a destructor.
        SetPrintOutputForTests(std::string());
        export_fixture::Clear();
        ExportTemplates.Clear();
        ExportTemplates.AddBuiltInGroups();
        CurrentPrintJob = PrintJob();
        Config.dataFolder = savedFolder_;
    }

    // The export dialog with the Print group, template "Simple" and the
    // given titles chosen (by their index in the fixture).
    HWND OpenWithTitles(const std::vector<int>& films)
    {
        // Created modeless, so the call returns at once and the test's thread can go on working
        // the controls. The caller owns the window and destroys it.
        HWND dialog = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_EXPORT), nullptr, ExportDlgProc, 0);
        ::ShowWindow(dialog, SW_SHOW);
        Pump();
        // The group is chosen first, then the template within it. LB_SELECTSTRING with -1 searches
        // from the top and matches by prefix, so the first entry that begins with "Simple" is
        // taken.
        Click(dialog, IDC_EXPORT_GROUP_PRINT);
        ::SendMessageA(::GetDlgItem(dialog, IDC_EXPORT_TEMPLATES), LB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>("Simple"));
        // LB_SETSEL adds one entry to a multiple selection, so the loop builds up the whole choice
        // before Move Right is pressed once. The fixture's indexes are used directly as list
        // positions, which requires the list to show the titles in the fixture's order.
        for (int i : films) ::SendMessageA(::GetDlgItem(dialog, IDC_EXPORT_AVAILABLE), LB_SETSEL, TRUE, i);
        Click(dialog, IDC_EXPORT_MOVE_RIGHT);
        return dialog;
    }

    // Presses Export and answers the printer dialog with OK or Cancel.
    void PrintAnswering(HWND dialog, int button, const char* shot = nullptr)
    {
        // The printer dialog is modal and keeps the test's thread busy inside the Export click, so
        // a second thread has to answer it, and it must be started before the click. It captures
        // locals by reference; the join below keeps them alive until it has ended.
        std::thread user([&] {
            HWND printer = WaitForOwnDialog(nullptr, dialog);
            // With no dialog there is nothing to answer; the thread ends and the join returns.
            if (!printer) return;
            if (shot) SaveWindowShot(printer, shot);
            PostClick(printer, button);
        });
        Click(dialog, IDC_EXPORT_EXPORT);
        user.join();
    }

    // Members are destroyed only after TearDown has run, so the temporary folder still exists
    // while Config.dataFolder is being turned back to the saved one.
    TempFolder profile_;
    ui::Recorder recorder_;
    std::string savedFolder_, printout_;
};

}  // namespace

TEST_F(PrintingTest, TheChosenFilmsArePrintedToThePostScriptPrinter)
{
    std::string output = files::JoinPath(printout_, "films.ps");
    // A file left by an earlier run would satisfy the checks below even if nothing were printed
    // now.
    files::Delete(output);
    SetPrintOutputForTests(output);
    HWND dialog = OpenWithTitles(AllFilms());
    SaveWindowShot(dialog, "print-export-dialog");
    PrintAnswering(dialog, IDOK, "print-printer-dialog");
    EXPECT_EQ(0u, recorder_.Count()) << recorder_.LastText();
    // After a successful print the dialog is hidden but still exists, which is why the test
    // destroys it itself.
    EXPECT_FALSE(::IsWindowVisible(dialog));
    EXPECT_TRUE(CurrentPrintJob.Blocks().empty());  // reset after the print
    EXPECT_EQ(0u, ExportSelection.Count());
    std::string postscript = testing_support::ReadFile(output);
    // Position 0 and not merely present: the file must begin with the PostScript header.
    EXPECT_EQ(0u, postscript.find("%!PS"));
    ::DestroyWindow(dialog);
}

TEST_F(PrintingTest, ACancelledPrinterDialogPrintsNothing)
{
    std::string output = files::JoinPath(printout_, "cancelled.ps");
    files::Delete(output);
    SetPrintOutputForTests(output);
    HWND dialog = OpenWithTitles({0, 1});
    PrintAnswering(dialog, IDCANCEL);
    // Cancelling is the user's choice and not an error, so no message box may appear.
    EXPECT_EQ(0u, recorder_.Count());
    EXPECT_FALSE(files::Exists(output));
    ::DestroyWindow(dialog);
}

TEST_F(PrintingTest, MarginsThatLeaveNoLineAreSaidSo)
{
    std::string output = files::JoinPath(printout_, "no-room.ps");
    files::Delete(output);
    SetPrintOutputForTests(output);
    // Set after SetUp has put a fresh job in place and before the dialog opens. Together the
    // margins take 99, which leaves too little for even one line.
    CurrentPrintJob.topMargin = 50;
    CurrentPrintJob.bottomMargin = 49;
    HWND dialog = OpenWithTitles({0});
    PrintAnswering(dialog, IDOK);
    // Comparing the whole list of texts also fails on a second box, not just on a wrong text.
    EXPECT_EQ(std::vector<std::string>{kNoRoomForLinesText}, recorder_.Texts());
    // The job is refused before any output is begun, so not even an empty file may be left.
    EXPECT_FALSE(files::Exists(output));
    ::DestroyWindow(dialog);
}

TEST_F(PrintingTest, TheCopiesAndPagesOfThePrinterDialogAreHonoured)
{
    std::string output = files::JoinPath(printout_, "copies.ps");
    files::Delete(output);
    SetPrintOutputForTests(output);
    // All the films are needed here: the printout must run to at least three pages for the range 2
    // to 3 to exist.
    HWND dialog = OpenWithTitles(AllFilms());
    std::thread user([&] {
        HWND printer = WaitForOwnDialog(nullptr, dialog);
        if (!printer) return;
        // Pages 2 to 3, two copies: the fields of the printer dialog.
        ::SendMessageA(::GetDlgItem(printer, rad3), BM_CLICK, 0, 0);
        ::SendMessageA(::GetDlgItem(printer, edt1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("2"));
        ::SendMessageA(::GetDlgItem(printer, edt2), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("3"));
        ::SendMessageA(::GetDlgItem(printer, edt3), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("2"));
        // The messages above are sent, so each field is filled before the next call; OK comes last
        // and finds the range and copies in place.
        PostClick(printer, IDOK);
    });
    Click(dialog, IDC_EXPORT_EXPORT);
    user.join();
    std::string postscript = testing_support::ReadFile(output);
    size_t pages = 0;
    // The colon and the space belong to the search text: they keep the "%%Pages:" line, which
    // gives the total, from being counted as a page.
    for (size_t at = postscript.find("%%Page: "); at != std::string::npos; at = postscript.find("%%Page: ", at + 1))
        ++pages;
    // Two pages, 2 and 3, times two copies.
    EXPECT_EQ(4u, pages);  // check-printout.py compares them with pages 2 and 3 of films.ps
    ::DestroyWindow(dialog);
}

// The printer dialog is owned by the export dialog, which takes no input
// meanwhile, and a second Print reaching it anyway starts nothing. Before,
// the printer dialog had no owner, and a second print emptied the films of
// the first, which then ended with a false "no room" message.
TEST_F(PrintingTest, PrintDoesNotStartAgainWhileThePrinterDialogIsUp)
{
    std::string output = files::JoinPath(printout_, "once.ps");
    files::Delete(output);
    SetPrintOutputForTests(output);
    HWND dialog = OpenWithTitles(AllFilms());
    // Written by the user thread and read after the join, so neither variable needs a lock.
    box_watch::SeenBox printer;
    bool secondStarted = false;
    std::thread user([&] {
        HWND shown = testing_support::WaitForOwnDialog(nullptr, nullptr, dialog);
        if (!shown) return;
        printer = box_watch::Look(shown);
        // Disabling a window stops mouse and keyboard input but not messages posted to it, so this
        // click gets through to the export dialog although it is disabled.
        PostClick(dialog, IDC_EXPORT_EXPORT);
        HWND second = nullptr;
        // Looks up to 30 times, 50 ms apart, and stops early once a second dialog is found. A
        // passing run therefore takes the full 1.5 seconds.
        for (int waited = 0; !second && waited < 1500; waited += 50) {
            ::Sleep(50);
            testing_support::WindowQuery query;
            // The window class Windows gives to standard dialogs. The export dialog may have it
            // too, so a hit on that one is not counted as a second printer dialog.
            query.className = "#32770";
            query.except = shown;
            HWND found = testing_support::FindVisibleWindow(query);
            if (found != dialog) second = found;
        }
        // A second dialog would run its modal loop inside the first one's, so it has to be closed
        // first for the outer loop to get its turn again.
        if (second) {
            secondStarted = true;
            box_watch::Dismiss(second, IDCANCEL);
        }
        box_watch::Dismiss(shown, IDOK);
    });
    Click(dialog, IDC_EXPORT_EXPORT);
    user.join();
    // Without a printer dialog the owner checks below would compare empty values, so the test
    // stops here.
    ASSERT_TRUE(printer.seen);
    EXPECT_EQ(dialog, printer.owner);
    EXPECT_FALSE(printer.ownerEnabled);
    EXPECT_FALSE(secondStarted);
    EXPECT_EQ(0u, recorder_.Count()) << recorder_.LastText();
    EXPECT_EQ(0u, testing_support::ReadFile(output).find("%!PS"));
    ::DestroyWindow(dialog);
}

// The shipped template with the summaries films have: at the printer's
// default font (Wine's PostScript printer gives about 21 points, some 38
// characters a line) a page held one or two films, 500 pages for 1,000
// films; in a font that gives a line of 80 characters and more it holds
// four and more.
TEST_F(PrintingTest, TheShippedTemplatePrintsSeveralFilmsAPage)
{
    const std::string summary =
        "A retired safecracker is pulled back for one last job, a vault beneath a harbour warehouse, and finds that "
        "the crew he trusted has plans of its own; as the tide rises and the alarms stay silent, old loyalties are "
        "tested one by one until only the sea keeps its word.";
    for (const std::string& title : export_fixture::Titles()) {
        IMDbRecord record;
        // The record is read first and written back with only title and summary replaced, so other
        // details the fixture gave the film are kept.
        IMDbDataList.Get(title, record);
        record.Title = title;
        record.Summary = summary;
        IMDbDataList.Set(title, record);
    }
    std::string output = files::JoinPath(printout_, "per-page.ps");
    files::Delete(output);
    SetPrintOutputForTests(output);
    HWND dialog = OpenWithTitles(AllFilms());
    PrintAnswering(dialog, IDOK);
    EXPECT_EQ(0u, recorder_.Count()) << recorder_.LastText();
    std::string postscript = testing_support::ReadFile(output);
    size_t pages = 0;
    for (size_t at = postscript.find("%%Page: "); at != std::string::npos; at = postscript.find("%%Page: ", at + 1))
        ++pages;
    const size_t films = export_fixture::Titles().size();
    // Guards the next check, which an output without any page would also pass.
    EXPECT_GT(pages, 0u);
    // Adding 3 before the division rounds up, so a last page that is not full is allowed: 8 films
    // may take (8 + 3) / 4 = 2 pages, 9 films 12 / 4 = 3.
    EXPECT_LE(pages, (films + 3) / 4) << films << " films on " << pages << " pages";
    ::DestroyWindow(dialog);
}
