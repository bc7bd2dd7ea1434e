// The die laid out from the value orientations, and the flare's rays.
#include "art/models.h"

#include "platform/paint/mesh_shapes.h"

#include "art/die_faces.h"

#include <cmath>
#include <vector>

namespace yatzy::art {

using platform::MeshData;
using platform::MeshVertex;

MeshData die_mesh(float corner_radius) {
    std::vector<platform::gl::BoxFace> faces;
    for (int v = 1; v <= 6; ++v) {
        const DieFace face = die_face(v);
        faces.push_back(
            {face.normal, face.right, face.up, die_face_cell_origin(v), die_face_cell_size()});
    }
    return platform::gl::rounded_box(faces, corner_radius);
}

MeshData flare_mesh() {
    // Rays from the centre toward the twelve corners of an icosahedron and the six axes, each as
    // two crossed strips so it shows from any side. uv.x runs 0 (centre) to 1 (tip), uv.y -1..1
    // across; the glow shader fades along and across.
    MeshData m;
    const float g = 1.61803399f;
    std::vector<Vec3> dirs = {{-1, g, 0}, {1, g, 0},  {-1, -g, 0}, {1, -g, 0},
                              {0, -1, g}, {0, 1, g},  {0, -1, -g}, {0, 1, -g},
                              {g, 0, -1}, {g, 0, 1},  {-g, 0, -1}, {-g, 0, 1},
                              {1, 0, 0},  {-1, 0, 0}, {0, 1, 0},   {0, -1, 0}};
    for (std::size_t k = 0; k < dirs.size(); ++k) {
        const Vec3 d = glm::normalize(dirs[k]);
        const float length = k % 3 == 0 ? 0.5f : (k % 3 == 1 ? 0.36f : 0.28f);
        const float width = 0.035f + 0.02f * static_cast<float>(k % 2);
        Vec3 side = glm::cross(d, std::fabs(d.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0));
        side = glm::normalize(side);
        const Vec3 other = glm::normalize(glm::cross(d, side));
        for (const Vec3 across : {side, other}) {
            const auto base = static_cast<std::uint16_t>(m.vertices.size());
            const Vec3 n = glm::normalize(glm::cross(across, d));
            m.vertices.push_back({-across * width, n, {0, -1}});
            m.vertices.push_back({across * width, n, {0, 1}});
            m.vertices.push_back({d * length + across * width * 0.2f, n, {1, 1}});
            m.vertices.push_back({d * length - across * width * 0.2f, n, {1, -1}});
            m.indices.insert(m.indices.end(), {base, static_cast<std::uint16_t>(base + 1),
                                               static_cast<std::uint16_t>(base + 2), base,
                                               static_cast<std::uint16_t>(base + 2),
                                               static_cast<std::uint16_t>(base + 3)});
        }
    }
    return m;
}

void add_models(platform::ArtLibrary& library) {
    library.add_model("die", {[] { return die_mesh(); }, false, true});
    library.add_model("cube", {&platform::gl::cube_mesh, false, false});
    library.add_model("quad", {&platform::gl::quad_mesh, false, false});
    library.add_model("flare", {&flare_mesh, true, false});
}

} // namespace yatzy::art
