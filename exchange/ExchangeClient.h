// The sending side of the list exchange: connects to the other copy, logs
// the connection and runs one conversation over it, on the caller's thread
// or on a worker of its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "exchange/ExchangeConversations.h"

class MediaList;
class MovieList;

// How long a connect and each exact read or write may wait, in
// milliseconds; 30 seconds unless a test shortens it.
extern int ExchangeTimeoutMs;

// Client side of an UPLOAD to `host` on `port`: every film of `list` with its
// technical data from `media`. True when the whole list went through. Once
// `*cancel` is set, the send ends within a moment, logging "Send Cancelled".
bool UploadExchangeList(const std::string& host, uint16_t port, const ExchangeLog& log, const MovieList& list,
                        const MediaList& media, int protocol, const std::string& source,
                        const std::atomic<bool>* cancel = nullptr);

// Client side of a GIMME: the titles of `list`. True when all went through.
bool SendGimmeList(const std::string& host, uint16_t port, const ExchangeLog& log, const MovieList& list,
                   const std::string& source, const std::atomic<bool>* cancel = nullptr);

// One send of the Networking dialog, taken from the dialog and the program's
// state on the GUI thread before the worker starts.
struct ExchangeSend {
    bool upload = true;  // the main list with its technical data; else the Gimme list
    std::string host;
    uint16_t port = 0;
    int protocol = 0;
    std::string source;  // with its '*'
    int timeoutMs = 0;
};

// What the worker of a send tells, on its own thread: each log line as it
// comes, then its end (true when the whole list went through), after which
// it tells nothing more.
struct SendReports {
    ExchangeLog line;
    std::function<void(bool completed)> ended;
};

// Runs the send on a worker thread of its own, so that a peer that is slow
// or silent holds no window. The worker reads the list it sends (the main
// list with the media list, or the Gimme list) through the hand-over to the
// GUI thread, a batch at a time; it changes no list. `cancel` (kept alive by
// the worker) ends the send within a moment once set. False, with nothing
// sent or reported, when no thread could be started.
bool StartExchangeSend(const ExchangeSend& send, std::shared_ptr<std::atomic<bool>> cancel, SendReports reports);
