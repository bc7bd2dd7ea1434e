// The menu controller: its creation and start sequence, the labels, the stake and the game type,
// and the start of a match with the multiplayer wait. The pop-ups, the sound switch, the advert
// button and the coin pop are in menu_pop_ups.cpp.
#include "progress/menu.h"

#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/services/analytics.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/pop_up.h"
#include "platform/ui/tweens.h"

#include "base/analytics_events.h"
#include "base/setting_row.h"
#include "base/stored_keys.h"
#include "base/stored_math.h"
#include "match/dice.h"
#include "match/match_save.h"
#include "progress/match_records.h"

#include <algorithm>
#include <string>
#include <utility>

namespace yatzy {

Menu* Menu::instance = nullptr;

namespace {

constexpr int poverty_line = 200;
constexpr int poverty_grant_per_level = 500;
constexpr float bar_time = 1.4f;

// L x L x 100 in decimal, exactly, for every 32-bit level: L x L fits in 64 bits and the factor
// 100 only appends two zeros.
std::string need_text(int level) {
    if (level == 0) {
        return "0";
    }
    return std::to_string(static_cast<long long>(level) * level) + "00";
}

// exp over the need of the level, in floating point; the bar shows 0 to 1.
float bar_fill(int exp, int level) {
    const double need = static_cast<double>(level) * level * 100.0;
    if (need <= 0.0) {
        return 0.0f;
    }
    return std::clamp(static_cast<float>(exp / need), 0.0f, 1.0f);
}

} // namespace

float theme_scroll_value(int card_theme, int tile_count) {
    if (tile_count == 0) {
        return 0.0f;
    }
    return static_cast<float>(card_theme) / static_cast<float>(tile_count);
}

void Menu::awake() {
    if (instance != nullptr) {
        object().destroy();
        return;
    }
    instance = this;
    start_sequence();
}

void Menu::on_destroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void Menu::start_sequence() {
    platform::Engine& e = engine();
    platform::PreferenceStore& prefs = e.prefs();
    e.analytics().initialize();
    e.device().set_target_frame_rate(60);
    set_level();
    bet = prefs.get_int(keys::bet, 100);
    coins = prefs.get_int(keys::coins, 1000);
    if (coins < poverty_line) {
        const int grant = stored_math::mul(poverty_grant_per_level, level);
        coins = stored_math::add(coins, grant);
        analytics_events::poverty_grant(e.analytics(), grant);
        prefs.set_int(keys::coins, coins);
    }
    if (bet_text != nullptr) {
        bet_text->text = std::to_string(bet);
    }
    if (coins_text != nullptr) {
        coins_text->text = std::to_string(coins);
    }
    if (prefs.get_int(keys::play_again, 0) == 1) {
        prefs.set_int(keys::play_again, 0);
        open_choosing();
    }
    if (!setting_rows::sound.is_on(prefs)) {
        if (sound_icon != nullptr) {
            sound_icon->sprite = "sound_off";
        }
        set_sound_muted(true);
    }
    if (prefs.get_int(keys::new_game_starter, 0) == 1) {
        prefs.set_int(keys::new_game_starter, 0);
        open_choosing();
    }
    coins_to_k();
    offer_saved_match();
}

void Menu::update(float /*dt*/) {
    if (!engine().input().key_pressed(platform::Key::Back)) {
        return;
    }
    // No other pop-up is considered: the confirmation opens over whatever is open, and closing
    // it leaves that pop-up and its share of the dimming layer as they were.
    if (exit_panel != nullptr && exit_panel->active_self()) {
        close_exit();
    } else {
        open_exit();
    }
}

// ---------------------------------------------------------------------------------------------
// Labels

void Menu::set_level() {
    const platform::PreferenceStore& prefs = engine().prefs();
    level = prefs.get_int(keys::user_level, 1);
    if (level_text != nullptr) {
        level_text->text = std::to_string(level);
    }
    const int exp = prefs.get_int(keys::exp, 0);
    if (exp_text != nullptr) {
        exp_text->text = std::to_string(exp) + "/" + need_text(level);
    }
    if (bar_content != nullptr) {
        platform::tween::fill(*bar_content, bar_fill(exp, level), bar_time);
    }
}

void Menu::coins_to_k() {
    coins = engine().prefs().get_int(keys::coins, 1000);
    if (coins_text != nullptr) {
        coins_text->text = std::to_string(coins);
    }
}

// ---------------------------------------------------------------------------------------------
// Stake and game type

void Menu::move_up_bet() {
    if (bet >= max_bet) {
        return;
    }
    bet += 100;
    if (bet_text != nullptr) {
        bet_text->text = std::to_string(bet);
    }
    engine().prefs().set_int(keys::bet, bet);
}

void Menu::move_down_bet() {
    if (bet <= min_bet) {
        return;
    }
    bet -= 100;
    if (bet_text != nullptr) {
        bet_text->text = std::to_string(bet);
    }
    engine().prefs().set_int(keys::bet, bet);
}

void Menu::open_choosing() {
    analytics_events::game_type_choosing(engine().analytics(), false);
    engine().prefs().set_int(keys::is_multi, 0);
    platform::open_pop_up(card_choose_panel);
}

void Menu::open_choosing_multi() {
    analytics_events::game_type_choosing(engine().analytics(), true);
    engine().prefs().set_int(keys::is_multi, 1);
    platform::open_pop_up(card_choose_panel);
}

void Menu::close_choosing() {
    platform::close_pop_up(card_choose_panel);
}

// ---------------------------------------------------------------------------------------------
// The start of a match

void Menu::play() {
    // Agreed for this press only: a cancelled wait asks again at the next.
    const bool forfeit_agreed = std::exchange(forfeit_confirmed_, false);
    if (match_save::is_saved(engine().prefs()) && !forfeit_agreed) {
        open_forfeit(); // a new match ends the saved one: asked first
        return;
    }
    if (engine().prefs().get_int(keys::is_multi, 1) != 1) {
        play_start();
        return;
    }
    if (engine().device().reachability() != platform::Reachability::NotReachable) {
        open_loading();
    } else {
        open_no_connection();
    }
}

void Menu::open_loading() {
    if (bet > engine().prefs().get_int(keys::coins, 900)) {
        open_not_enough();
        return;
    }
    platform::open_pop_up(loading_panel);
    // One wait at a time: a new one replaces any still pending.
    starter_.stop();
    starter_ = start_routine(game_starter());
}

platform::Routine Menu::game_starter() {
    const int s = engine().random().range(4, 10);
    if (dice_0 != nullptr) {
        dice_0->roll_infinite();
    }
    if (dice_1 != nullptr) {
        dice_1->roll_infinite();
    }
    co_await platform::seconds(s);
    play_start();
}

void Menu::close_loading() {
    starter_.stop();
    platform::close_pop_up(loading_panel);
}

void Menu::play_start() {
    platform::Engine& e = engine();
    platform::PreferenceStore& prefs = e.prefs();
    if (bet > prefs.get_int(keys::coins, 900)) {
        open_not_enough();
        return;
    }
    prefs.set_int(keys::coins, stored_math::sub(prefs.get_int(keys::coins, 900), bet));
    // A saved match given up for this one counts in the records as a match left, in this commit.
    if (const std::optional<MatchSave> forfeited = match_save::load(prefs, e.log())) {
        match_records::record(prefs, e.log(),
                              {.my = forfeited->my_score, .op = forfeited->op_score, .left = true});
    }
    // Saved with the stake, in its commit: the match outlives the app stopping from here on (and
    // replaces a saved one the player agreed to forfeit).
    match_save::store(prefs, MatchSave::fresh(bet, prefs.get_int(keys::is_multi, 0) == 1));
    analytics_events::new_game_in_menu(e.analytics(), prefs.get_int(keys::user_level, 1));
    analytics_events::stake_taken(e.analytics(), bet);
    e.load_scene("game");
}

} // namespace yatzy
