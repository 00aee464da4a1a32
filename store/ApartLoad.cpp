// The queue of what the loads made apart told, until a window owns it.
#include "store/ApartLoad.h"

#include <deque>

namespace listfile {

namespace {

// GUI thread only, as the lists are.
std::deque<ui::HeldMessage>& Queue()
{
    static std::deque<ui::HeldMessage> queue;
    return queue;
}
ui::Window owner = nullptr;

}  // namespace

void QueueLoadMessages(std::vector<ui::HeldMessage> messages)
{
    for (ui::HeldMessage& message : messages) Queue().push_back(std::move(message));
}

void TellLoadMessages()
{
    // A box's loop may take another load over: its boxes follow.
    while (owner && !Queue().empty()) {
        ui::HeldMessage next = std::move(Queue().front());
        Queue().pop_front();
        ui::Show(owner, next);
    }
}

void SetLoadMessageOwner(ui::Window window)
{
    owner = window;
    TellLoadMessages();
}

}  // namespace listfile
