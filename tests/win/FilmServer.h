// The local film-database server of the Win32 tests (tools/film-db-server.py),
// started before them and stopped after them by CTest: its address and the
// request lines it logged; and a port where nothing answers.
#pragma once

#include <winsock2.h>

#include <string>

#include "tests/support/TestSupport.h"

namespace film_server {

class Server {
public:
    Server()
    {
        std::string port = testing_support::ReadFile(State("port"));
        while (!port.empty() && (port.back() == '\n' || port.back() == '\r')) port.pop_back();
        if (!port.empty()) base_ = "http://127.0.0.1:" + port + "/";
    }
    bool Running() const { return !base_.empty(); }
    // "http://127.0.0.1:PORT/", the base address of the site.
    const std::string& Base() const { return base_; }
    // True when the server logged this request line and user agent
    // ("GET /path HTTP/1.1<TAB>agent").
    bool Logged(const std::string& line) const
    {
        std::string log = testing_support::ReadFile(State("requests.log"));
        return log.find(line + "\n") != std::string::npos;
    }

private:
    static std::string State(const std::string& name)
    {
        return testing_support::TreePath(std::string(FS_FILMDB_STATE) + "/" + name);
    }
    std::string base_;
};

// A port on 127.0.0.1 that nothing listens on: a site that cannot be
// reached.
inline int ClosedPort()
{
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    closesocket(s);
    return ntohs(address.sin_port);
}

}  // namespace film_server
