// Command-line parsing of the desktop game.
#include "main/desktop/desktop_args.h"

#include <charconv>
#include <cmath>

namespace yatzy {

namespace {

// Turns the command line's words into a DesktopArgs, or into a message about the first problem
// met. parse_desktop_args walks the words once, left to right; an option with a value consumes the
// next word, and numbers and sizes go through strict helpers that accept a text only when all of
// it was read. Checks that involve two options wait until the walk is over. Nothing is printed or
// opened here: main shows the error or the usage text and acts on the flags.
bool parse_number(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The end check rejects trailing text such as "5s", and isfinite is needed because from_chars
    // also reads "inf" and "nan" as numbers.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool parse_size(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const std::string a = text.substr(0, x);
    const std::string b = text.substr(x + 1);
    auto one = [](const std::string& s, int& v) {
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // Comparing with the end rejects leftovers: "540x960x2" splits at the first x, and "960x2"
        // stops being a number after 960. An empty half, as in "540x", fails in from_chars, and a
        // negative one falls below 64.
        return ec == std::errc() && ptr == s.data() + s.size() && v >= 64 && v <= 8192;
    };
    // A good width is already stored when the height fails; the caller then returns an error and
    // drops the half-filled arguments.
    return one(a, w) && one(b, h);
}

} // namespace

std::string desktop_usage() {
    return "usage: yatzy [--data-dir DIR] [--window WxH] [--scene NAME] [--seed N]\n"
           "             [--screenshot FILE --after SECONDS [--script FILE]]\n"
           "             [--frames N] [--redraw-always] [--list-notifications]\n"
           "             [--help] [--version]\n"
           "\n"
           "  --data-dir DIR       keep the player's data in DIR (default: $XDG_DATA_HOME/yatzy\n"
           "                       or ~/.local/share/yatzy)\n"
           "  --window WxH         the window's size in pixels (default: portrait, fitted to\n"
           "                       the screen)\n"
           "  --scene NAME         start in this scene (default: the menu)\n"
           "  --seed N             seed the random source (default: from the clock)\n"
           "  --screenshot FILE    write a PNG of the window after --after SECONDS, then exit\n"
           "  --script FILE        play driver commands from FILE while running: click NAME,\n"
           "                       key KEY, advance SECONDS (wait), seed N, screenshot FILE, quit\n"
           "  --frames N           exit after N frames are on screen, saying on standard output "
           "when\n"
           "                       the first is (for measuring start-up and idle cost)\n"
           "  --redraw-always      draw every frame, also those in which nothing changed\n"
           "  --list-notifications print the reminders and channels kept in the data folder,\n"
           "                       then exit (no window is opened)\n"
           "  --help, --version    this text, or the version\n"
           "\n"
           "Keys: Space rolls, 1-5 hold and release dice, arrows and Enter choose and write a\n"
           "category, Escape is back.\n";
}

// A repeated option overwrites its earlier value. --help and --version do not stop the walk, so a
// bad word after them is still an error.
ParsedArgs parse_desktop_args(const std::vector<std::string>& argv) {
    DesktopArgs a;
    auto error = [](std::string text) { return ParsedArgs{std::nullopt, std::move(text)}; };
    bool has_after = false;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& arg = argv[i];
        // Advances the loop's own index, so the word taken is not read again as an option. It is
        // taken as it stands, even when it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= argv.size()) {
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            a.help = true;
        } else if (arg == "--version") {
            a.version = true;
        } else if (arg == "--list-notifications") {
            a.list_notifications = true;
        } else if (arg == "--data-dir") {
            if (!value(a.data_dir) || a.data_dir.empty()) {
                return error("--data-dir needs a folder");
            }
        } else if (arg == "--scene") {
            if (!value(a.scene) || a.scene.empty()) {
                return error("--scene needs a scene name");
            }
        } else if (arg == "--window") {
            if (!value(v) || !parse_size(v, a.width, a.height)) {
                return error("--window needs a size such as 540x960 (64 to 8192 each way)");
            }
        } else if (arg == "--seed") {
            double seed = 0;
            // Zero is refused because a seed of 0 means "from the clock". The upper bound stays
            // below 2^53 (about 9.007e15), where a double still holds each whole number exactly,
            // so the cast below changes nothing. "1e3" is accepted as 1000, "1.5" is not.
            if (!value(v) || !parse_number(v, seed) || seed < 1 || seed > 9.0e15 ||
                seed != std::floor(seed)) {
                return error("--seed needs a whole number from 1");
            }
            a.seed = static_cast<std::uint64_t>(seed);
        } else if (arg == "--screenshot") {
            if (!value(a.screenshot) || a.screenshot.empty()) {
                return error("--screenshot needs a file name");
            }
        } else if (arg == "--after") {
            if (!value(v) || !parse_number(v, a.after) || a.after < 0 || a.after > 86400) {
                return error("--after needs a number of seconds (0 to 86400)");
            }
            // Kept apart from the value, since --after 0 is allowed and looks the same as the
            // default.
            has_after = true;
        } else if (arg == "--script") {
            if (!value(a.script) || a.script.empty()) {
                return error("--script needs a file name");
            }
        } else if (arg == "--frames") {
            double n = 0;
            // The range check must come before the cast: ten million fits any long, while
            // converting a double too large for it would be undefined.
            if (!value(v) || !parse_number(v, n) || n < 1 || n > 1e7 || n != std::floor(n)) {
                return error("--frames needs a whole number from 1 to 10000000");
            }
            a.frames = static_cast<long>(n);
        } else if (arg == "--redraw-always") {
            a.redraw_always = true;
        } else {
            return error("unknown argument \"" + arg + "\"");
        }
    }
    // Checked after the loop so that --screenshot and --after may come in either order.
    if (!a.screenshot.empty() && !has_after) {
        return error("--screenshot needs --after SECONDS");
    }
    if (a.screenshot.empty() && has_after) {
        return error("--after goes with --screenshot FILE");
    }
    return {a, {}};
}

} // namespace yatzy
