// The game's sound effects, synthesised at start as short mono PCM clips: the maker that a
// backend installs in the engine's clip library (AudioLibrary::set_maker). Shared by the desktop
// and the browser; it only computes samples and never touches an audio device.
//
// Clips, by the names of the fields that hold them: shake, shake_2 (dice rattled in a hand),
// roll (dice tumbling on felt), going (a whoosh), drop (a score landing), coin (coins),
// level_up (a rising chime), winning (a fanfare), fiyu (a firework rocket and its burst),
// fireCracker (a string of firecrackers).
#pragma once

#include "platform/audio/audio.h"

#include <string>
#include <vector>

namespace platform {

// The clip of a name; an unknown name gives a clip without samples.
AudioClip synthesize_clip(const std::string& name);

// Every name synthesize_clip knows.
const std::vector<std::string>& synthesized_clip_names();

} // namespace platform
