// The menu scene: where the app starts and where every match returns to. Builds the table in the
// background theme's colour, the top bar with level, experience and coins, the stake and
// game-type controls, the bottom bar, every pop-up (the themes shop and the daily gift among
// them) and the effects player, wires the controllers and registers what tests and tools address
// by name; the scene owns it all until it is unloaded, except the shop's controller, kept for
// the next match.
#pragma once

namespace platform {
class Engine;
}

namespace yatzy {

struct Content;
struct Settings;

void build_menu_scene(platform::Engine& engine, const Content& content, const Settings& settings);

} // namespace yatzy
