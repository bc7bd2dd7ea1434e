// Delayed delivery through the main-thread queue for the scriptable services.
#include "platform/backends/scripted/scripted_delivery.h"

#include <utility>

namespace platform::detail {

void post_after_frames(EventQueue& queue, int frames, std::function<void()> event) {
    if (frames <= 1) {
        queue.post(std::move(event));
        return;
    }
    EventQueue* q = &queue; // the queue outlives every event it holds
    queue.post([q, frames, event = std::move(event)]() mutable {
        post_after_frames(*q, frames - 1, std::move(event));
    });
}

} // namespace platform::detail
