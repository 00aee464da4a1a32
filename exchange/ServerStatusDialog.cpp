// The Server Status dialog (IDD_SERVER_STATUS): listens on the exchange port
// on every interface and serves each connection as it is accepted, one at a
// time, on the GUI thread: every read of a conversation ends at the
// exchange's deadline. A connection that arrives while another is served
// (its message boxes and the received list's dialog included) waits in the
// queue and is served next.
#include "exchange/ServerStatusDialog.h"

#include <winsock2.h>

#include <memory>
#include <string>

#include "app/AppState_win.h"
#include "app/MainWindow_win.h"
#include "exchange/ExchangeClient.h"
#include "exchange/ExchangeConversations.h"
#include "exchange/ExchangeLog_win.h"
#include "exchange/MovieListExchangeDialog.h"
#include "exchange/SocketStream.h"
#include "platform/guard.h"
#include "platform/net.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/MediaList.h"
#include "store/MovieList.h"

namespace {

// The state of the one open Server Status dialog.
struct Server {
    std::unique_ptr<net::Session> session;
    net::Socket listener;
    bool serving = false;     // inside a conversation or what follows it
    bool waiting = false;     // a connection came meanwhile
    bool closing = false;     // cancelled meanwhile: close once served
};
Server server;

HWND LogList(HWND dialog) { return ::GetDlgItem(dialog, IDC_SERVER_STATUS_LOG); }

void Log(HWND dialog, const std::string& line) { AddLogLine(LogList(dialog), line); }

void StopServer()
{
    server.listener.Close();
    server.session.reset();
}

// StartExchangeServer: the socket, bound and listening, then its
// notifications on this dialog.
void StartExchangeServer(HWND dialog)
{
    server = Server();
    server.session = std::make_unique<net::Session>();
    net::ListenResult result;
    if (server.session->Error() != 0)
        result = net::ListenResult{net::ListenStep::kSocket, server.session->Error()};
    else
        result = net::Listen(Config.ExchangePort, false, 1, server.listener);
    const std::string code = std::to_string(result.error);
    switch (result.failed) {
    case net::ListenStep::kSocket: Log(dialog, "Initialization Error: " + code); break;
    case net::ListenStep::kBind:
        Log(dialog, "Socket Initialized");
        Log(dialog, "Bind Error: " + code);
        break;
    case net::ListenStep::kListen:
        Log(dialog, "Socket Initialized");
        Log(dialog, "Socket Bound");
        Log(dialog, "Listen Error: " + code);
        break;
    case net::ListenStep::kNone:
        Log(dialog, "Socket Initialized");
        Log(dialog, "Socket Bound");
        Log(dialog, "Listening");
        ::WSAAsyncSelect(static_cast<SOCKET>(server.listener.Native()), dialog, WM_EXCHANGE_SOCKET, FD_ACCEPT);
        server.listener.SetTimeout(ExchangeTimeoutMs);
        return;
    }
    Log(dialog, kExchangeSeparator);
    StopServer();
}

// After an upload the received films are shown; after a Gimme list the main
// window shows the main list again.
void ShowOutcome(HWND dialog, const ServeResult& result)
{
    if (result.command == ServedCommand::kUpload && ReceivedList.Count() > 0) {
        ::ShowWindow(dialog, SW_HIDE);
        ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_MOVIE_LIST_EXCHANGE), dialog, MovieListExchangeDlgProc, 0);
        ::ShowWindow(dialog, SW_SHOW);
        // Shown again, the dialog takes the keyboard back (Esc closes it).
        ::SetActiveWindow(dialog);
        ::SetFocus(LogList(dialog));
    } else if (result.command == ServedCommand::kGimme) {
        ShowListView(ViewCommand::ShowMain, false);
    }
}

void Serve(HWND dialog, net::Socket& session)
{
    // The accepted socket took the listener's notifications; its reads wait
    // for data themselves.
    ::WSAAsyncSelect(static_cast<SOCKET>(session.Native()), dialog, 0, 0);
    session.SetTimeout(ExchangeTimeoutMs);
    Log(dialog, "Connection Accepted");
    Log(dialog, "Client Address: " + session.PeerAddress());
    SocketStream stream(session);
    ServeResult result = ServeExchangeConnection(stream, ProgramReceivingLists(dialog), LogInto(LogList(dialog)));
    session.Close();
    ShowOutcome(dialog, result);
}

void OnAccept(HWND dialog)
{
    if (server.serving) {
        server.waiting = true;
        return;
    }
    if (!server.listener.Valid()) return;
    server.serving = true;
    ::MessageBeep(MB_ICONEXCLAMATION);
    net::Socket session;
    int error = net::Accept(server.listener, session);
    if (error == 0) {
        Serve(dialog, session);
    } else if (error != net::kWouldBlock) {
        Log(dialog, "Accept Error: " + std::to_string(error));
        Log(dialog, kExchangeSeparator);
    }
    server.serving = false;
    if (server.closing) {
        StopServer();
        ::EndDialog(dialog, 0);
    } else if (server.waiting) {
        server.waiting = false;
        ::PostMessageA(dialog, WM_EXCHANGE_SOCKET, static_cast<WPARAM>(server.listener.Native()), FD_ACCEPT);
    }
}

void OnCancel(HWND dialog)
{
    ExchangeScratchList.FreeNodes();
    if (server.serving) {
        server.closing = true;
        return;
    }
    StopServer();
    ::EndDialog(dialog, 0);
}

INT_PTR OnSocket(HWND dialog, LPARAM lParam)
{
    if (WSAGETSELECTEVENT(lParam) == FD_ACCEPT) OnAccept(dialog);
    return TRUE;
}

}  // namespace

INT_PTR CALLBACK ServerStatusDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Server Status dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG:
            StartExchangeServer(dialog);
            return TRUE;
        case WM_EXCHANGE_SOCKET: return OnSocket(dialog, lParam);
        case WM_CTLCOLORLISTBOX: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) OnCancel(dialog);
            return TRUE;
        }
        return FALSE;
    });
}
