// Audio clips and the output that plays them. A clip is named (the name of the field that holds
// it, e.g. "shake_2") and carries PCM samples when a backend has synthesised them. The output
// mixes one-shots; the recording output (tests, headless) only notes what played.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    std::string name;
    int sample_rate = 44100;
    std::vector<std::int16_t> samples; // mono; empty when nothing was synthesised

    float length_seconds() const {
        return sample_rate > 0 ? static_cast<float>(samples.size()) / sample_rate : 0.0f;
    }
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts one playback of the clip; it mixes with whatever still sounds.
    virtual void play(const AudioClip& clip, float volume) = 0;
};

// Notes the names of the clips played, for tests and the driver.
class RecordingAudio final : public AudioOutput {
public:
    void play(const AudioClip& clip, float volume) override;
    std::vector<std::string> take();

    const std::vector<std::string>& played() const { return played_; }

private:
    std::vector<std::string> played_;
};

// Clips by name, shared for the whole run. A backend may give a maker that synthesises the PCM of
// a name; without one, clips carry no samples. The samples are made when a clip is first played
// (ready), not when a scene takes the clip: building a scene costs no synthesis.
class AudioLibrary {
public:
    using Maker = AudioClip (*)(const std::string& name);

    void set_maker(Maker maker) { maker_ = maker; }

    // The clip of a name, the same object for the whole run; its samples may not be made yet.
    const AudioClip* clip(const std::string& name);

    // The clip with its samples, made now if this library holds it and has not made them yet
    // (a clip from elsewhere is returned as it is).
    const AudioClip& ready(const AudioClip& clip);

private:
    struct Entry {
        std::unique_ptr<AudioClip> clip;
        bool made = false;
    };

    Maker maker_ = nullptr;
    std::map<std::string, Entry> clips_;
};

} // namespace platform
