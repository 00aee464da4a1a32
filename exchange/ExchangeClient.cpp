// Connecting to the other copy and running a send over the connection.
#include "exchange/ExchangeClient.h"

#include "exchange/SocketStream.h"
#include "platform/net.h"

int ExchangeTimeoutMs = net::kDefaultTimeoutMs;

namespace {

// Logs "Error: %i" and the separator when the connection cannot be made
// (an address that does not resolve included), else "Connected" and the
// separator, and runs the conversation.
template <typename Conversation, typename... Args>
bool RunClient(const std::string& host, uint16_t port, const ExchangeLog& log, Args&&... args)
{
    auto line = [&](const std::string& text) {
        if (log) log(text);
    };
    net::Session session;
    net::Socket socket;
    int error = session.Error();
    if (error == 0) error = net::Connect(host, port, ExchangeTimeoutMs, socket);
    if (error != 0) {
        line("Error: " + std::to_string(error));
        line(kExchangeSeparator);
        return false;
    }
    line("Connected");
    line(kExchangeSeparator);
    SocketStream stream(socket);
    Conversation conversation(stream, log, std::forward<Args>(args)...);
    conversation.Run();
    return conversation.Completed();
}

}  // namespace

bool UploadExchangeList(const std::string& host, uint16_t port, const ExchangeLog& log, const MovieList& list,
                        const MediaList& media, int protocol, const std::string& source)
{
    return RunClient<UploadSender>(host, port, log, list, media, protocol, source);
}

bool SendGimmeList(const std::string& host, uint16_t port, const ExchangeLog& log, const MovieList& list,
                   const std::string& source)
{
    return RunClient<GimmeSender>(host, port, log, list, source);
}
