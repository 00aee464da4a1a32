// The connection a list exchange talks over: exact reads and writes, each
// read bounded by a deadline, and the error of the last failure. The
// program's streams are sockets (SocketStream.h); tests use a peer in memory.
#pragma once

#include <cstddef>

class ExchangeStream {
public:
    virtual ~ExchangeStream() = default;

    // Sends all n bytes. False on failure; LastError then tells why.
    virtual bool SendExact(const void* data, size_t n) = 0;
    // Receives exactly n bytes (n may be 0) before the stream's deadline.
    // False on failure, when the peer closed the connection first, or when
    // the deadline passed.
    virtual bool RecvExact(void* data, size_t n) = 0;
    // The error code of the last failure, as the exchange logs show it.
    virtual int LastError() const = 0;
    virtual void Close() = 0;
};
