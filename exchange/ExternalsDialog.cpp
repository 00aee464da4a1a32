// The Externals dialog (IDD_EXTERNALS): "Export Movie" writes the main list
// as a media exchange file or the Gimme list as a name exchange file under
// the typed source; "Import Movie" reads a media exchange file and shows the
// films this collection lacks in the Movie List Exchange dialog.
#include "exchange/ExternalsDialog.h"

#include <string>

#include "app/AppState_win.h"
#include "app/Controls_win.h"
#include "app/FileDialogs_win.h"
#include "exchange/ExchangeFiles.h"
#include "exchange/MovieListExchangeDialog.h"
#include "exchange/ReceivedListActions.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/Settings.h"

namespace {

void EndExternals(HWND dialog)
{
    ::EndDialog(dialog, 0);
    if (App.mainList) ::SetFocus(App.mainList);
}

INT_PTR OnInitDialog(HWND dialog)
{
    SetCheck(dialog, IDC_EXTERNALS_MAIN_LIST, true);
    SetCheck(dialog, IDC_EXTERNALS_GIMME_LIST, false);
    ::SendDlgItemMessageA(dialog, IDC_EXTERNALS_SOURCE, EM_LIMITTEXT, kMaxExchangeSource - 1, 0);
    return TRUE;
}

void OnExport(HWND dialog)
{
    std::string typed;
    if (!ReadTypedText(dialog, IDC_EXTERNALS_SOURCE, "Source", typed)) return;
    if (typed.empty()) {
        ui::Message(dialog, "You Must Supply a Source.", "Field Error", ui::kIconError);
        return;
    }
    std::string source = PrepareExchangeSource(typed, MainListFormat, UserSettings.AutoConvert);
    FileChoice choice = AskSaveFile(dialog);
    if (choice.chosen) {
        int failed = GetCheck(dialog, IDC_EXTERNALS_MAIN_LIST)
                         ? WriteExchangeFile(MainMovieList, choice.path, source, MediaRecords,
                                             Config.ListExchangeProtocol)
                         : WriteNameExchangeFile(GimmeList, choice.path, source);
        if (failed) ui::ShowError("Unable to save data.");
    }
    EndExternals(dialog);
}

void OnImport(HWND dialog)
{
    FileChoice choice = AskOpenFile(dialog);
    // A file that cannot be read has been reported; there is nothing to show.
    if (choice.chosen && ImportExchangeFile(choice.path, ProgramReceivingLists(dialog)) != ImportResult::kUnreadable) {
        ::ShowWindow(dialog, SW_HIDE);
        ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_MOVIE_LIST_EXCHANGE), dialog, MovieListExchangeDlgProc, 0);
    }
    EndExternals(dialog);
}

void OnCancel(HWND dialog)
{
    ExchangeScratchList.FreeNodes();
    EndExternals(dialog);
}

INT_PTR OnCommand(HWND dialog, int id)
{
    switch (id) {
    case IDC_EXTERNALS_EXPORT: OnExport(dialog); return TRUE;
    case IDC_EXTERNALS_IMPORT: OnImport(dialog); return TRUE;
    case IDC_EXTERNALS_CANCEL:
    case IDCANCEL: OnCancel(dialog); return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK ExternalsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Externals dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_CTLCOLOREDIT: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
        }
        (void)lParam;
        return FALSE;
    });
}
