// The match controller's creation, the start of a match, the scoring operations, the player's
// rolls with the roll counter and the dice assist, and the change of turn.
#include "match/game_manager.h"

#include "platform/core/debug_log.h"
#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/services/analytics.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/tweens.h"

#include "base/analytics_events.h"
#include "base/stored_keys.h"
#include "base/stored_math.h"
#include "match/bot.h"
#include "match/coach.h"
#include "match/dice.h"
#include "match/dice_assist.h"
#include "match/scoring.h"
#include "match/sheet_position.h"
#include "rules/sheet_rules.h"
#include "services/ad_mob_manager.h"

namespace yatzy {

GameManager* GameManager::instance = nullptr;

namespace {
constexpr float light_time = 0.2f;
constexpr float offer_time = 0.4f;
} // namespace

void GameManager::awake() {
    if (instance != nullptr) {
        object().destroy();
        return;
    }
    set_sizes();
    instance = this;
    start_match();
}

void GameManager::on_destroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GameManager::start_match() {
    platform::Engine& e = engine();
    platform::PreferenceStore& prefs = e.prefs();
    e.analytics().initialize();
    // The saved match, when the menu asked for it to be taken up; any other start of the scene
    // opens a new match, whose saves replace the one waiting.
    std::optional<MatchSave> saved;
    if (prefs.get_int(keys::match_resume, 0) == 1) {
        prefs.set_int(keys::match_resume, 0);
        saved = match_save::load(prefs, e.log());
    }
    // A match this scene opened before the app stopped was counted and announced then.
    resumed_ = saved.has_value() && saved->opened;
    if (!resumed_) {
        prefs.set_int(keys::number_of_play,
                      stored_math::add(prefs.get_int(keys::number_of_play, 0), 1));
    }
    roll_me_animation();
    if (!resumed_) {
        analytics_events::match_started(e.analytics(), prefs.get_int(keys::user_level, 1),
                                        prefs.get_int(keys::coins, 1));
    }
    isMulti = saved.has_value() ? saved->multi : prefs.get_int(keys::is_multi, 0) == 1;
    if (isMulti) {
        if (whose_score != nullptr) {
            whose_score->text = "THEIR SCORE :";
        }
    }
    analytics_events::game_type(e.analytics(), isMulti);
    if (resumed_ && saved->look.is_drawn()) {
        dice_look_ = saved->look;
        apply_dice_look(dice_look_);
    } else {
        set_themes();
    }
    // A match started without the menu (the game scene on its own) is saved all the same, with
    // the stake its end would pay.
    base_ = saved.has_value() ? *saved : MatchSave::fresh(prefs.get_int(keys::bet, 100), isMulti);
    if (resumed_) {
        restore_sheets(base_);
    }
    save_match();
}

// ---------------------------------------------------------------------------------------------
// Scoring

int GameManager::get_one_values(int value) const {
    return scoring::get_one_values(dice_values, value);
}

int GameManager::get_x_kat(int k) const {
    return scoring::get_x_kat(dice_values, k);
}

int GameManager::get_fullhouse() const {
    return scoring::get_fullhouse(dice_values);
}

int GameManager::get_small() const {
    return scoring::get_small(dice_values);
}

int GameManager::get_large() const {
    return scoring::get_large(dice_values);
}

int GameManager::yahtzee() const {
    return scoring::yahtzee(dice_values);
}

int GameManager::get_all_sum() const {
    return scoring::get_all_sum(dice_values);
}

void GameManager::check_bonus() {
    if (my_tick != nullptr && !my_tick->active_self() &&
        my_bonus_score >= rules::upper_bonus_from) {
        my_score += rules::upper_bonus;
        if (my_score_text != nullptr) {
            my_score_text->text = std::to_string(my_score);
        }
        my_tick->set_active(true);
    }
    if (bot_tick != nullptr && !bot_tick->active_self() &&
        op_bonus_score >= rules::upper_bonus_from) {
        op_score += rules::upper_bonus;
        if (op_score_text != nullptr) {
            op_score_text->text = std::to_string(op_score);
        }
        bot_tick->set_active(true);
    }
    if (bonus_my_sum_text != nullptr) {
        bonus_my_sum_text->text = std::to_string(my_bonus_score);
    }
    if (bonus_bot_sum_text != nullptr) {
        bonus_bot_sum_text->text = std::to_string(op_bonus_score);
    }
}

// ---------------------------------------------------------------------------------------------
// Match flow

void GameManager::set_sizes() {
    const int width = engine().device().screen_width();
    const int height = engine().device().screen_height();
    if (width <= 0 || height <= 0) {
        // No screen to measure: keep the table as it was built.
        engine().log().line("GameManager.set_sizes: the screen has no size (" +
                            std::to_string(width) + " x " + std::to_string(height) +
                            "); the layout keeps scale 1");
        scale = 1.0f;
        return;
    }
    // The canvas is 1920 units high, so a screen taller than 16:9 is narrower than the table's
    // 1080: the parts of the table tagged "size" shrink to the screen's width. A 16:9 screen sets
    // them to 1; a wider one leaves them as they are.
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    scale = 1.7777778f / ratio;
    if (scale > 1.0f) {
        scale = 1.0f;
        return;
    }
    for (platform::SceneObject* o : engine().find_objects_with_tag("size")) {
        o->set_local_scale(platform::Vec3(scale));
    }
}

void GameManager::set_roll_button_enabled(bool enabled) {
    if (roll_button != nullptr) {
        if (auto* b = roll_button->get_component<platform::Button>()) {
            b->interactable = enabled;
        }
    }
}

void GameManager::set_play_button_enabled(bool enabled) {
    if (play_button != nullptr) {
        play_button->interactable = enabled;
    }
}

bool GameManager::roll_is_assisted() {
    const platform::PreferenceStore& prefs = engine().prefs();
    dice_assist::Situation s;
    s.my_score = my_score;
    s.op_score = op_score;
    s.positive_winner = prefs.get_int(keys::positive_winner, 0);
    s.is_multi = isMulti;
    s.number_of_play = prefs.get_int(keys::number_of_play, 0);
    return dice_assist::decide(s, engine().random());
}

void GameManager::roll_assisted() {
    const int t = dice_assist::threshold(engine().prefs().get_int(keys::number_of_play, 0));
    int running = 5;
    for (Dice* die : dice_list) {
        if (die->isLocked) {
            running = die->value;
            continue;
        }
        running = dice_assist::next_face(running, t, engine().random());
        die->roll_the_dice(running);
    }
}

void GameManager::roll_all_dice() {
    // A finished match stays finished: its full sheet is never rolled on.
    if (turn == Turn::Bot || count == -1 || state == State::GameOver || check_game_over()) {
        return;
    }
    if (Coach::instance != nullptr) {
        Coach::instance->before_roll(); // weighs the holds against the coach's best
    }
    analytics_events::roll_button(engine().analytics(), step, my_score, op_score);
    const bool assisted = roll_is_assisted();
    set_roll_button_enabled(false);
    set_play_button_enabled(false);
    if (count == 0 && extra_roll_button != nullptr) {
        offer_tween_.kill();
        extra_roll_button->set_active(true);
        offer_tween_ = platform::tween::scale(*extra_roll_button, 1.0f, offer_time)
                           .set_ease(platform::Ease::OutBack);
    }
    if (count >= 0) {
        scale_light(static_cast<std::size_t>(count), false);
    }
    count -= 1;
    if (assisted) {
        roll_assisted();
    } else {
        for (Dice* die : dice_list) {
            if (!die->isLocked) {
                die->roll_the_dice(-1);
            }
        }
    }
    get_dice_values();
    rolling_ = true;
    // The faces are decided: saved in this frame, so a kill while they tumble is no new roll.
    save_turn();
    start_routine(wait_for_previews_routine());
}

void GameManager::extra_roll() {
    count = 0;
    scale_light(0, true);
    hide_extra_roll_offer();
    // The roll button comes back at once when the dice are at rest; a throw still settling
    // brings it back itself (the preview routine).
    const Dice* die = not_unlock_dice();
    const bool settled = die == nullptr || die->tween.empty() || !die->tween.is_active();
    if (turn == Turn::Player && settled && !check_game_over()) {
        set_roll_button_enabled(true);
    }
    save_turn();
}

void GameManager::scale_light(std::size_t index, bool shown) {
    if (index >= lights.size() || lights[index] == nullptr) {
        return;
    }
    platform::SceneObject* light = lights[index];
    platform::TweenHandle* handle = index < light_tweens_.size() ? &light_tweens_[index] : nullptr;
    if (handle != nullptr) {
        handle->kill();
    }
    platform::TweenHandle started;
    if (shown) {
        light->set_active(true);
        started = platform::tween::scale(*light, 1.0f, light_time);
    } else {
        started = platform::tween::scale(*light, 0.0f, light_time).on_complete([light] {
            light->set_active(false);
        });
    }
    if (handle != nullptr) {
        *handle = started;
    }
}

void GameManager::show_rewarded_ad() {
    // The advert controller grants the roll later, through extra_roll, when the player earns the
    // reward; nothing is granted here.
    if (AdMobManager* ads = AdMobManager::instance) {
        ads->ShowRewardedAd();
    } else {
        engine().log().line("GameManager.show_rewarded_ad: no advert controller is running; no "
                            "advert is shown");
    }
}

void GameManager::hide_extra_roll_offer() {
    if (extra_roll_button == nullptr) {
        return;
    }
    platform::SceneObject* offer = extra_roll_button;
    offer_tween_.kill();
    offer_tween_ = platform::tween::scale(*offer, 0.0f, offer_time)
                       .set_ease(platform::Ease::InBack)
                       .on_complete([offer] { offer->set_active(false); });
}

void GameManager::reset_counter() {
    count = 2;
    for (std::size_t i = 0; i < lights.size(); ++i) {
        scale_light(i, true);
    }
}

void GameManager::get_dice_values() {
    for (std::size_t i = 0; i < dice_list.size() && i < dice_values.size(); ++i) {
        dice_values[i] = dice_list[i]->value;
    }
}

void GameManager::get_op_dice_values() {
    for (std::size_t i = 0; i < op_dice_list.size() && i < dice_values.size(); ++i) {
        dice_values[i] = op_dice_list[i]->value;
    }
}

Dice* GameManager::not_unlock_dice() const {
    for (Dice* die : dice_list) {
        if (!die->isLocked) {
            return die;
        }
    }
    return dice_list.empty() ? nullptr : dice_list.front();
}

void GameManager::change_turn() {
    if (my_score_text != nullptr) {
        my_score_text->text = std::to_string(my_score);
    }
    if (op_score_text != nullptr) {
        op_score_text->text = std::to_string(op_score);
    }
    if (turn == Turn::Player) {
        set_play_button_enabled(false);
        set_roll_button_enabled(false);
        hide_extra_roll_offer();
        reset_counter();
        turn = Turn::Bot;
        if (panel != nullptr) {
            panel->set_active(true);
        }
        clear_previews();
        // The opponent's turn draws from here on: a match taken up again in it starts from this
        // state again (nothing else draws between this point and the opponent's first throw).
        bot_turn_random_ = engine().random().state();
        save_match();
        if (Bot::instance != nullptr) {
            Bot::instance->play();
        } else {
            engine().log().line("GameManager.change_turn: no opponent in this scene");
        }
        return;
    }
    set_roll_button_enabled(true);
    turn = Turn::Player;
    if (Bot::instance != nullptr) {
        Bot::instance->close_bot_panel();
    }
    if (panel != nullptr) {
        panel->set_active(false);
    }
    // Also when the match is over: the end panel settles it and removes the save in one frame.
    save_match();
    if (check_game_over()) {
        // Both sheets are full: no further turn begins; the end-of-match panel takes over.
        set_roll_button_enabled(false);
        if (!open_end_panel || !open_end_panel()) {
            engine().log().line("GameManager: both sheets are full; no end-of-match panel is in "
                                "this scene");
        }
    }
}

bool GameManager::check_game_over() const {
    return read_sheets(*this).player.free_count() == 0;
}

// Outside the sheet nothing can be written: such a category counts as filled.
bool GameManager::player_filled(int category) const {
    return !read_sheets(*this).player.is_free(category);
}

bool GameManager::opponent_filled(int category) const {
    return !read_sheets(*this).opponent.is_free(category);
}

} // namespace yatzy
