// The queue of what the loads made apart told, until a window owns it.
#include "store/ApartLoad.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <string>

namespace listfile {

namespace {

// GUI thread only, as the lists are.
std::deque<ui::HeldMessage>& Queue()
{
    static std::deque<ui::HeldMessage> queue;
    return queue;
}
ui::Window owner = nullptr;
bool held = false;

}  // namespace

void QueueLoadMessages(std::vector<ui::HeldMessage> messages)
{
    for (ui::HeldMessage& message : messages) Queue().push_back(std::move(message));
}

std::vector<ui::HeldMessage> CombineLoadMessages(std::vector<ui::HeldMessage> messages)
{
    if (messages.size() < 2) return messages;
    ui::HeldMessage one = messages.front();
    std::vector<std::string> texts;
    for (const ui::HeldMessage& message : messages)
        if (std::find(texts.begin(), texts.end(), message.text) == texts.end()) texts.push_back(message.text);
    one.text.clear();
    for (const std::string& text : texts) one.text += (one.text.empty() ? "" : "\n\n") + text;
    return {one};
}

void TellLoadMessages()
{
    // A box's loop may take another load over: its boxes follow.
    while (owner && !held && !Queue().empty()) {
        std::vector<ui::HeldMessage> all(std::make_move_iterator(Queue().begin()),
                                         std::make_move_iterator(Queue().end()));
        Queue().clear();
        for (const ui::HeldMessage& box : CombineLoadMessages(std::move(all))) ui::Show(owner, box);
    }
}

void HoldLoadMessages(bool hold)
{
    held = hold;
    TellLoadMessages();
}

void SetLoadMessageOwner(ui::Window window)
{
    owner = window;
    TellLoadMessages();
}

}  // namespace listfile
