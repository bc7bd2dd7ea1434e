// The queue through which platform services hand their events to the main thread.
// Owned by the engine for its whole life; drained at the start of every frame (input step),
// so a service callback never runs inside a backend or inside another callback.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class EventQueue {
public:
    // Safe from any thread.
    void post(std::function<void()> event);

    // Main thread: runs the events posted before this call, in the order they were posted.
    // Events posted while draining run at the next drain.
    void drain();

    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> events_;
};

} // namespace platform
