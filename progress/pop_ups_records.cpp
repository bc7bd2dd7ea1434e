// The end of a match and leaving one, as the player's records count them: a match is counted once,
// in the frame that ends it or leaves it (a match left before its end counts as lost).
#include "platform/core/engine.h"

#include "match/game_manager.h"
#include "progress/match_records.h"
#include "progress/pop_ups.h"

namespace yatzy {

void PopUps::record_finished(int my, int op) {
    if (match_recorded_) {
        return;
    }
    match_recorded_ = true;
    match_records::record(engine().prefs(), engine().log(), {.my = my, .op = op, .left = false});
}

void PopUps::record_if_left() {
    const GameManager* gm = GameManager::instance;
    if (match_recorded_ || gm == nullptr) {
        return;
    }
    match_recorded_ = true;
    match_records::record(engine().prefs(), engine().log(),
                          {.my = gm->my_score, .op = gm->op_score, .left = true});
}

} // namespace yatzy
