// Delivery helper shared by the scriptable services: an event handed to the main-thread queue
// that reaches its callback only after a given number of drains (frames), as a phone's service
// answers after some time. Internal to the scripted services; the app never uses it.
#pragma once

#include "platform/core/event_queue.h"

#include <functional>

namespace platform::detail {

// Runs `event` at the `frames`-th drain from now (1 or less: the next drain). Each extra frame is
// one hop through the queue, so the order among events with the same delay is the posting order.
void post_after_frames(EventQueue& queue, int frames, std::function<void()> event);

} // namespace platform::detail
