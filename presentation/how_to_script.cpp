// The how-to panel's switch.
#include "presentation/how_to_script.h"

#include "platform/ui/pop_up.h"

namespace yatzy {

// The scene builds the panel as a pop-up shown and hidden at once, without a dimming layer.
void HowToScript::open_pause() {
    platform::open_pop_up(how_to_panel);
}

void HowToScript::close_pause() {
    platform::close_pop_up(how_to_panel);
}

} // namespace yatzy
