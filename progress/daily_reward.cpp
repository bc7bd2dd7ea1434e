// The daily gift: the row's labels, the due time and its countdown, paying a gift (and its
// double), and moving the row along.
#include "progress/daily_reward.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"
#include "platform/time/clock.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/pop_up.h"

#include "base/stored_keys.h"
#include "base/stored_math.h"
#include "progress/menu.h"
#include "services/ad_mob_manager.h"

#include <algorithm>

namespace yatzy {

// Pays a gift from a row when its stored due time arrives and keeps the player's place in that
// row. Each frame update_time rebuilds the due time from preferences, shows what remains and, at
// zero, calls open_gift. That pays the gift at the stored index, then save_date moves the index
// and sets the due time a day ahead, which stops the next frame from opening another. The index,
// due time and balances all live in preferences, so they outlast this component.
DailyReward* DailyReward::instance = nullptr;

namespace {

// The stored index runs from 0 to 6; save_date does not raise it past this value.
constexpr std::int32_t last_gift = 6;
constexpr std::int64_t ms_per_hour = 3'600'000;

} // namespace

void DailyReward::awake() {
    if (instance != nullptr) {
        object().destroy();
        return;
    }
    instance = this;
}

void DailyReward::on_destroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void DailyReward::start() {
    gift_setter();
}

void DailyReward::update(float /*dt*/) {
    update_time();
}

void DailyReward::gift_setter() {
    for (std::size_t k = 0; k < gift_values.size(); ++k) {
        const daily_gift& gift = gift_values[k];
        // The label and picture lists are filled apart from gift_values, so each may be shorter or
        // hold nulls; such entries are skipped.
        if (k < today_gift_text.size() && today_gift_text[k] != nullptr) {
            today_gift_text[k]->text = std::to_string(gift.value);
        }
        const std::string& sprite = gift.type == 0 ? coin_sprite : diamond_sprite;
        for (auto* list : {&today_gift_img, &today_gift_big_img}) {
            if (k < list->size() && (*list)[k] != nullptr) {
                (*list)[k]->sprite = sprite;
            }
        }
    }
}

platform::DateTime DailyReward::due_time() {
    const platform::Clock& clock = engine().clock();
    const platform::PreferenceStore& prefs = engine().prefs();
    // Each default is the same part of the time now, taken just before its read. Sums are made
    // in 64 bits and the date arithmetic saturates, so no stored value can overflow them.
    auto read = [&](std::string_view key, std::int64_t now_part) -> std::int64_t {
        return prefs.get_int(key, stored_math::clamp32(now_part));
    };
    platform::DateTime d;
    // Year and month go in first, so the days count from the start of the right month: 2024, 2, 29
    // goes to 1 January 2024, 1 February, then 28 days on to 29 February. With nothing stored the
    // result is the present time without its seconds, 10:15:00 at 10:15:42, so a first gift is due
    // at once.
    d = d.add_years(read(keys::year, clock.now().year()) - 1);
    d = d.add_months(read(keys::month, clock.now().month()) - 1);
    d = d.add_days(static_cast<double>(read(keys::day, clock.now().day()) - 1));
    d = d.add_hours(static_cast<double>(read(keys::hour, clock.now().hour())));
    d = d.add_minutes(static_cast<double>(read(keys::minute, clock.now().minute())));
    d = d.add_milliseconds(static_cast<double>(read(keys::millisecond, clock.now().millisecond())));
    return d;
}

void DailyReward::update_time() {
    const platform::DateTime due = due_time();
    const platform::TimeSpan r = due - engine().clock().now();
    const std::int64_t h = r.total_milliseconds() / ms_per_hour; // toward zero
    const int m = r.minutes();
    const int s = r.seconds();
    // All three parts must have run out. Fractions of a second are dropped, so with 0.9 s left the
    // parts are 0, 0 and 0 and the gift already opens.
    if (s <= 0 && h <= 0 && m <= 0) {
        open_gift();
    }
    if (remaining_time_text != nullptr) {
        remaining_time_text->text =
            std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
    }
}

void DailyReward::open_gift() {
    platform::Engine& e = engine();
    platform::PreferenceStore& prefs = e.prefs();
    platform::open_pop_up(daily_bonus_object); // shown at once
    // A day was missed (told only by the day of the month): the row starts again.
    if (e.clock().now().day() > prefs.get_int(keys::day, 0)) {
        prefs.set_int(keys::gift, 0);
    }
    // Payment reads the stored index, so it must follow the reset above and come before save_date,
    // which moves the index on.
    give_reward();
    save_date();
    const std::int32_t g = read_gift();
    // The index has moved by now, so the gift just paid is hidden as well: after paying gift 2 the
    // index is 3, and panels 0 to 2 go.
    for (std::size_t k = 0; k < gift_panels.size() && k < static_cast<std::size_t>(g); ++k) {
        if (gift_panels[k] != nullptr) {
            gift_panels[k]->set_active(false);
        }
    }
    refresh_coins();
}

void DailyReward::give_reward() {
    pay(read_gift(), "give_reward");
}

void DailyReward::give_double_reward() {
    // The index has normally moved on since the first payment: gift 2 was paid, 3 is stored, and 3
    // - 1 pays gift 2 again. The lower bound keeps a stored 0 at gift 0.
    pay(std::max(read_gift() - 1, 0), "give_double_reward");
}

void DailyReward::pay(std::int32_t i, const char* what) {
    platform::Engine& e = engine();
    // read_gift limits the index to 0 to 6 but knows nothing of the length of gift_values, so a
    // shorter row is caught here, before any balance is touched.
    if (i < 0 || static_cast<std::size_t>(i) >= gift_values.size()) {
        e.log().line(std::string("DailyReward.") + what + ": there is no gift " +
                     std::to_string(i) + " in the row of " + std::to_string(gift_values.size()) +
                     "; nothing is paid");
        return;
    }
    const daily_gift& gift = gift_values[static_cast<std::size_t>(i)];
    platform::PreferenceStore& prefs = e.prefs();
    if (gift.type == 0) {
        // A balance never stored counts as the default given here: with no coins key, a gift of 50
        // stores 1050.
        prefs.set_int(keys::coins, stored_math::add(prefs.get_int(keys::coins, 1000), gift.value));
    } else {
        prefs.set_int(keys::diamonds,
                      stored_math::add(prefs.get_int(keys::diamonds, 3), gift.value));
    }
    refresh_coins();
}

void DailyReward::save_date() {
    platform::Engine& e = engine();
    platform::PreferenceStore& prefs = e.prefs();
    const int today = e.clock().now().day();
    // keys::day still holds the due day of the gift being opened, so this test must run before the
    // keys are overwritten below. On a first run the session defaults to 1, so the other branch
    // takes the index from 0 to 1.
    if (today != prefs.get_int(keys::day, 0) && prefs.get_int(keys::session, 1) != 1) {
        prefs.set_int(keys::gift, 1);
    } else if (const std::int32_t g = read_gift(); g != last_gift) {
        prefs.set_int(keys::gift, g + 1);
    }
    // A day from now; seconds are not kept, so the next gift falls due up to a minute earlier.
    const platform::DateTime t = e.clock().now().add_days(1.0);
    // due_time reads these same six keys back, so they must change together; a part left old would
    // give a mixed date.
    prefs.set_int(keys::year, stored_math::clamp32(t.year()));
    prefs.set_int(keys::month, t.month());
    prefs.set_int(keys::day, t.day());
    prefs.set_int(keys::hour, t.hour());
    prefs.set_int(keys::minute, t.minute());
    prefs.set_int(keys::millisecond, t.millisecond());
}

void DailyReward::double_coins_video_watch() {
    // Stored before the advert is requested, so the flag is already set when a reward comes in.
    engine().prefs().set_int(keys::double_coins, 1);
    // The advert's reward, earned later in the menu, pays give_double_reward.
    if (AdMobManager* ads = AdMobManager::instance) {
        ads->ShowRewardedAd();
    } else {
        engine().log().line("DailyReward.double_coins_video_watch: no advert controller is "
                            "running; no advert is shown");
    }
}

void DailyReward::close_gift() {
    refresh_coins();
    platform::close_pop_up(daily_bonus_object);
}

std::int32_t DailyReward::read_gift() {
    const std::int32_t g = engine().prefs().get_int(keys::gift, 0);
    if (g >= 0 && g <= last_gift) {
        return g;
    }
    // The bad value is only reported, not replaced, so each read logs it again until a new index
    // is stored.
    engine().log().line("DailyReward: stored \"gift\" = " + std::to_string(g) +
                        " lies outside the row of gifts; gift 0 is used");
    return 0;
}

void DailyReward::refresh_coins() {
    if (Menu* menu = Menu::instance) {
        menu->coins_to_k();
    } else {
        engine().log().line("DailyReward: no menu is running; the coin label is not refreshed");
    }
}

} // namespace yatzy
