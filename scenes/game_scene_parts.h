// Shared by the builders of the game scene's panels: the controllers being wired and the names
// under which objects are registered. Internal to scenes/.
#pragma once

#include <string>

namespace platform {
class Button;
class Camera;
class Engine;
class SceneObject;
} // namespace platform

namespace yatzy {

class Bot;
class GameManager;
class HowToScript;
class InfoPop;
class PopUps;
class TableBackground;
struct Content;
struct Settings;

namespace game_scene {

struct Wiring {
    platform::Engine& engine;
    const Content& content;
    GameManager& gm;
    Bot& bot;
    const Settings& settings;
    TableBackground& background; // the header's band joins the table's colour
    PopUps* pop_ups = nullptr;   // set by build_pop_ups
};

// "Class.field[i]"
std::string indexed(const std::string& name, std::size_t i);
void register_object(platform::Engine& engine, const std::string& name,
                     platform::SceneObject& object);

// Each builds one part of the table, in drawing order (later parts are drawn on top).
void build_header(Wiring& w);         // totals, the opponent's caption, the Yatzy emblem
void build_opponent_panel(Wiring& w); // the panel that slides in for the opponent's turn
void build_sheet(Wiring& w);          // both score columns, upper sums and ticks
void build_dice(Wiring& w);           // both sides' dice with their lock lights
void build_controls(Wiring& w);       // roll and play buttons, lights, extra-roll offer
void build_overlay(Wiring& w);        // the cover over the player's side during the opponent's turn
void build_pop_ups(Wiring& w); // pause and info buttons, end panel, pause, rating, info, how-to
void build_effects(Wiring& w); // the effects player and the fireworks

// Turns each die of a row (a root of build_dice) so that it is seen as from in front of the row's
// middle, wherever the row stands on the canvas: a row off the canvas's middle is otherwise seen
// from one side, its dice beside their lights. Run after every arrangement of the table.
void face_row_centre(platform::SceneObject& row, const platform::Camera& camera);

// The coach (game_scene_coach.cpp): its marks on the dice and the sheet and its expected total,
// after the controls; its review over the end panel and its row in the pause panel, after the
// pop-ups.
void build_coach(Wiring& w);
void build_coach_review(Wiring& w);
void build_coach_pause_row(Wiring& w, platform::SceneObject& pause_body);

// Parts of build_pop_ups (game_scene_help.cpp): the info button with its controller, under the
// dimming layer; the info pop-up and the how-to panel (opened by `how_to`), over everything else.
InfoPop& build_info_button(Wiring& w);
// Returns the how-to panel's switch.
HowToScript& build_help(Wiring& w, InfoPop& info, platform::Button& how_to);

} // namespace game_scene
} // namespace yatzy
