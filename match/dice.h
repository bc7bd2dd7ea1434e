// One die on the table: the value it shows, whether it is held, and its animations (the throw,
// the tumble in place, the endless tumble of the menu's wait, the fade of its lock light).
// A component on the die's object, owned by the scene and living as long as it; it knows nothing
// of scores, turns or roll counts.
#pragma once

#include "platform/anim/tween_handle.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {
class Image;
class SceneObject;
} // namespace platform

namespace yatzy {

class Dice : public platform::Component {
public:
    // --- fields, wired by the scene (lock_light) or kept by the die
    int value = 0;
    bool isLocked = false;
    platform::SceneObject* lock_light = nullptr; // may be absent
    platform::Vec3 base_position{0.0f};          // the die's place on the table
    platform::TweenHandle tween;                 // settle animation of the latest throw
    platform::TweenHandle tween_move;            // flight to a score cell (set by the match)
    platform::Image* sr = nullptr;               // the lock light's picture

    void awake() override;

    // A throw: fake -1 draws the value, any other fake is taken as the value. The value is set
    // at once; the die shows it when `tween` completes, 1.75 s later.
    void roll_the_dice(int fake);
    // Tumbles in place for 3 s and settles on the face it shows (0.7 s more); releases the hold.
    void roll();
    // Tumbles for 25 s and settles on its face (0.6 s more); releases the hold.
    void roll_infinite();
    // The orientation (Euler degrees) that shows a face; fake -1 uses `value`, any other fake is
    // stored in `value` first.
    platform::Vec3 get_rotation_vector(int fake);
    // Toggles the hold, fading the lock light in or out; a die of scale 0 cannot be held.
    void lock_unlock();
    // The die at rest in its place showing `face`, held or not, as a throw leaves it, with no
    // throw (a match taken up again): `tween` is a settle of no length, over from the next frame.
    void show_landed(int face, bool held);

    // The orientation that shows face v toward the viewer; (0, 0, 0) for anything but 1..6.
    static platform::Vec3 face_orientation(int v);

private:
    platform::Routine sound_after(double seconds, int which);
    platform::TweenHandle light_fade_;
    // The die's place in its slot: a throw starts from there, so a table laid out again for
    // another window shape (the slot moved) throws from the new place.
    platform::Vec3 base_local_{0.0f};
    void return_to_base();
};

} // namespace yatzy
