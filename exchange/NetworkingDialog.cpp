// The Networking dialog (IDD_NETWORKING): Dial sends the main list or the
// Gimme list to the typed address, one connection a press, on a worker
// thread, so that a peer that is slow or silent holds neither this dialog
// nor the main window; the log shows each line of the conversation as it
// comes, and Cancel ends the send. Esc or the close box ends the send mode,
// once a send still running has ended.
#include "exchange/NetworkingDialog.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/AppState_win.h"
#include "exchange/ExchangeClient.h"
#include "exchange/ExchangeLog_win.h"
#include "gui/Controls_win.h"
#include "gui/DialogState_win.h"
#include "platform/guard.h"
#include "resources/resource.h"
#include "store/DataConfig.h"

namespace {

constexpr size_t kMaxAddress = 255;

// The worker's lines and its end, posted to the dialog.
constexpr UINT WM_SEND_REPORT = WM_APP + 70;

// What the worker of one send tells the dialog: it adds under the lock and
// posts a nudge; the dialog takes the lines on its own thread. Shared, so
// that a dialog gone first leaves the worker nothing dangling.
struct SendReport {
    explicit SendReport(HWND window) : dialog(window) {}
    void Add(const std::string& line)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
        }
        ::PostMessageA(dialog, WM_SEND_REPORT, 0, 0);
    }
    void End()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ended = true;
        }
        ::PostMessageA(dialog, WM_SEND_REPORT, 0, 0);
    }

    const HWND dialog;
    std::mutex mutex;
    std::vector<std::string> lines;
    bool ended = false;
    std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
};

// The dialog's state: the send that runs (none while idle), and whether the
// user closed the dialog meanwhile.
struct Networking {
    std::shared_ptr<SendReport> send;
    bool closing = false;
};

HWND LogList(HWND dialog) { return ::GetDlgItem(dialog, IDC_NETWORKING_LOG); }

// Dial while idle, Cancel while a send runs; the keyboard goes along to the
// button that can be pressed.
void ShowRunning(HWND dialog, bool running)
{
    HWND dial = ::GetDlgItem(dialog, IDC_NETWORKING_DIAL);
    HWND cancel = ::GetDlgItem(dialog, IDC_NETWORKING_CANCEL);
    HWND now = running ? cancel : dial;
    HWND before = running ? dial : cancel;
    ::EnableWindow(now, TRUE);
    if (::GetFocus() == before) ::SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(now), TRUE);
    ::EnableWindow(before, FALSE);
}

void EndNetworking(HWND dialog)
{
    ::EndDialog(dialog, 0);
    App.sendGimmeList = 0;
    App.uploadMainList = 0;
}

INT_PTR OnInitDialog(HWND dialog)
{
    dialogs::MakeState<Networking>(dialog);
    ShowRunning(dialog, false);
    return TRUE;
}

void OnNcDestroy(HWND dialog)
{
    std::unique_ptr<Networking> s = dialogs::TakeState<Networking>(dialog);
    // A worker still running stops at once and tells no one.
    if (s && s->send) *s->send->cancel = true;
}

void OnDial(HWND dialog, Networking& s)
{
    // One send at a time: a second press, or a click that reached the
    // disabled button, starts nothing.
    if (s.send) return;
    ExchangeSend send;
    if (App.sendGimmeList == 0 && App.uploadMainList == 1)
        send.upload = true;
    else if (App.sendGimmeList == 1 && App.uploadMainList == 0)
        send.upload = false;
    else
        return;
    send.host = GetWindowTextString(::GetDlgItem(dialog, IDC_NETWORKING_ADDRESS));
    if (send.host.size() > kMaxAddress) send.host.resize(kMaxAddress);
    send.port = Config.ExchangePort;
    send.protocol = Config.ListExchangeProtocol;
    send.source = App.exchangeSource;
    send.timeoutMs = ExchangeTimeoutMs;
    AddLogLine(LogList(dialog), "Connecting to " + send.host + "...");

    auto report = std::make_shared<SendReport>(dialog);
    SendReports reports;
    reports.line = [report](const std::string& line) { report->Add(line); };
    reports.ended = [report](bool) { report->End(); };
    if (!StartExchangeSend(send, report->cancel, reports)) {
        AddLogLine(LogList(dialog), "Error: the send could not be started");
        AddLogLine(LogList(dialog), kExchangeSeparator);
        return;
    }
    s.send = report;
    ShowRunning(dialog, true);
}

// The lines the worker has told since the last report, and its end.
INT_PTR OnSendReport(HWND dialog, Networking& s)
{
    if (!s.send) return TRUE;
    std::vector<std::string> lines;
    bool ended;
    {
        std::lock_guard<std::mutex> lock(s.send->mutex);
        lines.swap(s.send->lines);
        ended = s.send->ended;
    }
    HWND log = LogList(dialog);
    for (const std::string& line : lines) AddLogLine(log, line);
    if (!ended) return TRUE;
    s.send.reset();
    ShowRunning(dialog, false);
    if (s.closing) EndNetworking(dialog);
    return TRUE;
}

void OnCancelSend(Networking& s)
{
    if (s.send) *s.send->cancel = true;
}

// Esc or the close box: the dialog ends, at once when no send runs, else
// once the cancelled send has ended (its worker reports to this dialog).
void OnClose(HWND dialog, Networking& s)
{
    if (!s.send) {
        EndNetworking(dialog);
        return;
    }
    s.closing = true;
    OnCancelSend(s);
}

INT_PTR OnCommand(HWND dialog, int id)
{
    Networking* s = dialogs::StateOf<Networking>(dialog);
    if (!s) return FALSE;
    switch (id) {
    case IDC_NETWORKING_DIAL: OnDial(dialog, *s); return TRUE;
    case IDC_NETWORKING_CANCEL: OnCancelSend(*s); return TRUE;
    case IDCANCEL: OnClose(dialog, *s); return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK NetworkingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Networking dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_CTLCOLORLISTBOX: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
        case WM_SEND_REPORT: {
            Networking* s = dialogs::StateOf<Networking>(dialog);
            return s ? OnSendReport(dialog, *s) : TRUE;
        }
        case WM_NCDESTROY: OnNcDestroy(dialog); return FALSE;
        }
        (void)lParam;
        return FALSE;
    });
}
