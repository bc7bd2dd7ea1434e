// Main-thread hand-off of service events.
#include "platform/core/event_queue.h"

namespace platform {

// Events are appended under the mutex, and drain swaps the whole list out before running it, so
// callbacks run unlocked and may post again without deadlock.
void EventQueue::post(std::function<void()> event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
}

void EventQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(events_);
    }
    for (auto& event : batch) {
        event();
    }
}

bool EventQueue::empty() const {
    std::lock_guard lock(mutex_);
    return events_.empty();
}

} // namespace platform
