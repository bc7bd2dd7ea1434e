// The player's larger-text setting for one scene: every label of the scene (not of the objects
// kept across scenes) grows by one factor,
// or goes back to the size its scene gave it. A component of the scene, applied when it starts
// (from the stored "large_text") and again at once when the setting changes. Labels made after an
// application keep their own size until the next one; the labels' boxes are the scene's, and text
// that no longer fits wraps or shrinks inside them.
#pragma once

#include "platform/core/component.h"

#include <cstdint>
#include <unordered_map>

namespace yatzy {

class TextSize : public platform::Component {
public:
    static constexpr float larger = 1.2f;

    // The one of the active scene, or null.
    static TextSize* instance;

    void awake() override;
    void start() override;
    void on_destroy() override;

    // Every label of the scene at its scene's size times `larger`, or at its scene's size.
    void apply(bool large);

private:
    // The size each label had before the first application, by its object's id (never reused).
    std::unordered_map<std::uint64_t, float> base_;
};

} // namespace yatzy
