// An exchange conversation over a socket of the network seam.
#pragma once

#include "exchange/ExchangeStream.h"
#include "platform/net.h"

// Turns a socket's error codes into success flags; LastError keeps the code of the latest
// transfer, so a success sets it back to 0.
class SocketStream : public ExchangeStream {
public:
    explicit SocketStream(net::Socket& socket) : socket_(socket) {}

    bool SendExact(const void* data, size_t n) override { return Done(socket_.SendExact(data, n)); }
    bool RecvExact(void* data, size_t n) override { return Done(socket_.RecvExact(data, n)); }
    int LastError() const override { return error_; }
    void Close() override { socket_.Close(); }

private:
    bool Done(int error)
    {
        error_ = error;
        return error == 0;
    }

    // Borrowed: the socket must outlive this stream.
    net::Socket& socket_;
    int error_ = 0;
};
