// The themes shop's use button as the player sees it. The button's image keeps the state colour
// the shop's controller gives it (white while its theme is owned, pure green while in use), which
// tools and tests read; while it shows that green, a face in the palette's green lies over the
// image, under the word, and the word turns white on it. A component of the use button, owned by
// its tile; it runs only while the tile's use button is shown.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {
class Image;
class Label;
class SceneObject;
} // namespace platform

namespace yatzy {

class InUseFace : public platform::Component {
public:
    const platform::Image* state = nullptr; // the button's image, coloured by the controller
    platform::SceneObject* face = nullptr;  // over the image, under the word
    platform::Label* word = nullptr;
    platform::Color owned_word{0.0f, 0.0f, 0.0f, 1.0f};
    platform::Color in_use_word{1.0f, 1.0f, 1.0f, 1.0f};

    void update(float dt) override;

    // Whether a state colour is the in-use green (green, no red or blue).
    static bool is_in_use_colour(platform::Color c);
};

} // namespace yatzy
