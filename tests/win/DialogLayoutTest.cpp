// Every dialog template of both programs, as the built programs carry them,
// created in turn under Wine and measured as the user sees it: each
// control's text fits it in the control's own font, each control lies inside
// its dialog, and no two controls cover each other unless the template
// means them to. A picture of every dialog is kept among the screenshots.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/AboutDialog.h"
#include "app/ConversionDialog.h"
#include "app/DatabaseRepairDialog.h"
#include "app/DatabaseSearchDialog.h"
#include "app/GalleryPageDialog.h"
#include "app/HistoryPageDialog.h"
#include "app/IMDbPageDialog.h"
#include "app/MediaPageDialog.h"
#include "app/MovieEditDialog.h"
#include "app/MovieImportInfoDialog.h"
#include "app/MovieInfoDialog.h"
#include "app/MoviePageDialog.h"
#include "app/ProfileSelectDialog.h"
#include "app/ProfilesDialog.h"
#include "app/QuarantineDialog.h"
#include "app/SettingsDialog.h"
#include "app/SkinsDialog.h"
#include "app/StatusChangeDialog.h"
#include "app/TrailerPageDialog.h"
#include "app/UpcomingLocationsDialog.h"
#include "app/WaitDialog.h"
#include "exchange/ExportSourceDialog.h"
#include "exchange/ExternalsDialog.h"
#include "exchange/MovieListExchangeDialog.h"
#include "exchange/NetworkingDialog.h"
#include "exchange/ServerStatusDialog.h"
#include "export/ExportDialog.h"
#include "export/ExportTagsDialog.h"
#include "export/HtmlPreviewDialog.h"
#include "export/TemplateConfigDialog.h"
#include "platform/guard.h"
#include "platform/handles_win.h"
#include "resources/SetwrightIds.h"
#include "resources/resource.h"
#include "retrieval/AkaSelectionDialog.h"
#include "retrieval/MassIMDbUpdateDialog.h"
#include "retrieval/MassImportDialog.h"
#include "retrieval/MassImportProgressDialog.h"
#include "retrieval/TitleSearchDialog.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WinMessages.h"
#include "tests/win/ControlLayout.h"
#include "tests/win/WindowPicture.h"
#include "wizard/WizardDialog.h"

namespace {

// A text the program puts into a control while the dialog is open, at its
// longest: it has to fit as much as the template's own texts.
struct RunTimeText {
    int id;
    const char* text;
};

// Two controls that the template places over each other on purpose.
struct MeantOverlap {
    // The order of the two does not matter, as MeansOverlap tries the pair both ways round.
    int first;
    int second;
    const char* reason;
};

enum Program { kFrameshelf, kSetwright };

// One row of the table, filled by position in braces, so the order of the fields has to match the
// rows. The dialog under measure keeps a pointer to its row, which therefore has to outlive the
// dialog.
struct DialogCase {
    Program program;
    int templateId;
    const char* name;  // the screenshot's name, and the report's
    // The dialog's own procedure, asked for the colours of its controls
    // (the dialog colours of its value controls); null: the system's.
    DLGPROC colours;
    std::vector<RunTimeText> texts;
    std::vector<MeantOverlap> overlaps;
};

const char* const kLongestCount = "100000";

// The rows are built at the first call and then stay at one address. The layout test hands that
// address to each dialog it creates and MeasuredDlgProc reads it back on later messages, so a
// vector returned by value would leave those pointers dangling.
const std::vector<DialogCase>& Cases()
{
    // A template added to either program needs a row here, else the first test fails. Two empty
    // lists at the end mean that the template is measured just as it stands.
    static const std::vector<DialogCase> cases = {
        {kFrameshelf, IDD_ABOUT, "AboutDialog", AboutDlgProc, {}, {}},
        {kFrameshelf, IDD_AKA_SELECTION, "AkaSelectionDialog", AkaSelectionDlgProc, {}, {}},
        {kFrameshelf, IDD_CONVERSION, "ConversionDialog", ConversionDlgProc, {}, {}},
        {kFrameshelf, IDD_DATABASE_REPAIR, "DatabaseRepairDialog", DatabaseRepairDlgProc, {}, {}},
        {kFrameshelf,
         IDD_DATABASE_SEARCH,
         "DatabaseSearchDialog",
         DatabaseSearchDlgProc,
         {{IDC_DATABASE_SEARCH_COUNT, kLongestCount}},
         {}},
        {kFrameshelf,
         IDD_EXPORT,
         "ExportDialog",
         ExportDlgProc,
         {{IDC_EXPORT_AVAILABLE_COUNT, kLongestCount}, {IDC_EXPORT_CHOSEN_COUNT, kLongestCount}},
         {}},
        {kFrameshelf, IDD_EXPORT_SOURCE, "ExportSourceDialog", ExportSourceDlgProc, {}, {}},
        {kFrameshelf,
         IDD_EXPORT_TAGS,
         "ExportTagsDialog",
         ExportTagsDlgProc,
         {},
         {{IDC_EXPORT_TAGS_TEXT, IDC_EXPORT_TAGS_HIDDEN, "a static of no size, never shown, under the text"}}},
        {kFrameshelf, IDD_EXTERNALS, "ExternalsDialog", ExternalsDlgProc, {}, {}},
        {kFrameshelf,
         IDD_GALLERY_PAGE,
         "GalleryPageDialog",
         GalleryPageDlgProc,
         {},
         {{IDC_GALLERY_PAGE_AREA, IDC_GALLERY_PAGE_SCROLL, "the scroll bar stands inside the thumbnails' frame"}}},
        {kFrameshelf, IDD_HISTORY_PAGE, "HistoryPageDialog", HistoryPageDlgProc, {}, {}},
        {kFrameshelf, IDD_HTML_PREVIEW, "HtmlPreviewDialog", HtmlPreviewDlgProc, {}, {}},
        {kFrameshelf, IDD_IMDB_PAGE, "IMDbPageDialog", IMDbPageDlgProc, {}, {}},
        {kFrameshelf,
         IDD_MASS_IMDB_UPDATE,
         "MassIMDbUpdateDialog",
         MassIMDbUpdateDlgProc,
         {{IDC_MASS_IMDB_UPDATE_START, "Cancel"},
          {IDC_MASS_IMDB_UPDATE_COMPLETED, kLongestCount},
          {IDC_MASS_IMDB_UPDATE_REMAINING, kLongestCount}},
         {}},
        {kFrameshelf, IDD_MASS_IMPORT, "MassImportDialog", MassImportDlgProc, {}, {}},
        {kFrameshelf,
         IDD_MASS_IMPORT_PROGRESS,
         "MassImportProgressDialog",
         MassImportProgressDlgProc,
         {{IDC_MASS_IMPORT_PROGRESS_PERCENT, "100%"}},
         {}},
        {kFrameshelf, IDD_MEDIA_PAGE, "MediaPageDialog", MediaPageDlgProc, {}, {}},
        {kFrameshelf, IDD_MOVIE_EDIT, "MovieEditDialog", MovieEditDlgProc, {}, {}},
        {kFrameshelf, IDD_MOVIE_IMPORT_INFO, "MovieImportInfoDialog", MovieImportInfoDlgProc, {}, {}},
        {kFrameshelf, IDD_MOVIE_INFO, "MovieInfoDialog", MovieInfoDlgProc, {}, {}},
        {kFrameshelf, IDD_MOVIE_LIST_EXCHANGE, "MovieListExchangeDialog", MovieListExchangeDlgProc, {}, {}},
        {kFrameshelf, IDD_MOVIE_PAGE, "MoviePageDialog", MoviePageDlgProc, {}, {}},
        {kFrameshelf, IDD_NETWORKING, "NetworkingDialog", NetworkingDlgProc, {}, {}},
        {kFrameshelf, IDD_PROFILE_SELECT, "ProfileSelectDialog", ProfileSelectDlgProc, {}, {}},
        {kFrameshelf, IDD_PROFILES, "ProfilesDialog", ProfilesDlgProc, {}, {}},
        {kFrameshelf, IDD_QUARANTINE, "QuarantineDialog", QuarantineDlgProc, {}, {}},
        {kFrameshelf, IDD_SERVER_STATUS, "ServerStatusDialog", ServerStatusDlgProc, {}, {}},
        {kFrameshelf, IDD_SETTINGS, "SettingsDialog", SettingsDlgProc, {}, {}},
        {kFrameshelf, IDD_SKINS, "SkinsDialog", SkinsDlgProc, {}, {}},
        {kFrameshelf,
         IDD_STATUS_CHANGE,
         "StatusChangeDialog",
         StatusChangeDlgProc,
         {{IDC_STATUS_CHANGE_COUNT, kLongestCount}},
         {}},
        {kFrameshelf, IDD_TEMPLATE_CONFIG, "TemplateConfigDialog", TemplateConfigDlgProc, {}, {}},
        {kFrameshelf,
         IDD_TITLE_SEARCH,
         "TitleSearchDialog",
         TitleSearchDlgProc,
         {{IDC_TITLE_SEARCH_PROMPT,
           "Your search for \"Dr. Strangelove or: How I Learned to Stop Worrying and Love the Bomb\" returned the "
           "following results. Please choose the title in question and press OK:"}},
         {}},
        {kFrameshelf,
         IDD_TRAILER_PAGE,
         "TrailerPageDialog",
         TrailerPageDlgProc,
         {{IDC_TRAILER_PAGE_PLAY, "Pause"}, {IDC_TRAILER_PAGE_TIME, "59:59 / 59:59"}},
         {}},
        {kFrameshelf,
         IDD_UPCOMING_LOCATIONS,
         "UpcomingLocationsDialog",
         UpcomingLocationsDlgProc,
         {{IDC_UPCOMING_LOCATIONS_COUNT, kLongestCount}},
         {}},
        {kFrameshelf, IDD_WAIT_DOWNLOAD, "WaitDownloadDialog", WaitDlgProc, {}, {}},
        {kFrameshelf, IDD_WAIT_FILE, "WaitFileDialog", WaitDlgProc, {}, {}},
        {kSetwright, IDD_SETWRIGHT, "SetwrightDialog", nullptr, {}, {}},
    };
    return cases;
}

std::string ProgramPath(Program program)
{
    return testing_support::TreePath(program == kFrameshelf ? FS_FRAMESHELF_EXE : FS_SETWRIGHT_EXE);
}

// The built program's resources, without running it.
class ProgramResources {
public:
    // Loaded as data, the file runs no start-up code and its imports are not resolved, so a
    // program can be read without the libraries it depends on. A failed load gives a null
    // Module(), which both tests check before going on.
    explicit ProgramResources(Program program)
        : module_(::LoadLibraryExA(ProgramPath(program).c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
    }

    HMODULE Module() const { return module_.Get(); }
    // Gives null when the module has no dialog of that id. The pointer leads into the loaded
    // module and is not a copy, so it is good only while the module stays loaded.
    const DLGTEMPLATE* Template(int id) const
    {
        HRSRC found = ::FindResourceA(Module(), MAKEINTRESOURCEA(id), RT_DIALOG);
        HGLOBAL loaded = found ? ::LoadResource(Module(), found) : nullptr;
        return loaded ? static_cast<const DLGTEMPLATE*>(::LockResource(loaded)) : nullptr;
    }
    std::set<int> TemplateIds() const
    {
        std::set<int> ids;
        ::EnumResourceNamesA(Module(), RT_DIALOG, AddId, reinterpret_cast<LONG_PTR>(&ids));
        return ids;
    }

private:
    // Static, as Windows takes a plain function pointer without an object; the set to fill comes
    // in through the last argument instead.
    static BOOL CALLBACK AddId(HMODULE, LPCSTR, LPSTR name, LONG_PTR ids)
    {
        // A resource name is either a small number carried in the pointer itself or the address of
        // a string. Only the first kind can be cast to an id; a dialog named by a string is passed
        // over.
        if (IS_INTRESOURCE(name))
            reinterpret_cast<std::set<int>*>(ids)->insert(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
        return TRUE;
    }
    win::Library module_;
};

// The dialog under measure does nothing of its own but answer the colour
// messages as its real procedure answers them.
INT_PTR CALLBACK MeasuredDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the measured dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        // The row's address arrives as the creation parameter and is put where later messages can
        // find it. The real procedure is not given this message, so none of its own set-up runs.
        if (message == WM_INITDIALOG) {
            ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            return TRUE;
        }
        // The colour messages are numbered from 0x0132 to 0x0138, so two comparisons cover all
        // seven. WM_COMMAND, 0x0111, falls below the range and is not passed on, which keeps the
        // real procedure from acting on a control.
        if (message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC) return FALSE;
        const DialogCase* c = reinterpret_cast<const DialogCase*>(::GetWindowLongPtrA(dialog, DWLP_USER));
        // The real procedure is called without having had WM_INITDIALOG, so it has to answer
        // colour messages without state made there. A message that comes before WM_INITDIALOG
        // finds no row yet, hence the test for null; FALSE leaves the colours to the system.
        return c && c->colours ? c->colours(dialog, message, wParam, lParam) : FALSE;
    });
}

// Pages are child dialogs: they are measured inside a plain frame of their
// size, as the Movie Info window holds them.
HWND MakeHost()
{
    // A class name can be registered once in a process, so later calls skip this. After a failure
    // the flag stays false and the next call tries again.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA host{};
        host.lpfnWndProc = ::DefWindowProcA;
        host.hInstance = ::GetModuleHandleA(nullptr);
        host.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        host.lpszClassName = "DialogLayoutHost";
        registered = ::RegisterClassA(&host) != 0;
    }
    // A popup without border or caption has a client area as large as the window itself, so a page
    // of the same size fills it exactly. The 100 by 100 is provisional: the caller resizes the
    // host once the page's size is known, and also destroys it.
    return ::CreateWindowExA(0, "DialogLayoutHost", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
}

// Looks the pair up in the row's list in either order: with an entry (5, 7), both (5, 7) and (7,
// 5) give true, while (5, 8) gives false.
bool MeansOverlap(const DialogCase& c, int a, int b)
{
    for (const MeantOverlap& o : c.overlaps)
        if ((o.first == a && o.second == b) || (o.first == b && o.second == a)) return true;
    return false;
}

// Every fault of one dialog, one line each.
std::vector<std::string> LayoutFaults(const DialogCase& c, HWND dialog)
{
    std::string where = std::string(c.name) + " (" + std::to_string(c.templateId) + "): ";
    return control_layout::Faults(dialog, where, [&c](int a, int b) { return MeansOverlap(c, a, b); });
}

class DialogLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Control classes have to be registered before a template that uses them is created, or
        // the creation fails. Once for the whole suite is enough.
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES};
        ::InitCommonControlsEx(&controls);
    }
};

}  // namespace

TEST_F(DialogLayoutTest, EveryTemplateOfBothProgramsIsInTheTable)
{
    for (Program program : {kFrameshelf, kSetwright}) {
        ProgramResources resources(program);
        // A null module must not reach the enumeration: Windows would take it for the running test
        // program and list that one's dialogs.
        ASSERT_NE(nullptr, resources.Module()) << ProgramPath(program);
        std::set<int> listed;
        for (const DialogCase& c : Cases())
            if (c.program == program) listed.insert(c.templateId);
        // Comparing whole sets catches both directions: a template without a row, and a row whose
        // template the program does not have.
        EXPECT_EQ(resources.TemplateIds(), listed) << ProgramPath(program);
    }
}

TEST_F(DialogLayoutTest, EveryControlFitsItsTextItsDialogAndItsPlace)
{
    ProgramResources frameshelf(kFrameshelf), setwright(kSetwright);
    ASSERT_NE(nullptr, frameshelf.Module());
    ASSERT_NE(nullptr, setwright.Module());
    // Faults are gathered over all the dialogs and not asserted one by one, so a single run
    // reports them together.
    std::vector<std::string> faults;
    for (const DialogCase& c : Cases()) {
        const ProgramResources& resources = c.program == kFrameshelf ? frameshelf : setwright;
        const DLGTEMPLATE* dialogTemplate = resources.Template(c.templateId);
        if (!dialogTemplate) {
            faults.push_back(std::string(c.name) + ": no template " + std::to_string(c.templateId));
            continue;
        }
        // An extended template keeps its style after its version, help id
        // and extended style.
        bool extended = reinterpret_cast<const WORD*>(dialogTemplate)[1] == 0xFFFF;
        // For an extended template the fields before the style take 2 + 2 + 4 + 4 = 12 bytes,
        // which makes it the DWORD at index 3. An ordinary template begins with its style.
        DWORD style = extended ? reinterpret_cast<const DWORD*>(dialogTemplate)[3] : dialogTemplate->style;
        // A child dialog cannot be created without a parent, so pages get a host and the others
        // none.
        bool page = (style & WS_CHILD) != 0;
        HWND host = page ? MakeHost() : nullptr;
        HWND dialog = ::CreateDialogIndirectParamA(resources.Module(), dialogTemplate, host, MeasuredDlgProc,
                                                   reinterpret_cast<LPARAM>(&c));
        if (!dialog) {
            faults.push_back(std::string(c.name) + ": the template does not make a dialog");
            if (host) ::DestroyWindow(host);
            continue;
        }
        for (const RunTimeText& t : c.texts) ::SetDlgItemTextA(dialog, t.id, t.text);
        HWND shown = dialog;
        if (host) {
            RECT frame;
            ::GetWindowRect(dialog, &frame);
            ::SetWindowPos(host, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            ::ShowWindow(dialog, SW_SHOWNA);
            shown = host;
        }
        ::ShowWindow(shown, SW_SHOWNA);
        ::UpdateWindow(shown);
        // Paint and other queued messages are worked off first, so that the measuring and the
        // picture see the dialog in its finished state.
        testing_support::PumpQueuedMessages();
        std::vector<std::string> found = LayoutFaults(c, dialog);
        faults.insert(faults.end(), found.begin(), found.end());
        // Taken whether or not faults were found, so a failure can be looked at, and before the
        // windows are destroyed.
        WindowPicture(shown).Save(std::string("DialogLayout-") + c.name);
        ::DestroyWindow(dialog);
        // The host goes last: destroying it first would take the page with it and leave a dead
        // handle to destroy.
        if (host) ::DestroyWindow(host);
        testing_support::PumpQueuedMessages();
    }
    std::string report;
    for (const std::string& fault : faults) report += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:\n" << report;
}
