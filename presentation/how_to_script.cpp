// The how-to panel's switch.
#include "presentation/how_to_script.h"

#include "platform/core/scene_object.h"

namespace yatzy {

// Both methods only switch the panel object on or off, and do nothing when no panel is set.
void HowToScript::open_pause() {
    if (how_to_panel != nullptr) {
        how_to_panel->set_active(true);
    }
}

void HowToScript::close_pause() {
    if (how_to_panel != nullptr) {
        how_to_panel->set_active(false);
    }
}

} // namespace yatzy
