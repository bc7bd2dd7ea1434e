// The game scene's effects: its own copy of the effects player (it stands down when the menu's
// player already lives) and the fireworks of a won match, which rest hidden after the scene's
// first frame, once their sound sources have taken the stored sound switch.
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/world/audio_source.h"
#include "platform/world/particle_effect.h"

#include "presentation/fireworks_particle_sound_system.h"
#include "progress/pop_ups.h"
#include "scenes/effects_player.h"
#include "scenes/game_scene_parts.h"
#include "scenes/hide_after_first_frame.h"

namespace yatzy::game_scene {

void build_effects(Wiring& w) {
    platform::AudioLibrary& clips = w.engine.clips();

    build_effects_player(w.engine);

    platform::SceneObject& fireworks = w.engine.create_object("fireworks");
    fireworks.set_local_position({0.0f, 260.0f, 120.0f});
    fireworks.add_component<platform::ParticleEffect>();
    auto& first = fireworks.add_component<platform::AudioSource>();
    auto& second = fireworks.add_component<platform::AudioSource>();
    auto& show = fireworks.add_component<FireworksParticleSoundSystem>();
    show.audio_core = &first;
    show.audio_core_2 = &second;
    show.fiyu = clips.clip("fiyu");
    show.fireCracker = clips.clip("fireCracker");
    fireworks.add_component<HideAfterFirstFrame>();
    register_object(w.engine, "FireworksParticleSoundSystem", fireworks);
    if (w.pop_ups != nullptr) {
        w.pop_ups->fireworks = &fireworks;
    }
}

} // namespace yatzy::game_scene
