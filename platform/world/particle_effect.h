// A particle effect: bursts of coloured sparks that rise, spread, fall and fade, simulated on the
// CPU so every backend draws the same particles. It plays while its object is active and stops
// when hidden. It draws from its own random source, so it never changes the app's random numbers.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/random.h"

#include <vector>

namespace platform {

class ParticleEffect : public Component {
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Color color;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 10.0f;
    };

    // Settings, in canvas units and seconds.
    float bursts_per_second = 1.5f;
    int particles_per_burst = 60;
    float speed = 500.0f;
    float gravity = 400.0f;
    float lifetime = 1.6f;
    float particle_size = 14.0f;
    Vec2 area{900.0f, 700.0f}; // bursts start anywhere in this rectangle around the object
    std::vector<Color> palette{{1.0f, 0.85f, 0.2f, 1.0f},
                               {1.0f, 0.35f, 0.3f, 1.0f},
                               {0.4f, 0.8f, 1.0f, 1.0f},
                               {0.6f, 1.0f, 0.5f, 1.0f}};

    void on_enable() override;
    void on_disable() override;
    void update(float dt) override;

    bool is_playing() const { return playing_; }

    void play() { playing_ = true; }

    void stop();

    const std::vector<Particle>& particles() const { return particles_; }

private:
    void burst();
    bool playing_ = false;
    float until_next_burst_ = 0.0f;
    Random random_{0x5eed};
    std::vector<Particle> particles_;
};

} // namespace platform
