// The newest analytics events sent, kept for a tool to take: at most `capacity`, the oldest
// dropped first (and counted) once it is full, so that a run that nobody asks (the simulator, a
// driver whose client never reads them) keeps a bounded amount however long it plays. Used by
// the recording and the file analytics services.
#pragma once

#include "platform/services/analytics.h"

#include <cstddef>
#include <deque>
#include <iterator>
#include <vector>

namespace platform {

class AnalyticsRecord {
public:
    explicit AnalyticsRecord(std::size_t capacity)
        : capacity_(capacity) {}

    void add(const AnalyticsEvent& event) {
        if (capacity_ == 0) {
            ++dropped_;
            return;
        }
        if (events_.size() >= capacity_) {
            events_.pop_front();
            ++dropped_;
        }
        events_.push_back(event);
    }

    // The events kept since the last take, oldest first; the record is then empty, and the count
    // of dropped ones starts again.
    std::vector<AnalyticsEvent> take() {
        std::vector<AnalyticsEvent> taken(std::make_move_iterator(events_.begin()),
                                          std::make_move_iterator(events_.end()));
        events_.clear();
        dropped_ = 0;
        return taken;
    }

    // Events sent since the last take that were not kept, the record being full.
    std::size_t dropped() const { return dropped_; }

    std::size_t size() const { return events_.size(); }

    std::size_t capacity() const { return capacity_; }

private:
    std::deque<AnalyticsEvent> events_;
    std::size_t capacity_;
    std::size_t dropped_ = 0;
};

} // namespace platform
