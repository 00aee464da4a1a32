// A recorder for the shell seam in tests: keeps every Open call and starts
// nothing. Installs itself while it lives.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace shell {

struct RecordedOpen {
    ui::Window owner = nullptr;
    std::string path;
    int showMode = 0;
};

class Recorder {
public:
    explicit Recorder(bool answer = true) : answer_(answer)
    {
        SetOpenHandler([this](ui::Window owner, const std::string& path, int showMode) {
            std::lock_guard<std::mutex> lock(mutex_);
            calls_.push_back({owner, path, showMode});
            return answer_;
        });
    }
    ~Recorder() { SetOpenHandler(nullptr); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::vector<RecordedOpen> Calls() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<RecordedOpen> calls_;
    bool answer_;
};

}  // namespace shell
