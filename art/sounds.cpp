// The recipes of the sound effects.
#include "art/sounds.h"

#include "platform/synth/synth_kit.h"

#include <cmath>
#include <functional>
#include <map>

namespace yatzy::art {

using platform::AudioClip;
namespace synth = platform::synth;

namespace {

using synth::add_noise_burst;
using synth::add_tone;
using synth::BandPass;
using synth::Buffer;
using synth::Noise;
using synth::OnePole;

// One die knocking on another or on the cup: a hard click with a short plastic ring.
void clack(Buffer& b, Noise& n, float at, float gain) {
    add_noise_burst(b, n, at, 0.03f, n.uniform(2600.0f, 4200.0f), 2.5f, gain, 0.0005f, 0.006f);
    add_tone(b, at, 0.04f, n.uniform(2200.0f, 3400.0f), n.uniform(2100.0f, 3300.0f), 0.02f,
             gain * 0.35f, 0.0005f, 0.008f);
}

// Dice rattled in a closed hand: bunches of clacks, one bunch per shake.
Buffer shake(std::uint32_t seed, int shakes, float length) {
    Buffer b(length);
    Noise n(seed);
    const float spacing = (length - 0.08f) / static_cast<float>(shakes);
    for (int s = 0; s < shakes; ++s) {
        const float centre = 0.02f + spacing * static_cast<float>(s);
        const int hits = 4 + static_cast<int>(n.uniform(0.0f, 4.0f));
        for (int h = 0; h < hits; ++h) {
            clack(b, n, centre + n.uniform(0.0f, spacing * 0.7f), n.uniform(0.35f, 1.0f));
        }
        // The hand around the dice: a soft brush of noise on every shake.
        add_noise_burst(b, n, centre, spacing, 900.0f, 0.7f, 0.25f, 0.02f, 0.05f);
    }
    return b;
}

// Dice thrown onto felt: muffled thumps that come quicker and softer as the dice settle, with
// a few clicks where they touch each other.
Buffer roll() {
    Buffer b(0.95f);
    Noise n(0x70115);
    float t = 0.0f;
    float gain = 1.0f;
    float gap = 0.12f;
    while (t < 0.8f) {
        add_noise_burst(b, n, t, 0.08f, n.uniform(350.0f, 700.0f), 1.2f, gain, 0.002f, 0.025f);
        add_tone(b, t, 0.08f, n.uniform(140.0f, 200.0f), 90.0f, 0.05f, gain * 0.5f, 0.001f, 0.02f);
        if (n.uniform(0.0f, 1.0f) > 0.55f) {
            clack(b, n, t + n.uniform(0.005f, 0.03f), gain * 0.25f);
        }
        t += gap * n.uniform(0.6f, 1.2f);
        gap *= 0.86f;
        gain *= 0.86f;
    }
    // The felt takes the edge off everything.
    OnePole felt(2500.0f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        b.at(i) = felt.low(b.at(i));
    }
    return b;
}

// Air rushing past: noise through a band that sweeps up and back down while it swells.
Buffer going() {
    const float length = 0.55f;
    Buffer b(length);
    Noise n(0x90196);
    BandPass band(500.0f, 1.4f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / synth::sample_rate;
        const float x = t / length;
        if (i % 32 == 0) {
            band.set(400.0f + 2200.0f * std::sin(3.14159f * std::pow(x, 0.8f)), 1.6f);
        }
        const float swell = std::sin(3.14159f * std::pow(x, 0.6f));
        b.at(i) = band.run(n.white()) * swell * swell;
    }
    return b;
}

// A counter dropped onto the sheet: a soft wooden knock with a low thud.
Buffer drop() {
    Buffer b(0.32f);
    Noise n(0xd509);
    add_tone(b, 0.0f, 0.3f, 210.0f, 70.0f, 0.12f, 1.0f, 0.001f, 0.06f);
    add_tone(b, 0.0f, 0.08f, 960.0f, 900.0f, 0.05f, 0.45f, 0.0005f, 0.018f);
    add_tone(b, 0.0f, 0.06f, 1850.0f, 1800.0f, 0.05f, 0.18f, 0.0005f, 0.01f);
    add_noise_burst(b, n, 0.0f, 0.02f, 3000.0f, 1.0f, 0.4f, 0.0003f, 0.003f);
    return b;
}

// One struck coin: inharmonic metal partials that ring out.
void ping(Buffer& b, Noise& n, float at, float pitch, float gain) {
    const float partials[] = {1.0f, 2.32f, 4.25f, 6.13f};
    const float levels[] = {1.0f, 0.55f, 0.32f, 0.18f};
    for (int k = 0; k < 4; ++k) {
        const float f = pitch * partials[k];
        add_tone(b, at, 0.7f, f, f, 0.0f, gain * levels[k], 0.001f, 0.28f / (1.0f + k * 0.6f));
    }
    add_noise_burst(b, n, at, 0.015f, 6000.0f, 1.5f, gain * 0.5f, 0.0003f, 0.003f);
}

Buffer coin() {
    Buffer b(0.8f);
    Noise n(0xc011);
    ping(b, n, 0.0f, 2093.0f, 1.0f);
    ping(b, n, 0.075f, 2637.0f, 0.85f);
    ping(b, n, 0.16f, 3136.0f, 0.6f);
    return b;
}

// A bell tone: a fundamental with a bright octave and a faint inharmonic shimmer.
void bell(Buffer& b, float at, float f, float gain, float decay) {
    add_tone(b, at, decay * 5.0f, f, f, 0.0f, gain, 0.003f, decay);
    add_tone(b, at, decay * 3.0f, f * 2.0f, f * 2.0f, 0.0f, gain * 0.35f, 0.002f, decay * 0.5f);
    add_tone(b, at, decay * 2.0f, f * 2.76f, f * 2.76f, 0.0f, gain * 0.15f, 0.002f, decay * 0.3f);
}

Buffer level_up() {
    Buffer b(1.5f);
    const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f}; // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) {
        bell(b, 0.09f * static_cast<float>(i), notes[i], 1.0f - 0.1f * i, 0.22f + 0.05f * i);
    }
    bell(b, 0.4f, 2093.0f, 0.7f, 0.35f);
    bell(b, 0.4f, 2637.0f, 0.5f, 0.3f);
    bell(b, 0.4f, 3136.0f, 0.4f, 0.3f);
    return b;
}

// A brass-like note: harmonics that brighten during the attack, with a little vibrato.
void brass(Buffer& b, float at, float length, float f, float gain) {
    const std::size_t first = b.index(at);
    const std::size_t count = static_cast<std::size_t>(length * synth::sample_rate);
    float phase = 0.0f;
    for (std::size_t i = 0; i < count && first + i < b.size(); ++i) {
        const float t = static_cast<float>(i) / synth::sample_rate;
        const float vibrato =
            1.0f + 0.004f * std::sin(synth::two_pi * 5.5f * t) * std::min(t * 3, 1.0f);
        phase += synth::two_pi * f * vibrato / synth::sample_rate;
        const float bright = std::min(t / 0.05f, 1.0f);
        float s = 0.0f;
        for (int h = 1; h <= 7; ++h) {
            s += std::sin(phase * h) / static_cast<float>(h) *
                 (h == 1 ? 1.0f : bright * std::exp(-0.25f * h));
        }
        const float release = std::min(1.0f, (length - t) / 0.06f);
        const float env = std::min(t / 0.02f, 1.0f) * (0.75f + 0.25f * std::exp(-t * 6.0f)) *
                          std::max(release, 0.0f);
        b.at(first + i) += s * gain * env;
    }
}

Buffer winning() {
    Buffer b(2.4f);
    const float g4 = 392.0f, c5 = 523.25f, e5 = 659.25f, g5 = 784.0f, c6 = 1046.5f;
    brass(b, 0.00f, 0.14f, g4, 0.8f);
    brass(b, 0.15f, 0.14f, c5, 0.8f);
    brass(b, 0.30f, 0.14f, e5, 0.8f);
    brass(b, 0.45f, 0.30f, g5, 0.9f);
    brass(b, 0.78f, 0.14f, e5, 0.7f);
    brass(b, 0.93f, 1.35f, c6, 0.9f);
    brass(b, 0.93f, 1.35f, g5, 0.5f);
    brass(b, 0.93f, 1.35f, e5, 0.45f);
    brass(b, 0.93f, 1.35f, c5, 0.45f);
    bell(b, 0.93f, 2093.0f, 0.25f, 0.5f);
    return b;
}

// A rocket whistling up, then its burst: a boom, a hiss and a shower of crackles.
Buffer fiyu() {
    Buffer b(2.2f);
    Noise n(0xf170);
    const float rise = 0.75f;
    add_tone(b, 0.0f, rise, 900.0f, 2600.0f, rise, 0.35f, 0.05f, 10.0f);
    add_noise_burst(b, n, 0.0f, rise, 3000.0f, 0.8f, 0.25f, 0.1f, 10.0f);
    // The burst: low noise, quickly loud, slowly fading.
    OnePole boom(180.0f);
    const std::size_t start = b.index(rise);
    for (std::size_t i = start; i < b.size(); ++i) {
        const float t = static_cast<float>(i - start) / synth::sample_rate;
        b.at(i) += boom.low(n.white()) * 6.0f * synth::attack_decay(t, 0.004f, 0.35f);
    }
    add_tone(b, rise, 0.8f, 70.0f, 40.0f, 0.5f, 0.9f, 0.003f, 0.3f);
    for (int k = 0; k < 40; ++k) {
        const float at = rise + 0.1f + n.uniform(0.0f, 1.1f);
        add_noise_burst(b, n, at, 0.01f, n.uniform(3000.0f, 7000.0f), 1.5f,
                        0.3f * n.uniform(0.3f, 1.0f), 0.0002f, 0.002f);
    }
    return b;
}

// Firecrackers: sharp bangs at uneven intervals, each a loud crack with a short low body.
Buffer fire_cracker() {
    Buffer b(1.7f);
    Noise n(0xf12e);
    float t = 0.0f;
    while (t < 1.5f) {
        const float gain = n.uniform(0.5f, 1.0f);
        add_noise_burst(b, n, t, 0.04f, n.uniform(1500.0f, 3500.0f), 0.6f, gain * 1.6f, 0.0002f,
                        0.006f);
        add_tone(b, t, 0.05f, 160.0f, 90.0f, 0.03f, gain * 0.5f, 0.0005f, 0.012f);
        t += n.uniform(0.03f, 0.16f);
    }
    return b;
}

const std::map<std::string, std::function<Buffer()>>& recipes() {
    static const std::map<std::string, std::function<Buffer()>> all = {
        {"shake", [] { return shake(0x5a4e, 3, 0.45f); }},
        {"shake_2", [] { return shake(0x5a4f, 4, 0.55f); }},
        {"roll", roll},
        {"going", going},
        {"drop", drop},
        {"coin", coin},
        {"level_up", level_up},
        {"winning", winning},
        {"fiyu", fiyu},
        {"fireCracker", fire_cracker},
    };
    return all;
}

} // namespace

AudioClip synthesize_clip(const std::string& name) {
    AudioClip clip;
    clip.name = name;
    clip.sample_rate = synth::sample_rate;
    auto it = recipes().find(name);
    if (it == recipes().end()) {
        return clip;
    }
    Buffer b = it->second();
    b.fade_edges();
    b.normalise(0.8f);
    clip.samples = b.to_pcm16();
    return clip;
}

const std::vector<std::string>& synthesized_clip_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, recipe] : recipes()) {
            n.push_back(name);
        }
        return n;
    }();
    return names;
}

void add_sounds(platform::AudioLibrary& library) {
    for (const std::string& name : synthesized_clip_names()) {
        library.add_source(name, [name] { return synthesize_clip(name); });
    }
}

} // namespace yatzy::art
