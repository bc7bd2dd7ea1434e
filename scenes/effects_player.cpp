// The effects player's object and its clips, by name.
#include "scenes/effects_player.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/world/audio_source.h"

#include "presentation/sounds.h"

namespace yatzy {

// Creates the "Sounds" object with an AudioSource and a Sounds on it, fills ten clip fields from
// the engine's library and returns the Sounds to the caller.
Sounds& build_effects_player(platform::Engine& engine) {
    platform::AudioLibrary& clips = engine.clips();
    platform::SceneObject& player = engine.create_object("Sounds");
    player.add_component<platform::AudioSource>();
    auto& sounds = player.add_component<Sounds>();
    // Each string matches its field's name exactly, capitals included, as in fireCracker; the
    // compiler checks the field but not the string.
    sounds.roll = clips.clip("roll");
    sounds.shake = clips.clip("shake");
    sounds.shake_2 = clips.clip("shake_2");
    sounds.going = clips.clip("going");
    sounds.drop = clips.clip("drop");
    sounds.coin = clips.clip("coin");
    sounds.level_up = clips.clip("level_up");
    sounds.winning = clips.clip("winning");
    sounds.fiyu = clips.clip("fiyu");
    sounds.fireCracker = clips.clip("fireCracker");
    return sounds;
}

} // namespace yatzy
