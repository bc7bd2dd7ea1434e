// Script commands against the engine's input, registry and clock.
#include "main/desktop/script_player.h"

#include "platform/core/debug_log.h"
#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace yatzy {

namespace {

using platform::Key;

// Keeps a script as a list of command lines and feeds them to the engine frame by frame.
// before_frame first plays out a drag under way, then sits out a wait, and only then hands lines
// to run, which sends input to the engine or sets the state that holds the next commands back.
// Screenshots are only noted here; the caller must collect them with take_screenshots once the
// frame is drawn. A command that cannot be carried out is logged and passed over.
const std::map<std::string, Key>& key_names() {
    static const std::map<std::string, Key> keys = {
        {"back", Key::Back}, {"escape", Key::Back}, {"space", Key::Space}, {"enter", Key::Enter},
        {"up", Key::Up},     {"down", Key::Down},   {"left", Key::Left},   {"right", Key::Right},
        {"tab", Key::Tab},   {"1", Key::Num1},      {"2", Key::Num2},      {"3", Key::Num3},
        {"4", Key::Num4},    {"5", Key::Num5},
    };
    return keys;
}

bool number(const std::string& text, double& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

} // namespace

// Blank lines must be dropped here, because run takes a line's first word without checking that
// there is one. Only leading blanks are cut; a trailing carriage return goes when run splits the
// line into words.
ScriptPlayer::ScriptPlayer(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        lines_.push_back(line.substr(start));
    }
}

bool ScriptPlayer::load(const std::string& path, ScriptPlayer& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Replaces the whole player, so position, wait and drag start afresh; when the file cannot be
    // opened, the player passed in is left as it was.
    out = ScriptPlayer(text.str());
    return true;
}

std::vector<std::string> ScriptPlayer::take_screenshots() {
    std::vector<std::string> out;
    // Swapping with an empty list hands each path over once, so no picture is written again on the
    // next frame.
    out.swap(screenshots_);
    return out;
}

void ScriptPlayer::before_frame(platform::Engine& engine) {
    if (!drag_.empty()) {
        // This is a copy, not a reference: the next line erases the element it came from.
        const auto [release, at] = drag_.front();
        drag_.erase(drag_.begin());
        const platform::Vec2 screen(at.first, at.second);
        if (release) {
            engine.input().pointer_up(screen);
        } else {
            engine.input().pointer_move(screen);
        }
        // One pointer event is the whole frame's work, so no command runs between a drag's press
        // and its release.
        return;
    }
    if (waiting_) {
        // The slack absorbs rounding in the clock: with a wait until 2.5, a frame at 2.4999999999
        // counts as due instead of costing one more frame.
        if (engine.time() + 1e-9 < resume_at_) {
            return;
        }
        waiting_ = false;
    }
    // One action per frame, as a player makes them: a click, a key or a screenshot ends this
    // frame's commands, so two key presses are two presses and a screenshot shows the frame
    // before the commands after it.
    ends_frame_ = false;
    // The index moves on before the command runs, so a failing line is not tried again. A failure
    // does not end the frame either: the next line follows at once.
    while (next_ < lines_.size() && !waiting_ && !ends_frame_) {
        run(engine, lines_[next_++]);
    }
}

void ScriptPlayer::run(platform::Engine& engine, const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    auto fail = [&](const std::string& why) { engine.log().line("script: " + line + ": " + why); };
    const std::string& command = words.front();
    // Each branch below tests this count too, so a known command with too many or too few words
    // ends in the last branch. Words split at blanks, so a name or path cannot contain one.
    const std::size_t args = words.size() - 1;
    if (command == "click" && args == 1) {
        platform::SceneObject* target = engine.registry().find(words[1]);
        if (target == nullptr) {
            return fail("nothing is registered under that name");
        }
        auto rect = engine.canvas_rect(*target);
        if (!rect || !target->active_in_hierarchy()) {
            return fail("it is not on the screen");
        }
        const platform::Vec2 at = engine.canvas_to_screen(rect->centre());
        engine.input().pointer_down(at);
        engine.input().pointer_up(at);
        ends_frame_ = true;
    } else if (command == "drag" && args == 3) {
        platform::SceneObject* target = engine.registry().find(words[1]);
        if (target == nullptr) {
            return fail("nothing is registered under that name");
        }
        auto rect = engine.canvas_rect(*target);
        double dx = 0.0;
        double dy = 0.0;
        // All of the drag's checks come before the press; a failure after it would leave the
        // pointer down with no release queued.
        if (!number(words[2], dx) || !number(words[3], dy) || std::abs(dx) > 1e5 ||
            std::abs(dy) > 1e5) {
            return fail("needs two numbers, DX and DY, within 100000");
        }
        if (!rect || !target->active_in_hierarchy()) {
            return fail("it is not on the screen");
        }
        constexpr int steps = 8;
        const platform::Vec2 from = rect->centre();
        const platform::Vec2 by(static_cast<float>(dx), static_cast<float>(dy));
        engine.input().pointer_down(engine.canvas_to_screen(from));
        for (int i = 1; i <= steps; ++i) {
            // The path is fixed now, in screen pixels, and does not follow the object if it moves.
            // For DX 80 and DY 0 the moves lie 10, 20 and so on up to 80 units right of the
            // centre.
            const platform::Vec2 at = engine.canvas_to_screen(from + by * (float(i) / steps));
            drag_.push_back({false, {at.x, at.y}});
        }
        const platform::Vec2 end = engine.canvas_to_screen(from + by);
        // The release repeats the last move's position, so the pointer rests there for a frame
        // before it is let go.
        drag_.push_back({true, {end.x, end.y}});
        ends_frame_ = true;
    } else if (command == "key" && args == 1) {
        auto it = key_names().find(words[1]);
        if (it == key_names().end()) {
            return fail("unknown key (back, space, enter, up, down, left, right, tab, 1-5)");
        }
        engine.input().key_down(it->second);
        engine.input().key_up(it->second);
        ends_frame_ = true;
    } else if (command == "advance" && args == 1) {
        double seconds = 0.0;
        if (!number(words[1], seconds) || seconds < 0.0) {
            return fail("needs a number of seconds");
        }
        // Ends this frame's commands even for "advance 0", which therefore means "go on next
        // frame". The wait counts from the time this command runs, not from the script's start.
        waiting_ = true;
        resume_at_ = engine.time() + seconds;
    } else if (command == "seed" && args == 1) {
        // Read as an integer: a number beyond 64 bits (1e30) must not reach a conversion.
        std::uint64_t seed = 0;
        const std::string& text = words[1];
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
        // Both tests matter: twenty-five digits fail as out of range, whereas "1e30" reads as 1
        // and is caught because reading stopped at the e. A minus sign is refused for an unsigned
        // number.
        if (ec != std::errc() || ptr != text.data() + text.size()) {
            return fail("needs a whole number from 0 to 18446744073709551615");
        }
        engine.random().seed(seed);
    } else if (command == "screenshot" && args == 1) {
        screenshots_.push_back(words[1]);
        ends_frame_ = true;
    } else if (command == "quit" && args == 0) {
        engine.device().quit();
    } else {
        fail("unknown command or wrong arguments");
    }
}

} // namespace yatzy
