// An audio source component: plays clips as one-shots through the engine's audio output, unless
// muted. Nothing is queued or cut off; a muted source plays nothing at all.
#pragma once

#include "platform/core/component.h"

namespace platform {

struct AudioClip;

class AudioSource : public Component {
public:
    bool mute = false;
    float volume = 1.0f;

    void play_one_shot(const AudioClip* clip);
};

} // namespace platform
