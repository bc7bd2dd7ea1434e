// Shared by the builders of the menu scene's parts: the controller being wired and the names
// under which objects are registered. Internal to scenes/.
#pragma once

#include <cstddef>
#include <string>

namespace platform {
class Button;
class Engine;
class SceneObject;
} // namespace platform

namespace yatzy {

class CoachSwitch;
class Menu;
class TableBackground;
struct Content;
struct Settings;

namespace menu_scene {

struct Wiring {
    platform::Engine& engine;
    const Content& content;
    const Settings& settings;
    Menu& menu;
    TableBackground& background;            // the bands of the bars join the table's colour
    platform::SceneObject* title = nullptr; // set by build_main; the resume offer takes its place
    CoachSwitch* coach = nullptr;           // set by build_coach_switch; the settings share it
};

// "Class.field[i]"
std::string indexed(const std::string& name, std::size_t i);

void register_object(platform::Engine& engine, const std::string& name,
                     platform::SceneObject& object);

// Each builds one part of the menu, in drawing order (later parts are drawn on top).
void build_top_bar(Wiring& w);      // level badge, experience bar, coins with the store button
void build_main(Wiring& w);         // the title, the stake, the game types, the advert button
void build_bottom_bar(Wiring& w);   // sound, leaderboards, records, themes, settings, exit
void build_coach_switch(Wiring& w); // the coach's on/off switch (menu_scene_coach.cpp)
void build_pop_ups(Wiring& w);      // the dimming layer and every pop-up, the loading panel

// Parts of build_pop_ups: the themes shop with its controller (menu_scene_themes.cpp), the coin
// store with the purchase controller (menu_scene_gold_store.cpp) and the daily gift's panel with
// its controller (menu_scene_gift.cpp).
void build_themes(Wiring& w);
void build_gold_store(Wiring& w);
void build_gift(Wiring& w);
// The records screen with its controller (menu_scene_records.cpp) and the settings pop-up with its
// controller and the how-to panel (menu_scene_settings.cpp), both opened from the bottom bar.
void build_records(Wiring& w);
void build_settings(Wiring& w);

// The saved match (menu_scene_resume.cpp): its offer in the title's place, after build_main,
// and the forfeit confirmation, among the pop-ups above the game-type pop-up.
void build_resume_offer(Wiring& w);
void build_forfeit(Wiring& w);

// The menu's arrangement on a landscape window (menu_scene_shape.cpp), after every part.
void build_shape_layout(Wiring& w);

// The service controllers of the menu scene (menu_scene_services.cpp): adverts, game services,
// reminders and the coin store's grants.
void build_services(Wiring& w);

} // namespace menu_scene
} // namespace yatzy
