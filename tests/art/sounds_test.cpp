// Every clip the effects player names is synthesised: audible, not clipped, without clicks at
// its ends, the same on every run, and with the character its name promises (bright coins, a
// dull roll on felt, many knocks in a shake, a burst after the rocket's rise).
#include "platform/backends/headless/headless_backend.h"

#include "art/game_art.h"
#include "art/sounds.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using platform::AudioClip;
using yatzy::art::synthesize_clip;

const std::vector<std::string> sounds_fields = {"roll", "shake",      "shake_2",  "going",
                                                "drop", "coin",       "level_up", "winning",
                                                "fiyu", "fireCracker"};

float seconds(const AudioClip& c) {
    return c.length_seconds();
}

int peak(const AudioClip& c, float from = 0.0f, float to = 1e9f) {
    int p = 0;
    const auto a = static_cast<std::size_t>(from * c.sample_rate);
    const auto b = std::min(c.samples.size(), static_cast<std::size_t>(to * c.sample_rate));
    for (std::size_t i = a; i < b; ++i) {
        p = std::max(p, std::abs(static_cast<int>(c.samples[i])));
    }
    return p;
}

// Sign changes per second: a rough measure of how bright a sound is.
double crossings_per_second(const AudioClip& c) {
    int n = 0;
    for (std::size_t i = 1; i < c.samples.size(); ++i) {
        n += (c.samples[i - 1] < 0) != (c.samples[i] < 0) ? 1 : 0;
    }
    return n / seconds(c);
}

// Sudden rises of loudness over 5 ms windows: knocks, clicks and bangs.
int onsets(const AudioClip& c) {
    const std::size_t w = static_cast<std::size_t>(c.sample_rate * 0.005);
    std::vector<double> energy;
    for (std::size_t i = 0; i + w <= c.samples.size(); i += w) {
        double e = 0;
        for (std::size_t k = i; k < i + w; ++k) {
            e += std::abs(static_cast<double>(c.samples[k]));
        }
        energy.push_back(e / w);
    }
    int count = 0;
    for (std::size_t i = 1; i < energy.size(); ++i) {
        count += energy[i] > energy[i - 1] * 2.5 && energy[i] > 1500 ? 1 : 0;
    }
    return count;
}

TEST(GameSounds, EveryEffectIsAudibleUnclippedAndQuietAtItsEnds) {
    EXPECT_EQ(yatzy::art::synthesized_clip_names().size(), sounds_fields.size());
    for (const std::string& name : sounds_fields) {
        const AudioClip c = synthesize_clip(name);
        ASSERT_FALSE(c.samples.empty()) << name;
        EXPECT_EQ(c.name, name);
        EXPECT_GE(seconds(c), 0.2f) << name;
        EXPECT_LE(seconds(c), 3.0f) << name;
        EXPECT_NEAR(peak(c), 0.8 * 32767, 400) << name;
        EXPECT_LT(std::abs(c.samples.front()), 200) << name;
        EXPECT_LT(std::abs(c.samples.back()), 200) << name;
        EXPECT_EQ(synthesize_clip(name).samples, c.samples) << name << " differs between runs";
    }
}

TEST(GameSounds, EffectsSoundLikeTheirNames) {
    const AudioClip coin = synthesize_clip("coin");
    const AudioClip roll = synthesize_clip("roll");
    const AudioClip drop = synthesize_clip("drop");
    EXPECT_GT(crossings_per_second(coin), 2.0 * crossings_per_second(roll)); // metal vs felt
    EXPECT_GT(crossings_per_second(coin), 2.0 * crossings_per_second(drop));
    EXPECT_GE(onsets(synthesize_clip("shake_2")), 6);     // many knocks of dice in a hand
    EXPECT_GE(onsets(synthesize_clip("fireCracker")), 8); // a string of bangs
    EXPECT_LE(onsets(synthesize_clip("going")), 2);       // one smooth whoosh
    const AudioClip fiyu = synthesize_clip("fiyu");
    EXPECT_GT(peak(fiyu, 0.75f, 1.0f), 2 * peak(fiyu, 0.0f, 0.7f)); // the burst after the rise
    EXPECT_GT(seconds(synthesize_clip("winning")), seconds(synthesize_clip("level_up")));
    EXPECT_NE(synthesize_clip("shake").samples, synthesize_clip("shake_2").samples);
}

TEST(GameSounds, UnknownNamesHaveNoSamplesAndTheEngineLibraryUsesTheSources) {
    EXPECT_TRUE(synthesize_clip("trumpet").samples.empty());
    platform::HeadlessBackend backend;
    EXPECT_FALSE(backend.engine().clips().has_source("shake_2"));
    yatzy::art::install_sounds(backend.engine());
    const AudioClip* shake = backend.engine().clips().clip("shake_2");
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->samples.empty()); // taking a clip synthesises nothing yet
    EXPECT_EQ(backend.engine().clips().clip("shake_2"), shake); // one clip, shared
    const AudioClip& played = backend.engine().clips().ready(*shake);
    EXPECT_EQ(&played, shake);
    EXPECT_EQ(played.samples, synthesize_clip("shake_2").samples); // made on the first play
    EXPECT_EQ(played.name, "shake_2");
}

} // namespace
