// The computer opponent: slides its panel in, throws its five dice up to three times, holds
// dice between throws, decides after each throw whether to stop, and writes one category
// through the match controller. One per game scene (a second one removes itself), reached
// through `instance`; its turn runs as two routines that end with the scene.
#pragma once

#include "platform/core/component.h"

#include <vector>

namespace platform {
class FieldTable;
class SceneObject;
} // namespace platform

namespace yatzy {

class Dice;

class Bot : public platform::Component {
public:
    // --- fields
    static Bot* instance;
    // Its fields by name and kind (match/bot_fields.cpp): what tools read and the objects
    // registered.
    static const platform::FieldTable& fields();
    platform::SceneObject* bot_panel = nullptr;
    std::vector<int> values;      // the candidate list by category
    std::vector<Dice*> dice_list; // the opponent's five dice (the match's op_dice_list)
    int temp_value_check = 0;     // the threshold of the latest stop decision
    // Kept between the steps of the routines: throws left in the turn, and the final choice.
    int count = 0;
    int max_value = 0;
    int index = 0;

    void awake() override;
    void start() override;
    void on_destroy() override;

    void play();
    void open_bot_panel();
    void close_bot_panel();
    void roll_bot_dice();
    void roll_all_dice();
    void locker();
    Dice* not_unlock_dice() const;
    int get_max_value(bool last_chance);
    platform::Routine bot_ai();
    platform::Routine play_routine();

private:
    void final_choice();
    // The share of their time the opponent's waits take: 1, or less at the player's fast pace.
    double pace() const;
};

} // namespace yatzy
