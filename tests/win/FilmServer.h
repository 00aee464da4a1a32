// The local film-database server of the Win32 tests (tools/film-db-server.py),
// started before them and stopped after them by CTest: its address and the
// request lines it logged.
#pragma once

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

}  // namespace film_server
