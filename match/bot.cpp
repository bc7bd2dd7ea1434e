// The opponent's panel, throws, hold rule and the two routines of its turn.
#include "match/bot.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"
#include "platform/ui/label.h"
#include "platform/ui/tweens.h"

#include "base/setting_row.h"
#include "match/bot_choice.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "match/scoring.h"
#include "match/sheet_position.h"

#include <string>

namespace yatzy {

// Runs the opponent's turn as a chain of callbacks and coroutines. Opening the panel starts
// `bot_ai`, which throws, looks, judges and holds until a stop or the third throw, then starts
// `play_routine`, which picks a category and writes it through `GameManager`. The rules themselves
// live in `bot_choice`; `count`, `values`, `index` and `max_value` carry the state across the
// waits. Random draws come from the engine's shared generator, so adding, dropping or reordering
// one changes the rest of a seeded match.
Bot* Bot::instance = nullptr;

namespace {

constexpr float panel_slide_time = 0.5f;
constexpr float panel_grow_delay = 1.0f;
constexpr float panel_grow_time = 0.5f;
constexpr float panel_close_delay = 0.3f;
constexpr float panel_close_time = 0.3f;
// The fast pace: the opponent's own waits (before its first throw, between its throws and before
// it writes) take this share of their time. Its dice tumble as long as ever and every draw comes
// in the same order, so its decisions and the whole match are the same; only the pauses are
// shorter.
constexpr double fast_pace = 0.3;
// The look at the dice once a throw has landed, before it is judged: as long at every pace, so
// that each throw, the last one too, is seen at rest before the opponent acts on it.
constexpr double look_time = 0.5;

// What the opponent's decisions read from the match: its dice, the step and its free cells.
bot_choice::Situation situation_of(const GameManager& gm) {
    bot_choice::Situation s;
    // A span, not a copy: the situation is for immediate use and must not be kept across a wait or
    // a new throw.
    s.dice = gm.dice_values;
    s.step = gm.step;
    const SideSheet sheet = read_sheets(gm).opponent;
    for (std::size_t c = 0; c < s.free.size(); ++c) {
        s.free[c] = sheet.is_free(static_cast<int>(c));
    }
    return s;
}

} // namespace

void Bot::awake() {
    if (instance != nullptr) {
        // The duplicate leaves `instance` alone, and the check in `on_destroy` keeps its removal
        // from clearing the first one's pointer.
        object().destroy();
        return;
    }
    values.clear();
    instance = this;
}

void Bot::start() {
    close_bot_panel();
}

void Bot::on_destroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void Bot::play() {
    open_bot_panel();
}

void Bot::open_bot_panel() {
    if (bot_panel == nullptr) {
        start_routine(bot_ai());
        return;
    }
    const float scale = GameManager::instance != nullptr ? GameManager::instance->scale : 1.0f;
    platform::tween::move_local(*bot_panel, {0.0f, 0.0f, 0.0f}, panel_slide_time);
    // The turn begins only when the growth completes. The delay follows the pace but the growth
    // does not: 1.0 + 0.5 s normally, 0.3 + 0.5 s at the fast pace.
    platform::tween::scale(*bot_panel, platform::Vec3(scale), panel_grow_time)
        .set_delay(panel_grow_delay * static_cast<float>(pace()))
        .on_complete([this] { start_routine(bot_ai()); });
}

void Bot::close_bot_panel() {
    if (bot_panel != nullptr) {
        platform::tween::move_local(*bot_panel, {0.0f, 10.0f, 0.0f}, panel_close_time)
            .set_delay(panel_close_delay);
    }
}

void Bot::roll_bot_dice() {
    start_routine(bot_ai());
}

void Bot::roll_all_dice() {
    GameManager* gm = GameManager::instance;
    if (gm == nullptr) {
        engine().log().line("Bot.roll_all_dice: no match is running");
        return;
    }
    platform::Random& random = engine().random();
    // Drawn once per throw, so that in catch-up all dice share the low or high range, and drawn
    // even when the fair branch ignores it.
    const int a = random.range(0, 2);
    const int lead = gm->my_score - gm->op_score;
    for (Dice* die : dice_list) {
        int v = 0;
        // A lead of exactly 20 still gives fair dice; 21 gives the low or high ones. The integer
        // range excludes its upper end, so (3, 7) yields 3 to 6.
        if (lead <= bot_choice::catch_up_above) {
            v = random.range(1, 7);
        } else {
            v = a == 0 ? random.range(1, 4) : random.range(3, 7);
        }
        // The value is drawn before this test, so a held die uses up a draw too and each throw
        // takes the same six draws whatever is held.
        if (!die->isLocked) {
            die->roll_the_dice(v);
        }
    }
    gm->get_op_dice_values();
}

void Bot::locker() {
    const GameManager* gm = GameManager::instance;
    if (gm == nullptr) {
        return;
    }
    const bot_choice::HoldFace hold = bot_choice::hold_face(gm->dice_values);
    if (hold.count < 2) {
        return;
    }
    // The draw happens only for an exact pair, since the count is tested first. Draws 0 to 49
    // leave the pair loose, 50 to 99 hold it; three or more are held without a draw.
    if (hold.count == 2 && engine().random().range(0, 100) < bot_choice::pair_hold_percent) {
        return;
    }
    for (Dice* die : dice_list) {
        // `lock_unlock` toggles, so without the lock test a die held earlier would be released
        // here.
        if (!die->isLocked && die->value == hold.face) {
            die->lock_unlock();
        }
    }
}

Dice* Bot::not_unlock_dice() const {
    // Only unlocked dice were thrown, so one of them has the tween worth waiting for. With all
    // five held the first die stands in, and an empty list gives null, which callers test.
    for (Dice* die : dice_list) {
        if (!die->isLocked) {
            return die;
        }
    }
    return dice_list.empty() ? nullptr : dice_list.front();
}

int Bot::get_max_value(bool last_chance) {
    if (GameManager::instance == nullptr) {
        values.clear();
        // With no match running, -1 lies below every threshold, so the turn keeps throwing until
        // `count` runs out.
        return -1;
    }
    return bot_choice::stop_value(situation_of(*GameManager::instance), last_chance, values);
}

void Bot::final_choice() {
    if (GameManager::instance == nullptr) {
        return;
    }
    const bot_choice::Choice c =
        bot_choice::final_choice(situation_of(*GameManager::instance), values);
    index = c.index;
    max_value = c.max_value;
}

double Bot::pace() const {
    return setting_rows::opponent_pace.is_on(engine().prefs()) ? fast_pace : 1.0;
}

platform::Routine Bot::bot_ai() {
    platform::DebugLog& log = engine().log();
    // Read once per routine: a change of the setting during the throws takes effect when
    // `play_routine` reads it again.
    const double pace = this->pace();
    if (GameManager::instance != nullptr && GameManager::instance->isMulti) {
        co_await platform::seconds(engine().random().range(0.5f, 1.0f) * pace);
    }
    count = 3;
    log.line("enter count: " + std::to_string(count));
    while (count != 0) {
        // Lowered before the throw, so `count == 0` below means that the last throw is on the
        // table. A `continue` then ends the loop after its wait.
        count -= 1;
        roll_all_dice();
        if (Dice* die = not_unlock_dice()) {
            co_await platform::completion(die->tween);
        }
        co_await platform::seconds(look_time);
        const int v = get_max_value(count == 0);
        if (v >= bot_choice::stop_at) {
            log.line("BOOM1: " + std::to_string(v));
            break;
        }
        locker();
        // The + 1 makes 14 reachable. Values of 15 and up have already left the loop, so the
        // threshold decides only the lower ones.
        temp_value_check =
            engine().random().range(bot_choice::threshold_lo, bot_choice::threshold_hi + 1);
        const bool multi = GameManager::instance != nullptr && GameManager::instance->isMulti;
        if (multi) {
            if (v < temp_value_check) {
                co_await platform::seconds(1.0 * pace);
                continue;
            }
            log.line("BOOM2: " + std::to_string(v));
            break;
        }
        const int coin = engine().random().range(0, 100);
        // The coin can force another throw even when the value is good enough: with value 10 and
        // threshold 8, coin 30 throws again and coin 70 stops.
        if (coin < bot_choice::go_on_percent || v < temp_value_check) {
            co_await platform::seconds(1.0 * pace);
            continue;
        }
        log.line("BOOM4: " + std::to_string(v));
        break;
    }
    log.line("exit count: " + std::to_string(count));
    // Holds last for one turn only; a die left locked would keep its old value in the opponent's
    // next throws.
    for (Dice* die : dice_list) {
        if (die->isLocked) {
            die->lock_unlock();
        }
    }
    start_routine(play_routine());
}

platform::Routine Bot::play_routine() {
    if (Dice* die = not_unlock_dice()) {
        co_await platform::completion(die->tween);
    }
    const double pace = this->pace();
    co_await platform::seconds(0.2 * pace);
    // The choice is stored in members before the wait, and the match is looked up again after it
    // because it may have ended meanwhile.
    final_choice();
    co_await platform::seconds(1.0 * pace);
    if (GameManager::instance != nullptr) {
        GameManager::instance->set_op_marked(index, max_value);
    } else {
        engine().log().line("Bot.play_routine: no match to write into");
    }
}

} // namespace yatzy
