// A 3D model drawn with a shared material. Objects that share one Material change together
// (all dice of one side share one). Meshes are named: "die" is a cube with rounded edges and
// pips, "cube" a plain cube, "quad" a flat square, "flare" a soft star.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <memory>
#include <string>

namespace platform {

struct Material {
    Color color{};
    std::string texture; // a picture by name; for dice "die_white" or "die_dark"
};

class MeshRenderer : public Component {
public:
    std::string mesh = "cube";
    std::shared_ptr<Material> material = std::make_shared<Material>();
    // Size of the model in local units along each axis before scale (the die is a cube).
    float model_size = 1.0f;
};

} // namespace platform
