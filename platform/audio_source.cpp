// One-shot playback.
#include "platform/audio_source.h"

#include "platform/audio.h"
#include "platform/debug_log.h"
#include "platform/engine.h"

namespace platform {

void AudioSource::play_one_shot(const AudioClip* clip) {
    if (clip == nullptr) {
        engine().log().line("AudioSource: no clip to play");
        return;
    }
    // Checked before ready(), so a muted source costs no synthesis, but after the null check, so a
    // missing clip is still logged.
    if (mute) {
        return;
    }
    engine().audio().play(engine().clips().ready(*clip), volume);
}

} // namespace platform
