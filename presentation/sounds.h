// The effects player: every short sound of the dice, the score sheet, the coins and the end of a
// match, played as one-shots through one audio source. Created with a scene and kept across
// scene changes; a copy made by a later scene removes itself, so both scenes reach the same
// player through `instance`. It owns no clips: the scene hands them over by name.
#pragma once

#include "platform/core/component.h"

namespace platform {
class AudioSource;
struct AudioClip;
} // namespace platform

namespace yatzy {

class Sounds : public platform::Component {
public:
    static Sounds* instance;

    platform::AudioSource* audio_core = nullptr; // the source on the player's own object
    const platform::AudioClip* roll = nullptr;
    const platform::AudioClip* shake = nullptr;
    const platform::AudioClip* shake_2 = nullptr;
    const platform::AudioClip* going = nullptr;
    const platform::AudioClip* drop = nullptr;
    const platform::AudioClip* coin = nullptr;
    const platform::AudioClip* level_up = nullptr;
    const platform::AudioClip* winning = nullptr;
    const platform::AudioClip* fiyu = nullptr;
    const platform::AudioClip* fireCracker = nullptr;

    void awake() override;
    void start() override;
    void on_destroy() override;

    void shake_sound(); // shake_2 nine times in ten, else shake
    void roll_sound();  // roll, about half the time
    void going_sound();
    void drop_sound();
    void coin_sound();
    void level_up_sound();
    void winning_sound();
    void fiyu_sound();
    void fireCracker_sound();

private:
    void play(const platform::AudioClip* clip);
};

} // namespace yatzy
