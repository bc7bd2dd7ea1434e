// Shared by the builders of the menu scene's parts: the controller being wired and the names
// under which objects are registered. Internal to scenes/.
#pragma once

#include <string>

namespace platform {
class Button;
class Engine;
class SceneObject;
} // namespace platform

namespace yatzy {

class Menu;
struct Settings;

namespace menu_scene {

struct Wiring {
    platform::Engine& engine;
    const Settings& settings;
    Menu& menu;
};

void register_object(platform::Engine& engine, const std::string& name,
                     platform::SceneObject& object);

// Each builds one part of the menu, in drawing order (later parts are drawn on top).
void build_top_bar(Wiring& w);    // level badge, experience bar, coins with the store button
void build_main(Wiring& w);       // the title, the stake, the game types, the advert button
void build_bottom_bar(Wiring& w); // sound, leaderboards, themes, exit
void build_pop_ups(Wiring& w);    // the dimming layer and every pop-up, the loading panel

} // namespace menu_scene
} // namespace yatzy
