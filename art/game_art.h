// Everything the game draws, says and sounds like, registered with an engine before its first
// frame by the entry points and the tests: the pictures (pictures.h), the models (models.h), the
// texts (texts.h) and, where a mixer plays them, the sounds (sounds.h). Each is made when first
// asked for, so registering costs next to nothing. The colours the backends clear to are in
// colours.h.
#pragma once

namespace platform {
class Engine;
}

namespace yatzy::art {

// Pictures, models and texts.
void install(platform::Engine& engine);
// The sounds as clip sources, synthesised when first played (a recording output, headless,
// plays no samples and needs none).
void install_sounds(platform::Engine& engine);

} // namespace yatzy::art
