// Builds the effects player (Sounds with its audio source and clips) as a root of the scene being
// built. Both scenes make one: the first becomes the player of the whole run and the copies of
// later scenes remove themselves.
#pragma once

namespace platform {
class Engine;
}

namespace yatzy {

class Sounds;

Sounds& build_effects_player(platform::Engine& engine);

} // namespace yatzy
