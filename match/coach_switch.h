// The coach's on/off switch, in the menu and in the pause panel: flips the stored setting, shows
// it in its caption and tells the game scene's coach, if one is running. Lives with its scene.
#pragma once

#include "platform/core/component.h"

namespace platform {
class Label;
}

namespace yatzy {

class CoachSwitch : public platform::Component {
public:
    platform::Label* caption = nullptr; // "COACH: ON" / "COACH: OFF"

    void start() override;
    void toggle();

private:
    void show(bool on);
};

} // namespace yatzy
