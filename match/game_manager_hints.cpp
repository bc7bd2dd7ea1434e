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

#include "base/setting_row.h"
#include "match/coach.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "match/scoring.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace yatzy {

namespace {

// The player's reduced-motion setting: no shake and no growing pulses (colour pulses stay, and the
// dice still tumble).
bool reduced_motion(const platform::Engine& engine) {
    return yatzy::setting_rows::reduced_motion.is_on(engine.prefs());
}

constexpr float roll_pulse_peak = 1.2f;
constexpr float play_pulse_peak = 1.4f;
constexpr float hint_pulse_peak = 1.3f;

// Over every sibling (a scene's own orders stay in single figures).
constexpr int raised_order = 100;

// Keeps a pulsing object drawn whole while it grows: it and its parents below the root it hangs
// from are drawn over their siblings (a neighbouring cell, the extra-roll offer over the play
// button) while any pulse of it runs, and go back to their own orders after the last. A component
// on the pulsing object, added with its first pulse.
class RaisedWhilePulsing : public platform::Component {
public:
    void begin() {
        if (count_++ > 0) {
            return;
        }
        for (platform::SceneObject* o = &object(); o->parent() != nullptr; o = o->parent()) {
            saved_.push_back({o, o->order()});
            o->set_order(raised_order);
        }
    }

    void end() {
        if (count_ == 0 || --count_ > 0) {
            return;
        }
        for (const auto& [o, order] : saved_) {
            o->set_order(order);
        }
        saved_.clear();
    }

    static RaisedWhilePulsing& of(platform::SceneObject& target) {
        auto* raised = target.get_component<RaisedWhilePulsing>();
        return raised != nullptr ? *raised : target.add_component<RaisedWhilePulsing>();
    }

private:
    int count_ = 0;
    std::vector<std::pair<platform::SceneObject*, int>> saved_;
};

// The pulse's growth: to `peak` over `up` seconds and back to 1 over `down`, twice, drawn over
// what lies around it meanwhile.
void grow_twice(platform::SceneObject& target, float peak, float up, float down) {
    RaisedWhilePulsing& raised = RaisedWhilePulsing::of(target);
    raised.begin();
    platform::Sequence& s = platform::tween::sequence(target.engine());
    s.append(platform::tween::scale(target, peak, up));
    s.append(platform::tween::scale(target, 1.0f, down));
    s.set_loops(2);
    s.on_complete([&raised] { raised.end(); });
}

} // namespace

void GameManager::roll_me_animation() {
    if (roll_button != nullptr && !reduced_motion(engine())) {
        grow_twice(*roll_button, roll_pulse_peak, 0.5f, 0.5f);
    }
}

void GameManager::play_animation() {
    if (play_button != nullptr && !reduced_motion(engine())) {
        grow_twice(play_button->object(), play_pulse_peak, 0.5f, 0.5f);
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
        grow_twice(target, hint_pulse_peak, 0.7f, 0.3f);
    }
    if (auto* image = target.get_component<platform::Image>()) {
        platform::Sequence& tint = platform::tween::sequence(engine());
        tint.append(platform::tween::color(*image, {0.0f, 1.0f, 0.0f, 1.0f}, 0.5f));
        tint.append(platform::tween::color(*image, {1.0f, 1.0f, 1.0f, 1.0f}, 0.5f));
        tint.set_loops(2);
    }
}

} // namespace yatzy
