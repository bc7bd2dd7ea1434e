// The app's scenes and controllers, as the entry points wire them into an engine.
// register_app adds every scene builder and every controller that tools can read by class name;
// it is called once per engine, before the first scene loads.
#pragma once

namespace platform {
class Engine;
}

namespace yatzy {

// The name of the scene the app starts in.
inline constexpr const char* start_scene = "menu";

void register_app(platform::Engine& engine);

} // namespace yatzy
