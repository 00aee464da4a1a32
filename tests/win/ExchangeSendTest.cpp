// Sending lists under Wine, with Anna's collection in the main window: the
// Networking dialog dials a peer built from the exchange's codec on plain
// sockets, "Send Main Movie List" goes through the Export Source dialog to
// it, and the Externals dialog writes and reads exchange files.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/AppState_win.h"
#include "exchange/ExchangeClient.h"
#include "exchange/ExchangeFiles.h"
#include "exchange/NetworkingDialog.h"
#include "gui/Controls_win.h"
#include "platform/net.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "tests/support/ExchangePeer.h"
#include "tests/support/WindowSearch_win.h"
#include "tests/win/ExchangeFixture.h"
#include "tests/win/WindowPicture.h"

using exchange_fixture::ListLines;
using exchange_fixture::PumpUntil;
using exchange_test::Message;
using exchange_test::Messages;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

using Lines = std::vector<std::string>;
// The divider line of the dialog's log. The tests compare it as one element of a full list of
// lines, so its 68 dashes must match the dialog's exactly.
const std::string kSeparator(68, '-');

// The receiving copy, on a thread of its own: accepts one connection and
// keeps what comes. An upload's command and protocol get `answer`; then the
// source and the records up to the end record are kept. A Gimme list is kept
// message by message up to its "end".
class PeerServer {
public:
    // Port 0 lets the system pick a free port, which is read back before the thread starts, so
    // Port() is valid as soon as the constructor returns. The thread accepts a single connection,
    // so every send that is to reach a PeerServer needs a new one.
    explicit PeerServer(const std::string& answer = "OK")
    {
        net::Listen(0, true, 1, listener_);
        port_ = listener_.LocalPort();
        thread_ = std::thread([this, answer] {
            net::Socket socket;
            // The limit ends the thread when nobody dials, so that Join() does not wait forever
            // for a connection that never comes.
            if (net::Accept(listener_, socket, 15000) != 0) return;
            std::string message(wire::kMessageSize, '\0');
            // Reads one whole fixed-size message into the shared buffer and appends it to
            // received_ before the caller looks at it. That is why the closing "end" of a Gimme
            // list is also among Texts().
            auto receive = [&] {
                if (socket.RecvExact(&message[0], message.size()) != 0) return false;
                received_ += message;
                return true;
            };
            if (!receive()) return;
            // The first message decides how the rest is read: UPLOAD leads to the answer and the
            // records with length headers below, while anything else is taken as a run of
            // fixed-size messages.
            if (Messages(message)[0] != "UPLOAD") {
                while (receive() && Messages(message)[0] != "end") {
                }
                return;
            }
            std::string reply = Message(answer);
            // The order is that of the handshake: take the protocol, answer it, then read the
            // source if the answer was OK. With "NOT OK" the thread ends here, so received_ holds
            // the command and the protocol but no source.
            if (!receive() || socket.SendExact(reply.data(), reply.size()) != 0 || answer != "OK" || !receive()) return;
            for (;;) {
                wire::RecordHeader header;
                if (socket.RecvExact(header.data(), header.size()) != 0) return;
                wire::RecordLengths lengths;
                // The parse returns the number of data bytes that follow the header, which sizes
                // the buffer. The lengths it fills in are what the split uses to cut those bytes
                // into fields.
                std::string data(wire::ParseRecordHeader(header, lengths), '\0');
                if (socket.RecvExact(&data[0], data.size()) != 0) return;
                UploadFields fields;
                wire::SplitRecordFields(lengths, data, fields);
                // The end record has the form of any other record and is known by its first field.
                // Leaving the loop before push_back keeps it out of films_, so the size of Films()
                // is the number of films.
                if (fields[0] == wire::kEndRecordName) break;
                films_.push_back(fields);
            }
        });
    }
    ~PeerServer() { Join(); }
    // The thread fills received_ and films_ without a lock, so a test calls this before it reads
    // Texts() or Films(). The joinable() check lets the destructor call it again afterwards.
    void Join()
    {
        if (thread_.joinable()) thread_.join();
    }
    uint16_t Port() const { return port_; }
    Lines Texts() const { return Messages(received_); }
    const std::vector<UploadFields>& Films() const { return films_; }

private:
    // Declared before the listener, so it is constructed first and destroyed last, after the
    // sockets that need it.
    net::Session session_;
    net::Socket listener_;
    uint16_t port_ = 0;
    std::string received_;
    std::vector<UploadFields> films_;
    std::thread thread_;
};

void SetLoopbackAddress(HWND dialog)
{
    ::SendDlgItemMessageA(dialog, IDC_NETWORKING_ADDRESS, IPM_SETADDRESS, 0, MAKEIPADDRESS(127, 0, 0, 1));
}

bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

// Runs this thread's messages until the send that Dial started has ended:
// Dial can be pressed again.
bool SendEnded(HWND dialog)
{
    // A running send has the buttons the other way round, Dial disabled and Cancel enabled, so
    // both are checked. The dialog belongs to this thread and cannot change them unless its
    // messages are run.
    return PumpUntil([&] { return Enabled(dialog, IDC_NETWORKING_DIAL) && !Enabled(dialog, IDC_NETWORKING_CANCEL); });
}

// A receiving copy that accepts connections and reads whatever comes, but
// never answers: a send to it waits for the answer to its version check.
class SilentPeer {
public:
    SilentPeer()
    {
        net::Listen(0, true, 4, listener_);
        port_ = listener_.LocalPort();
        thread_ = std::thread([this] {
            std::vector<net::Socket> open;
            // One thread both accepts and reads. The short limit on Accept brings the loop back
            // regularly to serve the open sockets and to notice stop_.
            while (!stop_) {
                net::Socket socket;
                if (net::Accept(listener_, socket, 50) == 0) {
                    ++connections_;
                    // Moved out of the loop body so that the socket outlives this pass and the
                    // caller sees a connection that stays open.
                    open.push_back(std::move(socket));
                }
                for (net::Socket& s : open) {
                    char bytes[512];
                    size_t got = 0;
                    // After Close() the socket is no longer valid and later passes skip it, so
                    // each connection adds to closed_ once.
                    if (s.Valid() && s.ReceiveSome(bytes, sizeof bytes, got) == net::kClosedByPeer) {
                        s.Close();
                        ++closed_;
                    }
                }
            }
        });
    }
    ~SilentPeer()
    {
        // Set before the join, since the loop has no other way to end.
        stop_ = true;
        thread_.join();
    }
    uint16_t Port() const { return port_; }
    int Connections() const { return connections_; }
    int Closed() const { return closed_; }

private:
    net::Session session_;
    net::Socket listener_;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    // Atomic because the tests read these counts while the loop is still running, with no join
    // first.
    std::atomic<int> connections_{0}, closed_{0};
    std::thread thread_;
};

class ExchangeSendTest : public exchange_fixture::MainWindowTest {
protected:
    // Creates the dialog modeless, so the test keeps control of its thread and pumps messages
    // itself. Closing such a dialog with IDCANCEL leaves the window in existence, and the tests
    // destroy it explicitly.
    HWND OpenNetworking()
    {
        return ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_NETWORKING), window_, NetworkingDlgProc, 0);
    }
};

// Makes three sends from one dialog: to a peer that takes the list, to one that refuses the
// protocol, and to a port where nobody listens. The log grows across all three, so after the first
// send just its last lines are compared.
TEST_F(ExchangeSendTest, DialSendsTheMainListAndLogsEachOutcome)
{
    ui::Recorder boxes;
    App.uploadMainList = 1;
    App.SetExchangeSource("Sam*");
    // The title and these 12 values come back in the upload as a record of 14 fields: 0 is the
    // title, 1 the medium from the movie list, and 2 to 13 the values in this order. So "44100",
    // the last value, is expected in field 13.
    MediaRecords.AddOrUpdate("Alien", "AVI", "1", "640", "272", "1:57", "25", "900", "DivX", "128", "MP3", "2",
                             "44100");
    HWND dialog = OpenNetworking();
    ::ShowWindow(dialog, SW_SHOW);
    SetLoopbackAddress(dialog);
    HWND log = ::GetDlgItem(dialog, IDC_NETWORKING_LOG);

    {
        PeerServer peer;
        // The dialog is already open when the port changes, so the send has to use the value that
        // holds when Dial is pressed.
        Config.ExchangePort = peer.Port();
        ::SendMessageA(dialog, WM_COMMAND, IDC_NETWORKING_DIAL, 0);
        ASSERT_TRUE(SendEnded(dialog));
        // The dialog can finish before the peer's thread has stored the last record, so the join
        // comes before any look at what arrived.
        peer.Join();
        EXPECT_EQ((Lines{"UPLOAD", "2", "Sam*"}), peer.Texts());
        ASSERT_EQ(25u, peer.Films().size());
        EXPECT_EQ("Alien", peer.Films()[0][0]);
        EXPECT_EQ("DVD", peer.Films()[0][1]);
        EXPECT_EQ("44100", peer.Films()[0][13]);
        EXPECT_EQ("amelie", peer.Films()[1][0]);
        EXPECT_EQ("", peer.Films()[1][3]);
    }
    EXPECT_EQ((Lines{"Connecting to 127.0.0.1...", "Connected", kSeparator, "Send Successful", "Disconnecting",
                     kSeparator}),
              ListLines(log));
    WindowPicture(dialog).Save("networking-sent");

    {
        PeerServer refusing("NOT OK");
        Config.ExchangePort = refusing.Port();
        ::SendMessageA(dialog, WM_COMMAND, IDC_NETWORKING_DIAL, 0);
        ASSERT_TRUE(SendEnded(dialog));
    }
    Lines lines = ListLines(log);
    EXPECT_EQ((Lines{"Incompatible Version; Disconnecting.", kSeparator}), Lines(lines.end() - 2, lines.end()));

    // A port with no listener makes the connection fail at once with 10061, the Winsock code for a
    // refused connection. The log shows it in place of "Connected".
    Config.ExchangePort = exchange_fixture::FreePort();
    ::SendMessageA(dialog, WM_COMMAND, IDC_NETWORKING_DIAL, 0);
    ASSERT_TRUE(SendEnded(dialog));
    lines = ListLines(log);
    EXPECT_EQ((Lines{"Connecting to 127.0.0.1...", "Error: 10061", kSeparator}), Lines(lines.end() - 3, lines.end()));
    WindowPicture(dialog).Save("networking-refused");

    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(0, App.uploadMainList);
    EXPECT_EQ(0, App.sendGimmeList);
    ::DestroyWindow(dialog);
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(ExchangeSendTest, ASilentPeerHoldsNoWindowAndCancelEndsTheSend)
{
    ui::Recorder boxes;
    // Long enough that only Cancel ends the wait for the peer's answer.
    ExchangeTimeoutMs = 15000;
    App.uploadMainList = 1;
    App.SetExchangeSource("Sam*");
    SilentPeer peer;
    Config.ExchangePort = peer.Port();
    HWND dialog = OpenNetworking();
    ::ShowWindow(dialog, SW_SHOW);
    SetLoopbackAddress(dialog);
    HWND log = ::GetDlgItem(dialog, IDC_NETWORKING_LOG);
    // The log of a send that has connected and now waits for the answer to its version check.
    const Lines waiting = {"Connecting to 127.0.0.1...", "Connected", kSeparator};
    EXPECT_FALSE(Enabled(dialog, IDC_NETWORKING_CANCEL));

    // Dial returns while the send waits, and the log shows its lines as they
    // come; the main window answers another thread meanwhile.
    ::SendMessageA(dialog, WM_COMMAND, IDC_NETWORKING_DIAL, 0);
    ASSERT_TRUE(PumpUntil([&] { return ListLines(log) == waiting; })) << ListLines(log).size();
    EXPECT_FALSE(Enabled(dialog, IDC_NETWORKING_DIAL));
    EXPECT_TRUE(Enabled(dialog, IDC_NETWORKING_CANCEL));
    std::atomic<bool> answered{false};
    // A message sent from another thread is handled when the window's own thread looks for
    // messages. Joining straight away would block that thread until the 10-second timeout, so the
    // pump runs until the answer is in.
    std::thread other([&] {
        DWORD_PTR result = 0;
        answered = ::SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result) != 0;
    });
    EXPECT_TRUE(PumpUntil([&] { return answered.load(); }));
    other.join();
    WindowPicture(dialog).Save("networking-waiting");

    // A second press while the send runs starts no second one.
    ::SendMessageA(dialog, WM_COMMAND, IDC_NETWORKING_DIAL, 0);
    ::SendMessageA(dialog, WM_COMMAND, IDC_NETWORKING_CANCEL, 0);
    ASSERT_TRUE(SendEnded(dialog));
    // The comparison covers the whole log, so a second send started by the extra press would show
    // up as another "Connecting" line.
    EXPECT_EQ((Lines{"Connecting to 127.0.0.1...", "Connected", kSeparator, "Send Cancelled", kSeparator}),
              ListLines(log));
    // The peer notices the closed connection in its own loop, some time after the dialog reports
    // the end, so the test waits for the count.
    EXPECT_TRUE(PumpUntil([&] { return peer.Closed() == 1; }));
    EXPECT_EQ(1, peer.Connections());
    EXPECT_EQ(1, App.uploadMainList);  // the dialog stays, ready to dial again

    // Esc while a send runs ends the send, then the dialog.
    ::SendMessageA(dialog, WM_COMMAND, IDC_NETWORKING_DIAL, 0);
    // The cancelled send left 5 lines and the new one adds 3 before it waits, which makes 8.
    ASSERT_TRUE(PumpUntil([&] { return ListLines(log).size() == 8; }));
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    // The dialog hides once the running send has ended, not within the IDCANCEL message itself.
    // Its log can still be read because the window is hidden, not destroyed.
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindowVisible(dialog); }));
    Lines lines = ListLines(log);
    EXPECT_EQ((Lines{"Send Cancelled", kSeparator}), Lines(lines.end() - 2, lines.end()));
    EXPECT_EQ(0, App.uploadMainList);
    EXPECT_EQ(0, App.sendGimmeList);
    ::DestroyWindow(dialog);
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(ExchangeSendTest, SendGimmeListAsksForTheSourceThenDials)
{
    ui::Recorder boxes;
    PeerServer peer;
    Config.ExchangePort = peer.Port();
    std::atomic<bool> finished{false};
    Lines logShown;
    // Command runs modal dialogs on the test's thread and does not return until they close, so a
    // second thread has to play the user and must be started first.
    std::thread user([&] {
        HWND source = testing_support::WaitForOwnWindow("Export Source...");
        if (source) {
            ::PostMessageA(source, WM_COMMAND, IDC_EXPORT_SOURCE_OK, 0);  // nothing typed yet
            // The first OK was posted, so the name may be typed only after its error box is
            // recorded. Typed earlier, it could already be there when that OK is handled. The wait
            // lasts up to 200 x 25 ms, or 5 seconds.
            for (int i = 0; i < 200 && boxes.Count() == 0; ++i) ::Sleep(25);
            ::SendDlgItemMessageA(source, IDC_EXPORT_SOURCE_NAME, WM_SETTEXT, 0, LPARAM("the gang"));
            WindowPicture(source).Save("export-source");
            ::PostMessageA(source, WM_COMMAND, IDC_EXPORT_SOURCE_OK, 0);
        }
        HWND networking = testing_support::WaitForOwnWindow("Networking...");
        if (networking) {
            SetLoopbackAddress(networking);
            // Dial starts the send and returns; the log fills as it goes.
            ::SendMessageA(networking, WM_COMMAND, IDC_NETWORKING_DIAL, 0);
            HWND log = ::GetDlgItem(networking, IDC_NETWORKING_LOG);
            // A successful send writes 6 lines, so the sixth marks its end. The loop gives up
            // after 600 x 25 ms, or 15 seconds.
            for (int i = 0; i < 600 && ListLines(log).size() < 6; ++i) ::Sleep(25);
            logShown = ListLines(log);
            WindowPicture(networking).Save("networking-gimme-sent");
            ::PostMessageA(networking, WM_COMMAND, IDCANCEL, 0);
        }
        finished = true;
    });
    Command(IDM_SEND_GIMME);
    user.join();
    ASSERT_TRUE(finished);
    EXPECT_EQ(0, App.sendGimmeList);
    EXPECT_EQ(0, App.uploadMainList);
    ASSERT_GE(boxes.Count(), 1u);
    EXPECT_EQ("You Must Supply a Source.", boxes.Boxes()[0].text);
    EXPECT_EQ("Field Error", boxes.Boxes()[0].caption);
    // The typed "the gang" is stored with its article moved behind the name, in capitals at the
    // start of each word, and with an asterisk added.
    EXPECT_STREQ("Gang, The*", App.exchangeSource);
    EXPECT_EQ((Lines{"Connecting to 127.0.0.1...", "Connected", kSeparator, "Send Successful", "Disconnecting",
                     kSeparator}),
              logShown);
    peer.Join();
    Lines sent = peer.Texts();
    // These are the command, the source, 25 texts of the list and the closing "end": 1 + 1 + 25 +
    // 1 = 28.
    ASSERT_EQ(28u, sent.size());
    EXPECT_EQ((Lines{"GIMME", "Gang, The*", "Wish Alien"}), Lines(sent.begin(), sent.begin() + 3));
    EXPECT_EQ("end", sent.back());
    // The Gimme list's first film keeps its own location.
    EXPECT_TRUE(GimmeList.Items()[0]->Location.empty());
}

TEST_F(ExchangeSendTest, ExternalsWritesBothExchangeFilesAndReadsOne)
{
    ui::Recorder boxes;
    std::string mediaFile = install_.Path("main.txt");
    std::string nameFile = install_.Path("wishes.txt");
    std::thread user([&] {
        HWND externals = testing_support::WaitForOwnWindow("Externals...");
        if (!externals) return;
        ::SendDlgItemMessageA(externals, IDC_EXTERNALS_SOURCE, WM_SETTEXT, 0, LPARAM("Sam"));
        WindowPicture(externals).Save("externals");
        ::PostMessageA(externals, WM_COMMAND, IDC_EXTERNALS_EXPORT, 0);
        exchange_fixture::ChooseFile("Save As", mediaFile);
    });
    Command(IDC_MAIN_EXTERNALS);
    user.join();
    EXPECT_EQ(MediaExchangeText(MainMovieList, "Sam*", MediaRecords, 2), ReadFile(mediaFile));

    // The thread object can be reused because it was joined above; assigning to a thread that is
    // still joinable ends the program.
    user = std::thread([&] {
        HWND externals = testing_support::WaitForOwnWindow("Externals...");
        if (!externals) return;
        ::SendDlgItemMessageA(externals, IDC_EXTERNALS_SOURCE, WM_SETTEXT, 0, LPARAM("Sam"));
        ::SendDlgItemMessageA(externals, IDC_EXTERNALS_MAIN_LIST, BM_SETCHECK, BST_UNCHECKED, 0);
        ::SendDlgItemMessageA(externals, IDC_EXTERNALS_GIMME_LIST, BM_SETCHECK, BST_CHECKED, 0);
        ::PostMessageA(externals, WM_COMMAND, IDC_EXTERNALS_EXPORT, 0);
        exchange_fixture::ChooseFile("Save As", nameFile);
    });
    Command(IDC_MAIN_EXTERNALS);
    user.join();
    std::string names = ReadFile(nameFile);
    EXPECT_EQ(0u, names.find("Sam*\r\nWish Alien\r\n"));
    // The first "end" in the file must be its last 3 characters, so no line break follows it.
    EXPECT_EQ(names.size() - 3, names.find("end"));

    // Another user's file: films Anna has are left out.
    std::string received = install_.Path("received.txt");
    // The file starts with the protocol and the source. Each film then takes 14 lines, the title,
    // the medium and 12 values, in the same order as the fields of an uploaded record.
    std::string text = "2\r\nKim*\r\n";
    for (const char* title : {"Zardoz", "Alien", "Blade Runner"}) {
        text += std::string(title) + "\r\nVHS\r\n";
        for (int i = 0; i < 12; ++i) text += "N/A\r\n";
    }
    WriteFile(received, text + "end");
    Lines shown;
    user = std::thread([&] {
        HWND externals = testing_support::WaitForOwnWindow("Externals...");
        if (!externals) return;
        ::PostMessageA(externals, WM_COMMAND, IDC_EXTERNALS_IMPORT, 0);
        exchange_fixture::ChooseFile("Open", received);
        HWND exchange = testing_support::WaitForOwnWindow("Movie List Exchange...");
        if (!exchange) return;
        shown = ListLines(::GetDlgItem(exchange, IDC_MOVIE_LIST_EXCHANGE_LIST));
        WindowPicture(exchange).Save("movie-list-exchange-from-file");
        ::PostMessageA(exchange, WM_COMMAND, IDCANCEL, 0);
    });
    Command(IDC_MAIN_EXTERNALS);
    user.join();
    // Alien is dropped because the main list has it. The other two appear sorted, although Zardoz
    // comes first in the file.
    EXPECT_EQ((Lines{"Blade Runner", "Zardoz"}), shown);
    EXPECT_EQ(0u, ReceivedList.Count());
    EXPECT_EQ(0u, boxes.Count());
}

}  // namespace
