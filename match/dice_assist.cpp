// The dice assist's decision and its steered faces.
#include "match/dice_assist.h"

#include "platform/core/random.h"

namespace yatzy::dice_assist {

namespace {

bool allowed = true;

} // namespace

void set_allowed(bool on) {
    allowed = on;
}

bool decide(const Situation& s, platform::Random& random) {
    bool assisted = false;
    if (s.my_score <= 10) {
        assisted = random.range(0, 100) < 40;
    } else if (s.op_score - s.my_score >= 5) {
        assisted = random.range(0, 100) < 10;
    }
    if (s.positive_winner >= 2 || s.is_multi || s.number_of_play >= 6) {
        assisted = false;
    }
    // A player on a losing streak is helped on every roll, whatever else holds.
    if (s.positive_winner <= -2) {
        assisted = true;
    }
    return assisted && allowed;
}

int threshold(int number_of_play) {
    return number_of_play <= 2 ? 65 : 50;
}

int next_face(int running, int t, platform::Random& random) {
    if (random.range(0, 100) >= t) {
        return random.range(1, 7);
    }
    if (random.range(0, 100) >= 50) {
        return running % 6 + 1;
    }
    return running;
}

} // namespace yatzy::dice_assist
