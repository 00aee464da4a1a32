// The Server Status dialog under Wine, with Anna's collection in the main
// window: a peer built from the exchange's codec on plain sockets connects to
// 127.0.0.1 and plays both conversations against the real dialog; a second
// connection during a real modal box waits its turn; a silent peer runs into
// the deadline and the server goes on answering.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/AppState_win.h"
#include "app/MainWindow_win.h"
#include "app/Skin.h"
#include "exchange/ExchangeClient.h"
#include "exchange/ServerStatusDialog.h"
#include "gui/Controls_win.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "tests/support/ExchangePeer.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/win/ExchangeFixture.h"
#include "tests/win/WindowPicture.h"

using exchange_fixture::PumpUntil;
using exchange_test::EndRecord;
using exchange_test::Message;
using exchange_test::Record;

namespace {

using Lines = std::vector<std::string>;
// Sixty-eight dashes: the line the dialog logs at the end of each conversation and after a failed
// start. Parentheses matter here, as braces would make a string of two characters.
const std::string kSeparator(68, '-');

// Counts whole lines that are equal, not lines that contain the text.
size_t CountOf(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }
// Gives the index of the first equal line at or after from, or lines.size() when there is none. A
// from beyond the end is clipped, so the result of a failed search plus one can be passed in
// again: with 5 lines, 6 becomes 5 and the answer is 5.
size_t IndexOf(const Lines& lines, const std::string& line, size_t from = 0)
{
    auto at = std::find(lines.begin() + std::min(from, lines.size()), lines.end(), line);
    return static_cast<size_t>(at - lines.begin());
}

// Adds the server dialog to the main window fixture. The dialog lives on the test's thread, so it
// accepts and reads only while that thread handles messages, in PumpUntil or in a modal box; peers
// and acting users run beside it.
class ServerStatusDialogTest : public exchange_fixture::MainWindowTest {
protected:
    void TearDown() override
    {
        // A test may not have opened the dialog, or it may be gone already. It is cancelled first,
        // as a user would close it, then destroyed, and all this before the base class takes down
        // the main window that owns it.
        if (server_ && ::IsWindow(server_)) {
            ::SendMessageA(server_, WM_COMMAND, IDCANCEL, 0);
            ::DestroyWindow(server_);
        }
        exchange_fixture::MainWindowTest::TearDown();
    }

    // Modeless, so the test goes on at once. The lines about initializing, binding and listening,
    // or the bind error, are in the log when this returns.
    HWND OpenServer()
    {
        server_ = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_SERVER_STATUS), window_, ServerStatusDlgProc,
                                       0);
        ::ShowWindow(server_, SW_SHOW);
        return server_;
    }
    // Reads the list box anew on every call, so a condition given to PumpUntil sees lines as they
    // arrive.
    Lines ServerLog() const { return exchange_fixture::ListLines(::GetDlgItem(server_, IDC_SERVER_STATUS_LOG)); }
    // At least that many times, not exactly. Lines stay in the log, so waiting for the end of a
    // second conversation needs times = 2; with 1 the first one's line would satisfy it at once.
    bool LogHas(const std::string& line, size_t times = 1) const { return CountOf(ServerLog(), line) >= times; }

    // The second half of an upload: the sender's name with its closing asterisk, one record for
    // each film, then the end record. A film may be given by its title alone.
    static std::string UploadFromSam(const std::vector<std::vector<std::string>>& films)
    {
        std::string bytes = Message("Sam*");
        for (const auto& film : films) bytes += Record(film);
        return bytes + EndRecord();
    }

    HWND server_ = nullptr;
};

TEST_F(ServerStatusDialogTest, AnUploadShowsTheFilmsTheCollectionLacks)
{
    ui::Recorder boxes;
    HWND server = OpenServer();
    EXPECT_EQ((Lines{"Socket Initialized", "Socket Bound", "Listening"}), ServerLog());
    WindowPicture(server).Save("server-status-listening");

    // The peer sends the request, waits for an answer of one message and only then sends the
    // films, so a server that never says OK gets no list.
    exchange_fixture::Peer peer(port_, Message("UPLOAD") + Message("2"), wire::kMessageSize,
                                UploadFromSam({{"Alien"},      // in Anna's collection
                                               {"held dune"},  // in her quarantine
                                               {"Blade Runner", "DVD", "1", "AVI", "720", "304", "1:57", "900", "25",
                                                "DivX", "128", "MP3", "2", "48000"},
                                               {"zardoz"}}));
    Lines shown;
    bool serverHidden = false;
    // Polled by the test's thread while the user thread sets it, hence atomic. shown and
    // serverHidden are plain because they are read only after the join.
    std::atomic<bool> looked{false};
    // The received list opens while this thread is inside PumpUntil, so another thread has to look
    // at it and close it.
    std::thread user([&] {
        HWND exchange = testing_support::WaitForOwnWindow("Movie List Exchange...");
        if (exchange) {
            shown = exchange_fixture::ListLines(::GetDlgItem(exchange, IDC_MOVIE_LIST_EXCHANGE_LIST));
            serverHidden = !::IsWindowVisible(server);
            WindowPicture(exchange).Save("movie-list-exchange-after-upload");
            ::PostMessageA(exchange, WM_COMMAND, IDCANCEL, 0);
        }
        // Set even when the window never came; the wait then need not run to its limit for this
        // flag, and the empty shown fails the check below.
        looked = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return looked && peer.Done(); }));
    user.join();
    peer.Join();

    EXPECT_EQ(Message("OK"), peer.Answer());
    // Four films were sent; the one in the collection and the one in quarantine are left out,
    // which leaves two.
    EXPECT_EQ((Lines{"Blade Runner", "zardoz"}), shown);
    EXPECT_TRUE(serverHidden);
    // The server dialog is hidden only while the received list is open and comes back once that is
    // closed.
    EXPECT_TRUE(::IsWindowVisible(server));
    EXPECT_EQ((Lines{"Socket Initialized", "Socket Bound", "Listening", "Connection Accepted",
                     "Client Address: 127.0.0.1", "Receive Successful", "Client Disconnected", kSeparator}),
              ServerLog());
    // Closing the received list dropped what was not moved anywhere.
    EXPECT_EQ(0u, ReceivedList.Count());
    EXPECT_EQ(0u, boxes.Count());
    WindowPicture(server).Save("server-status-after-upload");
}

TEST_F(ServerStatusDialogTest, ATitleLongerThanTheLimitIsCutAndTheLogSaysSo)
{
    ui::Recorder boxes;
    OpenServer();
    // 40 characters and 100 times x make 140. The limit of 109 keeps the 40 and 69 of the x, while
    // the log quotes just the first 40 followed by dots.
    const std::string title = "The Extraordinarily Long Title Of A Film" + std::string(100, 'x');
    exchange_fixture::Peer peer(port_, Message("GIMME") + Message("Kim*") + Message(title) + Message("end"));
    EXPECT_TRUE(PumpUntil([&] { return peer.Done() && LogHas("Client Disconnected"); }));
    peer.Join();
    EXPECT_EQ(Lines{title.substr(0, 109)}, ImportedGimmeList.Names());
    Lines log = ServerLog();
    size_t cut = IndexOf(log, "Title cut to 109 characters: \"The Extraordinarily Long Title Of A Film...\"");
    // IndexOf gives the size of the log for a missing line, so this check is what proves the line
    // is there.
    ASSERT_LT(cut, log.size());
    EXPECT_LT(cut, IndexOf(log, "Receive Successful"));
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(ServerStatusDialogTest, AGimmeListReplacesTheImportedOneAndShowsTheMainList)
{
    ui::Recorder boxes;
    // Starts from another view, so that the switch to the main list after the import can be seen.
    Command(IDM_VIEW_UPCOMING);
    ASSERT_EQ(ViewUpcomingList, App.view);
    OpenServer();

    exchange_fixture::Peer first(port_, Message("GIMME") + Message("Kim*") + Message("A") + Message("B") +
                                            Message("C") + Message("end"));
    EXPECT_TRUE(PumpUntil([&] { return first.Done() && LogHas("Client Disconnected"); }));
    first.Join();
    // Requests are put in front of one another, so the list holds them in the reverse of the order
    // sent.
    EXPECT_EQ((Lines{"C", "B", "A"}), ImportedGimmeList.Names());
    // The sender's name is stored without the asterisk that ends it on the wire; the log further
    // down shows it as it arrived.
    EXPECT_EQ("Kim", ImportedGimmeList.Items()[0]->Location);
    EXPECT_EQ(ViewMainList, App.view);
    EXPECT_TRUE(::GetMenuState(App.mainMenu, IDM_VIEW_MAIN, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(::GetMenuState(App.mainMenu, IDM_VIEW_UPCOMING, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(25, ListBoxCount(App.mainList));
    EXPECT_STREQ("Main Movie List", App.listNameText);
    Lines log = ServerLog();
    EXPECT_EQ((Lines{"Kim*", "Receive Successful", "Gimme List Imported", "Client Disconnected", kSeparator}),
              Lines(log.end() - 5, log.end()));

    // A second list is taken only when the user agrees to lose the first.
    boxes.Answer(ui::kIdNo);
    exchange_fixture::Peer second(port_, Message("GIMME") + Message("Lee*") + Message("X") + Message("end"));
    // Waits for the second disconnect, since the first peer's line is still in the log.
    EXPECT_TRUE(PumpUntil([&] { return second.Done() && LogHas("Client Disconnected", 2); }));
    second.Join();
    EXPECT_EQ((Lines{"C", "B", "A"}), ImportedGimmeList.Names());
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ("There Is Already One Gimme List Imported; Proceeding With Transfer Will Erase This List; Proceed?",
              boxes.LastText());
    EXPECT_EQ(server_, boxes.Boxes()[0].owner);
    log = ServerLog();
    // After No the log goes straight from the address to the disconnect: neither a name nor
    // "Receive Successful" stands between them, so the transfer ended before the list was taken
    // in.
    EXPECT_EQ((Lines{"Client Address: 127.0.0.1", "Client Disconnected", kSeparator}), Lines(log.end() - 3, log.end()));
}

// The boxes are the system's own, with their own message loops, as a user
// meets them; their captions are marked so that no other test on the
// display takes them for its own.
TEST_F(ServerStatusDialogTest, ASecondConnectionDuringAModalBoxWaitsForTheFirst)
{
    std::vector<std::string> captions;
    // Notes the caption as the program gave it, then shows a real box under the marked one. The
    // button pressed in that box is returned to the program as the answer.
    ui::SetMessageBoxHandler([&](ui::Window owner, const char* text, const char* caption, unsigned flags) {
        captions.push_back(caption ? caption : "");
        std::string marked = "Exchange test: " + captions.back();
        return ::MessageBoxA(static_cast<HWND>(owner), text, marked.c_str(), flags);
    });
    // A list that is already there makes the server ask before it takes the first peer's list,
    // which provides the box the second connection runs into.
    ImportedGimmeList.PrependRequest("Old", "Lee");
    OpenServer();

    exchange_fixture::Peer first(port_,
                                 Message("GIMME") + Message("Kim*") + Message("A") + Message("B") + Message("end"));
    // Created on the user thread; the test's thread leaves it alone until after the join.
    std::unique_ptr<exchange_fixture::Peer> second;
    size_t acceptedDuringBox = 0;
    std::atomic<bool> answered{false};
    std::thread user([&] {
        HWND question = testing_support::WaitForOwnWindow("Exchange test: Confirmation");
        if (question) {
            WindowPicture(question).Save("server-gimme-question");
            // An upload of a film Anna has, while the question is up.
            second = std::make_unique<exchange_fixture::Peer>(port_, Message("UPLOAD") + Message("2"),
                                                              wire::kMessageSize, UploadFromSam({{"Heat"}}));
            ::Sleep(300);
            // The pause before this gave the second peer time to connect. The count must still be
            // 1: its connection is pending but not accepted.
            acceptedDuringBox = CountOf(ServerLog(), "Connection Accepted");
            ::PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
        }
        // The uploaded film is already in the collection, so the second conversation ends with a
        // box instead of a list of new films.
        HWND nothingNew = testing_support::WaitForOwnWindow("Exchange test: Tracking Results");
        if (nothingNew) {
            WindowPicture(nothingNew).Save("server-no-new-movies");
            ::PostMessageA(nothingNew, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
        answered = true;
    });
    // Waits for two disconnects in the log and does not ask second, which the other thread may be
    // assigning at that moment. The limit is set at 30 seconds for two conversations and two
    // boxes.
    EXPECT_TRUE(PumpUntil([&] { return answered && first.Done() && LogHas("Client Disconnected", 2); }, 30000));
    user.join();
    first.Join();
    ASSERT_TRUE(second);
    second->Join();

    ui::SetMessageBoxHandler(nullptr);
    EXPECT_EQ((Lines{"Confirmation", "Tracking Results"}), captions);
    EXPECT_EQ(1u, acceptedDuringBox);
    EXPECT_EQ((Lines{"B", "A"}), ImportedGimmeList.Names());
    EXPECT_EQ(Message("OK"), second->Answer());
    Lines log = ServerLog();
    size_t firstEnd = IndexOf(log, "Gimme List Imported");
    // The inner search finds the first accepted connection and the outer one starts a line later,
    // so this is the second peer's. It must come after the first list was imported.
    size_t secondStart = IndexOf(log, "Connection Accepted", IndexOf(log, "Connection Accepted") + 1);
    EXPECT_LT(firstEnd, secondStart);
    EXPECT_EQ(1u, CountOf(log, "Gimme List Imported"));
    EXPECT_EQ(2u, CountOf(log, "Receive Successful"));
}

TEST_F(ServerStatusDialogTest, ASilentPeerRunsIntoTheDeadlineWhileTheProgramKeepsAnswering)
{
    ui::Recorder boxes;
    // Set before the dialog opens and kept short so that the test need not wait long, but well
    // above the 500 ms the main window is given to answer.
    ExchangeTimeoutMs = 1500;
    HWND server = OpenServer();
    exchange_fixture::Peer silent(port_, "");
    // While the peer says nothing, the main window answers another thread
    // at once: nothing waits in a read.
    std::atomic<int> answered{-1};
    // Waits up to 2 seconds (200 times 10 ms) for the connection, then sends the main window an
    // empty message. answered becomes 1 only if the reply came within 500 ms and the deadline had
    // not yet passed; it stays -1 if the dialog never appeared.
    std::thread asker([&] {
        if (!testing_support::WaitForOwnWindow("Server Status")) return;
        for (int i = 0; i < 200 && !LogHas("Connection Accepted"); ++i) ::Sleep(10);
        DWORD_PTR result = 0;
        answered = ::SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, 500, &result) != 0 &&
                   !LogHas("Receive Error: 10060");
    });
    EXPECT_TRUE(PumpUntil([&] { return LogHas("Receive Error: 10060"); }));
    asker.join();
    silent.Join();
    EXPECT_EQ(1, answered);
    EXPECT_TRUE(LogHas("Client Disconnected"));
    WindowPicture(server).Save("server-status-silent-peer");

    // A slow peer's list arrives piece by piece, and the server goes on.
    exchange_fixture::Peer slow(port_,
                                Message("GIMME") + Message("Kim*") + Message("A") + Message("B") + Message("end"), 0,
                                std::string(), 100, 20);
    // The same dialog, not opened again, takes this connection, which shows that the timeout ended
    // one conversation and not the server.
    EXPECT_TRUE(PumpUntil([&] { return slow.Done() && LogHas("Gimme List Imported"); }));
    slow.Join();
    EXPECT_EQ((Lines{"B", "A"}), ImportedGimmeList.Names());
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(ServerStatusDialogTest, APortInUseIsABindError)
{
    // Declared before the socket, so it is destroyed after it.
    net::Session session;
    net::Socket taken;
    // The port must be taken before the dialog opens, and the socket holds it until the end of the
    // test.
    ASSERT_EQ(net::ListenStep::kNone, net::Listen(port_, false, 1, taken).failed);
    HWND server = OpenServer();
    // The start stops at the failed bind: no "Listening" follows, and the separator closes the
    // attempt.
    EXPECT_EQ((Lines{"Socket Initialized", "Bind Error: 10048", kSeparator}), ServerLog());
    WindowPicture(server).Save("server-status-bind-error");
}

}  // namespace
