// The switch reads the stored setting at start and writes it at each press.
#include "match/coach_switch.h"

#include "platform/core/engine.h"
#include "platform/store/preference_store.h"
#include "platform/ui/label.h"

#include "base/setting_row.h"
#include "match/coach.h"
#include "match/coach_tables.h"

namespace yatzy {

void CoachSwitch::start() {
    show(setting_rows::coach.is_on(engine().prefs()));
}

void CoachSwitch::toggle() {
    const bool on = setting_rows::coach.flip(engine().prefs());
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
