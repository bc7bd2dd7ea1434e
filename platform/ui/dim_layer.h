// The dimming layer that a scene's pop-ups share: a component on the layer's object, beside its
// image, hidden and transparent at rest. An open pop-up holds a share of it. The first share
// shows the layer, fades its alpha to 0.7 over 0.5 s and makes it catch every touch, so nothing
// behind the pop-ups can be pressed; when the last share is given back it stops catching at once,
// fades to 0 over 0.5 s and hides. Lives with its object; shares are kept by the holders' object
// ids, so a holder that goes first never dangles and holds nothing any more.
#pragma once

#include "platform/anim/tween_handle.h"
#include "platform/core/component.h"

#include <cstdint>
#include <set>

namespace platform {

class Image;

class DimLayer : public Component {
public:
    static constexpr float dim_alpha = 0.7f;
    static constexpr float fade_time = 0.5f;

    // `alpha`: how dark it gets when on.
    explicit DimLayer(float alpha = dim_alpha)
        : alpha_(alpha) {}

    // The layer on this image's object, or null.
    static DimLayer* of(const Image* image);

    // A share for `holder` (an open pop-up's object); the layer comes on with the first.
    void hold(const SceneObject& holder);
    // The share given back; the layer goes once no holder is left.
    void release(const SceneObject& holder);

    // On whoever holds it; off unless a pop-up still holds it (the controllers' panel_on and
    // panel_off).
    void on();
    void off();

    // Whether a shown pop-up holds it.
    bool is_held();

private:
    Image* image() const;
    // Forgets holders that are gone or hidden.
    void prune();

    float alpha_;
    std::set<std::uint64_t> holders_;
    TweenHandle fade_;
};

} // namespace platform
