// The match controller's table effects: the pulses of the roll and play buttons, the Yatzy
// emblem, and the hint that makes the best free category pulse for a player without points (the
// coach's verdict instead while the coach is on).
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/tweens.h"

#include "base/stored_keys.h"
#include "match/coach.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "match/scoring.h"

#include <algorithm>

namespace yatzy {

namespace {

// The player's reduced-motion setting: no shake and no growing pulses (colour pulses stay, and the
// dice still tumble).
bool reduced_motion(const platform::Engine& engine) {
    return engine.prefs().get_int(yatzy::keys::reduced_motion, 0) != 0;
}

// How far the pulses grow: enough to catch the eye while the grown button or caption stays inside
// its panel and clear of its neighbours.
constexpr float roll_pulse_peak = 1.12f;
constexpr float play_pulse_peak = 1.12f;
constexpr float hint_pulse_peak = 1.08f;

// Grows an object to `peak` and back to 1, twice.
void pulse(platform::SceneObject& target, float peak) {
    platform::Sequence& s = platform::tween::sequence(target.engine());
    s.append(platform::tween::scale(target, peak, 0.5f));
    s.append(platform::tween::scale(target, 1.0f, 0.5f));
    s.set_loops(2);
}

} // namespace

void GameManager::roll_me_animation() {
    if (roll_button != nullptr && !reduced_motion(engine())) {
        pulse(*roll_button, roll_pulse_peak);
    }
}

void GameManager::play_animation() {
    if (play_button != nullptr && !reduced_motion(engine())) {
        pulse(play_button->object(), play_pulse_peak);
    }
}

void GameManager::shake_yatzy_transform() {
    if (yatzy_transform == nullptr || reduced_motion(engine())) {
        return;
    }
    platform::SceneObject* emblem = yatzy_transform;
    platform::tween::shake_rotation(*emblem, 2.0f, {0.0f, 0.0f, 90.0f}, 5, 10.0f, true);
    platform::tween::scale(*emblem, 1.5f, 0.5f).on_complete([emblem] {
        platform::tween::scale(*emblem, 1.0f, 0.5f).set_delay(0.5f);
    });
}

void GameManager::hint() {
    start_routine(hint_routine());
}

platform::Routine GameManager::hint_routine() {
    const int generation = ++hint_generation_;
    Dice* die = not_unlock_dice();
    if (die != nullptr) {
        co_await platform::completion(die->tween);
    }
    values.clear();
    for (int c = 0; c < scoring::chance; ++c) {
        values.push_back(player_filled(c) ? -1 : scoring::score_category(dice_values, c));
    }
    const int best = *std::max_element(values.begin(), values.end());
    const int sum = get_all_sum();
    int chance = sum;
    if (best != -1) {
        if (best > 9 || sum <= 20 || player_filled(scoring::chance)) {
            chance = -1;
        }
    }
    values.push_back(chance);
    const auto top = std::max_element(values.begin(), values.end()); // first of the largest
    const int hinted = static_cast<int>(top - values.begin());

    co_await platform::seconds(0.7);
    if (play_button != nullptr && play_button->interactable) {
        co_return;
    }
    while (turn == Turn::Player && !(play_button != nullptr && play_button->interactable)) {
        int pulsed = hinted;
        if (const Coach* coach = Coach::instance; coach != nullptr && coach->is_on) {
            // While the coach is on its advice replaces the hint, in one voice: only the latest
            // roll's hint goes on, and it lights the category the coach says to write, or nothing
            // while the coach says roll again (its marks show the dice to hold).
            if (generation != hint_generation_) {
                co_return;
            }
            if (const auto verdict = coach->verdict()) {
                pulsed = verdict->roll_again ? -1 : verdict->category;
            }
        }
        if (pulsed >= 0) {
            hint_animation(pulsed);
        }
        co_await platform::seconds(5.0);
    }
}

void GameManager::hint_animation(int i) {
    if (i < 0 || i >= static_cast<int>(preview_texts.size())) {
        return;
    }
    platform::SceneObject* holder = preview_texts[static_cast<std::size_t>(i)]->object().parent();
    platform::SceneObject* cell = holder != nullptr ? holder->parent() : nullptr;
    if (cell == nullptr || cell->child_count() == 0) {
        engine().log().line("GameManager.hint_animation: category " + std::to_string(i) +
                            " has no cell background");
        return;
    }
    platform::SceneObject& target = cell->child(0);
    if (!reduced_motion(engine())) {
        platform::Sequence& grow = platform::tween::sequence(engine());
        grow.append(platform::tween::scale(target, hint_pulse_peak, 0.7f));
        grow.append(platform::tween::scale(target, 1.0f, 0.3f));
        grow.set_loops(2);
    }
    if (auto* image = target.get_component<platform::Image>()) {
        platform::Sequence& tint = platform::tween::sequence(engine());
        tint.append(platform::tween::color(*image, {0.0f, 1.0f, 0.0f, 1.0f}, 0.5f));
        tint.append(platform::tween::color(*image, {1.0f, 1.0f, 1.0f, 1.0f}, 0.5f));
        tint.set_loops(2);
    }
}

} // namespace yatzy
