// The coach's fields for the driver's `state Coach`.
#pragma once

namespace platform {
class Engine;
}

namespace yatzy {

void register_coach_inspection(platform::Engine& engine);

} // namespace yatzy
