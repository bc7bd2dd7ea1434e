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
// a name; without one, clips carry no samples.
class AudioLibrary {
public:
    using Maker = AudioClip (*)(const std::string& name);

    void set_maker(Maker maker) { maker_ = maker; }

    const AudioClip* clip(const std::string& name);

private:
    Maker maker_ = nullptr;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
};

} // namespace platform
