// The socket seam on Win32: Windows Sockets 2.0.
#include <winsock2.h>

#include "platform/net.h"
#include "platform/net_internal.h"

namespace net {

namespace {

// Carries TCP over IPv4 with Winsock, passing error codes back as return values or through an out
// parameter. Connect, Listen and Accept wrap a new SOCKET in a Socket, make it non-blocking and
// move it into out at the end, so an early return leaves out untouched. Waiting is done apart from
// the transfer: WaitFor blocks in select up to a limit, while RawSend and RawRecv make one call
// each. A Session must have started Winsock before any of this works.
SOCKET Handle(uintptr_t handle) { return static_cast<SOCKET>(handle); }

}  // namespace

namespace detail {

// Returns 0 when the socket is ready, kTimedOut when the limit passes, otherwise an error code.
int WaitFor(uintptr_t handle, Wait wait, int milliseconds)
{
    fd_set ready, failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(Handle(handle), &ready);
    FD_SET(Handle(handle), &failed);
    // Splits the limit into seconds and microseconds: 2500 ms becomes 2 s and 500000 us.
    timeval limit = {milliseconds / 1000, (milliseconds % 1000) * 1000};
    // Winsock ignores the first argument of select. It reports a failed non-blocking connect in
    // the third set, not as writable, so without that set a refused connection would look like a
    // timeout.
    int result = wait == Wait::kRead ? ::select(0, &ready, nullptr, &failed, &limit)
                                     : ::select(0, nullptr, &ready, &failed, &limit);
    if (result == SOCKET_ERROR) return ::WSAGetLastError();
    if (result == 0) return kTimedOut;
    if (FD_ISSET(Handle(handle), &failed)) {
        int error = 0;
        int size = sizeof error;
        ::getsockopt(Handle(handle), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size);
        // The fallback keeps a failure from being returned as 0, which callers read as ready.
        return error != 0 ? error : WSAECONNRESET;
    }
    return 0;
}

// May take less than n: of 100000 bytes, one call offers 65536 at most, so the caller goes on from
// the returned count. error is written only when the result is -1.
long RawSend(uintptr_t handle, const char* data, size_t n, int& error)
{
    int chunk = n > 0x10000 ? 0x10000 : static_cast<int>(n);
    int sent = ::send(Handle(handle), data, chunk, 0);
    if (sent == SOCKET_ERROR) {
        error = ::WSAGetLastError();
        return -1;
    }
    return sent;
}

long RawRecv(uintptr_t handle, char* data, size_t n, int& error)
{
    int chunk = n > 0x10000 ? 0x10000 : static_cast<int>(n);
    int got = ::recv(Handle(handle), data, chunk, 0);
    if (got == SOCKET_ERROR) {
        error = ::WSAGetLastError();
        return -1;
    }
    // Zero for a non-empty buffer means the peer has closed its sending side; it is not an error.
    return got;
}

void CloseHandle(uintptr_t handle) { ::closesocket(Handle(handle)); }

bool SetNonBlocking(uintptr_t handle)
{
    u_long on = 1;
    return ::ioctlsocket(Handle(handle), FIONBIO, &on) == 0;
}

}  // namespace detail

Session::Session()
{
    WSADATA data;
    // WSAStartup returns its error code directly; WSAGetLastError cannot be used until it has
    // succeeded.
    error_ = ::WSAStartup(MAKEWORD(2, 0), &data);
}

Session::~Session()
{
    // Winsock counts startups, so only a successful one is paired with a cleanup.
    if (error_ == 0) ::WSACleanup();
}

std::string Socket::PeerAddress() const
{
    sockaddr_in peer = {};
    int size = sizeof peer;
    if (!Valid() || ::getpeername(Handle(handle_), reinterpret_cast<sockaddr*>(&peer), &size) != 0)
        return std::string();
    // inet_ntoa returns a buffer that Winsock reuses, hence the copy.
    return std::string(::inet_ntoa(peer.sin_addr));
}

// Gives the port the system picked when Listen was asked for port 0; 0 here means there is none to
// report.
uint16_t Socket::LocalPort() const
{
    sockaddr_in local = {};
    int size = sizeof local;
    if (!Valid() || ::getsockname(Handle(handle_), reinterpret_cast<sockaddr*>(&local), &size) != 0) return 0;
    return ntohs(local.sin_port);
}

int Connect(const std::string& host, uint16_t port, int timeoutMs, Socket& out, const std::atomic<bool>* cancel)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = ::inet_addr(host.c_str());
    if (address.sin_addr.s_addr == INADDR_NONE) {
        hostent* found = ::gethostbyname(host.c_str());
        if (!found || found->h_addrtype != AF_INET || !found->h_addr_list[0]) {
            int error = ::WSAGetLastError();
            return error != 0 ? error : kHostNotFound;
        }
        address.sin_addr = *reinterpret_cast<in_addr*>(found->h_addr_list[0]);
    }

    SOCKET raw = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (raw == INVALID_SOCKET) return ::WSAGetLastError();
    Socket socket(static_cast<uintptr_t>(raw));
    if (!detail::SetNonBlocking(socket.Native())) return ::WSAGetLastError();
    if (::connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof address) == SOCKET_ERROR) {
        int error = ::WSAGetLastError();
        if (error != WSAEWOULDBLOCK) return error;
        int waited = detail::WaitUnlessCancelled(socket.Native(), detail::Wait::kWrite, timeoutMs, cancel);
        if (waited != 0) return waited;
    }
    socket.SetTimeout(timeoutMs);
    socket.SetCancel(cancel);
    out = std::move(socket);
    return 0;
}

ListenResult Listen(uint16_t port, bool loopbackOnly, int backlog, Socket& out)
{
    SOCKET raw = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (raw == INVALID_SOCKET) return ListenResult{ListenStep::kSocket, ::WSAGetLastError()};
    Socket socket(static_cast<uintptr_t>(raw));
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(loopbackOnly ? INADDR_LOOPBACK : INADDR_ANY);
    address.sin_port = htons(port);
    if (::bind(raw, reinterpret_cast<sockaddr*>(&address), sizeof address) == SOCKET_ERROR)
        return ListenResult{ListenStep::kBind, ::WSAGetLastError()};
    if (::listen(raw, backlog) == SOCKET_ERROR) return ListenResult{ListenStep::kListen, ::WSAGetLastError()};
    detail::SetNonBlocking(socket.Native());
    out = std::move(socket);
    return ListenResult{};
}

int Accept(const Socket& listener, Socket& out, int waitMs)
{
    if (!listener.Valid()) return kInvalidArgument;
    if (waitMs > 0) {
        int waited = detail::WaitFor(listener.Native(), detail::Wait::kRead, waitMs);
        // A wait that runs out means no caller has arrived, so it is reported as kWouldBlock.
        if (waited == kTimedOut) return kWouldBlock;
        if (waited != 0) return waited;
    }
    SOCKET raw = ::accept(Handle(listener.Native()), nullptr, nullptr);
    if (raw == INVALID_SOCKET) return ::WSAGetLastError();
    Socket socket(static_cast<uintptr_t>(raw));
    // A socket accepted from a listener under WSAAsyncSelect is already
    // non-blocking, and refuses the call until its notifications are off.
    detail::SetNonBlocking(socket.Native());
    // The accepted socket takes over the listener's timeout.
    socket.SetTimeout(listener.Timeout());
    out = std::move(socket);
    return 0;
}

}  // namespace net
