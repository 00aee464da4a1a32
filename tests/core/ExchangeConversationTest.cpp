// Both conversations of the list exchange against a peer in memory: what
// each side sends, logs and changes in the lists, the version check, the
// Gimme list's order and its overwrite question, and a table of hostile
// peers that are each refused cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exchange/ExchangeConversations.h"
#include "platform/ui_recorder.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "tests/support/ExchangePeer.h"
#include "tests/core/ListTestFormats.h"

using exchange_test::EndRecord;
using exchange_test::MemoryPeer;
using exchange_test::Message;
using exchange_test::Messages;
using exchange_test::RawRecord;
using exchange_test::Record;

namespace {

using Lines = std::vector<std::string>;
// The parentheses matter: they pick the constructor that repeats a character, which gives 68
// dashes. With braces the same two values would be a list of characters, "D-", and the log
// comparisons that end in this line would fail.
const std::string kSeparator(68, '-');

// Takes the first list by value, so the append changes a copy and a caller can pass a temporary.
// The source cases below put the logged source in front of the shared closing lines this way:
// {"Sam"} and kCorrupted become four lines.
Lines Concat(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The received lists of a server, with a log.
class ExchangeServerTest : public ::testing::Test {
protected:
    // The main list holds "Matrix, The" with its article at the end, so a peer's "the matrix"
    // matches it just when titles are normalised. The delimiters set here are the characters that
    // the cases further down plant in titles and sources.
    ExchangeServerTest()
    {
        list_test::SetFormat(format_, '^', '|', '<', {"MovieName|Order=0|Default=NOTNULL;"});
        main_.AddSortedName("Heat");
        main_.AddSortedName("Matrix, The");
        quarantine_.AddSortedName("Cats");
    }

    // The result refers to the fixture's own lists, so what a conversation changes can be read
    // from received_ and imported_ afterwards.
    ReceivingLists Lists(int autoConvert = 1)
    {
        return ReceivingLists{main_, quarantine_, received_, imported_, format_, autoConvert, owner_};
    }
    ExchangeLog Log()
    {
        return [this](const std::string& line) { log_.push_back(line); };
    }
    // Runs one whole conversation in this thread: the peer's script is complete before the call.
    // The lists and log_ are not emptied here, so a test that serves several peers has to clear
    // what it compares.
    ServeResult Serve(MemoryPeer& peer, int autoConvert = 1)
    {
        ReceivingLists lists = Lists(autoConvert);
        return ServeExchangeConnection(peer, lists, Log());
    }
    Lines ReceivedNames() const { return received_.Names(); }

    // An UPLOAD from "Sam" up to its films.
    static std::string UploadStart(const std::string& protocol = "2", const std::string& source = "Sam*")
    {
        // A real sender waits for the answer to its protocol before it sends the source. The
        // script can hold both at once, because the peer keeps its bytes until the server reads
        // them. The '*' ends the source and is split off from the name when films are stored.
        return Message("UPLOAD") + Message(protocol) + Message(source);
    }

    FileFormat format_;
    MovieList main_, quarantine_, imported_;
    MediaList received_;
    Lines log_;
    int ownerTag_ = 0;
    // The address of a member is a handle that is not null and equals no other, which lets the box
    // checks tell a passed-on owner from none. No window stands behind it.
    ui::Window owner_ = &ownerTag_;
    ui::Recorder boxes_;
};

TEST_F(ExchangeServerTest, AnUploadKeepsTheFilmsTheReceiverLacks)
{
    // The position of a value decides its field: the eighth, "900", ends in VBitRate and the
    // ninth, "25", in FrameRate. A record may give fewer values than fourteen; the ones left out
    // arrive empty.
    MemoryPeer peer(
        UploadStart() +
        Record({"Alien", "VHS", "1", "AVI", "640", "272", "1:57", "900", "25", "DivX", "128", "MP3", "2", "44100"}) +
        Record({"heat", "DVD"}) +        // in the main list, other letter case
        Record({"the matrix", "DVD"}) +  // the same after title normalisation
        Record({"Cats"}) +               // quarantined
        Record({"Ran"}) +                // no media data
        EndRecord());
    ServeResult result = Serve(peer);

    EXPECT_EQ(ServedCommand::kUpload, result.command);
    EXPECT_TRUE(result.completed);
    // This counts the films kept, not the records received: five came, three were found in the
    // main or quarantine list, and 2 remain.
    EXPECT_EQ(2u, result.added);
    EXPECT_EQ(Lines{"OK"}, Messages(peer.Sent()));
    // The extra parentheses keep the macro from splitting the braced list at its commas. A list
    // with one entry, as in the line above, needs none.
    EXPECT_EQ((Lines{"Receive Successful", "Client Disconnected", kSeparator}), log_);
    EXPECT_TRUE(peer.Closed());
    EXPECT_EQ(0u, boxes_.Count());

    // A fatal check, because the lines below index two records and would read past the end of a
    // shorter list.
    ASSERT_EQ((Lines{"Alien", "Ran"}), ReceivedNames());
    const MediaRecord& alien = *received_.Items()[0];
    EXPECT_EQ("VHS", alien.Medium);
    EXPECT_EQ("1", alien.Disc);
    EXPECT_EQ("AVI", alien.Format);
    EXPECT_EQ("900", alien.VBitRate);
    EXPECT_EQ("25", alien.FrameRate);
    EXPECT_EQ("MP3", alien.ACodec);
    EXPECT_EQ("2", alien.Channels);
    EXPECT_EQ("44100", alien.Frequency);
    EXPECT_EQ("Sam", alien.Source);
    EXPECT_EQ("*", alien.Marker);
    const MediaRecord& ran = *received_.Items()[1];
    // These are the thirteen values besides the title. Since fuller records came earlier, the loop
    // also shows that nothing from them is carried over into this film.
    for (const RecordText* value :
         {&ran.Medium, &ran.Format, &ran.Disc, &ran.Width, &ran.Height, &ran.Time, &ran.VBitRate, &ran.FrameRate,
          &ran.VCodec, &ran.ABitRate, &ran.ACodec, &ran.Channels, &ran.Frequency})
        EXPECT_TRUE(value->empty());
}

TEST_F(ExchangeServerTest, TitleNormalisationFollowsAutoConvert)
{
    // With autoConvert at 0 the title is compared as sent and does not match "Matrix, The", so the
    // film counts as new. The same record was dropped in the test above.
    MemoryPeer peer(UploadStart() + Record({"the matrix"}) + EndRecord());
    Serve(peer, 0);
    EXPECT_EQ(Lines{"the matrix"}, ReceivedNames());
}

TEST_F(ExchangeServerTest, AnUploadWithNothingNewSaysSo)
{
    MemoryPeer peer(UploadStart() + Record({"HEAT"}) + Record({"cats"}) + EndRecord());
    ServeResult result = Serve(peer);
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(0u, result.added);
    EXPECT_EQ((Lines{"Receive Successful", "Client Disconnected", kSeparator}), log_);
    ASSERT_EQ(1u, boxes_.Count());
    ui::RecordedBox box = boxes_.Boxes()[0];
    EXPECT_EQ("There Are No New Movies To Add To Your Upcoming List.", box.text);
    EXPECT_EQ("Tracking Results", box.caption);
    EXPECT_EQ(ui::kIconInformation, box.flags);
    // The notice has no owner although the lists carry one; the overwrite question further down
    // does use it.
    EXPECT_EQ(nullptr, box.owner);
}

TEST_F(ExchangeServerTest, AnotherProtocolIsRefusedWithNotOk)
{
    // atoi turns these into 3, 0, 2 and -2. The number is what counts, not the text, so "02x"
    // passes as protocol 2 while the empty message is refused like any other number.
    for (const char* protocol : {"3", "", "02x", "-2"}) {
        log_.clear();
        MemoryPeer peer(UploadStart(protocol) + Record({"Alien"}) + EndRecord());
        ServeResult result = Serve(peer);
        bool accepted = std::string(protocol) == "02x";  // atoi reads 2
        EXPECT_EQ(accepted ? Lines{"OK"} : Lines{"NOT OK"}, Messages(peer.Sent())) << protocol;
        if (accepted) continue;
        EXPECT_FALSE(result.completed);
        EXPECT_EQ((Lines{"Incompatible Version; Disconnecting.", "Client Disconnected", kSeparator}), log_);
        EXPECT_TRUE(peer.Closed());
    }
    // received_ is not emptied between the runs, so the film of the accepted "02x" run is still
    // there after the refusal that follows it.
    EXPECT_EQ(Lines{"Alien"}, ReceivedNames());
}

TEST_F(ExchangeServerTest, AGimmeListArrivesReversedWithItsRequester)
{
    // The second command shows that a text other than UPLOAD also leads into the Gimme
    // conversation.
    for (const char* command : {"GIMME", "anything but an upload"}) {
        // Without this the second pass would still find the three titles of the first and meet the
        // overwrite question instead of a plain import.
        imported_.FreeNodes();
        log_.clear();
        MemoryPeer peer(Message(command) + Message("Kim*") + Message("A") + Message("B") + Message("C") +
                        Message("end"));
        ServeResult result = Serve(peer);
        EXPECT_EQ(ServedCommand::kGimme, result.command) << command;
        EXPECT_TRUE(result.completed);
        EXPECT_EQ(3u, result.added);
        // Each title ends up ahead of those before it, so A, B, C is stored as C, B, A. The
        // closing "end" is not stored as a title.
        EXPECT_EQ((Lines{"C", "B", "A"}), imported_.Names());
        for (const auto& r : imported_.Items()) EXPECT_EQ("Kim", r->Location);
        // The requester's text is logged, not shown in a box.
        EXPECT_EQ((Lines{"Kim*", "Receive Successful", "Gimme List Imported", "Client Disconnected", kSeparator}),
                  log_);
        EXPECT_TRUE(peer.Sent().empty());
    }
    EXPECT_EQ(0u, boxes_.Count());
}

TEST_F(ExchangeServerTest, ReplacingAnImportedGimmeListIsAskedFirst)
{
    imported_.PrependRequest("Old", "Lee");
    std::string script = Message("GIMME") + Message("Kim*") + Message("New") + Message("end");

    // The answer has to be set before Serve, because the question comes up in the middle of that
    // call.
    boxes_.Answer(ui::kIdNo);
    MemoryPeer refused(script);
    EXPECT_EQ(ServedCommand::kGimmeDeclined, Serve(refused).command);
    EXPECT_EQ(Lines{"Old"}, imported_.Names());
    // The script holds four messages and the question follows the first, so the requester, the
    // title and the end marker are still waiting.
    EXPECT_EQ(3 * wire::kMessageSize, refused.Unread());  // nothing more was read
    EXPECT_TRUE(refused.Closed());
    EXPECT_EQ((Lines{"Client Disconnected", kSeparator}), log_);
    ui::RecordedBox box = boxes_.Boxes()[0];
    EXPECT_EQ("There Is Already One Gimme List Imported; Proceeding With Transfer Will Erase This List; Proceed?",
              box.text);
    EXPECT_EQ("Confirmation", box.caption);
    EXPECT_EQ(ui::kYesNo | ui::kIconQuestion, box.flags);
    EXPECT_EQ(owner_, box.owner);

    boxes_.Answer(ui::kIdYes);
    MemoryPeer accepted(script);
    EXPECT_EQ(ServedCommand::kGimme, Serve(accepted).command);
    // "Old" is gone: a yes replaces the list and does not add to it.
    EXPECT_EQ(Lines{"New"}, imported_.Names());
}

TEST_F(ExchangeServerTest, ATitleLongerThanTheLimitIsCutAndTheCutLogged)
{
    // The words take 40 characters and the x's bring the title to 140, so the cut at 109 keeps the
    // words and 69 x's. The log line quotes the first 40 characters and adds three dots.
    const std::string title = "The Extraordinarily Long Title Of A Film" + std::string(100, 'x');
    const std::string cut = "Title cut to 109 characters: \"The Extraordinarily Long Title Of A Film...\"";
    // The second title sits exactly on the limit: 109 characters pass uncut and without a log
    // line.
    MemoryPeer upload(UploadStart() + Record({title}) + Record({std::string(109, 'y')}) + EndRecord());
    Serve(upload);
    // The leading "The" stays in place although autoConvert is 1: normalisation serves the
    // comparison, and the name is stored as it was sent.
    EXPECT_EQ((Lines{title.substr(0, 109), std::string(109, 'y')}), ReceivedNames());
    EXPECT_EQ((Lines{cut, "Receive Successful", "Client Disconnected", kSeparator}), log_);

    log_.clear();
    MemoryPeer gimme(Message("GIMME") + Message("Kim*") + Message(title) + Message(std::string(109, 'y')) +
                     Message("end"));
    Serve(gimme);
    EXPECT_EQ((Lines{std::string(109, 'y'), title.substr(0, 109)}), imported_.Names());
    EXPECT_EQ((Lines{"Kim*", cut, "Receive Successful", "Gimme List Imported", "Client Disconnected", kSeparator}),
              log_);
    EXPECT_EQ(0u, boxes_.Count());
}

// Each hostile or broken peer ends the conversation with its log lines and
// the connection closed; what arrived before the fault stays.
TEST_F(ExchangeServerTest, HostilePeersAreRefusedCleanly)
{
    const Lines kCorrupted = {"Data Corrupted", "Client Disconnected", kSeparator};
    // The two texts differ in one letter, "Is" against "is". They are compared exactly, so each
    // case also shows which conversation raised the box.
    const std::string kUploadSource = "Can Not Identify Source; Data Is Corrupt.";
    const std::string kGimmeSource = "Can Not Identify Source; Data is Corrupt.";
    // A valid record. Ahead of a fault it shows that earlier films are kept; behind one it must
    // not turn up in the list, which shows that reading stopped.
    const std::string kAlien = Record({"Alien"});
    struct Case {
        const char* what;
        // The record cut to 31 bytes ends inside its values: 28 bytes of lengths and "Ran" arrive,
        // "DVD" does not. The incomplete film is not stored.
        std::string script;
        // Says how the script runs out. With false the peer has closed, and a further read fails
        // with 10101; with true it stays connected but quiet, and the read fails with 10060.
        bool silentEnd;
        Lines logTail;
        // In a message a caret ends the text: "Sam^*" becomes "Sam" and loses its star, "Ab^cd"
        // becomes "Ab". In a film record the length decides, so the caret gets through and is
        // replaced by '0', as '|' and '<' are, while line breaks are dropped: "A^b|c<d\r\ne"
        // becomes "A0b0c0de". A title left empty by this is not stored.
        Lines kept;       // received or imported names afterwards
        std::string box;  // the one message box shown, if any
    };
    // The length 65535 is refused before its text is read: with just 300 bytes behind it, reading
    // on would end in 10101 and not in "Data Corrupted". In the next case 65535 + 1 is 65536,
    // which is 0 in 16 bits; a sum of that width would take the record for an empty one and go on
    // to the valid film after it.
    const Case cases[] = {
        {"a length of 65535",
         UploadStart() + kAlien + RawRecord({65535}, std::string(300, 'x')),
         false,
         kCorrupted,
         {"Alien"},
         ""},
        {"lengths whose sum wraps 16 bits",
         UploadStart() + RawRecord({65535, 1}, "ab") + kAlien,
         false,
         kCorrupted,
         {},
         ""},
        {"a 200-character source",
         UploadStart("2", std::string(199, 's') + "*") + kAlien,
         false,
         Concat({std::string(199, 's') + "*"}, kCorrupted),
         {},
         kUploadSource},
        {"a source without its '*'",
         UploadStart("2", "Sam") + kAlien,
         false,
         Concat({"Sam"}, kCorrupted),
         {},
         kUploadSource},
        {"a source cut by a caret",
         UploadStart("2", "Sam^*") + kAlien,
         false,
         Concat({"Sam"}, kCorrupted),
         {},
         kUploadSource},
        {"a Gimme source without its '*'",
         Message("GIMME") + Message("Kim") + Message("A"),
         false,
         Concat({"Kim"}, kCorrupted),
         {},
         kGimmeSource},
        {"an early close inside a record",
         UploadStart() + kAlien + Record({"Ran", "DVD"}).substr(0, 31),
         false,
         {"Receive Error: 10101", "Client Disconnected", kSeparator},
         {"Alien"},
         ""},
        {"an early close before the command",
         Message("UPL").substr(0, 100),
         false,
         {"Receive Error: 10101", "Client Disconnected", kSeparator},
         {},
         ""},
        {"silence until the deadline",
         UploadStart() + kAlien,
         true,
         {"Receive Error: 10060", "Client Disconnected", kSeparator},
         {"Alien"},
         ""},
        {"silence in a Gimme list",
         Message("GIMME") + Message("Kim*") + Message("A"),
         true,
         {"Kim*", "Receive Error: 10060", "Client Disconnected", kSeparator},
         {"A"},
         ""},
        {"a caret inside a Gimme title",
         Message("GIMME") + Message("Kim*") + Message("Ab^cd") + Message("end"),
         false,
         {"Kim*", "Receive Successful", "Gimme List Imported", "Client Disconnected", kSeparator},
         {"Ab"},
         ""},
        {"delimiters, line breaks and a long title",
         UploadStart("2", "S|m*") + Record({"A^b|c<d\r\ne"}) + Record({std::string(120, 'L')}) + Record({"\r\n"}) +
             EndRecord(),
         false,
         {"Receive Successful", "Client Disconnected", kSeparator},
         {"A0b0c0de", std::string(109, 'L')},
         ""},
        {"delimiters in a Gimme title and requester",
         Message("GIMME") + Message("K|m*") + Message("x|y") + Message("") + Message("end"),
         false,
         {"K|m*", "Receive Successful", "Gimme List Imported", "Client Disconnected", kSeparator},
         {"x0y"},
         ""},
    };
    for (const Case& c : cases) {
        // The cases share the fixture, so each starts from empty lists, log and boxes. A leftover
        // Gimme list would also bring up the overwrite question in the next Gimme case.
        received_.FreeNodes();
        imported_.FreeNodes();
        log_.clear();
        boxes_.Clear();
        MemoryPeer peer(c.script);
        if (c.silentEnd) peer.EndInSilence();
        ServeResult result = Serve(peer);
        // Fatal, because the next line steps back from the end of the log by this many entries and
        // must not pass its beginning.
        ASSERT_GE(log_.size(), c.logTail.size()) << c.what;
        EXPECT_EQ(c.logTail, Lines(log_.end() - c.logTail.size(), log_.end())) << c.what;
        EXPECT_TRUE(peer.Closed()) << c.what;
        // A script fills at most one of the two lists. If neither got a title, the imported list
        // gives the empty result that such a case expects.
        Lines kept = received_.Count() ? ReceivedNames() : imported_.Names();
        EXPECT_EQ(c.kept, kept) << c.what;
        EXPECT_EQ(c.box.empty() ? 0u : 1u, boxes_.Count()) << c.what;
        if (!c.box.empty() && boxes_.Count()) {
            EXPECT_EQ(c.box, boxes_.Boxes()[0].text) << c.what;
            EXPECT_FALSE(boxes_.Boxes()[0].hasCaption) << c.what;
            EXPECT_EQ(ui::kIconError, boxes_.Boxes()[0].flags) << c.what;
        }
        // A case has no field for completion; it follows from whether its log tail holds the
        // success line.
        bool clean = std::find(c.logTail.begin(), c.logTail.end(), "Receive Successful") != c.logTail.end();
        EXPECT_EQ(clean, result.completed) << c.what;
    }
    // The cleaned requester.
    EXPECT_EQ("K0m", imported_.Items().front()->Location);
}

// A server told of arriving data runs each step once the bytes it reads are
// there: the session says how many.
TEST_F(ExchangeServerTest, TheSessionSaysWhatEachStepReads)
{
    MemoryPeer peer(UploadStart() + Record({"Alien"}) + EndRecord());
    ReceivingLists lists = Lists();
    ServerSession session(peer, lists, Log());
    std::vector<size_t> reads;
    // NextRead is noted before each Step, including the last one, whose false return ends the
    // loop. That gives one entry for each step.
    do reads.push_back(session.NextRead());
    while (session.Step());
    // The command, protocol and source take 266 bytes each. A film takes two reads: 28 bytes for
    // fourteen lengths of two bytes, then as many bytes as the lengths add up to, here 5 for
    // "Alien". The end record is read in the same two steps.
    EXPECT_EQ((std::vector<size_t>{266, 266, 266, 28, 5, 28, 5}), reads);
    EXPECT_EQ(0u, session.NextRead());
    EXPECT_EQ(ServedCommand::kUpload, session.Result().command);
    EXPECT_EQ(1u, session.Result().added);
    EXPECT_EQ(0u, peer.Unread());
}

// The sending side of both conversations, against a scripted server.
class ExchangeClientTest : public ::testing::Test {
protected:
    ExchangeClientTest()
    {
        list_.AddSortedName("Alien");
        list_.AddSortedName("Ran");
        // The argument order here is not the order on the wire: format comes before disc and frame
        // rate before bit rate, while a record has "1" before "AVI" and "900" before "25". "Ran"
        // gets no media entry on purpose.
        media_.AddOrUpdate("Alien", "AVI", "1", "640", "272", "1:57", "25", "900", "DivX", "128", "MP3", "2", "44100");
    }
    ExchangeLog Log()
    {
        return [this](const std::string& line) { log_.push_back(line); };
    }
    MovieList list_;
    MediaList media_;
    Lines log_;
};

TEST_F(ExchangeClientTest, AnUploadSendsEveryFilmAfterTheVersionCheck)
{
    MemoryPeer server(Message("OK"));
    UploadSender upload(server, Log(), list_, media_, 2, "Sam*");
    upload.Run();
    EXPECT_TRUE(upload.Completed());
    EXPECT_EQ((Lines{"Send Successful", "Disconnecting", kSeparator}), log_);
    EXPECT_TRUE(server.Closed());

    // The comparison covers the complete byte stream. The medium of "Alien" goes out empty because
    // the media list was given none, and "Ran" goes out with its title alone.
    std::string expected = Message("UPLOAD") + Message("2") + Message("Sam*") +
                           Record({"Alien", "", "1", "AVI", "640", "272", "1:57", "900", "25", "DivX", "128", "MP3",
                                   "2", "44100"}) +
                           Record({"Ran"}) + EndRecord();
    EXPECT_EQ(expected, server.Sent());
}

TEST_F(ExchangeClientTest, AGimmeListGoesOutTitleByTitle)
{
    // The peer has no script, so a sender that waited for an answer here would end in a receive
    // error. Unlike an upload, a Gimme list has no version check.
    MemoryPeer server;
    GimmeSender gimme(server, Log(), list_, "Kim*");
    gimme.Run();
    EXPECT_TRUE(gimme.Completed());
    EXPECT_EQ((Lines{"GIMME", "Kim*", "Alien", "Ran", "end"}), Messages(server.Sent()));
    EXPECT_EQ((Lines{"Send Successful", "Disconnecting", kSeparator}), log_);
}

TEST_F(ExchangeClientTest, FailuresEndTheSendWithTheirLogLines)
{
    struct Case {
        const char* what;
        std::string answer;
        bool silent;
        // The number of bytes the peer takes before a send fails.
        size_t sendLimit;
        Lines log;
        size_t messagesSent;
    };
    // The largest size_t, a limit that these short sends do not reach.
    const size_t kAll = ~static_cast<size_t>(0);
    // A refused sender has sent two messages, the command and the protocol; the source waits for
    // the answer. "ok" is refused too, since the letter case counts. In the last case the limit is
    // 3 * 266 + 10 = 808 bytes: three messages pass, and the first record breaks off because its
    // lengths alone need 28 bytes.
    const Case cases[] = {
        {"refused version", Message("NOT OK"), false, kAll, {"Incompatible Version; Disconnecting.", kSeparator}, 2},
        {"any answer but OK", Message("ok"), false, kAll, {"Incompatible Version; Disconnecting.", kSeparator}, 2},
        {"the server closes", "", false, kAll, {"Receive Error: 10101", kSeparator}, 2},
        {"the server stays silent", "", true, kAll, {"Receive Error: 10060", kSeparator}, 2},
        {"the connection breaks",
         Message("OK"),
         false,
         3 * wire::kMessageSize + 10,
         {"Send Error: 10054", kSeparator},
         3},
    };
    for (const Case& c : cases) {
        log_.clear();
        MemoryPeer server(c.answer);
        if (c.silent) server.EndInSilence();
        server.FailSendsAfter(c.sendLimit);
        UploadSender upload(server, Log(), list_, media_, 2, "Sam*");
        size_t steps = 0;
        while (upload.Step()) ++steps;
        EXPECT_LT(steps, 10u) << c.what;
        EXPECT_FALSE(upload.Completed()) << c.what;
        EXPECT_EQ(c.log, log_) << c.what;
        // The integer division drops an incomplete message, so up to 10 bytes of the broken record
        // do not change the count of 3.
        EXPECT_EQ(c.messagesSent, server.Sent().size() / wire::kMessageSize) << c.what;
        EXPECT_TRUE(server.Closed()) << c.what;
    }
}

}  // namespace
