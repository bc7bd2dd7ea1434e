// The match controller of the game scene: the dice values that all scoring reads, both score
// sheets, both totals, the roll counter and the turn. One lives per game scene (a second one
// removes itself) and is reached through `instance`; the scene owns every object it refers to.
// It does not choose the opponent's moves (Bot) nor draw anything itself.
//
// Index: types · fields · scoring · match flow · themes · score sheet · marking · hints and
//        effects · the saved match
#pragma once

#include "platform/anim/tween_handle.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

#include "match/match_save.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class FieldTable;
class Button;
class Label;
class SceneObject;
} // namespace platform

namespace yatzy {

class Dice;
class Writer;

class GameManager : public platform::Component {
public:
    // --- types
    enum class Turn { Player = 0, Bot = 1 };
    enum class State { Playing = 0, Pause = 1, GameOver = 2 };

    // --- fields, in the order of the match's data (the scene wires the objects)
    static GameManager* instance;
    // Its fields by name and kind (match/game_manager_fields.cpp): what tools read and the objects
    // registered.
    static const platform::FieldTable& fields();
    std::vector<Dice*> dice_list;
    std::vector<Dice*> op_dice_list;
    std::vector<platform::Label*> preview_texts;
    std::vector<Writer*> writers;
    std::vector<platform::Label*> main_my_texts;
    std::vector<platform::Label*> main_op_texts;
    std::vector<int> dice_values = std::vector<int>(6, 0);
    int my_score = 0;
    int op_score = 0;
    platform::Label* my_score_text = nullptr;
    platform::Label* op_score_text = nullptr;
    int my_bonus_score = 0;
    int op_bonus_score = 0;
    Turn turn = Turn::Player;
    State state = State::Playing;
    platform::SceneObject* panel = nullptr;
    float scale = 0.0f;
    std::vector<platform::SceneObject*> lights;
    int count = 2;
    platform::SceneObject* extra_roll_button = nullptr;
    platform::Button* play_button = nullptr;
    bool bot_yatzy = false;
    bool player_yatzy = false;
    platform::SceneObject* yatzy_transform = nullptr;
    std::string white_texture;
    std::string black_texture;
    platform::Label* whose_score = nullptr;
    bool isMulti = false;
    platform::SceneObject* roll_button = nullptr;
    int step = 0;
    platform::Label* bonus_my_sum_text = nullptr;
    platform::Label* bonus_bot_sum_text = nullptr;
    platform::SceneObject* my_tick = nullptr;
    platform::SceneObject* bot_tick = nullptr;
    std::vector<int> values;

    // --- links the scene sets: what this controller asks of those above it, looked up at the
    // moment of use; each says whether one was there
    std::function<bool()> open_end_panel; // the end-of-match panel

    // Creation: registration, the layout scale, then the start of the match.
    void awake() override;
    void on_destroy() override;

    // --- scoring, on dice_values
    int get_one_values(int value) const;
    int get_x_kat(int k) const;
    int get_fullhouse() const;
    int get_small() const;
    int get_large() const;
    int yahtzee() const;
    int get_all_sum() const;
    void check_bonus();

    // --- match flow
    void set_sizes();
    void roll_all_dice();
    void extra_roll();
    void show_rewarded_ad();
    void reset_counter();
    void get_dice_values();
    void get_op_dice_values();
    Dice* not_unlock_dice() const;
    void change_turn();
    bool check_game_over() const;

    // --- themes: the card theme of the last menu visit on both sides' dice
    void set_themes();
    DiceLook draw_dice_look();
    void apply_dice_look(const DiceLook& look);

    // --- score sheet
    void set_previews_for_player();
    void clear_previews();
    void reset_preview_chosen();
    platform::Routine wait_for_previews_routine();
    void wait_for_previews();
    // A marking flight of the player is under way (from the press of play until the turn passes).
    bool is_player_marking() const;

    // --- marking
    void set_marked();
    void set_op_marked(int index, int score);

    // --- hints and effects
    void roll_me_animation();
    void play_animation();
    void shake_yatzy_transform();
    void hint();
    platform::Routine hint_routine();
    void hint_animation(int i);

    // A roll's dice are tumbling or settling: true from the press until the previews are filled
    // (after the last roll of a turn the roll button then stays disabled, so this says when).
    bool is_rolling() const { return rolling_; }

    // --- the saved match (game_manager_save.cpp): written at every turn boundary and at every
    // change of the player's turn (a roll, a hold or release, an extra roll), and taken up again
    // when the scene starts with one saved. Not written while a marking flight is under way (the
    // sheet is then half way between two turns): its landing saves.
    void save_match();
    // The player's turn changed (a roll, a hold or release, an extra roll): the match is saved,
    // unless it is over (its end has settled it and removed the save).
    void save_turn();

    // Whether this match was taken up from a save rather than started.
    bool is_resumed() const { return resumed_; }

private:
    void start_match();
    bool roll_is_assisted();
    void roll_assisted();
    bool player_filled(int category) const;
    bool opponent_filled(int category) const;
    void set_roll_button_enabled(bool enabled);
    void set_play_button_enabled(bool enabled);
    void hide_extra_roll_offer();
    void complete_player_mark(int index);
    void complete_op_mark(int index, int score);
    const std::vector<platform::Color>* shop_colors() const;
    // The save this match starts from (a fresh one when none was waiting); false when it is
    // taken up again, so the match is not counted twice.
    bool open_saved_match();
    void restore_sheets(const MatchSave& save);
    void restore_player_turn(const MatchSave::TurnSave& turn);
    MatchSave::TurnSave turn_under_way() const;
    platform::Routine resume_turn();

    // The offer's latest show or hide: a new one replaces it, so a hide still running cannot
    // hide an offer shown again meanwhile.
    platform::TweenHandle offer_tween_;
    bool rolling_ = false;    // from a roll until its dice settle and the previews are filled
    int hint_generation_ = 0; // counts the hint routines started: the latest is the current one
    // The same for each roll light: a light shown again (an extra roll, a new turn) is never
    // hidden afterwards by the end of the fade that an earlier roll started.
    std::array<platform::TweenHandle, 3> light_tweens_;

    void scale_light(std::size_t index, bool shown);

    // The match's stake and game type as saved, and the dice's looks drawn at its start.
    MatchSave base_;
    DiceLook dice_look_;
    bool resumed_ = false;
    // From a marking call until its flight lands.
    bool marking_ = false;
    // The random source as the opponent's turn under way began (two zeros when not known): a
    // match taken up again in that turn draws from it again, so the turn comes out the same.
    platform::Random::State bot_turn_random_;
};

// The colour of the chosen cell's preview; the others are white.
inline constexpr platform::Color chosen_color = platform::Color::rgb255(144, 65, 22);

} // namespace yatzy
