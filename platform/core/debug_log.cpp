// The debug log's line buffer and its optional echo to stderr. Lines beyond max_lines push the
// oldest out; the echo sees every line.
#include "platform/core/debug_log.h"

#include <cstdio>
#include <utility>

namespace platform {

void DebugLog::line(std::string text) {
    if (echo_) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (lines_.size() >= max_lines) {
        lines_.erase(lines_.begin(), lines_.begin() + (lines_.size() - max_lines + 1));
    }
    lines_.push_back(std::move(text));
}

std::vector<std::string> DebugLog::take() {
    std::vector<std::string> taken;
    taken.swap(lines_);
    return taken;
}

} // namespace platform
