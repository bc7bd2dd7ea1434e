// The match controller's save: the match written to the store at every turn boundary (after a
// marking flight, as the turn passes) and at every change of the player's turn, and a saved match
// taken up again when the game scene starts with one waiting. A resumed match comes back where it
// stood: the player's turn with its dice landed, holds, rolls left and offer; the opponent's turn
// played again from its start with the same draws, so it writes what it would have written.
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

#include "match/bot.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "match/sheet_position.h"

#include <string>

namespace yatzy {

namespace {

// A moment for the table to show (and the opponent's panel to settle where the scene's start
// puts it) before a resumed opponent's turn or the end of a finished match goes on.
constexpr double resume_pause = 1.0;

static_assert(SideSheet::free_score == MatchSave::free_cell);

void set_text(platform::Label* label, int value) {
    if (label != nullptr) {
        label->text = std::to_string(value);
    }
}

} // namespace

MatchSave::TurnSave GameManager::turn_under_way() const {
    MatchSave::TurnSave t;
    if (turn == Turn::Bot) {
        t.random = bot_turn_random_;
        return t;
    }
    t.rolls_left = count;
    if (t.has_rolled()) {
        for (std::size_t i = 0; i < dice_list.size() && i < t.faces.size(); ++i) {
            t.faces[i] = dice_list[i]->value;
            t.held[i] = dice_list[i]->isLocked;
        }
    }
    return t;
}

void GameManager::save_match() {
    if (marking_) {
        return; // the sheet is between two turns; the landing saves
    }
    const SheetPosition p = read_sheets(*this);
    for (const SideSheet* side : {&p.player, &p.opponent}) {
        if (!side->unreadable.empty()) {
            engine().log().line("GameManager.save_match: a sheet label holds \"" +
                                side->unreadable + "\"; the match is not saved");
            return;
        }
    }
    MatchSave s = base_;
    s.my = p.player.scores;
    s.op = p.opponent.scores;
    s.my_score = p.player.total;
    s.op_score = p.opponent.total;
    s.my_bonus_score = p.player.upper_sum;
    s.op_bonus_score = p.opponent.upper_sum;
    s.my_tick = p.player.upper_bonus;
    s.bot_tick = p.opponent.upper_bonus;
    s.player_yatzy = p.yatzy_bonus;
    s.step = step;
    s.turn = static_cast<int>(turn);
    s.multi = isMulti;
    s.opened = true;
    s.look = dice_look_;
    s.under_way = turn_under_way();
    match_save::store(engine().prefs(), s);
}

void GameManager::save_turn() {
    if (state != State::GameOver && !check_game_over()) {
        save_match();
    }
}

void GameManager::restore_sheets(const MatchSave& s) {
    for (std::size_t c = 0; c < s.my.size(); ++c) {
        if (c < main_my_texts.size() && s.my[c] != MatchSave::free_cell) {
            set_text(main_my_texts[c], s.my[c]);
        }
        if (c < main_op_texts.size() && s.op[c] != MatchSave::free_cell) {
            set_text(main_op_texts[c], s.op[c]);
        }
    }
    my_score = s.my_score;
    op_score = s.op_score;
    my_bonus_score = s.my_bonus_score;
    op_bonus_score = s.op_bonus_score;
    set_text(my_score_text, my_score);
    set_text(op_score_text, op_score);
    set_text(bonus_my_sum_text, my_bonus_score);
    set_text(bonus_bot_sum_text, op_bonus_score);
    if (my_tick != nullptr) {
        my_tick->set_active(s.my_tick);
    }
    if (bot_tick != nullptr) {
        bot_tick->set_active(s.bot_tick);
    }
    player_yatzy = s.player_yatzy;
    step = s.step;
    turn = s.turn == static_cast<int>(Turn::Bot) ? Turn::Bot : Turn::Player;
    if (turn == Turn::Bot) {
        // As when the player's mark passed the turn: the player's controls wait for it back.
        set_roll_button_enabled(false);
        set_play_button_enabled(false);
        if (panel != nullptr) {
            panel->set_active(true);
        }
    }
    if (turn == Turn::Bot) {
        bot_turn_random_ = s.under_way.random;
    } else {
        restore_player_turn(s.under_way);
    }
    if (turn == Turn::Bot || check_game_over()) {
        start_routine(resume_turn());
    }
}

void GameManager::restore_player_turn(const MatchSave::TurnSave& t) {
    count = t.rolls_left;
    for (std::size_t i = 0; i < lights.size(); ++i) {
        if (lights[i] != nullptr) {
            const bool lit = static_cast<int>(i) <= count;
            lights[i]->set_active(lit);
            lights[i]->set_local_scale(lit ? 1.0f : 0.0f);
        }
    }
    if (!t.has_rolled()) {
        return;
    }
    // The dice as the last roll drew them, landed; the previews follow once the frame has
    // settled them, as after a roll.
    for (std::size_t i = 0; i < dice_list.size() && i < t.faces.size(); ++i) {
        dice_list[i]->show_landed(t.faces[i], t.held[i]);
    }
    get_dice_values();
    if (count == -1 && extra_roll_button != nullptr) {
        extra_roll_button->set_active(true);
        extra_roll_button->set_local_scale(1.0f);
    }
    set_roll_button_enabled(false);
    set_play_button_enabled(false);
    rolling_ = true;
    start_routine(wait_for_previews_routine());
}

platform::Routine GameManager::resume_turn() {
    co_await platform::seconds(resume_pause);
    if (turn == Turn::Bot) {
        // The turn draws what it drew before the app stopped: from its start to its mark nothing
        // but the turn itself draws from the random source. A turn whose state was not kept
        // draws afresh, and keeps that state so that it too comes out the same if stopped again.
        platform::Random& random = engine().random();
        if (!random.restore(bot_turn_random_)) {
            bot_turn_random_ = random.state();
            save_match();
        }
        if (Bot::instance != nullptr) {
            Bot::instance->play();
        } else {
            engine().log().line("GameManager.resume_turn: no opponent in this scene");
        }
    } else {
        // Both sheets were full when the app stopped, before the end panel had settled the
        // match: it does so now.
        if (!open_end_panel || !open_end_panel()) {
            engine().log().line("GameManager.resume_turn: both sheets are full; no end-of-match "
                                "panel is in this scene");
        }
    }
}

} // namespace yatzy
