// The network seam: TCP sockets for the list exchange. Windows Sockets 2.0
// on Win32, BSD sockets elsewhere. Every connected socket is non-blocking
// underneath; its exact reads and writes wait for it with a deadline, so a
// silent or stalled peer ends the wait instead of holding the program.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace net {

// Error codes, in the numbering of Windows Sockets on every build, so that
// logs read the same everywhere.
constexpr int kWouldBlock = 10035;
constexpr int kInvalidArgument = 10022;
constexpr int kTimedOut = 10060;
constexpr int kConnectionRefused = 10061;
constexpr int kClosedByPeer = 10101;  // the peer ended the connection first
constexpr int kHostNotFound = 11001;
// A wait ended by its cancel flag (WSAEINTR, "interrupted").
constexpr int kCancelled = 10004;

// How long one exact read or write, or a connect, may wait.
constexpr int kDefaultTimeoutMs = 30000;

// The socket library, started for as long as an instance lives
// (WSAStartup 2.0 and WSACleanup on Win32).
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // 0 when the library started, else its error code.
    int Error() const { return error_; }

private:
    int error_ = 0;
};

// An owned TCP socket.
class Socket {
public:
    Socket() = default;
    explicit Socket(uintptr_t handle) : handle_(handle) {}
    ~Socket() { Close(); }
    Socket(Socket&& other) noexcept : handle_(other.Release()), timeoutMs_(other.timeoutMs_), cancel_(other.cancel_) {}
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    bool Valid() const { return handle_ != kInvalid; }
    // The platform's handle (a SOCKET on Win32), for window notifications.
    uintptr_t Native() const { return handle_; }
    uintptr_t Release();
    void Close();

    void SetTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
    int Timeout() const { return timeoutMs_; }
    // Once `*flag` is set (by any thread), a wait of SendExact or RecvExact
    // ends within a tenth of a second with kCancelled. The flag outlives
    // the socket's waits; null: no cancel.
    void SetCancel(const std::atomic<bool>* flag) { cancel_ = flag; }

    // Sends all n bytes, waiting while the peer is not reading, at most the
    // timeout for each wait. 0 done, else the error code.
    int SendExact(const void* data, size_t n);
    // Receives exactly n bytes within the timeout. 0 done, else the error
    // code (kClosedByPeer when the connection ended first, kTimedOut when
    // the time ran out).
    int RecvExact(void* data, size_t n);

    // Takes what has arrived, at most n bytes, without waiting. 0 with `got`
    // above 0, kWouldBlock when nothing is there yet, kClosedByPeer once the
    // connection has ended, else the error code.
    int ReceiveSome(void* data, size_t n, size_t& got);

    // The address of the other end, "a.b.c.d"; empty when unknown.
    std::string PeerAddress() const;
    // The local port (a listening socket bound to port 0 gets one).
    uint16_t LocalPort() const;

    static constexpr uintptr_t kInvalid = ~static_cast<uintptr_t>(0);

private:
    uintptr_t handle_ = kInvalid;
    int timeoutMs_ = kDefaultTimeoutMs;
    const std::atomic<bool>* cancel_ = nullptr;
};

// Resolves `host` (a dotted address or a name) and connects to its first
// address within the timeout. 0 done, else the error code (kHostNotFound for
// a name that does not resolve). With a cancel flag, the wait for the
// connection ends with kCancelled once it is set, and the socket keeps the
// flag for its reads and writes.
int Connect(const std::string& host, uint16_t port, int timeoutMs, Socket& out,
            const std::atomic<bool>* cancel = nullptr);

// The step of opening a listening socket that failed.
enum class ListenStep { kNone, kSocket, kBind, kListen };
struct ListenResult {
    ListenStep failed = ListenStep::kNone;
    int error = 0;
};
// A TCP socket bound to `port` on every local address (or on 127.0.0.1 when
// loopbackOnly) and listening with the given backlog.
ListenResult Listen(uint16_t port, bool loopbackOnly, int backlog, Socket& out);

// Accepts a connection, waiting for one at most `waitMs` (0: only one that
// is already waiting). The new socket is non-blocking and has the
// listener's timeout. 0 done, kWouldBlock when none came, else the error.
int Accept(const Socket& listener, Socket& out, int waitMs = 0);

}  // namespace net
