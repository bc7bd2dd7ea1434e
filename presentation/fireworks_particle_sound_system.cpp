// Registration, the stored sound switch and the two sound loops of the fireworks.
#include "presentation/fireworks_particle_sound_system.h"

#include "platform/core/engine.h"
#include "platform/store/preference_store.h"
#include "platform/world/audio_source.h"

#include "base/setting_row.h"

namespace yatzy {

// Repeats two fireworks sounds through two audio sources, each from its own endless routine. start
// reads the stored sound switch once and mutes both sources when it is off; the loops can still
// run then, but a muted source plays nothing. start_fireworks sets both routines going, and each
// call adds another pair.
FireworksParticleSoundSystem* FireworksParticleSoundSystem::instance = nullptr;

void FireworksParticleSoundSystem::awake() {
    if (instance == nullptr) {
        instance = this;
    }
}

void FireworksParticleSoundSystem::start() {
    if (!setting_rows::sound.is_on(engine().prefs())) {
        if (audio_core != nullptr) {
            audio_core->mute = true;
        }
        if (audio_core_2 != nullptr) {
            audio_core_2->mute = true;
        }
    }
}

void FireworksParticleSoundSystem::on_destroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void FireworksParticleSoundSystem::start_fireworks() {
    start_routine(fiyu_sound());
    start_routine(fireCracker_sound());
}

platform::Routine FireworksParticleSoundSystem::fiyu_sound() {
    while (true) {
        if (audio_core != nullptr) {
            audio_core->play_one_shot(fiyu);
        }
        co_await platform::seconds(6.0);
    }
}

platform::Routine FireworksParticleSoundSystem::fireCracker_sound() {
    while (true) {
        if (audio_core_2 != nullptr) {
            audio_core_2->play_one_shot(fireCracker);
        }
        // The longer wait makes this loop fall 0.2 s further behind the other each round; they
        // meet again after about 186 s (30 waits of 6.2, 31 of 6.0).
        co_await platform::seconds(6.2);
    }
}

} // namespace yatzy
