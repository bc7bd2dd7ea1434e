// The controller of the menu scene: level, experience bar and coin balance; the stake and the
// game type; the start of a match (the stake is taken, the game scene is loaded), with the wait
// of the multiplayer type; the menu's pop-ups, the sound switch and the top-up of a poor player.
// One lives per visit to the menu (a second one removes itself), reached through `instance`; the
// scene owns every object it refers to. It draws nothing and knows no layout.
//
// Index: fields · creation · labels · stake and game type · the start of a match · pop-ups ·
//        sound, advert, coins · the saved match
#pragma once

#include "platform/anim/routine.h"
#include "platform/core/component.h"

namespace platform {
class FieldTable;
class Image;
class Label;
class ScrollBar;
class SceneObject;
} // namespace platform

namespace yatzy {

class Dice;

class Menu : public platform::Component {
public:
    // --- fields, in the order of the menu's data (the scene wires the objects)
    static Menu* instance;
    // Its fields by name and kind (progress/menu_fields.cpp): what tools read and the objects
    // registered.
    static const platform::FieldTable& fields();
    platform::Image* panel = nullptr; // the dimming layer shared by the menu's pop-ups
    platform::SceneObject* card_choose_panel = nullptr;
    platform::SceneObject* not_enough_panel = nullptr;
    platform::SceneObject* store_panel = nullptr;
    platform::SceneObject* loading_panel = nullptr;
    platform::SceneObject* no_connection_panel = nullptr;
    platform::Image* bar_content = nullptr; // the experience bar, by its fill amount
    platform::Label* level_text = nullptr;
    platform::Label* exp_text = nullptr;
    platform::Label* bet_text = nullptr;
    platform::Label* coins_text = nullptr;
    int level = 0;
    int bet = 0;
    int coins = 0;
    const int max_bet = 1000;
    const int min_bet = 100;
    platform::ScrollBar* scrollbar = nullptr;
    Dice* dice_0 = nullptr;
    Dice* dice_1 = nullptr;
    platform::Image* sound_icon = nullptr;
    platform::SceneObject* exit_panel = nullptr;
    platform::SceneObject* coin_go = nullptr;
    platform::SceneObject* gold_store_panel = nullptr;
    // The offer of a match saved when the app stopped, and the confirmation that a new match
    // forfeits it (menu_resume.cpp).
    platform::SceneObject* resume_offer = nullptr;
    platform::SceneObject* forfeit_panel = nullptr;

    // Creation: registration, then the start sequence.
    void awake() override;
    void on_destroy() override;
    // The back key, every frame: it closes the exit confirmation when that is shown and opens it
    // otherwise, whatever else is open (the pop-up opens over it).
    void update(float dt) override;

    // --- labels
    void set_level();
    void coins_to_k();

    // --- stake and game type
    void move_up_bet();
    void move_down_bet();
    void open_choosing();
    void open_choosing_multi();
    void close_choosing();

    // --- the start of a match
    void play();
    void play_start();
    void open_loading();
    void close_loading();
    platform::Routine game_starter();

    // Whether the multiplayer wait is under way.
    bool is_waiting() const { return starter_.is_running(); }

    // --- pop-ups
    void open_no_connection();
    void close_no_connection();
    void open_not_enough();
    void close_not_enough();
    void open_themes();
    void close_themes();
    platform::Routine scroll_starter();
    void open_gold_store();
    void close_gold_store();
    void open_exit();
    void close_exit();
    void quit();
    void panel_on();
    void panel_off();

    // --- sound, advert, coins
    void sound_on_off();
    void show_ad();
    void pop_coins_go();

    // --- the saved match: taken up again, or forfeited for a new one after a confirmation
    void resume_match();
    void open_forfeit();
    void close_forfeit();
    void confirm_forfeit();

private:
    void start_sequence();
    void set_sound_muted(bool muted);
    void offer_saved_match();

    platform::RoutineHandle starter_;
    // The player agreed, for the next press of play, that a new match ends the saved one: it does
    // so when that match starts.
    bool forfeit_confirmed_ = false;
};

// Where the themes list scrolls to show the card theme in use: its index over the number of card
// tiles, in floating point; 0 when there are no tiles to divide by.
float theme_scroll_value(int card_theme, int tile_count);

} // namespace yatzy
