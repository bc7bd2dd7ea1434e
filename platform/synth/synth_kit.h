// Building blocks for synthesising short sound effects: a float sample buffer, a deterministic
// noise source, filters, oscillators and envelopes. Used by the clip recipes at start; nothing
// here touches an audio device.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::synth {

inline constexpr int sample_rate = 44100;
inline constexpr float two_pi = 6.28318531f;

// Mono samples in -1..1 (before normalising); index = time * sample_rate.
class Buffer {
public:
    explicit Buffer(float seconds);

    std::size_t size() const { return samples_.size(); }

    float& at(std::size_t i) { return samples_[i]; }

    float at(std::size_t i) const { return samples_[i]; }

    std::size_t index(float seconds) const;
    // Adds another buffer starting at a time, scaled.
    void mix(const Buffer& other, float at_seconds, float gain = 1.0f);
    // Scales so the loudest sample is `peak`; silence stays silence.
    void normalise(float peak);
    // Short fades at both ends so nothing clicks.
    void fade_edges(float seconds = 0.003f);
    std::vector<std::int16_t> to_pcm16() const;

private:
    std::vector<float> samples_;
};

// A small deterministic random source (xorshift), so every run makes the same sounds.
class Noise {
public:
    explicit Noise(std::uint32_t seed)
        : state_(seed != 0 ? seed : 0x9e3779b9u) {}

    float white(); // uniform in -1..1
    float uniform(float lo, float hi);

private:
    std::uint32_t state_;
};

// One-pole low-pass and high-pass, and a band-pass (constant peak gain).
class OnePole {
public:
    explicit OnePole(float cutoff_hz);
    void set_cutoff(float cutoff_hz);
    float low(float x);
    float high(float x);

private:
    float a_;
    float y_ = 0.0f;
};

class BandPass {
public:
    BandPass(float centre_hz, float q);
    void set(float centre_hz, float q);
    float run(float x);

private:
    float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Envelopes over time t (seconds): a quick linear attack, then an exponential decay with the
// given time constant.
float attack_decay(float t, float attack, float decay);

// A decaying sine partial with a pitch that glides exponentially from f0 to f1 over `glide`.
void add_tone(Buffer& b, float start, float length, float f0, float f1, float glide, float gain,
              float attack, float decay);

// A burst of filtered noise: band-passed at `centre` with quality q.
void add_noise_burst(Buffer& b, Noise& n, float start, float length, float centre, float q,
                     float gain, float attack, float decay);

} // namespace platform::synth
