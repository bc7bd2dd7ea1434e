// The game scene: the table of one match, player against the opponent. Builds every object,
// wires the controllers and registers what tests and tools address by name; the scene owns it
// all until it is unloaded.
#pragma once

namespace platform {
class Engine;
}

namespace yatzy {

struct Content;
struct Settings;

void build_game_scene(platform::Engine& engine, const Content& content, const Settings& settings);

} // namespace yatzy
