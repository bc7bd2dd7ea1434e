// The rating prompt: its panel's growth and shrinking, and the three answers.
#include "progress/rate.h"

#include "platform/core/debug_log.h"
#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"
#include "platform/ui/pop_up.h"

#include "base/stored_keys.h"
#include "base/stored_math.h"

namespace yatzy {

// Keeps one live prompt in `instance` and turns each answer into preference writes and a closing
// panel. Yes and never both store 1 under the rate key; later stores nothing. Opening and closing
// share the one `motion_`.
Rate* Rate::instance = nullptr;

namespace {
constexpr int rating_reward = 5000;
} // namespace

void Rate::awake() {
    if (instance != nullptr) {
        object().destroy();
        return;
    }
    instance = this;
}

void Rate::on_destroy() {
    // A duplicate turned away by awake() is not `instance`, so its destruction leaves the live
    // one's pointer in place.
    if (instance == this) {
        instance = nullptr;
    }
}

// No dimming layer: the prompt grows in with a small overshoot and shrinks out as the scene built
// it (platform::PopUp).
void Rate::open_rate() {
    platform::open_pop_up(rate_panel);
}

void Rate::close_rate() {
    platform::close_pop_up(rate_panel);
}

void Rate::rate_yes() {
    platform::PreferenceStore& prefs = engine().prefs();
    // Paid on the press; nothing checks that a rating was given.
    prefs.set_int(keys::coins, stored_math::add(prefs.get_int(keys::coins, 900), rating_reward));
    prefs.set_int(keys::rate, 1);
    close_rate();
    // The reward and the flag are stored by now, so an empty address costs only the opening of the
    // page.
    if (store_page.empty()) {
        engine().log().line("Rate.rate_yes: no store page address is set");
        return;
    }
    engine().device().open_url(store_page);
}

void Rate::rate_later() {
    close_rate();
}

void Rate::rate_never() {
    engine().prefs().set_int(keys::rate, 1);
    close_rate();
}

} // namespace yatzy
