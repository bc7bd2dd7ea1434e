// The desktop game's command line: where the data lives, the window's size, the screenshot run
// used by tests (--screenshot FILE --after SECONDS [--script FILE]), the measuring options
// (--frames N, --redraw-always), --list-notifications, and --help / --version.
// Parsed once in main; a bad argument is an error message, never a crash.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace yatzy {

struct DesktopArgs {
    bool help = false;
    bool version = false;
    bool list_notifications = false; // print what the notification sandbox keeps, then exit
    std::string data_dir;            // empty: the XDG data folder
    std::string scene;               // empty: the menu when it exists, else the game
    int width = 0;                   // 0: fitted to the screen
    int height = 0;
    std::string screenshot; // a PNG written after `after` seconds, then the game exits
    double after = 0.0;
    std::string script;         // driver commands played while the game runs
    std::uint64_t seed = 0;     // 0: from the clock
    long frames = 0;            // exit after this many frames; 0: run until closed
    bool redraw_always = false; // draw every frame, also those in which nothing changed
};

struct ParsedArgs {
    std::optional<DesktopArgs> args; // empty on error
    std::string error;
};

ParsedArgs parse_desktop_args(const std::vector<std::string>& argv);

std::string desktop_usage();

} // namespace yatzy
