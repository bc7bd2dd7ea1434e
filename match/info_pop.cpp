// The scoring-information pop-up: its dimming layer, its events and its growth and shrinking.
#include "match/info_pop.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/services/analytics.h"

#include "base/analytics_events.h"
#include "match/game_manager.h"

#include <string>

namespace yatzy {

// Opens and closes the pop-up by handing its dimming layer and its window to `motion_`, and
// reports each change to analytics with the running match's step and both scores.
void InfoPop::panel_on() {
    motion_.dim_on(panel);
}

void InfoPop::panel_off() {
    motion_.dim_off(panel);
}

// Without a match there is no step or score to report, so the skipped event is logged instead; the
// pop-up still moves, as its callers get no result back.
void InfoPop::send(bool opened) {
    const GameManager* gm = GameManager::instance;
    if (gm == nullptr) {
        // The std::string is needed because + cannot join two character pointers.
        engine().log().line(std::string("InfoPop: no match is running; no ") +
                            (opened ? "InfoButton:Opened:" : "InfoButton:Closed:") +
                            " event is sent");
        return;
    }
    if (opened) {
        analytics_events::info_opened(engine().analytics(), gm->step, gm->my_score, gm->op_score);
    } else {
        analytics_events::info_closed(engine().analytics(), gm->step, gm->my_score, gm->op_score);
    }
}

void InfoPop::open() {
    panel_on();
    send(true);
    motion_.grow(pop, platform::Ease::OutBack);
}

void InfoPop::close() {
    panel_off();
    send(false);
    motion_.shrink(pop, platform::Ease::InBack);
}

} // namespace yatzy
