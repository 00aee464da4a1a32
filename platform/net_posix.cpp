// The socket seam on POSIX, for the native build and its tests.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/net.h"
#include "platform/net_internal.h"

namespace net {

namespace {

// errno in the numbering the logs use.
int Code(int error)
{
    switch (error) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    // Compiled only where the two values differ, since a repeated case label is an error.
    case EWOULDBLOCK:
#endif
    // A connect still under way counts as "not yet", like a read or write that would block.
    case EINPROGRESS: return kWouldBlock;
    case ECONNREFUSED: return kConnectionRefused;
    case ETIMEDOUT: return kTimedOut;
    case ECONNRESET: return 10054;
    case EPIPE: return 10058;
    case EADDRINUSE: return 10048;
    case EADDRNOTAVAIL: return 10049;
    case ENETUNREACH: return 10051;
    case EHOSTUNREACH: return 10065;
    case EINVAL: return kInvalidArgument;
    // Keeps unlisted errors recognisable in the logs: EACCES, 13 on Linux, gives 10013.
    default: return 10000 + error;
    }
}

int Fd(uintptr_t handle) { return static_cast<int>(handle); }

}  // namespace

namespace detail {

int WaitFor(uintptr_t handle, Wait wait, int milliseconds)
{
    pollfd p = {};
    p.fd = Fd(handle);
    p.events = wait == Wait::kRead ? POLLIN : POLLOUT;
    for (;;) {
        int ready = ::poll(&p, 1, milliseconds);
        // poll also reports errors and hang-ups as ready, so 0 means only that the next call will
        // not block; that call then gets the real error.
        if (ready > 0) return 0;
        if (ready == 0) return kTimedOut;
        if (errno != EINTR) return Code(errno);
    }
}

long RawSend(uintptr_t handle, const char* data, size_t n, int& error)
{
    ssize_t sent;
    // Without MSG_NOSIGNAL, sending to a peer that has gone raises SIGPIPE, which by default ends
    // the process. With it the send fails with EPIPE, reported as 10058.
    do sent = ::send(Fd(handle), data, n, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    if (sent < 0) error = Code(errno);
    return static_cast<long>(sent);
}

long RawRecv(uintptr_t handle, char* data, size_t n, int& error)
{
    ssize_t got;
    // A signal only restarts the call. A result of 0 is passed on unchanged, as the sign that the
    // peer has finished.
    do got = ::recv(Fd(handle), data, n, 0);
    while (got < 0 && errno == EINTR);
    if (got < 0) error = Code(errno);
    return static_cast<long>(got);
}

void CloseHandle(uintptr_t handle) { ::close(Fd(handle)); }

bool SetNonBlocking(uintptr_t handle)
{
    // The present flags are read first because F_SETFL replaces them all.
    int flags = ::fcntl(Fd(handle), F_GETFL, 0);
    return flags >= 0 && ::fcntl(Fd(handle), F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace detail

// POSIX sockets need no start-up, so Error() stays 0 here.
Session::Session() = default;
Session::~Session() = default;

std::string Socket::PeerAddress() const
{
    sockaddr_in peer = {};
    socklen_t size = sizeof peer;
    // A socket that is not connected has no peer, and the result is the empty string.
    if (!Valid() || ::getpeername(Fd(handle_), reinterpret_cast<sockaddr*>(&peer), &size) != 0) return std::string();
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    return std::string(text);
}

uint16_t Socket::LocalPort() const
{
    sockaddr_in local = {};
    socklen_t size = sizeof local;
    if (!Valid() || ::getsockname(Fd(handle_), reinterpret_cast<sockaddr*>(&local), &size) != 0) return 0;
    // The port is held in network byte order and must be converted before use as a number.
    return ntohs(local.sin_port);
}

int Connect(const std::string& host, uint16_t port, int timeoutMs, Socket& out, const std::atomic<bool>* cancel)
{
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return kHostNotFound;
    sockaddr_in address = *reinterpret_cast<sockaddr_in*>(found->ai_addr);
    ::freeaddrinfo(found);
    address.sin_port = htons(port);

    int fd = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (fd < 0) return Code(errno);
    Socket socket(static_cast<uintptr_t>(fd));
    if (!detail::SetNonBlocking(socket.Native())) return Code(errno);
    if (::connect(Fd(socket.Native()), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS) return Code(errno);
        int waited = detail::WaitUnlessCancelled(socket.Native(), detail::Wait::kWrite, timeoutMs, cancel);
        if (waited != 0) return waited;
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(Fd(socket.Native()), SOL_SOCKET, SO_ERROR, &error, &size);
        if (error != 0) return Code(error);
    }
    socket.SetTimeout(timeoutMs);
    socket.SetCancel(cancel);
    out = std::move(socket);
    return 0;
}

ListenResult Listen(uint16_t port, bool loopbackOnly, int backlog, Socket& out)
{
    ListenResult result;
    int fd = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (fd < 0) return ListenResult{ListenStep::kSocket, Code(errno)};
    Socket socket(static_cast<uintptr_t>(fd));
    // Lets the port be bound again soon after a restart, while old connections on it are still in
    // TIME_WAIT.
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(loopbackOnly ? INADDR_LOOPBACK : INADDR_ANY);
    address.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return ListenResult{ListenStep::kBind, Code(errno)};
    if (::listen(fd, backlog) != 0) return ListenResult{ListenStep::kListen, Code(errno)};
    // Accept with `waitMs` 0 relies on this to return at once when nobody is waiting.
    detail::SetNonBlocking(socket.Native());
    out = std::move(socket);
    return result;
}

int Accept(const Socket& listener, Socket& out, int waitMs)
{
    if (!listener.Valid()) return kInvalidArgument;
    if (waitMs > 0) {
        int waited = detail::WaitFor(listener.Native(), detail::Wait::kRead, waitMs);
        // No caller in time is an ordinary result, so it is given the same code as an empty queue
        // without a wait.
        if (waited == kTimedOut) return kWouldBlock;
        if (waited != 0) return waited;
    }
    int fd;
    do fd = ::accept(Fd(listener.Native()), nullptr, nullptr);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return Code(errno);
    Socket socket(static_cast<uintptr_t>(fd));
    // On Linux an accepted socket does not inherit O_NONBLOCK from the listener, and the deadlines
    // of the exact reads and writes depend on it.
    detail::SetNonBlocking(socket.Native());
    socket.SetTimeout(listener.Timeout());
    out = std::move(socket);
    return 0;
}

}  // namespace net
