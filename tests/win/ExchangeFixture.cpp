// The exchange dialog tests' shared pieces; see ExchangeFixture.h.
#include "tests/win/ExchangeFixture.h"

#include <algorithm>
#include <chrono>

#include "app/AppState_win.h"
#include "app/MainWindow_win.h"
#include "app/Skin.h"
#include "exchange/ExchangeClient.h"
#include "gui/Controls_win.h"
#include "platform/net.h"
#include "store/DataConfig.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/ProgramFolder.h"
#include "tests/support/WinMessages.h"
#include "tests/support/WindowSearch_win.h"

namespace exchange_fixture {

std::vector<std::string> ListLines(HWND list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < ListBoxCount(list); ++i) lines.push_back(ListBoxText(list, i));
    return lines;
}

void ChooseFile(const char* title, const std::string& path)
{
    if (HWND dialog = testing_support::WaitForOwnWindow(title)) testing_support::ChooseInFileDialog(dialog, path);
}

uint16_t FreePort()
{
    net::Session session;
    net::Socket probe;
    // Port 0 lets the system pick an unused one, which is then read back from the socket.
    net::Listen(0, true, 1, probe);
    return probe.LocalPort();
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    DWORD start = ::GetTickCount();
    for (;;) {
        testing_support::PumpQueuedMessages();
        if (done()) return true;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms. The condition is tried before the time, so one that holds in the last round
        // still counts.
        if (::GetTickCount() - start > static_cast<DWORD>(timeoutMs)) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

Peer::Peer(uint16_t port, std::string first, size_t answerBytes, std::string then, size_t piece, int pauseMs)
{
    thread_ = std::thread([=, first = std::move(first), then = std::move(then)] {
        net::Session session;
        net::Socket socket;
        auto send = [&](const std::string& bytes) {
            // With no piece size the step is longer than the text, so one round sends it all. Ten
            // bytes in pieces of 4 go as 4, 4 and 2, with two pauses.
            size_t step = piece ? piece : bytes.size() + 1;
            for (size_t at = 0; at < bytes.size(); at += step) {
                if (at > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
                size_t n = std::min(step, bytes.size() - at);
                if (socket.SendExact(bytes.data() + at, n) != 0) return false;
            }
            return true;
        };
        if (net::Connect("127.0.0.1", port, 10000, socket) == 0 && send(first)) {
            answer_.assign(answerBytes, '\0');
            // A partial answer is dropped, so Answer() ends up with either all the bytes asked for
            // or none.
            if (socket.RecvExact(&answer_[0], answerBytes) != 0) answer_.clear();
            send(then);
            socket.SetTimeout(20000);
            char byte;
            while (socket.RecvExact(&byte, 1) == 0) {
            }
        }
        // Set also when connecting or sending failed. The answer is to be read after this or after
        // Join(), as the thread may write it until then.
        done_ = true;
    });
}

void Peer::Join()
{
    // A test may join first and the destructor again; the check makes the second call do nothing.
    if (thread_.joinable()) thread_.join();
}

void MainWindowTest::SetUp()
{
    window_ = fixture::StartMainWindow(install_);
    ASSERT_NE(nullptr, window_);
    port_ = FreePort();
    Config.ExchangePort = port_;
    savedTimeout_ = ExchangeTimeoutMs;
}

void MainWindowTest::TearDown()
{
    ExchangeTimeoutMs = savedTimeout_;
    fixture::EndMainWindow(window_);
    // These lists outlive the test object, so they are emptied here for the next test.
    ReceivedList.FreeNodes();
    ImportedGimmeList.FreeNodes();
}

}  // namespace exchange_fixture
