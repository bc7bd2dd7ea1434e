// The scoring-information pop-up: its dimming layer, its events and its growth and shrinking.
#include "match/info_pop.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/services/analytics.h"
#include "platform/ui/dim_layer.h"
#include "platform/ui/pop_up.h"

#include "base/analytics_events.h"
#include "match/game_manager.h"

#include <string>

namespace yatzy {

void InfoPop::panel_on() {
    if (platform::DimLayer* layer = platform::DimLayer::of(panel)) {
        layer->on();
    }
}

void InfoPop::panel_off() {
    if (platform::DimLayer* layer = platform::DimLayer::of(panel)) {
        layer->off();
    }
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

// The pop-up holds its dimming layer while open and grows in and shrinks out as the scene built it
// (platform::PopUp); the events go out between the two, as before.
void InfoPop::open() {
    send(true);
    platform::open_pop_up(pop);
}

void InfoPop::close() {
    send(false);
    platform::close_pop_up(pop);
}

} // namespace yatzy
