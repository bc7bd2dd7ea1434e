// The match controller's score sheet: the previews after each roll, the player's choice, and the
// marking of a category by either side with the dice's flight to the sheet.
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/services/analytics.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/tweens.h"

#include "base/analytics_events.h"
#include "base/stored_keys.h"
#include "base/stored_math.h"
#include "match/coach.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "match/scoring.h"
#include "match/writer.h"
#include "presentation/sounds.h"
#include "rules/sheet_rules.h"

#include <algorithm>
#include <functional>

namespace yatzy {

namespace {

constexpr platform::Color white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float flight_time = 1.0f;
constexpr float flight_stagger = 0.1f;

// Where a side's dice fly: the sheet label's world position on the table's plane.
platform::Vec3 flight_target(const platform::Label& label) {
    platform::Vec3 target = label.object().position();
    target.z = 0.0f;
    return target;
}

// Tumbles a side's dice and flies them, one after the other, into the sheet label while they
// shrink; the last die's arrival runs `landed`. Held dice must have been released before.
void fly_to_sheet(const std::vector<Dice*>& dice, platform::Vec3 target,
                  std::function<void()> landed) {
    if (dice.empty()) {
        landed();
        return;
    }
    for (std::size_t a = 0; a < dice.size(); ++a) {
        Dice& die = *dice[a];
        die.roll();
        const float delay = flight_stagger * static_cast<float>(a);
        platform::tween::scale(die.object(), 0.0f, flight_time)
            .set_ease(platform::Ease::InCirc)
            .set_delay(delay + flight_stagger);
        platform::Tween& move = platform::tween::move(die.object(), target, flight_time)
                                    .set_ease(platform::Ease::InBack)
                                    .set_delay(delay);
        if (a + 1 == dice.size()) {
            move.on_complete(std::move(landed));
        }
        die.tween_move = move;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Previews

void GameManager::set_previews_for_player() {
    for (platform::Label* label : preview_texts) {
        label->text.clear();
        label->color = white;
    }
    const int n = static_cast<int>(preview_texts.size());
    for (int i = 0; i < n; ++i) {
        if (!player_filled(i)) {
            preview_texts[static_cast<std::size_t>(i)]->text =
                std::to_string(scoring::score_category(dice_values, i));
        }
    }
    for (std::size_t c = 0; c < writers.size(); ++c) {
        if (!player_filled(static_cast<int>(c))) {
            writers[c]->chosen = false;
        }
    }
}

void GameManager::clear_previews() {
    for (platform::Label* label : preview_texts) {
        label->text.clear();
    }
}

void GameManager::reset_preview_chosen() {
    for (std::size_t c = 0; c < writers.size(); ++c) {
        if (!player_filled(static_cast<int>(c))) {
            writers[c]->chosen = false;
            if (writers[c]->text != nullptr) {
                writers[c]->text->color = white;
            }
        }
    }
}

platform::Routine GameManager::wait_for_previews_routine() {
    Dice* die = not_unlock_dice();
    if (die != nullptr && !die->tween.empty()) {
        co_await platform::completion(die->tween);
    }
    // With no roll left the button looks and acts disabled until an extra roll is bought.
    set_roll_button_enabled(count >= 0);
    rolling_ = false;
    if (my_score == 0) {
        start_routine(hint_routine());
    }
    set_previews_for_player();
}

void GameManager::wait_for_previews() {
    start_routine(wait_for_previews_routine());
}

bool GameManager::is_player_marking() const {
    for (const Dice* die : dice_list) {
        if (die->tween_move.is_active()) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Marking

void GameManager::set_marked() {
    if (turn == Turn::Bot) {
        return;
    }
    const int n = static_cast<int>(std::min(preview_texts.size(), writers.size()));
    int index = -1;
    for (int i = 0; i < n; ++i) {
        if (writers[static_cast<std::size_t>(i)]->chosen && !player_filled(i)) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        return;
    }
    Writer& cell = *writers[static_cast<std::size_t>(index)];
    if (Coach::instance != nullptr) {
        Coach::instance->before_mark(index); // weighs the category against the coach's best
    }
    marking_ = true;
    step += 1;
    set_play_button_enabled(false);
    set_roll_button_enabled(false);
    if (index <= 5) {
        my_bonus_score += cell.score;
    }
    platform::PreferenceStore& prefs = engine().prefs();
    if (prefs.get_int(keys::user_level, 1) == 1) {
        analytics_events::play_button(engine().analytics(), step, my_score, op_score);
    }
    if (yahtzee() == rules::yatzy_score) {
        prefs.set_int(keys::total_yatzy, stored_math::add(prefs.get_int(keys::total_yatzy, 0), 1));
    }
    const platform::Vec3 target = flight_target(*main_my_texts[static_cast<std::size_t>(index)]);
    for (Dice* die : dice_list) {
        if (die->isLocked) {
            die->lock_unlock();
        }
    }
    fly_to_sheet(dice_list, target, [this, index] { complete_player_mark(index); });
    check_bonus();
}

void GameManager::complete_player_mark(int index) {
    const auto i = static_cast<std::size_t>(index);
    // Five alike again after Yatzy was written (50 or a scratch) earn the bonus, once.
    const bool yatzy_written = player_filled(rules::yatzy);
    if (yahtzee() == rules::yatzy_score && !player_yatzy && yatzy_written) {
        player_yatzy = true;
        my_score += rules::yatzy_bonus;
        shake_yatzy_transform();
    }
    if (Sounds::instance != nullptr) {
        Sounds::instance->drop_sound();
    }
    main_my_texts[i]->text = preview_texts[i]->text;
    my_score += writers[i]->score;
    marking_ = false;
    change_turn();
}

void GameManager::set_op_marked(int index, int score) {
    if (index < 0 || index >= static_cast<int>(main_op_texts.size())) {
        // Nothing to write into: hand the turn back rather than leave the match waiting.
        engine().log().line("GameManager.set_op_marked: no opponent's cell " +
                            std::to_string(index) + "; the turn passes without a mark");
        change_turn();
        return;
    }
    if (Coach::instance != nullptr) {
        Coach::instance->before_op_mark(index, score); // the player's next turn is known now
    }
    marking_ = true;
    if (index <= 5) {
        op_bonus_score += score;
    }
    const platform::Vec3 target = flight_target(*main_op_texts[static_cast<std::size_t>(index)]);
    fly_to_sheet(op_dice_list, target, [this, index, score] { complete_op_mark(index, score); });
    check_bonus();
}

void GameManager::complete_op_mark(int index, int score) {
    if (Sounds::instance != nullptr) {
        Sounds::instance->drop_sound();
    }
    main_op_texts[static_cast<std::size_t>(index)]->text = std::to_string(score);
    op_score += score;
    marking_ = false;
    change_turn();
}

} // namespace yatzy
