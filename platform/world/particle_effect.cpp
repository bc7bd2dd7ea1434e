// Fireworks-style particle simulation.
#include "platform/world/particle_effect.h"

#include "platform/core/scene_object.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Enabling sets the burst timer to zero, so the next update fires at once. Each update first ages,
// moves and removes the existing sparks, then fires a burst if one is due, so new sparks first
// move an update later. Disabling goes through stop(), which drops all live sparks.
void ParticleEffect::on_enable() {
    playing_ = true;
    until_next_burst_ = 0.0f;
}

void ParticleEffect::on_disable() {
    stop();
}

void ParticleEffect::stop() {
    playing_ = false;
    particles_.clear();
}

void ParticleEffect::burst() {
    const Vec3 origin = object().position();
    const Vec3 centre = origin + Vec3(random_.range(-area.x * 0.5f, area.x * 0.5f),
                                      random_.range(-area.y * 0.5f, area.y * 0.5f), 0.0f);
    // Picked once, so the whole burst shares one colour.
    const Color color =
        palette.empty()
            ? Color{}
            : palette[static_cast<std::size_t>(random_.range(0, static_cast<int>(palette.size())))];
    for (int i = 0; i < particles_per_burst; ++i) {
        const float angle = random_.range(0.0f, 6.2831853f);
        const float s = speed * random_.range(0.35f, 1.0f);
        Particle p;
        p.position = centre;
        p.velocity = Vec3(std::cos(angle) * s, std::sin(angle) * s, 0.0f);
        p.color = color;
        p.lifetime = lifetime * random_.range(0.7f, 1.0f);
        p.size = particle_size * random_.range(0.6f, 1.2f);
        particles_.push_back(p);
    }
}

void ParticleEffect::update(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        // Keeps 35% of the speed per second at any frame rate: two steps of 0.5 s multiply to the
        // same 0.35.
        p.velocity *= std::pow(0.35f, dt); // air drag
        p.position += p.velocity * dt;
        p.color.a = std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) {
        return;
    }
    until_next_burst_ -= dt;
    if (until_next_burst_ <= 0.0f) {
        burst();
        // Adding to the timer carries a late burst's delay over, which keeps the average rate. A
        // rate of zero or less pushes the next burst out of reach.
        until_next_burst_ += bursts_per_second > 0.0f ? 1.0f / bursts_per_second : 1e9f;
    }
}

} // namespace platform
