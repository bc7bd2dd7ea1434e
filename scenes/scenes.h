// The app's scenes and controllers, as the entry points wire them into an engine.
// register_app adds every scene builder and every controller that tools can read by class name;
// it is called once per engine, before the first scene loads.
#pragma once

#include "scenes/settings.h"

#include <string>

namespace platform {
class Engine;
}

namespace yatzy {

// The name of the scene the app starts in.
inline constexpr const char* start_scene = "menu";

// What the app is made from, handed to it by the entry point that chose the folder.
struct AppData {
    std::string assets_dir; // holds content.json and settings.json
    Settings settings;      // that folder's settings.json, read once
};

// Reads and validates `assets_dir`/settings.json; throws SettingsError naming the file and field.
AppData load_app_data(const std::string& assets_dir);

// Validates `app.assets_dir`/content.json (throws ContentError) before any scene is built.
void register_app(platform::Engine& engine, const AppData& app);

} // namespace yatzy
