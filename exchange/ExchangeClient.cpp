// Connecting to the other copy and running a send over the connection.
#include "exchange/ExchangeClient.h"

#include <utility>

#include "exchange/SocketStream.h"
#include "platform/guard.h"
#include "platform/net.h"
#include "platform/thread.h"
#include "store/MediaList.h"
#include "store/MovieList.h"

// Opens the connection for a send, logs how the connect went and drives one sender conversation
// over it to its end. The two blocking functions and the worker begun by StartExchangeSend all go
// through RunClient. They differ in how the list is read: the blocking functions read it directly
// on the calling thread and wait at most ExchangeTimeoutMs, while the worker fetches each batch
// through the GUI thread and uses the timeout carried in its ExchangeSend.
int ExchangeTimeoutMs = net::kDefaultTimeoutMs;

namespace {

// Logs "Error: %i" and the separator when the connection cannot be made
// (an address that does not resolve included), else "Connected" and the
// separator, and runs the conversation.
template <typename Conversation, typename... Args>
bool RunClient(const std::string& host, uint16_t port, int timeoutMs, const std::atomic<bool>* cancel,
               const ExchangeLog& log, Args&&... args)
{
    auto line = [&](const std::string& text) {
        if (log) log(text);
    };
    // The session is declared before the socket so that it is destroyed after it. If the session
    // has an error, no connect is tried and that error is logged.
    net::Session session;
    net::Socket socket;
    int error = session.Error();
    if (error == 0) error = net::Connect(host, port, timeoutMs, socket, cancel);
    if (error != 0) {
        line(error == net::kCancelled ? std::string(kSendCancelled) : "Error: " + std::to_string(error));
        line(kExchangeSeparator);
        return false;
    }
    line("Connected");
    line(kExchangeSeparator);
    SocketStream stream(socket);
    // The conversation keeps a reference to the stream, so the stream has to be declared first and
    // outlive it.
    Conversation conversation(stream, log, std::forward<Args>(args)...);
    conversation.Run();
    return conversation.Completed();
}

}  // namespace

bool UploadExchangeList(const std::string& host, uint16_t port, const ExchangeLog& log, const MovieList& list,
                        const MediaList& media, int protocol, const std::string& source,
                        const std::atomic<bool>* cancel)
{
    return RunClient<UploadSender>(host, port, ExchangeTimeoutMs, cancel, log, UploadBatchesOf(list, media), protocol,
                                   source);
}

bool SendGimmeList(const std::string& host, uint16_t port, const ExchangeLog& log, const MovieList& list,
                   const std::string& source, const std::atomic<bool>* cancel)
{
    return RunClient<GimmeSender>(host, port, ExchangeTimeoutMs, cancel, log, NameBatchesOf(list), source);
}

bool StartExchangeSend(const ExchangeSend& send, std::shared_ptr<std::atomic<bool>> cancel, SendReports reports)
{
    // Everything is captured by copy, because the caller's objects may be gone while the worker
    // still runs. The copied shared_ptr keeps the flag alive for the raw pointer that RunClient
    // gets.
    return thread::Start([send, cancel, reports] {
        // Declared outside both guarded calls so that the second can report it. It stays false
        // unless RunClient returns true.
        bool completed = false;
        guard::Run("the list exchange's send", [&] {
            // The lists belong to the GUI thread: each batch is copied there.
            UploadBatchReader films = [](size_t from) {
                return thread::RunOnGuiThread(
                    [&] { return ReadUploadBatch(MainMovieList, MediaRecords, from, kSendBatch); });
            };
            NameBatchReader names = [](size_t from) {
                return thread::RunOnGuiThread([&] { return ReadNameBatch(GimmeList, from, kSendBatch); });
            };
            if (send.upload)
                completed = RunClient<UploadSender>(send.host, send.port, send.timeoutMs, cancel.get(), reports.line,
                                                    films, send.protocol, send.source);
            else
                completed = RunClient<GimmeSender>(send.host, send.port, send.timeoutMs, cancel.get(), reports.line,
                                                   names, send.source);
        });
        guard::Run("the end of the list exchange's send", [&] { reports.ended(completed); });
    });
}
