// The how-to-play panel with its controller, built the same in both scenes: six numbered steps on
// a full-screen cover and a button that closes it. The game scene opens it from the pause panel,
// the menu from the settings panel; the caller wires its own open control.
#pragma once

namespace platform {
class Engine;
}

namespace yatzy {

class HowToScript;

// Registers "HowToScript.how_to_panel" and "HowToScript.close_pause".
HowToScript& build_how_to_panel(platform::Engine& engine);

} // namespace yatzy
