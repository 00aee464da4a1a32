// A server's connection read as its data arrives: the socket's bytes are
// collected whenever it says it has some, and a conversation's exact reads
// are served from what was collected, so the server never waits in a read.
// Once the peer has ended the connection or the deadline has passed, a read
// that finds too little fails with that reason.
#pragma once

#include <string>

#include "exchange/ExchangeStream.h"
#include "platform/net.h"

class BufferedSocketStream : public ExchangeStream {
public:
    explicit BufferedSocketStream(net::Socket& socket) : socket_(socket) {}

    // Takes what the socket holds now, while fewer than `limit` bytes wait
    // unread (a peer that sends faster than it is served is held at that).
    void Collect(size_t limit = kCollectLimit);
    size_t Available() const { return data_.size() - read_; }
    // The deadline of the next read has passed: a read that finds too
    // little now fails with net::kTimedOut.
    void SetTimedOut() { timedOut_ = true; }
    // The peer ended the connection (also learnt by Collect).
    void SetClosed() { closed_ = net::kClosedByPeer; }
    // True when waiting is over: no more bytes will come in time.
    bool Ended() const { return closed_ != 0 || timedOut_; }

    bool SendExact(const void* data, size_t n) override;
    bool RecvExact(void* data, size_t n) override;
    int LastError() const override { return error_; }
    void Close() override { socket_.Close(); }

    static constexpr size_t kCollectLimit = 64 * 1024;

private:
    net::Socket& socket_;
    std::string data_;
    size_t read_ = 0;
    int closed_ = 0;  // why no more bytes come from the socket
    bool timedOut_ = false;
    int error_ = 0;
};
