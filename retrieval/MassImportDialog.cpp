// The Mass Movie Import dialog: the source of the titles, the defaults, and
// Import, which fills MassImportList and runs the progress dialog.
#include "retrieval/MassImportDialog.h"

#include <string>
#include <vector>

#include "app/AppState_win.h"
#include "app/DialogTable_win.h"
#include "app/FileDialogs_win.h"
#include "gui/Controls_win.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "retrieval/MassOperation.h"
#include "retrieval/WebClient.h"
#include "store/DataConfig.h"
#include "store/MovieList.h"
#include "store/Settings.h"

namespace {

const char* const kNoTextFileText = "You must enter a valid path to a text file.";

// The path edit takes what the file calls take.
constexpr int kMaxPathLength = 259;

// The typed list, or the text file's path with its Browse, by the source.
void ShowSource(HWND dialog, int source)
{
    Enable(dialog, IDC_MASS_IMPORT_LIST, source == IDC_MASS_IMPORT_TYPED);
    Enable(dialog, IDC_MASS_IMPORT_PATH, source == IDC_MASS_IMPORT_TEXT_FILE);
    Enable(dialog, IDC_MASS_IMPORT_BROWSE, source == IDC_MASS_IMPORT_TEXT_FILE);
}

INT_PTR OnInitDialog(HWND dialog)
{
    SetCheck(dialog, IDC_MASS_IMPORT_TYPED, true);
    ShowSource(dialog, IDC_MASS_IMPORT_TYPED);
    ::SendDlgItemMessageA(dialog, IDC_MASS_IMPORT_PATH, EM_LIMITTEXT, kMaxPathLength, 0);
    return TRUE;
}

void OnBrowse(HWND dialog)
{
    FileChoice choice = AskOpenFile(dialog);
    if (choice.chosen) SetEditText(dialog, IDC_MASS_IMPORT_PATH, choice.path);
}

// MassImportList filled from the chosen source; false when the dialog stays
// as it is (no text file named, the folder browser cancelled).
bool ReadSource(HWND dialog)
{
    const std::string& location = MassOperation.defaultLocation;
    const std::string& medium = MassOperation.defaultMedium;
    if (GetCheck(dialog, IDC_MASS_IMPORT_TYPED)) {
        if (!ReadTypedText(dialog, IDC_MASS_IMPORT_LIST, "the list of movies", MassOperation.importText)) return false;
        MassOperation.fromFile = 0;
        MassOperation.ParseImportText(MassOperation.importText, location, medium, MainListFormat,
                                      UserSettings.AutoConvert, MassImportList);
        return true;
    }
    if (GetCheck(dialog, IDC_MASS_IMPORT_TEXT_FILE)) {
        // A path the code page cannot hold names no file the program can
        // open, and in its best fit it might name another.
        std::string path;
        if (!ReadTypedText(dialog, IDC_MASS_IMPORT_PATH, "Path", path)) return false;
        if (path.empty()) {
            ui::Message(dialog, kNoTextFileText, nullptr, ui::kIconError);
            return false;
        }
        // A file that cannot be opened gives an empty list.
        MassOperation.importText.clear();
        ReadWholeFile(path, MassOperation.importText);
        MassOperation.fromFile = 1;
        MassOperation.ParseImportText(MassOperation.importText, location, medium, MainListFormat,
                                      UserSettings.AutoConvert, MassImportList);
        return true;
    }
    std::string folder = BrowseForFolder(dialog);
    if (folder.empty()) return false;
    // The files passed over are named when the import ends.
    MassOperation.refusedFiles.clear();
    MassOperation.ScanFolder(folder, location, medium, MainListFormat, MassImportList, MassOperation.refusedFiles);
    return true;
}

void EndMassImport(HWND dialog)
{
    ::EndDialog(dialog, 0);
    if (App.mainList) ::SetFocus(App.mainList);
}

void OnImport(HWND dialog)
{
    TypedTexts typed(dialog);
    std::string medium = typed.Read(IDC_MASS_IMPORT_MEDIUM, "Default medium");
    std::string location = typed.Read(IDC_MASS_IMPORT_LOCATION, "Default location");
    if (typed.Refused()) return;
    MassOperation.cancel = 0;
    MassOperation.SetDefaults(medium, location, MainListFormat);
    MassOperation.retrieve = GetCheck(dialog, IDC_MASS_IMPORT_RETRIEVE) ? 1 : 0;
    MassOperation.acceptFirst = GetCheck(dialog, IDC_MASS_IMPORT_ACCEPT_FIRST) ? 1 : 0;
    if (!ReadSource(dialog)) return;
    // The progress dialog runs the import and ends with it; this dialog
    // ends after it, whatever became of the import.
    Enable(dialog, IDC_MASS_IMPORT_START, false);
    RunDialog(dialog, IDD_MASS_IMPORT_PROGRESS);
    EndMassImport(dialog);
}

INT_PTR OnCommand(HWND dialog, int id)
{
    switch (id) {
    case IDC_MASS_IMPORT_TYPED:
    case IDC_MASS_IMPORT_TEXT_FILE:
    case IDC_MASS_IMPORT_FOLDER: ShowSource(dialog, id); return TRUE;
    case IDC_MASS_IMPORT_BROWSE: OnBrowse(dialog); return TRUE;
    case IDC_MASS_IMPORT_START: OnImport(dialog); return TRUE;
    case IDCANCEL: EndMassImport(dialog); return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK MassImportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Mass Movie Import dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_CTLCOLOREDIT: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        case WM_CLOSE: EndMassImport(dialog); return TRUE;
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
        }
        return FALSE;
    });
}
