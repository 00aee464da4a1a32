// The Networking dialog (IDD_NETWORKING): Dial sends the main list or the
// Gimme list to the typed address, one connection a press, with blocking
// calls that each end at the exchange's deadline; the log shows the
// conversation. Esc or the close box ends the send mode.
#include "exchange/NetworkingDialog.h"

#include <string>

#include "app/AppState_win.h"
#include "app/Controls_win.h"
#include "exchange/ExchangeClient.h"
#include "exchange/ExchangeLog_win.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/MediaList.h"
#include "store/MovieList.h"

namespace {

constexpr size_t kMaxAddress = 255;

HWND LogList(HWND dialog) { return ::GetDlgItem(dialog, IDC_NETWORKING_LOG); }

void OnDial(HWND dialog)
{
    std::string address = GetWindowTextString(::GetDlgItem(dialog, IDC_NETWORKING_ADDRESS));
    if (address.size() > kMaxAddress) address.resize(kMaxAddress);
    HWND log = LogList(dialog);
    AddLogLine(log, "Connecting to " + address + "...");
    // The conversation blocks the dialog: the line shows before it does.
    ::UpdateWindow(dialog);
    ui::WaitCursor wait;
    if (App.sendGimmeList == 0 && App.uploadMainList == 1) {
        UploadExchangeList(address, Config.ExchangePort, LogInto(log), MainMovieList, MediaRecords,
                           Config.ListExchangeProtocol, App.exchangeSource);
    } else if (App.sendGimmeList == 1 && App.uploadMainList == 0) {
        SendGimmeList(address, Config.ExchangePort, LogInto(log), GimmeList, App.exchangeSource);
    }
}

void OnCancel(HWND dialog)
{
    ::EndDialog(dialog, 0);
    App.sendGimmeList = 0;
    App.uploadMainList = 0;
}

INT_PTR OnCommand(HWND dialog, int id)
{
    switch (id) {
    case IDC_NETWORKING_DIAL: OnDial(dialog); return TRUE;
    case IDCANCEL: OnCancel(dialog); return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK NetworkingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Networking dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return TRUE;
        case WM_CTLCOLORLISTBOX: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
        }
        (void)lParam;
        return FALSE;
    });
}
