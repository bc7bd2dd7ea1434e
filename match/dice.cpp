// A die's throw, tumbles and hold. Spins are additive turns at constant speed; the settle at the
// end of a throw or tumble turns the die the shortest way onto the face of its value.
#include "match/dice.h"

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/tweens.h"

#include "art/die_orientation.h"
#include "match/game_manager.h"
#include "presentation/sounds.h"

namespace yatzy {

namespace {

// Turns a face that is already decided into motion, sound and a lock light. A throw picks the
// value first and only then starts its tweens, so the match can read `value` in the same frame
// while the die still spins. Spins and settle are separate tweens started together, and the
// settle's delay alone keeps them apart. awake has to run first, because it records the place that
// throws return to and finds the light's picture. Holding changes `isLocked` at once, and the
// light follows by a short fade.
enum SoundKind { shake_kind, roll_kind, going_kind };

// Ten spins of 0.15 s last 1.5 s, which throw_settle_at repeats by hand: change one and the settle
// overlaps the spins or leaves a pause. The tumbles compute their delay from the constants
// instead.
constexpr float throw_spin_time = 0.15f;
constexpr int throw_spins = 10;
constexpr float throw_settle_at = 1.5f;
constexpr float throw_settle_time = 0.25f;
constexpr float tumble_spin_time = 0.6f;
constexpr int tumble_spins = 5;
constexpr float tumble_settle_time = 0.7f;
constexpr float endless_spin_time = 0.5f;
constexpr int endless_spins = 50;
constexpr float endless_settle_time = 0.6f;
constexpr float light_fade_time = 0.1f;

// Falls back to full size in a scene without a match. On a 1080 x 2400 screen the match's scale is
// 1.7778 / 2.2222 = 0.8, so dice grow to 0.8.
float table_scale() {
    return GameManager::instance != nullptr ? GameManager::instance->scale : 1.0f;
}

} // namespace

void Dice::awake() {
    if (lock_light != nullptr) {
        sr = lock_light->get_component<platform::Image>();
    }
    base_local_ = object().local_position();
    base_position = object().position();
}

void Dice::return_to_base() {
    // Restores the place within the slot, then rereads the world position, which differs from the
    // one awake saw if the slot has moved.
    object().set_local_position(base_local_);
    base_position = object().position();
}

platform::Vec3 Dice::face_orientation(int v) {
    return art::die_orientation(v);
}

platform::Vec3 Dice::get_rotation_vector(int fake) {
    if (fake != -1) {
        value = fake;
    }
    return face_orientation(value);
}

platform::Routine Dice::sound_after(double seconds, int which) {
    co_await platform::seconds(seconds);
    // Looked up after the wait, since the sounds may have come or gone during it.
    Sounds* sounds = Sounds::instance;
    if (sounds == nullptr) {
        co_return;
    }
    switch (which) {
    case shake_kind:
        sounds->shake_sound();
        break;
    case roll_kind:
        sounds->roll_sound();
        break;
    default:
        sounds->going_sound();
        break;
    }
}

void Dice::roll_the_dice(int fake) {
    platform::Random& random = engine().random();
    platform::SceneObject& self = object();

    start_routine(sound_after(random.range(0.0f, 0.5f), shake_kind));

    // At scale 0 lock_unlock ignores taps, so the die cannot be held until it starts to grow.
    self.set_local_scale(0.0f);
    return_to_base();
    platform::tween::scale(self, platform::Vec3(table_scale()), 0.2f);

    // Drawn even when `fake` replaces it, so steered and fair throws take the same number of draws
    // here.
    value = random.range(1, 7);
    if (fake != -1) {
        value = fake;
    }
    const platform::Vec3 face = get_rotation_vector(-1);

    self.set_local_euler({45.0f, static_cast<float>(random.range(0, 360)), 45.0f});
    platform::tween::rotate_by(self, {0.0f, 180.0f, 0.0f}, throw_spin_time)
        .set_ease(platform::Ease::Linear)
        .set_loops(throw_spins);

    start_routine(sound_after(0.5, roll_kind));

    tween = platform::tween::rotate_to(self, face, throw_settle_time).set_delay(throw_settle_at);
}

void Dice::roll() {
    platform::Random& random = engine().random();
    platform::SceneObject& self = object();

    start_routine(sound_after(random.range(0.0f, 0.5f), going_kind));
    isLocked = false;
    return_to_base();
    const platform::Vec3 face = get_rotation_vector(-1);

    self.set_local_euler({45.0f, static_cast<float>(random.range(0, 360)), 45.0f});
    platform::Sequence& spins = platform::tween::sequence(engine());
    for (int i = 0; i < tumble_spins; ++i) {
        const float a = static_cast<float>(random.range(0, 360));
        const float b = static_cast<float>(random.range(0, 360));
        const float c = static_cast<float>(random.range(0, 360));
        spins.append(platform::tween::rotate_by(self, {a, b, c}, tumble_spin_time)
                         .set_ease(platform::Ease::Linear));
    }
    // Waits 0.6 * 5 = 3 s for the spins. `tween` is left alone, so code watching it sees throws
    // only.
    platform::tween::rotate_to(self, face, tumble_settle_time)
        .set_delay(tumble_spin_time * tumble_spins);
}

void Dice::roll_infinite() {
    platform::Random& random = engine().random();
    platform::SceneObject& self = object();

    isLocked = false;
    const platform::Vec3 face = get_rotation_vector(-1);
    self.set_local_euler(face);
    // All 150 angles are drawn now, moving the engine's shared random source on at once.
    platform::Sequence& spins = platform::tween::sequence(engine());
    for (int i = 0; i < endless_spins; ++i) {
        const float a = static_cast<float>(random.range(0, 360));
        const float b = static_cast<float>(random.range(0, 360));
        const float c = static_cast<float>(random.range(0, 360));
        spins.append(platform::tween::rotate_by(self, {a, b, c}, endless_spin_time)
                         .set_ease(platform::Ease::Linear));
    }
    platform::tween::rotate_to(self, face, endless_settle_time)
        .set_delay(endless_spin_time * endless_spins);
}

void Dice::show_landed(int face, bool held) {
    platform::SceneObject& self = object();
    return_to_base();
    self.set_local_scale(table_scale());
    const platform::Vec3 shown = get_rotation_vector(face);
    self.set_local_euler(shown);
    tween = platform::tween::rotate_to(self, shown, 0.0f);
    // A fade left running would go on changing the alpha set below, and a fade-out would end by
    // hiding a held die's light.
    light_fade_.kill();
    isLocked = held;
    if (lock_light != nullptr) {
        lock_light->set_active(held);
    }
    if (sr != nullptr) {
        sr->color.a = held ? 1.0f : 0.0f;
    }
}

void Dice::lock_unlock() {
    if (!(object().local_scale().x > 0.0f)) {
        return;
    }
    // A fade still running from the previous tap would otherwise finish after this one and
    // leave the light out of step with the hold (hidden on a held die).
    light_fade_.kill();
    if (isLocked) {
        isLocked = false;
        if (sr != nullptr) {
            // The callback holds the light's pointer rather than the die's. The light stays active
            // until the fade ends, or it would vanish at once.
            platform::SceneObject* light = lock_light;
            light_fade_ = platform::tween::alpha(*sr, 0.0f, light_fade_time).on_complete([light] {
                light->set_active(false);
            });
        }
        return;
    }
    if (lock_light != nullptr) {
        lock_light->set_active(true);
    }
    if (sr != nullptr) {
        sr->color.a = 0.0f;
        light_fade_ = platform::tween::alpha(*sr, 1.0f, light_fade_time);
    }
    isLocked = true;
}

} // namespace yatzy
