// A 3D model drawn with a shared material. Objects that share one Material change together.
// Meshes and textures are named: the models and pictures the app registered with the engine's
// art library (art_library.h).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <memory>
#include <string>

namespace platform {

struct Material {
    Color color{};
    std::string texture; // a picture by name; empty: untextured
};

class MeshRenderer : public Component {
public:
    std::string mesh = "cube";
    std::shared_ptr<Material> material = std::make_shared<Material>();
    // Size of the model in local units along each axis before scale.
    float model_size = 1.0f;
};

} // namespace platform
