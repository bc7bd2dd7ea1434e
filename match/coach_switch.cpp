// The switch reads the stored setting at start and writes it at each press.
#include "match/coach_switch.h"

#include "platform/core/engine.h"
#include "platform/store/preference_store.h"
#include "platform/ui/label.h"

#include "base/stored_keys.h"
#include "match/coach.h"
#include "match/coach_tables.h"

namespace yatzy {

void CoachSwitch::start() {
    show(engine().prefs().get_int(keys::coach, 0) == 1);
}

void CoachSwitch::toggle() {
    const bool on = engine().prefs().get_int(keys::coach, 0) != 1;
    engine().prefs().set_int(keys::coach, on ? 1 : 0);
    if (on) {
        CoachTables::request();
    }
    if (Coach* coach = Coach::instance) {
        coach->set_on(on);
    }
    show(on);
}

void CoachSwitch::show(bool on) {
    if (caption != nullptr) {
        caption->text = on ? "COACH: ON" : "COACH: OFF";
    }
}

} // namespace yatzy
