// The controller of the game scene's pop-ups: the end of a match (both totals, the payout of a
// win or tie, experience and levels, the win/loss tally, the rating prompt, the interstitial),
// the pause panel, and the two ways out of a match (back to the menu, or straight to a new game).
// One lives per game scene (a second one removes itself), reached through `instance`; the scene
// owns every object it refers to. The match itself is GameManager's. The game scene does not react
// to the back key: pausing and leaving go through the buttons only.
#pragma once

#include "platform/anim/routine.h"
#include "platform/core/component.h"

namespace platform {
class FieldTable;
class Image;
class Label;
class SceneObject;
} // namespace platform

namespace yatzy {

class PopUps : public platform::Component {
public:
    // --- fields (the scene wires the objects)
    static PopUps* instance;
    // Its fields by name and kind (progress/pop_ups_fields.cpp): what tools read and the objects
    // registered.
    static const platform::FieldTable& fields();
    platform::Image* panel = nullptr; // the dimming layer behind the game scene's pop-ups
    platform::SceneObject* winlost_panel = nullptr;
    platform::SceneObject* pause_panel = nullptr;
    platform::Label* my_score_text = nullptr;
    platform::Label* op_score_text = nullptr;
    platform::SceneObject* you_win_text = nullptr;
    platform::SceneObject* you_lost_text = nullptr;
    platform::Label* reward_coin_text = nullptr;
    platform::Label* reward_exp_text = nullptr;
    platform::SceneObject* fireworks = nullptr;
    // The pause panel's line that leaving or a new game forfeits the stake: shown only while the
    // match is under way (after its end the stake has been settled).
    platform::SceneObject* forfeit_note = nullptr;

    void awake() override;
    void on_destroy() override;
    // The quit hook: one event naming the step the match had reached.
    void on_application_quit() override;

    // --- the end of a match
    void open_winlost_panel();
    platform::Routine open_winlost_panel_routine();
    platform::Routine show_inter();
    void close_winlost_panel();

    // --- pause and the ways out
    void open_pause();
    void close_pause();
    void exit();
    void new_game();

    void panel_on();
    void panel_off();

private:
    void settle_result(int my, int op);
    void add_experience(int score);
    // The player's records (pop_ups_records.cpp): the finished match, or one left before its end,
    // counted once, in the frame that ends or leaves it.
    void record_finished(int my, int op);
    void record_if_left();

    bool match_recorded_ = false;
};

} // namespace yatzy
