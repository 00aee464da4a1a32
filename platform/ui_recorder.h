// A message-box recorder for tests: keeps every box shown and answers the
// questions from a script. Thread-safe, since workers raise boxes too.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace ui {

struct RecordedBox {
    ui::Window owner = nullptr;  // the owner the box was given (see ui::Message)
    std::string text;
    std::string caption;      // the caption shown: the program's name when the caller passed none
    bool hasCaption = false;  // whether the caller passed a caption
    unsigned flags = 0;
};

// Installs itself as the message-box handler while it lives; the handler
// it replaced (another recorder, say) is back when it goes.
class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Queues the answer to the next question (a box whose buttons are not
    // only OK). Unscripted questions are answered with defaultAnswer.
    void Answer(int button);
    void SetDefaultAnswer(int button);

    std::vector<RecordedBox> Boxes() const;
    std::vector<std::string> Texts() const;
    size_t Count() const;
    std::string LastText() const;
    void Clear();

private:
    int Handle(ui::Window owner, const char* text, const char* caption, unsigned flags);

    mutable std::mutex mutex_;
    std::vector<RecordedBox> boxes_;
    std::deque<int> answers_;
    int defaultAnswer_ = kIdYes;
    MessageBoxHandler previous_;
};

}  // namespace ui
