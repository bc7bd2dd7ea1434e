// The scoring-information pop-up: its dimming layer, its events and its growth and shrinking.
#include "presentation/info_pop.h"

#include "platform/engine.h"
#include "platform/services/analytics.h"

#include "match/game_manager.h"

#include <string>

namespace yatzy {

// Opening and closing each handle the dimming layer, then an analytics event, then the panel's
// scaling, with the animation left to motion_. The event takes its name from the current match, so
// without one a log line replaces it and the pop-up still moves.
void InfoPop::panel_on() {
    motion_.dim_on(panel);
}

void InfoPop::panel_off() {
    motion_.dim_off(panel);
}

void InfoPop::send(const char* prefix) {
    const GameManager* gm = GameManager::instance;
    if (gm == nullptr) {
        engine().log().line(std::string("InfoPop: no match is running; no ") + prefix +
                            " event is sent");
        return;
    }
    engine().analytics().design(gm->match_event_name(prefix), 1.0f);
}

void InfoPop::open() {
    panel_on();
    send("InfoButton:Opened:");
    motion_.grow(pop, platform::Ease::OutBack);
}

void InfoPop::close() {
    panel_off();
    send("InfoButton:Closed:");
    motion_.shrink(pop, platform::Ease::InBack);
}

} // namespace yatzy
