// The list exchange over real sockets on 127.0.0.1: a sender and a receiver
// of this program talk to each other through the network seam, and a silent
// or absent peer ends in its error within the deadline.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "exchange/BufferedSocketStream.h"
#include "exchange/ExchangeClient.h"
#include "exchange/SocketStream.h"
#include "platform/net.h"
#include "platform/ui_recorder.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "tests/core/ListTestFormats.h"

namespace {

using Lines = std::vector<std::string>;
const std::string kSeparator(68, '-');

class ExchangeSocketTest : public ::testing::Test {
protected:
    ExchangeSocketTest()
    {
        list_test::SetFormat(format_, '^', '|', '<', {"MovieName|Order=0|Default=NOTNULL;"});
        saved_ = ExchangeTimeoutMs;
        // The checks here are non-fatal because gtest's fatal ones return from the function, which
        // a constructor does not allow.
        EXPECT_EQ(0, session_.Error());
        // Port 0 lets the system pick a free port, so parallel runs do not collide. LocalPort then
        // tells the number that the clients connect to.
        net::ListenResult listening = net::Listen(0, true, 1, listener_);
        EXPECT_EQ(net::ListenStep::kNone, listening.failed) << listening.error;
        port_ = listener_.LocalPort();
    }
    // The timeout is a global that several tests change; putting it back keeps a value of 300 ms
    // or a minute out of the tests that follow.
    ~ExchangeSocketTest() override { ExchangeTimeoutMs = saved_; }

    // Serves one connection on a thread of its own, as the server dialog does.
    std::thread ServeOnce()
    {
        // The thread writes result_, peer_ and serverLog_ without a lock, so a test may read them
        // only after join(). The join must also come before the fixture goes, because the lambda
        // works on its members. If no client arrives within 5000 ms, the thread ends and leaves
        // them as they were.
        return std::thread([this] {
            net::Socket session;
            if (net::Accept(listener_, session, 5000) != 0) return;
            // The timeout is read on this thread once a client is accepted, so a test has to set
            // it before it calls ServeOnce.
            session.SetTimeout(ExchangeTimeoutMs);
            peer_ = session.PeerAddress();
            SocketStream stream(session);
            ReceivingLists lists{main_, quarantine_, received_, imported_, format_, 1, nullptr};
            result_ = ServeExchangeConnection(stream, lists, [this](const std::string& l) { serverLog_.push_back(l); });
        });
    }
    ExchangeLog ClientLog()
    {
        return [this](const std::string& line) { clientLog_.push_back(line); };
    }

    // Declared ahead of the sockets, so it is built before them and destroyed after them.
    net::Session session_;
    net::Socket listener_;
    uint16_t port_ = 0;
    int saved_ = 0;
    FileFormat format_;
    MovieList main_, quarantine_, imported_, sending_;
    MediaList received_, media_;
    ServeResult result_;
    std::string peer_;
    Lines serverLog_, clientLog_;
    ui::Recorder boxes_;
};

TEST_F(ExchangeSocketTest, AnUploadAndAGimmeListGoFromOneCopyToTheOther)
{
    main_.AddSortedName("Heat");
    sending_.AddSortedName("Alien");
    sending_.AddSortedName("Heat");
    media_.AddOrUpdate("Alien", "AVI", "1", "640", "272", "1:57", "25", "900", "DivX", "128", "MP3", "2", "44100");

    std::thread server = ServeOnce();
    EXPECT_TRUE(UploadExchangeList("127.0.0.1", port_, ClientLog(), sending_, media_, 2, "Sam*"));
    server.join();
    EXPECT_EQ((Lines{"Connected", kSeparator, "Send Successful", "Disconnecting", kSeparator}), clientLog_);
    EXPECT_EQ((Lines{"Receive Successful", "Client Disconnected", kSeparator}), serverLog_);
    EXPECT_EQ("127.0.0.1", peer_);
    // "Heat" was sent as well, but it is in the receiver's main list and is dropped.
    ASSERT_EQ(Lines{"Alien"}, received_.Names());
    EXPECT_EQ("44100", received_.Items()[0]->Frequency);
    EXPECT_EQ("Sam", received_.Items()[0]->Source);

    // Assigning to the thread object is allowed because the first thread was joined; doing so
    // while it is joinable would end the program. The listener stays open and takes a second
    // connection.
    server = ServeOnce();
    EXPECT_TRUE(SendGimmeList("127.0.0.1", port_, ClientLog(), sending_, "Kim*"));
    server.join();
    EXPECT_EQ(ServedCommand::kGimme, result_.command);
    // A Gimme list is not filtered by the main list, so "Heat" arrives this time, and the order is
    // reversed from the one sent.
    EXPECT_EQ((Lines{"Heat", "Alien"}), imported_.Names());
}

TEST_F(ExchangeSocketTest, ASilentPeerEndsInTheDeadlineOnBothSides)
{
    ExchangeTimeoutMs = 300;
    sending_.AddSortedName("Alien");

    // A server that accepts and never answers, until the client gave up.
    std::promise<void> clientDone;
    // The future keeps the accepted socket open until the client has given up. If the thread ended
    // sooner, the client would see a closed connection and not the timeout this test expects. The
    // 5 second bound keeps the thread from hanging.
    std::thread silentServer([this, done = clientDone.get_future()] {
        net::Socket session;
        net::Accept(listener_, session, 5000);
        done.wait_for(std::chrono::seconds(5));
    });
    EXPECT_FALSE(UploadExchangeList("127.0.0.1", port_, ClientLog(), sending_, media_, 2, "Sam*"));
    clientDone.set_value();
    silentServer.join();
    EXPECT_EQ((Lines{"Connected", kSeparator, "Receive Error: 10060", kSeparator}), clientLog_);

    // A client that connects and never sends.
    std::thread server = ServeOnce();
    // This socket lives to the end of the test, so the server meets silence and not a close. No
    // command arrives, which is why the result stays at kNone.
    net::Socket silentClient;
    ASSERT_EQ(0, net::Connect("127.0.0.1", port_, 2000, silentClient));
    server.join();
    EXPECT_EQ((Lines{"Receive Error: 10060", "Client Disconnected", kSeparator}), serverLog_);
    EXPECT_EQ(ServedCommand::kNone, result_.command);
}

TEST_F(ExchangeSocketTest, ACancelledSendEndsWithItsLineInsteadOfWaiting)
{
    // A full minute makes the two endings easy to tell apart: if the cancel were not seen, the
    // send would wait for the peer's answer and log a receive error in place of "Send Cancelled".
    ExchangeTimeoutMs = 60000;
    sending_.AddSortedName("Alien");
    std::promise<void> clientDone;
    std::thread silentServer([this, done = clientDone.get_future()] {
        net::Socket session;
        net::Accept(listener_, session, 5000);
        done.wait_for(std::chrono::seconds(60));
    });
    // The user cancels once the connection is made: the send stops at its
    // next step, not when the peer's minute is over.
    std::atomic<bool> cancel{false};
    // The flag is set from inside the log callback, which places the cancel at a known point,
    // after the connection and before the first send step, with no sleep or second thread. The
    // callback holds references to locals, which outlive the call below.
    ExchangeLog log = [&](const std::string& line) {
        clientLog_.push_back(line);
        if (line == "Connected") cancel = true;
    };
    EXPECT_FALSE(UploadExchangeList("127.0.0.1", port_, log, sending_, media_, 2, "Sam*", &cancel));
    clientDone.set_value();
    silentServer.join();
    EXPECT_EQ((Lines{"Connected", kSeparator, "Send Cancelled", kSeparator}), clientLog_);
}

TEST_F(ExchangeSocketTest, ASendOnAWorkerTellsEachLineAndThenItsEnd)
{
    ExchangeTimeoutMs = 5000;
    // This send is handed no list: its titles come from the global main list. The test empties
    // that list before and after, so no titles pass between tests. The server compares with the
    // fixture's own main_, which is empty here, and so keeps both films.
    MainMovieList.FreeNodes();
    MainMovieList.AddSortedName("Alien");
    MainMovieList.AddSortedName("Heat");
    std::thread server = ServeOnce();
    ExchangeSend send;
    send.host = "127.0.0.1";
    send.port = port_;
    send.protocol = 2;
    send.source = "Sam*";
    send.timeoutMs = ExchangeTimeoutMs;
    // What the worker tells, shared with it: it may still hold its copy
    // when the test has seen the end.
    struct Told {
        std::mutex mutex;
        std::condition_variable changed;
        Lines lines;
        bool ended = false, completed = false;
    };
    auto told = std::make_shared<Told>();
    SendReports reports;
    // The callbacks run on the worker, so they take the mutex. They capture the shared pointer by
    // value, which keeps the struct alive for as long as the worker holds a copy.
    reports.line = [told](const std::string& line) {
        std::lock_guard<std::mutex> lock(told->mutex);
        told->lines.push_back(line);
    };
    reports.ended = [told](bool completed) {
        std::lock_guard<std::mutex> lock(told->mutex);
        told->ended = true;
        told->completed = completed;
        told->changed.notify_all();
    };
    ASSERT_TRUE(StartExchangeSend(send, std::make_shared<std::atomic<bool>>(false), reports));
    {
        std::unique_lock<std::mutex> lock(told->mutex);
        // The predicate covers an end that was told before the wait began, as well as a wake-up
        // without cause. The limit of 30 seconds turns an end that never comes into a failure
        // instead of a hang.
        ASSERT_TRUE(told->changed.wait_for(lock, std::chrono::seconds(30), [&] { return told->ended; }));
        EXPECT_TRUE(told->completed);
        // Read under the lock at the moment the end is known, so the five lines must have been
        // told before it.
        EXPECT_EQ((Lines{"Connected", kSeparator, "Send Successful", "Disconnecting", kSeparator}), told->lines);
    }
    server.join();
    MainMovieList.FreeNodes();
    EXPECT_EQ((Lines{"Alien", "Heat"}), received_.Names());
}

TEST_F(ExchangeSocketTest, NoServerIsAnErrorLine)
{
    // The port number was taken in the constructor and stays known, but nothing listens there any
    // more. The connection fails, so there is no "Connected" line.
    listener_.Close();
    EXPECT_FALSE(SendGimmeList("127.0.0.1", port_, ClientLog(), sending_, "Kim*"));
    EXPECT_EQ((Lines{"Error: 10061", kSeparator}), clientLog_);
}

}  // namespace

namespace {

// A server's reads served from what has arrived: nothing waits, and a read
// that finds too little fails with why no more will come.
TEST_F(ExchangeSocketTest, ArrivedBytesServeTheReadsAndTellWhyTheyEnd)
{
    net::Socket client;
    ASSERT_EQ(0, net::Connect("127.0.0.1", port_, 2000, client));
    net::Socket served;
    ASSERT_EQ(0, net::Accept(listener_, served, 2000));
    BufferedSocketStream stream(served);
    // Nothing has been sent yet, so this also shows that collecting returns at once and does not
    // take an empty socket for a closed one.
    stream.Collect();
    EXPECT_EQ(0u, stream.Available());
    EXPECT_FALSE(stream.Ended());

    std::string sent(300, 'x');
    ASSERT_EQ(0, client.SendExact(sent.data(), sent.size()));
    // The bytes may arrive late or in pieces, so the loop collects again every 5 ms, for about a
    // second at most. It stops as soon as the 300 are there.
    for (int i = 0; i < 200 && stream.Available() < sent.size(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stream.Collect();
    }
    ASSERT_EQ(sent.size(), stream.Available());
    char message[266];
    EXPECT_TRUE(stream.RecvExact(message, sizeof message));
    // 300 bytes arrived and 266 were taken, which leaves 34, too few for the next read of the same
    // size.
    EXPECT_EQ(34u, stream.Available());
    stream.SetTimedOut();
    EXPECT_FALSE(stream.RecvExact(message, sizeof message));
    EXPECT_EQ(net::kTimedOut, stream.LastError());

    client.Close();
    // The loop collects and retries the read until the close is noticed. The peer's close then
    // takes the place of the timeout reported before.
    for (int i = 0; i < 200 && stream.LastError() != net::kClosedByPeer; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stream.Collect();
        stream.RecvExact(message, sizeof message);
    }
    EXPECT_EQ(net::kClosedByPeer, stream.LastError());
    // The failed reads took nothing: the 34 bytes are still there, even after the close.
    EXPECT_EQ(34u, stream.Available());
}

}  // namespace
