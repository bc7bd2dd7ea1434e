// The game's sound effects, synthesised on request as short mono PCM clips with the engine's
// synthesis kit; add_sounds registers each name as a clip source of the engine's clip library.
// It only computes samples and never touches an audio device.
//
// Clips, by the names of the fields that hold them: shake, shake_2 (dice rattled in a hand),
// roll (dice tumbling on felt), going (a whoosh), drop (a score landing), coin (coins),
// level_up (a rising chime), winning (a fanfare), fiyu (a firework rocket and its burst),
// fireCracker (a string of firecrackers).
#pragma once

#include "platform/audio/audio.h"

#include <string>
#include <vector>

namespace yatzy::art {

// The clip of a name; an unknown name gives a clip without samples.
platform::AudioClip synthesize_clip(const std::string& name);

// Every name synthesize_clip knows.
const std::vector<std::string>& synthesized_clip_names();

// Registers every clip as a source of the library, made when first played.
void add_sounds(platform::AudioLibrary& library);

} // namespace yatzy::art
