// The Server Status dialog (IDD_SERVER_STATUS): listens on the exchange port
// on every interface and serves one connection at a time on the GUI thread,
// without ever waiting in a read: the connection's notifications collect its
// data, and each step of the conversation runs once its bytes are there, so
// the program keeps answering its user while a peer is slow or silent. A
// read that waits longer than the exchange's deadline fails. A connection
// that arrives while another is served (its message boxes and the received
// list's dialog included) waits in the queue and is served next.
#include "exchange/ServerStatusDialog.h"

#include <winsock2.h>

#include <memory>
#include <string>

#include "app/AppState_win.h"
#include "app/MainWindow_win.h"
#include "exchange/BufferedSocketStream.h"
#include "exchange/ExchangeClient.h"
#include "exchange/ExchangeConversations.h"
#include "exchange/ExchangeLog_win.h"
#include "exchange/MovieListExchangeDialog.h"
#include "gui/DialogState_win.h"
#include "platform/guard.h"
#include "platform/net.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/MediaList.h"
#include "store/MovieList.h"

namespace {

// The notifications of the connection being served, and the timer of the
// deadline of its next read.
constexpr UINT WM_EXCHANGE_PEER = WM_USER + 5;
constexpr UINT_PTR kDeadlineTimer = 1;

// The connection being served and its conversation.
struct Connection {
    explicit Connection(HWND dialog) : lists(ProgramReceivingLists(dialog)) {}
    net::Socket socket;
    ReceivingLists lists;
    std::unique_ptr<BufferedSocketStream> stream;
    std::unique_ptr<ServerSession> session;
};

// The dialog's own while it is open: the listener and the connection it
// serves.
struct Server {
    std::unique_ptr<net::Session> library;
    net::Socket listener;
    std::unique_ptr<Connection> connection;
    bool stepping = false;  // inside a step (and the message boxes it shows)
    bool showing = false;   // the received list's dialog is open
    bool waiting = false;   // a connection came meanwhile
    bool closing = false;   // cancelled meanwhile: close once served
};

HWND LogList(HWND dialog) { return ::GetDlgItem(dialog, IDC_SERVER_STATUS_LOG); }

void Log(HWND dialog, const std::string& line) { AddLogLine(LogList(dialog), line); }

bool Busy(const Server& server) { return server.connection || server.showing; }

void StopServer(HWND dialog, Server& server)
{
    ::KillTimer(dialog, kDeadlineTimer);
    server.connection.reset();
    server.listener.Close();
    server.library.reset();
}

// StartExchangeServer: the socket, bound and listening, then its
// notifications on this dialog.
void StartExchangeServer(HWND dialog, Server& server)
{
    server.library = std::make_unique<net::Session>();
    net::ListenResult result;
    if (server.library->Error() != 0)
        result = net::ListenResult{net::ListenStep::kSocket, server.library->Error()};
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
        return;
    }
    Log(dialog, kExchangeSeparator);
    StopServer(dialog, server);
}

// After an upload the received films are shown; after a Gimme list the main
// window shows the main list again.
void ShowOutcome(HWND dialog, Server& server, const ServeResult& result)
{
    if (result.command == ServedCommand::kUpload && ReceivedList.Count() > 0) {
        server.showing = true;
        ::ShowWindow(dialog, SW_HIDE);
        ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_MOVIE_LIST_EXCHANGE), dialog, MovieListExchangeDlgProc, 0);
        ::ShowWindow(dialog, SW_SHOW);
        // Shown again, the dialog takes the keyboard back (Esc closes it).
        ::SetActiveWindow(dialog);
        ::SetFocus(LogList(dialog));
        server.showing = false;
    } else if (result.command == ServedCommand::kGimme) {
        ShowListView(ViewCommand::ShowMain, false);
    }
}

void EndConnection(HWND dialog, Server& server)
{
    ::KillTimer(dialog, kDeadlineTimer);
    ServeResult result = server.connection->session->Result();
    server.connection.reset();
    ShowOutcome(dialog, server, result);
    if (server.closing) {
        StopServer(dialog, server);
        ::EndDialog(dialog, 0);
    } else if (server.waiting) {
        server.waiting = false;
        ::PostMessageA(dialog, WM_EXCHANGE_SOCKET, static_cast<WPARAM>(server.listener.Native()), FD_ACCEPT);
    }
}

// Runs every step whose bytes are there (or that can only fail now), then
// waits for more data or for the deadline.
void Advance(HWND dialog, Server& server)
{
    if (server.stepping || !server.connection) return;
    server.stepping = true;
    Connection& c = *server.connection;
    while (!c.session->Finished()) {
        c.stream->Collect();
        if (c.stream->Available() < c.session->NextRead() && !c.stream->Ended()) break;
        // The time a message box of the step is up is not the peer's.
        ::KillTimer(dialog, kDeadlineTimer);
        c.session->Step();
        ::SetTimer(dialog, kDeadlineTimer, static_cast<UINT>(ExchangeTimeoutMs), nullptr);
    }
    server.stepping = false;
    if (c.session->Finished()) EndConnection(dialog, server);
}

void Serve(HWND dialog, Server& server, net::Socket&& accepted)
{
    server.connection = std::make_unique<Connection>(dialog);
    Connection& c = *server.connection;
    c.socket = std::move(accepted);
    c.socket.SetTimeout(ExchangeTimeoutMs);
    ::WSAAsyncSelect(static_cast<SOCKET>(c.socket.Native()), dialog, WM_EXCHANGE_PEER, FD_READ | FD_CLOSE);
    Log(dialog, "Connection Accepted");
    Log(dialog, "Client Address: " + c.socket.PeerAddress());
    c.stream = std::make_unique<BufferedSocketStream>(c.socket);
    c.session = std::make_unique<ServerSession>(*c.stream, c.lists, LogInto(LogList(dialog)));
    ::SetTimer(dialog, kDeadlineTimer, static_cast<UINT>(ExchangeTimeoutMs), nullptr);
    Advance(dialog, server);
}

void OnAccept(HWND dialog, Server& server)
{
    if (Busy(server)) {
        server.waiting = true;
        return;
    }
    if (!server.listener.Valid()) return;
    ::MessageBeep(MB_ICONEXCLAMATION);
    net::Socket accepted;
    int error = net::Accept(server.listener, accepted);
    if (error == 0) {
        Serve(dialog, server, std::move(accepted));
    } else if (error != net::kWouldBlock) {
        Log(dialog, "Accept Error: " + std::to_string(error));
        Log(dialog, kExchangeSeparator);
    }
}

INT_PTR OnSocket(HWND dialog, Server& server, LPARAM lParam)
{
    if (WSAGETSELECTEVENT(lParam) == FD_ACCEPT) OnAccept(dialog, server);
    return TRUE;
}

INT_PTR OnPeer(HWND dialog, Server& server, WPARAM socket, LPARAM lParam)
{
    // Notifications of a connection already closed may still be queued.
    if (!server.connection || socket != server.connection->socket.Native()) return TRUE;
    BufferedSocketStream& stream = *server.connection->stream;
    stream.Collect();
    if (WSAGETSELECTEVENT(lParam) == FD_CLOSE) stream.SetClosed();
    Advance(dialog, server);
    return TRUE;
}

INT_PTR OnDeadline(HWND dialog, Server& server)
{
    ::KillTimer(dialog, kDeadlineTimer);
    if (server.connection && !server.stepping) {
        server.connection->stream->SetTimedOut();
        Advance(dialog, server);
    }
    return TRUE;
}

void OnCancel(HWND dialog, Server& server)
{
    ExchangeScratchList.FreeNodes();
    if (server.stepping || server.showing) {
        server.closing = true;
        return;
    }
    // A conversation cut short here shows nothing: what it brought goes.
    if (server.connection) ReceivedList.FreeNodes();
    StopServer(dialog, server);
    ::EndDialog(dialog, 0);
}

}  // namespace

INT_PTR CALLBACK ServerStatusDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Server Status dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: StartExchangeServer(dialog, dialogs::MakeState<Server>(dialog)); return TRUE;
        case WM_CTLCOLORLISTBOX: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        // The listener and the connection close with the state.
        case WM_NCDESTROY: dialogs::FreeState<Server>(dialog); return FALSE;
        }
        Server* server = dialogs::StateOf<Server>(dialog);
        if (!server) return FALSE;
        switch (message) {
        case WM_EXCHANGE_SOCKET: return OnSocket(dialog, *server, lParam);
        case WM_EXCHANGE_PEER: return OnPeer(dialog, *server, wParam, lParam);
        case WM_TIMER: return wParam == kDeadlineTimer ? OnDeadline(dialog, *server) : FALSE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) OnCancel(dialog, *server);
            return TRUE;
        }
        return FALSE;
    });
}
