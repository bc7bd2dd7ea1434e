// The game scene's pop-ups: the end of a match with its payout, experience and levels, the pause
// panel, leaving for the menu and asking for a new game, and the quit hook.
#include "progress/pop_ups.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/services/analytics.h"
#include "platform/store/preference_store.h"
#include "platform/ui/dim_layer.h"
#include "platform/ui/label.h"
#include "platform/ui/pop_up.h"

#include "base/analytics_events.h"
#include "base/stored_keys.h"
#include "base/stored_math.h"
#include "match/game_manager.h"
#include "match/match_save.h"
#include "presentation/fireworks_particle_sound_system.h"
#include "presentation/sounds.h"
#include "progress/rate.h"
#include "services/ad_mob_manager.h"

#include <string>

namespace yatzy {

// Takes a match from its final totals, or from an early departure, back to the menu. The end runs
// as a routine: after a short wait it shows the totals, marks the match GameOver, pays the result,
// adds experience, records the match and removes its save. That GameOver state then steers the
// back key and open_pause, which treat a finished match differently from a running one. Both ways
// out report an event, record a match left early, drop the save and load the menu scene last.
// Results travel between scenes through the preference store.
PopUps* PopUps::instance = nullptr;

namespace {

// Both delays count from the same call, so the results panel is up for about 0.6 s before the
// interstitial is asked for.
constexpr double panel_delay = 0.1;
constexpr double interstitial_delay = 0.7;
constexpr float payout_factor = 2.5f;
constexpr int rate_after_plays = 2;
// A draw from 0 to 20 skips the rating prompt; 21 or more opens it.
constexpr int rate_draw_at_least = 21;

// The match's step and totals for its events; without a match, 0 (so the player does not lead).
int step_of(const GameManager* gm) {
    return gm != nullptr ? gm->step : 0;
}

int my_of(const GameManager* gm) {
    return gm != nullptr ? gm->my_score : 0;
}

int op_of(const GameManager* gm) {
    return gm != nullptr ? gm->op_score : 0;
}

} // namespace

void PopUps::awake() {
    if (instance != nullptr) {
        object().destroy();
        return;
    }
    instance = this;
}

void PopUps::on_destroy() {
    // True only for the registered controller, so a duplicate that awake destroys leaves the
    // pointer alone.
    if (instance == this) {
        instance = nullptr;
    }
}

// The panels come and go as the scene built them (platform::PopUp), over the dimming layer,
// which stays while any of them still holds it.
void PopUps::panel_on() {
    if (platform::DimLayer* layer = platform::DimLayer::of(panel)) {
        layer->on();
    }
}

void PopUps::panel_off() {
    if (platform::DimLayer* layer = platform::DimLayer::of(panel)) {
        layer->off();
    }
}

// ---------------------------------------------------------------------------------------------
// The end of a match

void PopUps::open_winlost_panel() {
    start_routine(open_winlost_panel_routine());
}

platform::Routine PopUps::open_winlost_panel_routine() {
    // The interstitial is asked for 0.7 s from now, whatever happens below.
    start_routine(show_inter());
    co_await platform::seconds(panel_delay);
    GameManager* gm = GameManager::instance;
    if (gm == nullptr) {
        engine().log().line("PopUps.open_winlost_panel_routine: no match is running");
        co_return;
    }
    if (my_score_text != nullptr) {
        my_score_text->text = std::to_string(gm->my_score);
    }
    if (op_score_text != nullptr) {
        op_score_text->text = std::to_string(gm->op_score);
    }
    platform::open_pop_up(winlost_panel);
    gm->state = GameManager::State::GameOver;
    settle_result(gm->my_score, gm->op_score);
    add_experience(gm->my_score);
    record_finished(gm->my_score, gm->op_score);
    // Settled: in the same commit as the payout, so it is paid once whatever stops the app.
    match_save::remove(engine().prefs());
}

void PopUps::settle_result(int my, int op) {
    platform::Engine& e = engine();
    platform::PreferenceStore& prefs = e.prefs();
    const int p = prefs.get_int(keys::positive_winner, 0);
    const int level = prefs.get_int(keys::user_level, 1);
    const int coins = prefs.get_int(keys::coins, 1);
    // Negative for a loss and 0 for a tie: 180 against 200 gives -20.
    const int margin = stored_math::sub(my, op);
    if (my < op) {
        prefs.set_int(keys::positive_winner, stored_math::sub(p, 1));
        analytics_events::match_failed(e.analytics(), level, coins, margin);
        if (you_lost_text != nullptr) {
            you_lost_text->set_active(true);
        }
        if (reward_coin_text != nullptr) {
            // Nothing is deducted for a loss here, since the stake was taken when the match
            // started.
            reward_coin_text->text = "0";
        }
        return;
    }
    // A win, and also a tie.
    prefs.set_int(keys::positive_winner, stored_math::add(p, 1));
    if (fireworks != nullptr) {
        fireworks->set_active(true);
    }
    if (FireworksParticleSoundSystem* show = FireworksParticleSoundSystem::instance) {
        show->start_fireworks();
    } else {
        e.log().line("PopUps: no fireworks in this scene");
    }
    analytics_events::match_completed(e.analytics(), level, coins, margin);
    if (Sounds* sounds = Sounds::instance) {
        sounds->winning_sound();
    }
    if (you_win_text != nullptr) {
        you_win_text->set_active(true);
    }
    // The rating prompt: the number is drawn only when the first two tests pass.
    if (prefs.get_int(keys::rate, 0) == 0 &&
        prefs.get_int(keys::number_of_play, 0) >= rate_after_plays &&
        e.random().range(0, 100) >= rate_draw_at_least) {
        if (Rate* rate = Rate::instance) {
            rate->open_rate();
        } else {
            e.log().line("PopUps: no rating prompt in this scene");
        }
    }
    // Read from the store, so the key must still hold this match's stake; Menu::resume_match
    // writes it back before loading the game scene.
    const int stake = prefs.get_int(keys::bet, 100);
    const int balance = prefs.get_int(keys::coins, 900);
    // A stake of 100 pays 250; with the stake already taken at the start, the player ends 150
    // ahead. A tie pays the same as a win.
    const int gain = stored_math::truncate(static_cast<float>(stake) * payout_factor);
    prefs.set_int(keys::coins, stored_math::add(balance, gain));
    analytics_events::stake_won(e.analytics(), stake);
    if (reward_coin_text != nullptr) {
        reward_coin_text->text = "+" + std::to_string(gain);
    }
}

// Called after wins, ties and losses alike, with the player's own total as the experience gained.
void PopUps::add_experience(int score) {
    platform::PreferenceStore& prefs = engine().prefs();
    const int e = stored_math::add(prefs.get_int(keys::exp, 0), score);
    const int level = prefs.get_int(keys::user_level, 1);
    if (reward_exp_text != nullptr) {
        reward_exp_text->text = "+" + std::to_string(score);
    }
    // Experience and level are worked out together from the stored pair and both written back
    // below. Keep the two writes together, or the stored experience no longer belongs to the
    // stored level.
    const stored_math::LevelResult r = stored_math::level_up(e, level);
    Sounds* sounds = Sounds::instance;
    // One sound per level gained; without a sound player the loop does not run, but the levels are
    // still stored.
    for (int i = 0; i < r.levels_gained && sounds != nullptr; ++i) {
        sounds->level_up_sound();
    }
    prefs.set_int(keys::exp, r.exp);
    prefs.set_int(keys::user_level, r.level);
}

platform::Routine PopUps::show_inter() {
    co_await platform::seconds(interstitial_delay);
    if (AdMobManager* ads = AdMobManager::instance) {
        ads->ShowInterstitial();
    } else {
        engine().log().line("PopUps.show_inter: no advert controller is running; no "
                            "interstitial is shown");
    }
}

// The state returns to Playing once the panel is hidden; the finished match still cannot be
// rolled on (its full sheet refuses every roll, and its roll button stays disabled).
void PopUps::close_winlost_panel() {
    platform::close_pop_up(winlost_panel, [] {
        if (GameManager* gm = GameManager::instance) {
            gm->state = GameManager::State::Playing;
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Pause and the ways out

void PopUps::open_pause() {
    if (winlost_panel != nullptr && winlost_panel->active_self()) {
        return;
    }
    GameManager* gm = GameManager::instance;
    if (forfeit_note != nullptr) {
        forfeit_note->set_active(gm == nullptr || !gm->check_game_over());
    }
    platform::open_pop_up(pause_panel);
    if (gm != nullptr) {
        gm->state = GameManager::State::Pause;
    }
}

void PopUps::close_pause() {
    platform::close_pop_up(pause_panel, [] {
        if (GameManager* gm = GameManager::instance) {
            gm->state = GameManager::State::Playing;
        }
    });
}

void PopUps::exit() {
    platform::Engine& e = engine();
    const GameManager* gm = GameManager::instance;
    analytics_events::exit_in_game(e.analytics(), e.prefs().get_int(keys::user_level, 1),
                                   step_of(gm), my_of(gm), op_of(gm));
    // Comes before the scene is loaded, while this match's controller still exists. A match that
    // ended normally was already recorded by record_finished and is not counted twice.
    record_if_left();
    match_save::remove(e.prefs()); // a match left is forfeited
    e.load_scene("menu");
}

void PopUps::new_game() {
    platform::Engine& e = engine();
    const GameManager* gm = GameManager::instance;
    analytics_events::new_game_in_game(e.analytics(), e.prefs().get_int(keys::user_level, 1),
                                       my_of(gm), op_of(gm));
    // The new game also goes by way of the menu scene. This stored flag carries the request across
    // the scene change, so it has to be written before the load.
    e.prefs().set_int(keys::new_game_starter, 1);
    record_if_left();
    match_save::remove(e.prefs()); // a match left is forfeited
    e.load_scene("menu");
}

void PopUps::on_application_quit() {
    analytics_events::application_quit(engine().analytics(), step_of(GameManager::instance));
}

} // namespace yatzy
