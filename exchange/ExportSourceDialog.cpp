// The Export Source dialog (IDD_EXPORT_SOURCE): asks for the sender's name,
// then runs the Networking dialog, which sends the list the main window's
// command chose (App.uploadMainList or App.sendGimmeList).
#include "exchange/ExportSourceDialog.h"

#include "app/AppState_win.h"
#include "app/Controls_win.h"
#include "exchange/ExchangeConversations.h"
#include "exchange/NetworkingDialog.h"
#include "exchange/ReceivedListActions.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/Settings.h"

namespace {

void EndExportSource(HWND dialog)
{
    ::EndDialog(dialog, 0);
    if (App.mainList) ::SetFocus(App.mainList);
}

INT_PTR OnInitDialog(HWND dialog)
{
    // The name and its '*' must fit the 31 characters a source has.
    ::SendDlgItemMessageA(dialog, IDC_EXPORT_SOURCE_NAME, EM_LIMITTEXT, kMaxExchangeSource - 1, 0);
    return TRUE;
}

void OnOk(HWND dialog)
{
    std::string typed;
    if (!ReadTypedText(dialog, IDC_EXPORT_SOURCE_NAME, "Enter Source", typed)) return;
    if (typed.empty()) {
        ui::Message(dialog, "You Must Supply a Source.", "Field Error", ui::kIconError);
        return;
    }
    // Both sends take the source from App: the Gimme list's first film keeps
    // its own location.
    App.SetExchangeSource(PrepareExchangeSource(typed, MainListFormat, UserSettings.AutoConvert));
    ::ShowWindow(dialog, SW_HIDE);
    if (App.sendGimmeList == 1 || App.uploadMainList == 1)
        ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_NETWORKING), dialog, NetworkingDlgProc, 0);
    EndExportSource(dialog);
}

void OnCancel(HWND dialog)
{
    App.sendGimmeList = 0;
    App.uploadMainList = 0;
    EndExportSource(dialog);
}

INT_PTR OnCommand(HWND dialog, int id)
{
    switch (id) {
    case IDC_EXPORT_SOURCE_OK: OnOk(dialog); return TRUE;
    case IDC_EXPORT_SOURCE_CANCEL:
    case IDCANCEL: OnCancel(dialog); return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK ExportSourceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Export Source dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_CTLCOLOREDIT: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
        }
        (void)lParam;
        return FALSE;
    });
}
