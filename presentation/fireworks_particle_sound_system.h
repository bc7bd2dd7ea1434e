// The sounds of the fireworks object of the game scene: two loops that repeat a fireworks sound
// and a firecracker sound while the object is shown after a won match. A component on that
// object, living with its scene; the particles are the object's own effect, not this one's.
#pragma once

#include "platform/core/component.h"

namespace platform {
class AudioSource;
struct AudioClip;
} // namespace platform

namespace yatzy {

class FireworksParticleSoundSystem : public platform::Component {
public:
    static FireworksParticleSoundSystem* instance;

    platform::AudioSource* audio_core = nullptr;   // plays the fiyu loop
    platform::AudioSource* audio_core_2 = nullptr; // plays the fireCracker loop
    const platform::AudioClip* fiyu = nullptr;
    const platform::AudioClip* fireCracker = nullptr;

    void awake() override;
    void start() override;
    void on_destroy() override;

    // Starts both loops at the same moment; they stop when the object is hidden or goes.
    void start_fireworks();
    platform::Routine fiyu_sound();        // fiyu every 6 s
    platform::Routine fireCracker_sound(); // fireCracker every 6.2 s
};

} // namespace yatzy
