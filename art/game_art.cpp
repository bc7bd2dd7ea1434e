// Registering the game's art with an engine.
#include "art/game_art.h"

#include "platform/core/art_library.h"
#include "platform/core/engine.h"

#include "art/models.h"
#include "art/pictures.h"
#include "art/sounds.h"
#include "art/texts.h"

namespace yatzy::art {

// Hands the engine's art library to the pictures, models and texts in turn, and its clip library
// to the sounds in a separate call.
void install(platform::Engine& engine) {
    add_pictures(engine.art());
    add_models(engine.art());
    add_texts(engine.art());
}

void install_sounds(platform::Engine& engine) {
    add_sounds(engine.clips());
}

} // namespace yatzy::art
