// The test recorder of the message-box seam.
#include "platform/ui_recorder.h"

namespace ui {

// The handler captures this object by address and locks mutex_ in Handle, so workers' boxes can
// arrive as soon as it is installed.
Recorder::Recorder()
{
    previous_ = SetMessageBoxHandler([this](Window owner, const char* text, const char* caption, unsigned flags) {
        return Handle(owner, text, caption, flags);
    });
}

// Recorders must go in the reverse order of their making: if an outer one went first, the inner
// one would later put back a handler bound to a destroyed object.
Recorder::~Recorder() { SetMessageBoxHandler(std::move(previous_)); }

void Recorder::Answer(int button)
{
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.push_back(button);
}

void Recorder::SetDefaultAnswer(int button)
{
    std::lock_guard<std::mutex> lock(mutex_);
    defaultAnswer_ = button;
}

// Returns a copy, so the caller can walk it without the lock while workers add boxes.
std::vector<RecordedBox> Recorder::Boxes() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
}

std::vector<std::string> Recorder::Texts() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> texts;
    for (const RecordedBox& box : boxes_) texts.push_back(box.text);
    return texts;
}

size_t Recorder::Count() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_.size();
}

std::string Recorder::LastText() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_.empty() ? std::string() : boxes_.back().text;
}

// Forgets the unused scripted answers too, but keeps the default answer.
void Recorder::Clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    boxes_.clear();
    answers_.clear();
}

int Recorder::Handle(Window owner, const char* text, const char* caption, unsigned flags)
{
    std::lock_guard<std::mutex> lock(mutex_);
    RecordedBox box;
    box.owner = owner;
    box.text = text ? text : "";
    box.hasCaption = caption != nullptr;
    box.caption = caption ? caption : ProgramName();
    box.flags = flags;
    boxes_.push_back(box);

    // The low four bits hold the button set: kYesNo | kIconQuestion | kDefaultNo is 0x124, which
    // leaves 0x4, a question. kIconError alone leaves 0, so it gets OK and uses up no scripted
    // answer.
    unsigned buttons = flags & 0xF;
    if (buttons == kOk) return kIdOk;
    if (answers_.empty()) return defaultAnswer_;
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace ui
