// The debug log: one line at a time. Lines are kept for whoever asks (tests, the driver) and,
// when echo is on (the desktop game), also written to stderr. Owned by the engine for the run.
// Only the newest max_lines lines are kept, so a run whose lines nobody takes stays bounded.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class DebugLog {
public:
    static constexpr std::size_t max_lines = 4096;

    void line(std::string text);

    void set_echo(bool echo) { echo_ = echo; }

    // The lines written since the last take, oldest first.
    std::vector<std::string> take();

    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    bool echo_ = false;
};

} // namespace platform
