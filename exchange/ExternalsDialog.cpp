// The Externals dialog (IDD_EXTERNALS): "Export Movie" writes the main list
// as a media exchange file or the Gimme list as a name exchange file under
// the typed source; "Import Movie" reads a media exchange file and shows the
// films this collection lacks in the Movie List Exchange dialog.
#include "exchange/ExternalsDialog.h"

#include <string>

#include "app/AppState_win.h"
#include "app/FileDialogs_win.h"
#include "exchange/ExchangeFiles.h"
#include "exchange/MovieListExchangeDialog.h"
#include "exchange/ReceivedListActions.h"
#include "exchange/SourceDialogs_win.h"
#include "gui/Controls_win.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/MediaList.h"
#include "store/MovieList.h"

namespace {

INT_PTR OnInitDialog(HWND dialog)
{
    SetCheck(dialog, IDC_EXTERNALS_MAIN_LIST, true);
    SetCheck(dialog, IDC_EXTERNALS_GIMME_LIST, false);
    LimitSourceField(dialog, IDC_EXTERNALS_SOURCE);
    return TRUE;
}

void OnExport(HWND dialog)
{
    std::string source;
    if (!TakeTypedSource(dialog, IDC_EXTERNALS_SOURCE, "Source", source)) return;
    FileChoice choice = AskSaveFile(dialog);
    if (choice.chosen) {
        int failed = GetCheck(dialog, IDC_EXTERNALS_MAIN_LIST)
                         ? WriteExchangeFile(MainMovieList, choice.path, source, MediaRecords,
                                             Config.ListExchangeProtocol)
                         : WriteNameExchangeFile(GimmeList, choice.path, source);
        if (failed) ui::ShowError("Unable to save data.");
    }
    EndSourceDialog(dialog);
}

void OnImport(HWND dialog)
{
    FileChoice choice = AskOpenFile(dialog);
    // A file that cannot be read has been reported; there is nothing to show.
    if (choice.chosen && ImportExchangeFile(choice.path, ProgramReceivingLists(dialog)) != ImportResult::kUnreadable) {
        ::ShowWindow(dialog, SW_HIDE);
        ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_MOVIE_LIST_EXCHANGE), dialog, MovieListExchangeDlgProc, 0);
    }
    EndSourceDialog(dialog);
}

void OnCancel(HWND dialog)
{
    ExchangeScratchList.FreeNodes();
    EndSourceDialog(dialog);
}

}  // namespace

INT_PTR CALLBACK ExternalsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    return guard::Call("the Externals dialog", INT_PTR(FALSE), [&] {
        return SourceDialogMessage(dialog, message, wParam, OnInitDialog,
                                   {{IDC_EXTERNALS_EXPORT, OnExport},
                                    {IDC_EXTERNALS_IMPORT, OnImport},
                                    {IDC_EXTERNALS_CANCEL, OnCancel},
                                    {IDCANCEL, OnCancel}});
    });
}
