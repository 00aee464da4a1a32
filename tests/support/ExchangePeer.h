// An exchange peer in memory: the bytes it sends are scripted, what the
// conversation sends is kept, and its end is either a closed connection or
// a silence that runs into the deadline. Builders for the bytes a peer sends.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "exchange/ExchangeStream.h"
#include "exchange/ExchangeWire.h"
#include "platform/net.h"

namespace exchange_test {

class MemoryPeer : public ExchangeStream {
public:
    explicit MemoryPeer(std::string script = std::string()) : script_(std::move(script)) {}

    // After the script the peer stays silent until the deadline instead of
    // closing the connection.
    void EndInSilence() { silent_ = true; }
    // Sends fail once this many bytes went out.
    void FailSendsAfter(size_t bytes) { sendLimit_ = bytes; }

    bool SendExact(const void* data, size_t n) override
    {
        if (closed_) return Fail(net::kInvalidArgument);
        if (sent_.size() + n > sendLimit_) return Fail(10054);
        sent_.append(static_cast<const char*>(data), n);
        return true;
    }
    bool RecvExact(void* data, size_t n) override
    {
        if (closed_) return Fail(net::kInvalidArgument);
        if (script_.size() - read_ < n) {
            read_ = script_.size();
            return Fail(silent_ ? net::kTimedOut : net::kClosedByPeer);
        }
        std::memcpy(data, script_.data() + read_, n);
        read_ += n;
        return true;
    }
    int LastError() const override { return error_; }
    void Close() override { closed_ = true; }

    bool Closed() const { return closed_; }
    const std::string& Sent() const { return sent_; }
    size_t Unread() const { return script_.size() - read_; }

private:
    bool Fail(int error)
    {
        error_ = error;
        return false;
    }

    std::string script_;
    size_t read_ = 0;
    std::string sent_;
    size_t sendLimit_ = ~static_cast<size_t>(0);
    bool silent_ = false;
    bool closed_ = false;
    int error_ = 0;
};

inline std::string Message(const std::string& text)
{
    wire::Message m = wire::EncodeMessage(text);
    return std::string(m.data(), m.size());
}

// A record as a peer may send it: the header of the given lengths, then the
// data as it is (which need not match them).
inline std::string RawRecord(const std::vector<uint16_t>& lengths, const std::string& data)
{
    std::string bytes(wire::kRecordHeaderSize, '\0');
    for (size_t i = 0; i < lengths.size() && i < wire::kRecordFields; ++i) {
        bytes[2 * i] = static_cast<char>(lengths[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(lengths[i] >> 8);
    }
    return bytes + data;
}

// A well-formed record of up to 14 field texts.
inline std::string Record(const std::vector<std::string>& fields)
{
    std::vector<uint16_t> lengths;
    std::string data;
    for (const std::string& f : fields) {
        lengths.push_back(static_cast<uint16_t>(f.size()));
        data += f;
    }
    return RawRecord(lengths, data);
}

inline std::string EndRecord() { return Record({"*end*"}); }

// The texts of the messages in `bytes`, which hold whole messages only.
inline std::vector<std::string> Messages(const std::string& bytes)
{
    std::vector<std::string> texts;
    for (size_t at = 0; at + wire::kMessageSize <= bytes.size(); at += wire::kMessageSize) {
        wire::Message m;
        std::copy_n(bytes.data() + at, wire::kMessageSize, m.begin());
        texts.push_back(wire::StripPadding(m));
    }
    return texts;
}

}  // namespace exchange_test
