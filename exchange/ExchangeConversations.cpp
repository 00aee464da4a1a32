// Both sides of the UPLOAD and GIMME conversations.
#include "exchange/ExchangeConversations.h"

#include "platform/net.h"
#include "store/DataConfig.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "store/TextUtil.h"

// Carries list transfers forward one step at a time: Step calls the derived class's Advance, which
// uses the stream and picks the state for the next call. A conversation's reads and writes pass
// through ReceiveBytes and SendBytes, which end it themselves on failure, so Advance only has to
// stop when a helper returns false. Senders pull their films in batches through a reader function,
// and receivers clean the peer's text before it enters a list. ServerSession reads the first
// message, creates the matching receiver and hands it the steps that follow.
const char* const kExchangeSeparator = "--------------------------------------------------------------------";
const char* const kSendCancelled = "Send Cancelled";

namespace {

const char* const kUploadCommand = "UPLOAD";
const char* const kGimmeCommand = "GIMME";
const char* const kAccepted = "OK";
const char* const kRefused = "NOT OK";
const char* const kIncompatibleVersion = "Incompatible Version; Disconnecting.";
const char* const kDataCorrupted = "Data Corrupted";
const char* const kUploadSourceCorrupt = "Can Not Identify Source; Data Is Corrupt.";
const char* const kGimmeSourceCorrupt = "Can Not Identify Source; Data is Corrupt.";
const char* const kNoNewMovies = "There Are No New Movies To Add To Your Upcoming List.";
const char* const kReplaceImportedGimme =
    "There Is Already One Gimme List Imported; Proceeding With Transfer Will Erase This List; Proceed?";

// How much of a title that was cut its log line shows.
constexpr size_t kCutTitleShown = 40;

std::string WithCode(const char* text, int code) { return std::string(text) + std::to_string(code); }

// A text from the peer as one log line: control characters show as blanks.
std::string LogLine(std::string_view text)
{
    std::string line(text);
    // The cast matters where char is signed: bytes from 0x80 up would be negative there, count as
    // below 0x20 and turn into blanks.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return line;
}

// The source of a conversation: at most 31 characters ending in '*'.
bool IsSourceText(const std::string& text)
{
    return !text.empty() && text.size() <= kMaxExchangeSource && text.back() == '*';
}

// The protocol number as atoi reads it (only whether it is 2 matters).
int32_t ReadProtocol(const std::string& text) { return ParseDecimal(text); }

// Characters are dropped before the cut, so the limit counts only what is kept: with a limit of 3,
// "a\r\nbcd" gives "abc". A limit of npos means no cut.
std::string CleanValue(std::string_view text, size_t limit)
{
    std::string value;
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\0') value += c;
    if (value.size() > limit) value.resize(limit);
    return value;
}

}  // namespace

ReceivingLists ProgramReceivingLists(ui::Window owner)
{
    // The lists and the format are bound by reference, but AutoConvert is copied: a later change
    // of the setting does not reach a receiver that uses this result.
    return ReceivingLists{MainMovieList,  QuarantineList,           ReceivedList, ImportedGimmeList,
                          MainListFormat, UserSettings.AutoConvert, owner};
}

std::string CleanReceivedText(std::string_view text, const FileFormat& format, size_t limit)
{
    std::string clean = CleanValue(text, limit);
    SanitizeDelimiters(clean, format);
    return clean;
}

// ---------------------------------------------------------------------------
// The steps every conversation shares

ExchangeConversation::ExchangeConversation(ExchangeStream& stream, const ExchangeLog& log, Side side)
    : stream_(stream), log_(log), side_(side)
{
}

bool ExchangeConversation::Step()
{
    // Advance may itself end the conversation, so finished_ is read again after it. Once it is
    // set, further calls do nothing, which keeps the state machine from running on over a closed
    // stream.
    if (!finished_) Advance();
    return !finished_;
}

void ExchangeConversation::Run()
{
    while (Step()) {
    }
}

bool ExchangeConversation::SendText(std::string_view text)
{
    wire::Message message = wire::EncodeMessage(text);
    return SendBytes(message.data(), message.size());
}

bool ExchangeConversation::ReceiveText(std::string& text)
{
    // A text travels as a message of fixed size, so the read is the same length whatever the text.
    // On failure `text` is left as it was.
    wire::Message message;
    if (!ReceiveBytes(message.data(), message.size())) return false;
    text = wire::StripPadding(message);
    return true;
}

// When this returns false, FailSend has already logged the ending, closed the stream and set
// finished_. Callers just leave their step; calling End as well would log a second ending.
// ReceiveBytes works the same way.
bool ExchangeConversation::SendBytes(const void* data, size_t n)
{
    if (stream_.SendExact(data, n)) return true;
    FailSend();
    return false;
}

bool ExchangeConversation::ReceiveBytes(void* data, size_t n)
{
    if (stream_.RecvExact(data, n)) return true;
    FailReceive();
    return false;
}

void ExchangeConversation::Log(const std::string& line) const
{
    // An empty log function is allowed; calling one without this test would throw
    // std::bad_function_call.
    if (log_) log_(line);
}

// Ends the conversation through finished_ alone and leaves the derived class's state as it is. The
// calling Advance must leave its step by itself afterwards.
void ExchangeConversation::End(std::initializer_list<std::string> lines, bool completed)
{
    for (const std::string& line : lines) Log(line);
    if (side_ == kServer) Log("Client Disconnected");
    Log(kExchangeSeparator);
    stream_.Close();
    finished_ = true;
    completed_ = completed;
}

std::string ExchangeConversation::ReceivedTitle(std::string_view text, const FileFormat& format) const
{
    // Cleaned without a limit first, so that the length test counts only characters that stay. A
    // title of 109 characters followed by CR and LF is kept whole and logs no cut.
    std::string title = CleanReceivedText(text, format, std::string::npos);
    if (title.size() > kMaxExchangeTitle) {
        // The lists keep no longer title; the log says which one was cut.
        Log("Title cut to " + std::to_string(kMaxExchangeTitle) + " characters: \"" +
            LogLine(std::string_view(title).substr(0, kCutTitleShown)) + "...\"");
        title.resize(kMaxExchangeTitle);
    }
    return title;
}

void ExchangeConversation::FailSend()
{
    // A cancel arrives as an error of the stream, so it is told apart here and gets its own line
    // without a code.
    if (stream_.LastError() == net::kCancelled)
        End({kSendCancelled}, false);
    else
        End({WithCode("Send Error: ", stream_.LastError())}, false);
}

void ExchangeConversation::FailReceive()
{
    if (stream_.LastError() == net::kCancelled)
        End({kSendCancelled}, false);
    else
        End({WithCode("Receive Error: ", stream_.LastError())}, false);
}

// ---------------------------------------------------------------------------
// What the senders read

std::vector<OutgoingRecord> ReadUploadBatch(const MovieList& list, const MediaList& media, size_t from, size_t count)
{
    std::vector<OutgoingRecord> batch;
    // A `from` at or past the end gives an empty batch, which the senders take as the end of the
    // list. With 300 films and a count of 256, reads from 0, 256 and 300 give 256, 44 and 0
    // records.
    for (size_t i = from; i < list.Count() && batch.size() < count; ++i) {
        const MovieRecord& movie = *list.Items()[i];
        // Made anew for each film, so that no values of the previous film can carry over.
        MediaInfo info;
        media.GetInfo(movie.MovieName.str(), info);
        OutgoingRecord record;
        // Whether the film has technical data is judged by Format alone: the third argument is
        // false when it is empty.
        wire::BuildExchangeRecord(movie, info, !info.Format.empty(), record.header, record.data);
        batch.push_back(std::move(record));
    }
    return batch;
}

std::vector<std::string> ReadNameBatch(const MovieList& list, size_t from, size_t count)
{
    std::vector<std::string> batch;
    for (size_t i = from; i < list.Count() && batch.size() < count; ++i)
        batch.push_back(list.Items()[i]->MovieName.str());
    return batch;
}

UploadBatchReader UploadBatchesOf(const MovieList& list, const MediaList& media)
{
    // The reader holds references, not copies: both lists must outlive any sender that uses it,
    // and a change made between two batches shows in the next one.
    return [&list, &media](size_t from) { return ReadUploadBatch(list, media, from, kSendBatch); };
}

NameBatchReader NameBatchesOf(const MovieList& list)
{
    return [&list](size_t from) { return ReadNameBatch(list, from, kSendBatch); };
}

// ---------------------------------------------------------------------------
// UPLOAD, client side

UploadSender::UploadSender(ExchangeStream& stream, const ExchangeLog& log, UploadBatchReader read, int protocol,
                           const std::string& source)
    : ExchangeConversation(stream, log, kClient), read_(std::move(read)), protocol_(protocol), source_(source)
{
}

UploadSender::UploadSender(ExchangeStream& stream, const ExchangeLog& log, const MovieList& list,
                           const MediaList& media, int protocol, const std::string& source)
    : UploadSender(stream, log, UploadBatchesOf(list, media), protocol, source)
{
}

// The state moves on only after a successful send or read. A list of one film takes seven steps:
// command, protocol, answer, source, the film's record, the read that finds an empty batch, and
// the end record.
void UploadSender::Advance()
{
    switch (state_) {
    case State::kCommand:
        if (SendText(kUploadCommand)) state_ = State::kProtocol;
        break;
    case State::kProtocol:
        // The number is narrowed to 16 bits with a sign before it becomes text: 40000 would go out
        // as "-25536".
        if (SendText(std::to_string(static_cast<int16_t>(protocol_)))) state_ = State::kAnswer;
        break;
    case State::kAnswer: {
        std::string answer;
        if (!ReceiveText(answer)) break;
        // Any answer but exactly "OK" counts as a refusal, not just "NOT OK".
        if (answer != kAccepted) {
            End({kIncompatibleVersion}, false);
            break;
        }
        state_ = State::kSource;
        break;
    }
    case State::kSource:
        if (SendText(source_)) state_ = State::kRecords;
        break;
    case State::kRecords: {
        // inBatch_ is the place in the current batch, next_ the place in the whole list. Both
        // start at 0 with an empty batch, so the first pass reads from 0; after a full batch of
        // 256 films the next read starts at 256. The step that finds an empty batch sends nothing.
        if (inBatch_ >= batch_.size()) {
            batch_ = read_(next_);
            inBatch_ = 0;
            if (batch_.empty()) {
                state_ = State::kEnd;
                break;
            }
        }
        const OutgoingRecord& record = batch_[inBatch_++];
        ++next_;
        // The header goes first because the receiver learns the length of the data from it. The
        // results need no further handling, since a failed send has already ended the
        // conversation.
        if (SendBytes(record.header.data(), record.header.size())) SendBytes(record.data.data(), record.data.size());
        break;
    }
    case State::kEnd: {
        wire::RecordHeader header;
        std::string data;
        wire::BuildEndRecord(header, data);
        // Success means that both parts of the end record were sent; no confirmation is read from
        // the peer.
        if (SendBytes(header.data(), header.size()) && SendBytes(data.data(), data.size()))
            End({"Send Successful", "Disconnecting"}, true);
        break;
    }
    }
}

// The answer to the protocol number is the only thing this side reads; every other state starts
// with a send or, at the end of the list, does neither.
size_t UploadSender::BytesToRead() const { return state_ == State::kAnswer ? wire::kMessageSize : 0; }

// ---------------------------------------------------------------------------
// GIMME, client side

GimmeSender::GimmeSender(ExchangeStream& stream, const ExchangeLog& log, NameBatchReader read,
                         const std::string& source)
    : ExchangeConversation(stream, log, kClient), read_(std::move(read)), source_(source)
{
}

GimmeSender::GimmeSender(ExchangeStream& stream, const ExchangeLog& log, const MovieList& list,
                         const std::string& source)
    : GimmeSender(stream, log, NameBatchesOf(list), source)
{
}

// Unlike an upload, this has no protocol check and reads nothing back: after the command come the
// source, one message for each title and the end message.
void GimmeSender::Advance()
{
    switch (state_) {
    case State::kCommand:
        if (SendText(kGimmeCommand)) state_ = State::kSource;
        break;
    case State::kSource:
        if (SendText(source_)) state_ = State::kNames;
        break;
    case State::kNames:
        if (inBatch_ >= batch_.size()) {
            batch_ = read_(next_);
            inBatch_ = 0;
            if (batch_.empty()) {
                state_ = State::kEnd;
                break;
            }
        }
        // The counters move on before the send's result is known. That does no harm, because a
        // failed send ends the conversation and they are not used again.
        ++next_;
        SendText(batch_[inBatch_++]);
        break;
    case State::kEnd:
        if (SendText(wire::kEndMessage)) End({"Send Successful", "Disconnecting"}, true);
        break;
    }
}

// ---------------------------------------------------------------------------
// UPLOAD, server side

UploadReceiver::UploadReceiver(ExchangeStream& stream, const ExchangeLog& log, const ReceivingLists& lists)
    : ExchangeConversation(stream, log, kServer), lists_(lists)
{
}

// Starts at the protocol number, since ServerSession has already read the command. Each record
// takes two steps, because the length of its data is known only from its header; lengths_ and
// size_ carry that from one step to the next.
void UploadReceiver::Advance()
{
    switch (state_) {
    case State::kProtocol: {
        std::string number;
        if (!ReceiveText(number)) break;
        bool compatible = ReadProtocol(number) == kAcceptedExchangeProtocol;
        // The refusal is sent before the conversation ends, so that the client's kAnswer step has
        // something to read. If the send itself fails, the ending is already logged and End must
        // not run again.
        if (!SendText(compatible ? kAccepted : kRefused)) break;
        if (!compatible) {
            End({kIncompatibleVersion}, false);
            break;
        }
        state_ = State::kSource;
        break;
    }
    case State::kSource: {
        std::string text;
        if (!ReceiveText(text)) break;
        if (!IsSourceText(text)) {
            ui::Message(nullptr, kUploadSourceCorrupt, nullptr, ui::kIconError);
            // What the peer sent is shown where it cannot be mistaken for
            // the program's own words: in the log.
            End({LogLine(text), kDataCorrupted}, false);
            break;
        }
        // IsSourceText has made sure that the last character is the '*'. At most 30 characters
        // remain, which is the limit passed below.
        StripLastChar(text);
        source_ = CleanReceivedText(text, lists_.format, kMaxExchangeSource - 1);
        state_ = State::kHeader;
        break;
    }
    case State::kHeader: {
        wire::RecordHeader header;
        if (!ReceiveBytes(header.data(), header.size())) break;
        size_ = wire::ParseRecordHeader(header, lengths_);
        // Tested before size_ and lengths_ are put to use: the next state allocates size_ bytes
        // and splits them by lengths_.
        if (!wire::RecordFits(lengths_, size_)) {
            End({kDataCorrupted}, false);
            break;
        }
        state_ = State::kData;
        break;
    }
    case State::kData: {
        std::string data(size_, '\0');
        if (!ReceiveBytes(data.data(), data.size())) break;
        UploadFields fields;
        wire::SplitRecordFields(lengths_, data, fields);
        // The end record is recognised by its raw first field, before any cleaning, so a title
        // that only becomes this name when cleaned is still handled as a film.
        if (fields[0] == wire::kEndRecordName) {
            End({"Receive Successful"}, true);
            // Shown after End, so the log is complete and the stream closed before the notice
            // appears. It also appears when films did arrive but none was new.
            if (added_ == 0) ui::Message(nullptr, kNoNewMovies, "Tracking Results", ui::kIconInformation);
            break;
        }
        TakeRecord(fields);
        state_ = State::kHeader;
        break;
    }
    }
}

// Has to agree with the first read of each state in Advance, since the caller runs a step once
// this many bytes are there. In kData the number is the size parsed from the header one step
// earlier.
size_t UploadReceiver::BytesToRead() const
{
    switch (state_) {
    case State::kHeader: return wire::kRecordHeaderSize;
    case State::kData: return size_;
    default: return wire::kMessageSize;
    }
}

void UploadReceiver::TakeRecord(const UploadFields& fields)
{
    UploadFields clean;
    // The title is cleaned first because the lookups below must compare the form that the lists
    // keep. A film skipped here is not counted, and the conversation goes on with the next header.
    clean[0] = ReceivedTitle(fields[0], lists_.format);
    if (clean[0].empty()) return;
    if (lists_.quarantine.ContainsTitle(clean[0], lists_.autoConvert) ||
        lists_.main.ContainsTitle(clean[0], lists_.autoConvert))
        return;
    // The technical values lose CR, LF and NUL and are cut to 101 characters; unlike the title,
    // they do not pass through SanitizeDelimiters.
    for (size_t i = 1; i < clean.size(); ++i) clean[i] = CleanValue(fields[i], kMaxUploadValue);
    lists_.received.AppendUploadEntry(clean, source_, "*");
    ++added_;
}

// ---------------------------------------------------------------------------
// GIMME, server side

GimmeReceiver::GimmeReceiver(ExchangeStream& stream, const ExchangeLog& log, const ReceivingLists& lists)
    : ExchangeConversation(stream, log, kServer), lists_(lists)
{
}

void GimmeReceiver::Advance()
{
    switch (state_) {
    case State::kSource: {
        std::string text;
        if (!ReceiveText(text)) break;
        // Logged before the check, so the log shows the source of a refused list too.
        Log(LogLine(text));
        if (!IsSourceText(text)) {
            ui::Message(nullptr, kGimmeSourceCorrupt, nullptr, ui::kIconError);
            End({kDataCorrupted}, false);
            break;
        }
        StripLastChar(text);
        requester_ = CleanReceivedText(text, lists_.format, kMaxExchangeSource - 1);
        state_ = State::kNames;
        break;
    }
    case State::kNames: {
        std::string text;
        if (!ReceiveText(text)) break;
        // Compared with the raw message; the test after cleaning further down only skips one title
        // and leaves the conversation running.
        if (text == wire::kEndMessage) {
            End({"Receive Successful", "Gimme List Imported"}, true);
            break;
        }
        std::string name = ReceivedTitle(text, lists_.format);
        // A title that cleans to "end" would end the list in a name file.
        if (name.empty() || name == wire::kEndMessage) break;
        // Each title goes in front of the earlier ones, so A, B, C sent in that order end up as C,
        // B, A.
        lists_.importedGimme.PrependRequest(name, requester_);
        ++added_;
        break;
    }
    }
}

// ---------------------------------------------------------------------------
// One connection of the server

ServerSession::ServerSession(ExchangeStream& stream, const ReceivingLists& lists, const ExchangeLog& log)
    : stream_(stream), lists_(lists), log_(log)
{
}

ServerSession::~ServerSession() = default;

size_t ServerSession::NextRead() const
{
    if (finished_) return 0;
    if (upload_) return upload_->NextRead();
    if (gimme_) return gimme_->NextRead();
    return wire::kMessageSize;  // the command
}

bool ServerSession::Step()
{
    // At most one of upload_ and gimme_ is ever set, by ReadCommand in the first step. Until then
    // the session itself reads from the stream; afterwards it only passes steps on.
    if (finished_) return false;
    if (upload_) {
        if (!upload_->Step()) Finish(*upload_, upload_->Added());
    } else if (gimme_) {
        if (!gimme_->Step()) Finish(*gimme_, gimme_->Added());
    } else {
        ReadCommand();
    }
    return !finished_;
}

// Runs for a failed conversation too: `added` then counts what was kept before the failure, while
// `completed` is false.
void ServerSession::Finish(const ExchangeConversation& conversation, size_t added)
{
    result_.added = added;
    result_.completed = conversation.Completed();
    finished_ = true;
}

void ServerSession::ReadCommand()
{
    auto line = [this](const std::string& text) {
        if (log_) log_(text);
    };
    wire::Message message;
    // No conversation exists yet that could log its own ending, so the closing lines and the Close
    // that End would give are done here. The command stays kNone.
    if (!stream_.RecvExact(message.data(), message.size())) {
        line(WithCode("Receive Error: ", stream_.LastError()));
        line("Client Disconnected");
        line(kExchangeSeparator);
        stream_.Close();
        finished_ = true;
        return;
    }
    if (wire::StripPadding(message) == kUploadCommand) {
        result_.command = ServedCommand::kUpload;
        // The receiver refers to the same stream and lists as the session, so the caller must keep
        // both alive until the session is gone.
        upload_ = std::make_unique<UploadReceiver>(stream_, log_, lists_);
        return;
    }
    // The question comes up only when there are entries to lose. Declining closes the stream
    // without an answer to the peer and creates no receiver.
    if (lists_.importedGimme.Count() > 0) {
        int answer = ui::Message(lists_.owner, kReplaceImportedGimme, "Confirmation", ui::kYesNo | ui::kIconQuestion);
        if (answer != ui::kIdYes) {
            line("Client Disconnected");
            line(kExchangeSeparator);
            stream_.Close();
            result_.command = ServedCommand::kGimmeDeclined;
            finished_ = true;
            return;
        }
        // Emptied before the source is read, so the old entries are gone even if the conversation
        // then fails. New titles are added to an empty list.
        lists_.importedGimme.FreeNodes();
    }
    result_.command = ServedCommand::kGimme;
    gimme_ = std::make_unique<GimmeReceiver>(stream_, log_, lists_);
}

ServeResult ServeExchangeConnection(ExchangeStream& stream, const ReceivingLists& lists, const ExchangeLog& log)
{
    ServerSession session(stream, lists, log);
    while (session.Step()) {
    }
    // Result gives a reference into the session, but this function returns by value, so the copy
    // is made before the session is destroyed.
    return session.Result();
}
