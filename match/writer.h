// One cell of the player's score sheet: a tap computes the cell's score from the current dice
// and offers it as the player's choice. A component on the cell's object, owned by the scene;
// it has no formula of its own (the match controller scores) and writes nothing to the sheet.
#pragma once

#include "platform/core/component.h"

namespace platform {
class Label;
}

namespace yatzy {

class Writer : public platform::Component {
public:
    platform::Label* text = nullptr; // the preview label of this cell's category
    int score = 0;
    int index = 0;
    bool chosen = false;

    // Each sets `score` from the match controller's operation of the same name, then offers it.
    void get_one_values(int value);
    void get_x_kat(int k);
    void get_fullhouse();
    void get_small();
    void get_large();
    void yahtzee();
    void get_all_sum();

    // Offers `score` as the player's choice, unless a choice is not allowed now.
    void write_preview();
};

} // namespace yatzy
