// One-shot playback.
#include "platform/world/audio_source.h"

#include "platform/audio/audio.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"

namespace platform {

// Checks the clip before the mute flag, so a missing clip is logged even on a muted source;
// otherwise plays it at this source's volume.
void AudioSource::play_one_shot(const AudioClip* clip) {
    if (clip == nullptr) {
        engine().log().line("AudioSource: no clip to play");
        return;
    }
    if (mute) {
        return;
    }
    engine().audio().play(engine().clips().ready(*clip), volume);
}

} // namespace platform
