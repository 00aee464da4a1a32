// What the exchange dialog tests share: the main window on Anna's
// collection with the exchange on a port of its own (test runs side by side
// never meet on one port), message pumping until a condition holds, and a
// peer built from the exchange's codec on plain sockets.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/win/FrameshelfFixture.h"

namespace exchange_fixture {

std::vector<std::string> ListLines(HWND list);

// Waits for the open or save dialog of that title and chooses `path` in it.
void ChooseFile(const char* title, const std::string& path);

// A port of 127.0.0.1 that nothing listens on.
uint16_t FreePort();

// Runs this thread's messages until `done` holds. False after `timeoutMs`.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 15000);

// The other copy, on a thread of its own: connects to 127.0.0.1:port, sends
// `first`, reads `answerBytes` bytes, sends `then`, and reads until the
// server ends the connection. A slow peer sends in pieces of `piece` bytes
// with `pauseMs` between them.
class Peer {
public:
    Peer(uint16_t port, std::string first, size_t answerBytes = 0, std::string then = std::string(), size_t piece = 0,
         int pauseMs = 0);
    ~Peer() { Join(); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool Done() const { return done_; }
    void Join();
    // What the server answered after `first`.
    const std::string& Answer() const { return answer_; }

private:
    std::string answer_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// Frameshelf's main window started from a fixture installation, the
// exchange on a free port.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Command(int id) { ::SendMessageA(window_, WM_COMMAND, id, 0); }

    fixture::Installation install_;
    HWND window_ = nullptr;
    uint16_t port_ = 0;
    int savedTimeout_ = 0;
};

}  // namespace exchange_fixture
