// The effects player: registration, the stored sound switch, and the draws that pick a clip.
#include "presentation/sounds.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"
#include "platform/world/audio_source.h"

#include "base/setting_row.h"

namespace yatzy {

// Plays the game's short effects: the sound methods hand a clip to play, which sends it through
// the one audio source found in awake. The first player to wake claims instance and outlives its
// scene, while a later one destroys its own object. start mutes the source when the stored sound
// switch is off, after which calls still run but make no sound.
Sounds* Sounds::instance = nullptr;

void Sounds::awake() {
    if (instance != nullptr) {
        // The player of an earlier scene plays for this one too.
        object().destroy();
        return;
    }
    audio_core = object().get_component<platform::AudioSource>();
    instance = this;
    object().keep_across_scenes();
}

void Sounds::start() {
    if (!setting_rows::sound.is_on(engine().prefs()) && audio_core != nullptr) {
        audio_core->mute = true;
    }
}

void Sounds::on_destroy() {
    // A surplus copy is destroyed too, and must not clear the pointer to the player still in use.
    if (instance == this) {
        instance = nullptr;
    }
}

void Sounds::play(const platform::AudioClip* clip) {
    if (audio_core == nullptr) {
        engine().log().line("Sounds: no audio source on the player's object");
        return;
    }
    audio_core->play_one_shot(clip);
}

void Sounds::shake_sound() {
    play(engine().random().range(0, 100) > 9 ? shake_2 : shake);
}

void Sounds::roll_sound() {
    // A draw of 50 or less stays silent, but it still advances the engine's random source.
    if (engine().random().range(0, 100) > 50) {
        play(roll);
    }
}

void Sounds::going_sound() {
    play(going);
}

void Sounds::drop_sound() {
    play(drop);
}

void Sounds::coin_sound() {
    play(coin);
}

void Sounds::level_up_sound() {
    play(level_up);
}

void Sounds::winning_sound() {
    play(winning);
}

void Sounds::fiyu_sound() {
    play(fiyu);
}

void Sounds::fireCracker_sound() {
    play(fireCracker);
}

} // namespace yatzy
