// Registration of the app's scenes and inspectable controllers.
#include "scenes/scenes.h"

#include "platform/engine.h"

namespace yatzy {

void register_app(platform::Engine& /*engine*/) {
    // Scene builders and controller inspectors are added here as the scenes are built.
}

} // namespace yatzy
