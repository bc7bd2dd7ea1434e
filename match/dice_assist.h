// The dice assist: whether a roll of the player is steered toward repeated and consecutive faces,
// and the face an unheld die takes in a steered roll. Pure functions of the match's situation
// and the app's random source; the match controller reads the situation and throws the dice.
#pragma once

namespace platform {
class Random;
}

namespace yatzy::dice_assist {

struct Situation {
    int my_score = 0;
    int op_score = 0;
    int positive_winner = 0; // matches won or tied minus matches lost, as stored
    bool is_multi = false;
    int number_of_play = 0; // matches started on this device, as stored
};

// Whether this roll is steered. Draws at most one number from 0..99.
bool decide(const Situation& situation, platform::Random& random);

// For tools that need fair dice (the simulator's --dice-assist off): with `allowed` false no roll
// is steered. decide() still makes its draw, so the rest of a match's draws come in the same
// order. On for the whole run unless a tool turns it off.
void set_allowed(bool allowed);

// The chance in 100 that a steered die relates to the die before it.
int threshold(int number_of_play);

// The face of the next unheld die of a steered roll, given the running face (the die before
// it, or 5 for the first): with the threshold's chance the same face or the next one up (6 is
// followed by 1), otherwise a fair face.
int next_face(int running, int threshold, platform::Random& random);

} // namespace yatzy::dice_assist
