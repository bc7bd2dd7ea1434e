// The use button's face: the palette's green over the in-use state colour.
#include "scenes/in_use_face.h"

#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace yatzy {

bool InUseFace::is_in_use_colour(platform::Color c) {
    return c.g > 0.5f && c.r < 0.5f && c.b < 0.5f;
}

void InUseFace::update(float /*dt*/) {
    if (state == nullptr) {
        return;
    }
    const bool in_use = is_in_use_colour(state->color);
    if (face != nullptr && face->active_self() != in_use) {
        face->set_active(in_use);
    }
    if (word != nullptr) {
        word->color = in_use ? in_use_word : owned_word;
    }
}

} // namespace yatzy
