// The two conversations of the list exchange, both sides of each, as state
// machines over an ExchangeStream: UPLOAD (a main list with the technical
// data of its films, after a protocol check) and GIMME (a wish list). Each
// step is one exact read or write; a failure logs its lines, closes the
// stream and ends the conversation, keeping what was received before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/ExchangeStream.h"
#include "exchange/ExchangeWire.h"
#include "platform/ui.h"

class FileFormat;
class MediaList;
class MovieList;

// Adds one line to the dialog's log list.
using ExchangeLog = std::function<void(const std::string& line)>;

// The line that ends every conversation in the logs: 68 '-'.
extern const char* const kExchangeSeparator;
// The line of a send that its user cancelled: "Send Cancelled".
extern const char* const kSendCancelled;

// The protocol number a receiver accepts.
constexpr int kAcceptedExchangeProtocol = 2;

// The longest title and source name the program keeps; the source counts
// its '*'.
constexpr size_t kMaxExchangeTitle = 109;
constexpr size_t kMaxExchangeSource = 31;
// The longest technical value kept from an upload.
constexpr size_t kMaxUploadValue = 101;

// What a receiving side reads and changes.
struct ReceivingLists {
    const MovieList& main;
    const MovieList& quarantine;
    MediaList& received;
    MovieList& importedGimme;
    // The delimiters that received titles and source names are cleaned of.
    const FileFormat& format;
    int autoConvert;
    // The owner of the question before a Gimme list is replaced.
    ui::Window owner;
};
// The program's own lists and the "AutoConvert" setting.
ReceivingLists ProgramReceivingLists(ui::Window owner);

// A received title or source as the lists keep it: the format's delimiters
// become '0', CR, LF and NUL go, and it is cut to `limit` characters.
std::string CleanReceivedText(std::string_view text, const FileFormat& format, size_t limit);

class ExchangeConversation {
public:
    virtual ~ExchangeConversation() = default;
    // One step: one exact read or write and what follows from it. False once
    // the conversation has ended (the stream is then closed).
    bool Step();
    void Run();
    bool Finished() const { return finished_; }
    // True when the whole list went through.
    bool Completed() const { return completed_; }
    // The bytes the next step reads before anything else; 0 when it starts
    // with a send or the conversation has ended. A caller that is told of
    // arriving data runs a step once that many bytes are there.
    size_t NextRead() const { return finished_ ? 0 : BytesToRead(); }

protected:
    enum Side { kClient, kServer };
    ExchangeConversation(ExchangeStream& stream, const ExchangeLog& log, Side side);
    virtual void Advance() = 0;
    virtual size_t BytesToRead() const = 0;

    bool SendText(std::string_view text);
    bool ReceiveText(std::string& text);
    bool SendBytes(const void* data, size_t n);
    bool ReceiveBytes(void* data, size_t n);
    void Log(const std::string& line) const;
    // A received title as the lists keep it (CleanReceivedText), cut to
    // kMaxExchangeTitle; a cut is logged with the title's start.
    std::string ReceivedTitle(std::string_view text, const FileFormat& format) const;
    // Logs the lines, then "Client Disconnected" on the server side and the
    // separator; closes the stream; the conversation is over.
    void End(std::initializer_list<std::string> lines, bool completed);
    void FailSend();
    void FailReceive();

    ExchangeStream& stream_;

private:
    ExchangeLog log_;
    Side side_;
    bool finished_ = false;
    bool completed_ = false;
};

// One film as an upload sends it: its record's header and data.
struct OutgoingRecord {
    wire::RecordHeader header{};
    std::string data;
};
// What a sender reads of the list it sends, a few films at a time from
// position `from` on; an empty batch ends the list. A sender on a worker
// reads through the hand-over to the GUI thread (ExchangeClient.h).
using UploadBatchReader = std::function<std::vector<OutgoingRecord>(size_t from)>;
using NameBatchReader = std::function<std::vector<std::string>(size_t from)>;

// The films of `list` from `from` on, at most `count`, with their technical
// data from `media`; the titles of `list` likewise.
std::vector<OutgoingRecord> ReadUploadBatch(const MovieList& list, const MediaList& media, size_t from, size_t count);
std::vector<std::string> ReadNameBatch(const MovieList& list, size_t from, size_t count);
// Readers of the lists on the calling thread.
UploadBatchReader UploadBatchesOf(const MovieList& list, const MediaList& media);
NameBatchReader NameBatchesOf(const MovieList& list);
constexpr size_t kSendBatch = 256;

// Client side of an UPLOAD (UploadExchangeList): every film of the list in
// list order, with its technical data.
class UploadSender : public ExchangeConversation {
public:
    UploadSender(ExchangeStream& stream, const ExchangeLog& log, UploadBatchReader read, int protocol,
                 const std::string& source);
    UploadSender(ExchangeStream& stream, const ExchangeLog& log, const MovieList& list, const MediaList& media,
                 int protocol, const std::string& source);

private:
    enum class State { kCommand, kProtocol, kAnswer, kSource, kRecords, kEnd };
    void Advance() override;
    size_t BytesToRead() const override;

    UploadBatchReader read_;
    int protocol_;
    std::string source_;
    State state_ = State::kCommand;
    std::vector<OutgoingRecord> batch_;
    size_t inBatch_ = 0;
    size_t next_ = 0;
};

// Client side of a GIMME (SendGimmeList): the titles of the list in list
// order.
class GimmeSender : public ExchangeConversation {
public:
    GimmeSender(ExchangeStream& stream, const ExchangeLog& log, NameBatchReader read, const std::string& source);
    GimmeSender(ExchangeStream& stream, const ExchangeLog& log, const MovieList& list, const std::string& source);

private:
    enum class State { kCommand, kSource, kNames, kEnd };
    void Advance() override;
    size_t BytesToRead() const override { return 0; }

    NameBatchReader read_;
    std::string source_;
    State state_ = State::kCommand;
    std::vector<std::string> batch_;
    size_t inBatch_ = 0;
    size_t next_ = 0;
};

// Server side of an UPLOAD after its command (ReceiveUploadedList): the films
// that neither the main list nor quarantine holds go to the received list.
class UploadReceiver : public ExchangeConversation {
public:
    UploadReceiver(ExchangeStream& stream, const ExchangeLog& log, const ReceivingLists& lists);
    size_t Added() const { return added_; }

private:
    enum class State { kProtocol, kSource, kHeader, kData };
    void Advance() override;
    size_t BytesToRead() const override;
    void TakeRecord(const UploadFields& fields);

    const ReceivingLists& lists_;
    State state_ = State::kProtocol;
    std::string source_;
    wire::RecordLengths lengths_{};
    uint32_t size_ = 0;
    size_t added_ = 0;
};

// Server side of a GIMME after its command (ReceiveGimmeList): each title
// becomes the new first entry of the imported Gimme list.
class GimmeReceiver : public ExchangeConversation {
public:
    GimmeReceiver(ExchangeStream& stream, const ExchangeLog& log, const ReceivingLists& lists);
    size_t Added() const { return added_; }

private:
    enum class State { kSource, kNames };
    void Advance() override;
    size_t BytesToRead() const override { return wire::kMessageSize; }

    const ReceivingLists& lists_;
    State state_ = State::kSource;
    std::string requester_;
    size_t added_ = 0;
};

// What the server did with one connection.
enum class ServedCommand {
    kNone,           // the command could not be read
    kUpload,         // an UPLOAD, through to its end or not
    kGimme,          // a GIMME, through to its end or not
    kGimmeDeclined,  // the user kept the imported Gimme list
};
struct ServeResult {
    ServedCommand command = ServedCommand::kNone;
    size_t added = 0;
    bool completed = false;
};

// One accepted connection of the server, from its command to its end, step
// by step: "UPLOAD" is an upload, any other command a Gimme list. Shows the
// messages the receiving side shows; the caller shows the received list or
// the main list after it. A server told of arriving data runs a step each
// time NextRead bytes are there, and stays free for its user meanwhile.
class ServerSession {
public:
    ServerSession(ExchangeStream& stream, const ReceivingLists& lists, const ExchangeLog& log);
    ~ServerSession();
    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;

    bool Step();  // false once finished
    bool Finished() const { return finished_; }
    size_t NextRead() const;
    const ServeResult& Result() const { return result_; }

private:
    void ReadCommand();
    void Finish(const ExchangeConversation& conversation, size_t added);

    ExchangeStream& stream_;
    const ReceivingLists& lists_;
    ExchangeLog log_;
    std::unique_ptr<UploadReceiver> upload_;
    std::unique_ptr<GimmeReceiver> gimme_;
    bool finished_ = false;
    ServeResult result_;
};

// The same run through in one go, over a stream whose reads wait.
ServeResult ServeExchangeConnection(ExchangeStream& stream, const ReceivingLists& lists, const ExchangeLog& log);
