// A scene helper on the game-type pop-up: each time the pop-up is shown it captions the chosen
// game type (the stored "isMulti", just written by the menu) and shows the current stake. Owned
// by the pop-up's object; it changes nothing but its labels.
#pragma once

#include "platform/core/component.h"

namespace platform {
class Label;
}

namespace yatzy {

class GameTypeCard : public platform::Component {
public:
    platform::Label* title = nullptr;
    platform::Label* line = nullptr;
    platform::Label* stake = nullptr;

    void on_enable() override;
};

} // namespace yatzy
