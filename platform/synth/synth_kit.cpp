// Sample buffers, noise, filters and the tone and burst generators.
#include "platform/synth/synth_kit.h"

#include <algorithm>
#include <cmath>

namespace platform::synth {

// Renders sounds sample by sample into float buffers and converts them to 16-bit. The generators
// and mix() add to what a buffer holds, so layers stack and may pass 1 until normalise() scales
// them; to_pcm16() clips what is still outside. Noise and filters carry state between samples, so
// the order of calls shapes the result.
Buffer::Buffer(float seconds)
    : samples_(static_cast<std::size_t>(std::max(seconds, 0.0f) * sample_rate), 0.0f) {}

// Rounds down: 0.5 s gives 22050. Negative times become 0, but the result may lie past the end, so
// callers check it.
std::size_t Buffer::index(float seconds) const {
    return static_cast<std::size_t>(std::max(seconds, 0.0f) * sample_rate);
}

void Buffer::mix(const Buffer& other, float at_seconds, float gain) {
    const std::size_t start = index(at_seconds);
    for (std::size_t i = 0; i < other.size() && start + i < samples_.size(); ++i) {
        samples_[start + i] += other.at(i) * gain;
    }
}

void Buffer::normalise(float peak) {
    float loudest = 0.0f;
    for (float s : samples_) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // Near silence is left as it is, which also avoids dividing by zero.
    if (loudest <= 1e-9f) {
        return;
    }
    const float k = peak / loudest;
    for (float& s : samples_) {
        s *= k;
    }
}

void Buffer::fade_edges(float seconds) {
    // At most half the buffer, so the two ramps never overlap; the outermost samples become 0.
    const std::size_t n = std::min(index(seconds), samples_.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        samples_[i] *= g;
        samples_[samples_.size() - 1 - i] *= g;
    }
}

std::vector<std::int16_t> Buffer::to_pcm16() const {
    std::vector<std::int16_t> out;
    out.reserve(samples_.size());
    for (float s : samples_) {
        // Clamped first so the value fits 16 bits; -1 becomes -32767, not -32768.
        out.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    }
    return out;
}

float Noise::white() {
    // Zero would stay zero through these shifts, hence the constructor's replacement for a zero
    // seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Noise::uniform(float lo, float hi) {
    return lo + (white() * 0.5f + 0.5f) * (hi - lo);
}

OnePole::OnePole(float cutoff_hz) {
    set_cutoff(cutoff_hz);
}

void OnePole::set_cutoff(float cutoff_hz) {
    // At 1000 Hz this is about 0.13, the share of the remaining distance low() moves per sample;
    // y_ is kept.
    a_ = 1.0f - std::exp(-two_pi * cutoff_hz / sample_rate);
}

float OnePole::low(float x) {
    y_ += a_ * (x - y_);
    return y_;
}

float OnePole::high(float x) {
    // Advances the same state as low(), so call just one of them per sample.
    return x - low(x);
}

BandPass::BandPass(float centre_hz, float q) {
    set(centre_hz, q);
}

void BandPass::set(float centre_hz, float q) {
    // The upper bound keeps w below pi, so alpha stays positive.
    const float w = two_pi * std::clamp(centre_hz, 20.0f, sample_rate * 0.45f) / sample_rate;
    const float alpha = std::sin(w) / (2.0f * std::max(q, 0.1f));
    const float a0 = 1.0f + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.0f * std::cos(w) / a0;
    a2_ = (1.0f - alpha) / a0;
}

float BandPass::run(float x) {
    // The x1_ term is absent because its coefficient is zero; x1_ is kept to become x2_.
    const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

float attack_decay(float t, float attack, float decay) {
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t < attack) {
        return t / std::max(attack, 1e-5f);
    }
    // Starts at 1, where the attack ends; one `decay` later it is about 0.37.
    return std::exp(-(t - attack) / std::max(decay, 1e-5f));
}

void add_tone(Buffer& b, float start, float length, float f0, float f1, float glide, float gain,
              float attack, float decay) {
    const std::size_t first = b.index(start);
    const std::size_t count = static_cast<std::size_t>(length * sample_rate);
    float phase = 0.0f;
    for (std::size_t i = 0; i < count && first + i < b.size(); ++i) {
        const float t = static_cast<float>(i) / sample_rate;
        const float k = glide > 0.0f ? std::min(t / glide, 1.0f) : 1.0f;
        // Equal ratios in equal times: from 400 to 100 Hz, halfway is 200. f0 must not be zero.
        const float f = f0 * std::pow(f1 / f0, k);
        // Summing phase steps keeps the wave continuous while the pitch moves.
        phase += two_pi * f / sample_rate;
        if (phase > two_pi) {
            phase -= two_pi;
        }
        b.at(first + i) += std::sin(phase) * gain * attack_decay(t, attack, decay);
    }
}

void add_noise_burst(Buffer& b, Noise& n, float start, float length, float centre, float q,
                     float gain, float attack, float decay) {
    // A fresh filter starts from rest, while `n` continues its sequence from earlier bursts.
    BandPass filter(centre, q);
    const std::size_t first = b.index(start);
    const std::size_t count = static_cast<std::size_t>(length * sample_rate);
    for (std::size_t i = 0; i < count && first + i < b.size(); ++i) {
        const float t = static_cast<float>(i) / sample_rate;
        b.at(first + i) += filter.run(n.white()) * gain * attack_decay(t, attack, decay);
    }
}

} // namespace platform::synth
