// The match runner's way through the menu, the table and the end panel, by clicks on the
// registered controls and frames of virtual time.
#include "main/sim/match_runner.h"

#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

#include "art/game_art.h"
#include "base/stored_keys.h"
#include "main/headless_accounts.h"
#include "match/bot_odds.h"
#include "match/coach.h"
#include "match/coach_advice.h"
#include "match/coach_tables.h"
#include "match/coach_win.h"
#include "match/dice.h"
#include "match/dice_assist.h"
#include "match/game_manager.h"
#include "match/sheet_position.h"
#include "progress/menu.h"
#include "scenes/scenes.h"
#include "solver/endgame_solver.h"

#include <algorithm>
#include <stdexcept>

namespace yatzy::sim {

namespace {

// Thrown by a step that cannot go on and caught in play_one, which turns it into the record's
// error text.
struct Stuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One SplitMix64 step. Adding, xor-shifting and multiplying by an odd number are each reversible
// in 64 bits, so different inputs give different outputs.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::string indexed(const char* list, int i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

GameManager& game() {
    if (GameManager::instance == nullptr) {
        throw Stuck("the game scene has no match controller");
    }
    return *GameManager::instance;
}

bool roll_button_enabled() {
    const GameManager& gm = game();
    const auto* b = gm.roll_button ? gm.roll_button->get_component<platform::Button>() : nullptr;
    return b != nullptr && b->interactable;
}

} // namespace

std::uint64_t match_seed(std::uint64_t run_seed, int index) {
    // Depends on the run's seed and the index alone, so a match gets the same seed whichever job
    // plays it, and no two indexes of a run share one.
    return mix(mix(run_seed) ^ static_cast<std::uint64_t>(index));
}

MatchRunner::MatchRunner(RunOptions options)
    : options_(options)
    , backend_(with_accounts(options.app->settings)) {
    art::install(engine());
    register_app(engine(), *options_.app);
    backend_.device().set_network(true);
    dice_assist::set_allowed(options_.dice_assist);
    // The coach's chances are worked out when asked: the match must not run ahead of them.
    CoachWin::set_synchronous(true);
}

MatchRunner::~MatchRunner() = default;

// The start scene is loaded once, so each match begins from the coins and progress the previous
// one left. A failed match is the last record returned, because the engine may have stopped
// anywhere on the way; JobPool fills in the others.
std::vector<MatchRecord> MatchRunner::play(int first, int count) {
    std::vector<MatchRecord> out;
    engine().load_scene_now(start_scene);
    for (int i = first; i < first + count; ++i) {
        out.push_back(play_one(i));
        if (!out.back().error.empty()) {
            break;
        }
    }
    return out;
}

void MatchRunner::frame() {
    backend_.frame();
    after_frame();
}

void MatchRunner::after_frame() {
    // Clicks come here directly, without frame(), and so count as a frame too.
    ++frames_;
    if (options_.after_frame) {
        options_.after_frame(engine());
    }
}

void MatchRunner::advance(double seconds) {
    // The small margin keeps rounding in the summed time from costing one more frame: at
    // 0.4999999999 of 0.5 s the wait is over.
    const double end = engine().time() + seconds - 1e-9;
    while (engine().time() < end) {
        frame();
    }
}

// The condition is tested before the clock, so one that already holds costs no frame and one that
// comes true on the last frame still counts. The limit is in engine time, not real time.
void MatchRunner::wait_for(const std::function<bool()>& done, double limit, const char* what) {
    const double end = engine().time() + limit;
    while (!done()) {
        if (engine().time() > end) {
            throw Stuck(std::string("waited ") + std::to_string(static_cast<int>(limit)) +
                        " s for " + what);
        }
        frame();
    }
}

void MatchRunner::click(const std::string& name) {
    platform::SceneObject* o = engine().registry().find(name);
    if (o == nullptr) {
        throw Stuck("nothing is registered as " + name);
    }
    // The name of the object that took the click is compared too: something lying over the target
    // could take it, and the match would go on from a wrong state.
    if (!backend_.click(*o) || engine().last_click_name() != name) {
        throw Stuck("a click on " + name + " went to " +
                    (engine().last_click_name().empty() ? std::string("nothing")
                                                        : engine().last_click_name()));
    }
    after_frame();
}

bool MatchRunner::shown(const std::string& name) {
    const platform::SceneObject* o = engine().registry().find(name);
    return o != nullptr && o->active_in_hierarchy();
}

// The menu at rest: the day's gift collected and the stake chosen.
void MatchRunner::prepare_menu() {
    wait_for([this] { return engine().active_scene() == "menu" && Menu::instance != nullptr; }, 5.0,
             "the menu");
    frame();
    if (shown("DailyReward.close_gift")) {
        advance(0.5);
        click("DailyReward.close_gift");
        advance(0.5);
    }
    set_stake();
}

void MatchRunner::set_stake() {
    // The limit ends a search that cannot succeed: if the bets went from 100 straight to 200, a
    // stake of 150 would click up and down until the 20 tries were used, and the check below would
    // throw.
    for (int guard = 0; guard < 20 && Menu::instance->bet != options_.stake; ++guard) {
        click(Menu::instance->bet < options_.stake ? "Menu.move_up_bet" : "Menu.move_down_bet");
    }
    if (Menu::instance->bet != options_.stake) {
        throw Stuck("the menu does not offer a stake of " + std::to_string(options_.stake));
    }
}

Sheet MatchRunner::sheet() const {
    const GameManager& gm = game();
    const SheetPosition p = read_sheets(gm);
    Sheet s;
    for (std::size_t c = 0; c < s.free.size(); ++c) {
        s.free[c] = p.player.is_free(static_cast<int>(c));
    }
    s.upper_sum = p.player.upper_sum;
    s.bonus_given = p.player.upper_bonus;
    s.yatzy_bonus_open = !s.free[static_cast<std::size_t>(rules::yatzy)] && !p.yatzy_bonus;
    return s;
}

// The coach's choice, for points or to win: its verdict on the throw, roll again with its hold or
// write its category.
Decision MatchRunner::coach_decision(const GameManager& gm) {
    const solver::ValueTable* table = CoachTables::table();
    if (table == nullptr) {
        throw Stuck("the coach's table is not loaded");
    }
    CoachAdvice a;
    if (options_.player == SimPlayer::win) {
        if (Coach::instance == nullptr) {
            throw Stuck("the game scene has no coach");
        }
        Coach::instance->mode = CoachMode::win;
        // Before the last turns it plays as for points: the estimates are only for --chances.
        Coach::instance->win(*table).set_estimates(options_.chances);
        a = Coach::instance->advice(*table);
    } else {
        a = advise(gm, *table);
    }
    Decision d;
    if (a.decision == CoachAdvice::Decision::hold && a.roll_again) {
        d.roll_again = true;
        d.hold = a.hold;
    } else {
        d.category = a.best_category;
    }
    return d;
}

// Runs before the first roll of a turn. When the table, the position or the coach is missing, the
// record is left as it was and the match goes on.
void MatchRunner::note_chance(MatchRecord& r) {
    const solver::ValueTable* table = CoachTables::table();
    const GameManager& gm = game();
    const std::optional<MatchPosition> at = match_position(gm);
    if (options_.player == SimPlayer::careful || table == nullptr || !at || gm.step < 0 ||
        gm.step >= 13 || Coach::instance == nullptr) {
        return;
    }
    const int left = at->opponent.free_count();
    const int window = CoachWin::exact_window();
    // Without the chances option, just the turn with exactly `window` categories left is worked
    // out: with a window of 3, turns with 4 or more left and with 2 or 1 left return here.
    if (left != window && !options_.chances) {
        return;
    }
    std::optional<double> chance;
    if (options_.player == SimPlayer::optimal && left <= window) {
        // The coach's play for points, exactly: its own solve.
        if (!for_points_) {
            // Built once per match and kept for its later turns; play_one drops it before the next
            // match.
            for_points_ = std::make_unique<solver::EndgameSolver>(bot_odds::opponent(gm.isMulti),
                                                                  window, table);
        }
        for_points_->add_root(at->player, at->opponent, false);
        for_points_->run();
        chance = for_points_->chance(at->player, at->opponent, false, at->lead);
    } else {
        CoachWin& w = Coach::instance->win(*table);
        w.set_estimates(options_.chances);
        w.request(*at);
        if (const auto c = w.chance(*at, table->value(at->player))) {
            chance = c->value;
        }
    }
    if (!chance) {
        return;
    }
    if (left == window) {
        r.predicted = *chance;
    }
    if (options_.chances) {
        r.chances[static_cast<std::size_t>(gm.step)] = *chance;
    }
}

// Rolls until the automatic player stops or no roll is left, then writes its category.
void MatchRunner::play_turn() {
    wait_for([] { return game().turn == GameManager::Turn::Player && roll_button_enabled(); }, 60.0,
             "the player's turn");
    if (current_ != nullptr) {
        note_chance(*current_);
    }
    for (;;) {
        click("GameManager.roll_button");
        // wait_for tests its condition first, so this frame lets the roll begin; otherwise dice
        // not yet moving could pass as settled.
        frame();
        wait_for([] { return !game().is_rolling(); }, 10.0, "the dice to settle");
        GameManager& gm = game();
        std::array<int, 5> dice{};
        for (std::size_t i = 0; i < 5; ++i) {
            dice[i] = gm.dice_list[i]->value;
        }
        // The count runs one below the rolls left: -1 gives decide 0 and makes it write, 1 gives
        // it 2 rolls to plan with.
        const Decision d = options_.player != SimPlayer::careful
                               ? coach_decision(gm)
                               : player_.decide(dice, sheet(), gm.count + 1);
        if (!d.roll_again) {
            click(indexed("GameManager.writers", d.category));
            click("GameManager.play_button");
            break;
        }
        for (int i = 0; i < 5; ++i) {
            // A click flips a lock, and locks may still stand from the last throw, so just the
            // dice that differ are clicked. With dice 1 and 3 locked and 1 and 4 wanted, those are
            // dice 3 and 4.
            if (gm.dice_list[static_cast<std::size_t>(i)]->isLocked !=
                d.hold[static_cast<std::size_t>(i)]) {
                click(indexed("GameManager.dice_list", i));
            }
        }
    }
    // The opponent's turn must be seen first: right after the click the turn can still be the
    // player's, and the second wait would end at once.
    wait_for([] { return game().turn == GameManager::Turn::Bot; }, 10.0, "the player's mark");
    wait_for([] { return game().turn == GameManager::Turn::Player; }, 60.0, "the opponent's turn");
}

MatchRecord MatchRunner::play_one(int index) {
    MatchRecord r;
    r.index = index;
    // Lets play_turn note chances in this record. The record is a local, so the pointer is cleared
    // again before returning.
    current_ = &r;
    for_points_.reset();
    const long long frames_before = frames_;
    const double time_before = engine().time();
    try {
        prepare_menu();
        // Read after the day's gift is collected and before the match is started, so the
        // difference leaves the gift out and takes in what the match itself costs and pays.
        const int coins_before = engine().prefs().find(yatzy::keys::coins).value_or(0);
        // Seeded once the menu is ready, so random numbers drawn by earlier matches or by reaching
        // the menu do not shift this one.
        engine().random().seed(match_seed(options_.seed, index));
        click(options_.multi ? "Menu.open_choosing_multi" : "Menu.open_choosing");
        advance(0.5);
        click("Menu.play");
        frame();
        if (shown("Menu.not_enough_panel")) {
            throw Stuck("not enough coins for the stake");
        }
        wait_for([this] { return engine().active_scene() == "game" && GameManager::instance; },
                 15.0, "the game scene");
        frame();
        while (!game().check_game_over()) {
            play_turn();
        }
        wait_for([this] { return shown("PopUps.winlost_panel"); }, 5.0, "the end panel");
        advance(0.6);
        if (shown("Rate.rate_panel")) {
            click("Rate.rate_later");
            advance(0.5);
        }
        // The scores come from the game's controller, so they are read before the exit click
        // leaves its scene.
        r.my_total = game().my_score;
        r.op_total = game().op_score;
        r.coins_delta = engine().prefs().find(yatzy::keys::coins).value_or(0) - coins_before;
        r.level = engine().prefs().find(yatzy::keys::user_level).value_or(1);
        click("PopUps.exit");
        frame();
    } catch (const Stuck& e) {
        // Totals not yet read keep their defaults; frames and seconds are filled in below for a
        // failed match too.
        r.error = "match " + std::to_string(index) + ": " + e.what();
    }
    r.frames = frames_ - frames_before;
    r.seconds = engine().time() - time_before;
    current_ = nullptr;
    return r;
}

} // namespace yatzy::sim
