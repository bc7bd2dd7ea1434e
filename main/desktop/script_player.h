// Plays a file of driver commands into a running game, before each frame: `click NAME`
// (a press and release at the registered object's centre, through normal hit testing),
// `drag NAME DX DY` (a press there, the pointer moved by DX, DY design units, y up, over eight
// frames, then the release), `key KEY`, `advance SECONDS` (wait that long in game time), `seed N`,
// `screenshot FILE` and `quit`. A command that fails is written to the log and the script goes on.
// Owned by main for the run; it holds no pointer into the engine between calls.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {
class Engine;
}

namespace yatzy {

class ScriptPlayer {
public:
    // Lines of the script (blank lines and lines starting with # are skipped).
    explicit ScriptPlayer(const std::string& text);

    // Reads a script file; false and the reason when it cannot be read.
    static bool load(const std::string& path, ScriptPlayer& out, std::string& error);

    ScriptPlayer() = default;

    // Runs the commands that are due, up to the next wait or the next action (a click, a key
    // or a screenshot take one frame each). Input goes into the engine's queue and is
    // dispatched by the coming frame.
    void before_frame(platform::Engine& engine);

    // Screenshots asked for since the last call; the caller writes them after the frame's draw.
    std::vector<std::string> take_screenshots();

    bool done() const { return next_ >= lines_.size() && !waiting_ && drag_.empty(); }

private:
    void run(platform::Engine& engine, const std::string& line);

    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    bool waiting_ = false;
    bool ends_frame_ = false;
    double resume_at_ = 0.0;
    std::vector<std::string> screenshots_;
    // The pointer events of a drag under way, one a frame (screen pixels; the last is the release).
    std::vector<std::pair<bool, std::pair<float, float>>> drag_;
};

} // namespace yatzy
