// The Export Source dialog (IDD_EXPORT_SOURCE): asks for the sender's name,
// then runs the Networking dialog, which sends the list the main window's
// command chose (App.uploadMainList or App.sendGimmeList).
#include "exchange/ExportSourceDialog.h"

#include <string>

#include "app/AppState_win.h"
#include "exchange/NetworkingDialog.h"
#include "exchange/SourceDialogs_win.h"
#include "platform/guard.h"
#include "resources/resource.h"

namespace {

INT_PTR OnInitDialog(HWND dialog)
{
    LimitSourceField(dialog, IDC_EXPORT_SOURCE_NAME);
    return TRUE;
}

void OnOk(HWND dialog)
{
    std::string source;
    if (!TakeTypedSource(dialog, IDC_EXPORT_SOURCE_NAME, "Enter Source", source)) return;
    // Both sends take the source from App: the Gimme list's first film keeps
    // its own location.
    App.SetExchangeSource(source);
    ::ShowWindow(dialog, SW_HIDE);
    if (App.sendGimmeList == 1 || App.uploadMainList == 1)
        ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_NETWORKING), dialog, NetworkingDlgProc, 0);
    EndSourceDialog(dialog);
}

void OnCancel(HWND dialog)
{
    App.sendGimmeList = 0;
    App.uploadMainList = 0;
    EndSourceDialog(dialog);
}

}  // namespace

INT_PTR CALLBACK ExportSourceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    return guard::Call("the Export Source dialog", INT_PTR(FALSE), [&] {
        return SourceDialogMessage(dialog, message, wParam, OnInitDialog,
                                   {{IDC_EXPORT_SOURCE_OK, OnOk},
                                    {IDC_EXPORT_SOURCE_CANCEL, OnCancel},
                                    {IDCANCEL, OnCancel}});
    });
}
