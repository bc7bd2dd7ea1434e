// Model shapes: the rounded box, the cube and the quad.
#include "platform/paint/mesh_shapes.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {

namespace {

// Grid positions along one face axis from -1 to 1: one step across the flat part (it is flat)
// and a few across each rounded band, where the surface bends. Few triangles matter where the
// vertices are processed in software.
std::vector<float> grid_steps(float flat) {
    std::vector<float> steps;
    constexpr int band = 5;
    constexpr int inner = 1;
    for (int i = 0; i < band; ++i) {
        const float t = static_cast<float>(i) / band;
        steps.push_back(-1.0f + (1.0f - flat) * t);
    }
    for (int i = 0; i < inner; ++i) {
        steps.push_back(-flat + 2.0f * flat * static_cast<float>(i) / inner);
    }
    for (int i = 0; i <= band; ++i) {
        const float t = static_cast<float>(i) / band;
        steps.push_back(flat + (1.0f - flat) * t);
    }
    return steps;
}

// One face as a grid; each vertex is pushed onto the rounded box of half-size h and radius r.
void add_face(MeshData& m, const BoxFace& f, float r) {
    constexpr float h = 0.5f;
    const float flat = (h - r) / h;
    const std::vector<float> steps = grid_steps(flat);
    const int n = static_cast<int>(steps.size());
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const float s = steps[static_cast<std::size_t>(i)];
            const float t = steps[static_cast<std::size_t>(j)];
            const Vec3 p = (f.normal + f.right * s + f.up * t) * h;
            const Vec3 inner = glm::clamp(p, Vec3(-(h - r)), Vec3(h - r));
            const Vec3 d = p - inner;
            const float len = glm::length(d);
            const Vec3 normal = len > 1e-6f ? d / len : f.normal;
            const Vec3 position = r > 0.0f ? inner + normal * r : p;
            const Vec2 uv = f.uv_origin + Vec2((s + 1.0f) * 0.5f, (1.0f - t) * 0.5f) * f.uv_size;
            m.vertices.push_back({position, normal, uv});
        }
    }
    for (int j = 0; j + 1 < n; ++j) {
        for (int i = 0; i + 1 < n; ++i) {
            const auto a = static_cast<std::uint16_t>(base + j * n + i);
            const auto b = static_cast<std::uint16_t>(a + 1);
            const auto c = static_cast<std::uint16_t>(a + n);
            const auto d = static_cast<std::uint16_t>(c + 1);
            // right x up = normal, so (a, b, d) runs counter-clockwise seen from outside.
            m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
        }
    }
}

const BoxFace plain_faces[6] = {
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
};

} // namespace

MeshData rounded_box(const std::vector<BoxFace>& faces, float corner_radius) {
    MeshData m;
    const float r = std::clamp(corner_radius, 0.0f, 0.49f);
    for (const BoxFace& face : faces) {
        add_face(m, face, r);
    }
    return m;
}

MeshData cube_mesh() {
    MeshData m;
    for (const BoxFace& f : plain_faces) {
        const auto base = static_cast<std::uint16_t>(m.vertices.size());
        const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Vec2 c : corners) {
            m.vertices.push_back({(f.normal + f.right * c.x + f.up * c.y) * 0.5f,
                                  f.normal,
                                  {(c.x + 1.0f) * 0.5f, (1.0f - c.y) * 0.5f}});
        }
        m.indices.insert(m.indices.end(), {base, static_cast<std::uint16_t>(base + 1),
                                           static_cast<std::uint16_t>(base + 2), base,
                                           static_cast<std::uint16_t>(base + 2),
                                           static_cast<std::uint16_t>(base + 3)});
    }
    return m;
}

MeshData quad_mesh() {
    MeshData m;
    m.vertices = {{{-0.5f, -0.5f, 0.0f}, {0, 0, 1}, {0, 1}},
                  {{0.5f, -0.5f, 0.0f}, {0, 0, 1}, {1, 1}},
                  {{0.5f, 0.5f, 0.0f}, {0, 0, 1}, {1, 0}},
                  {{-0.5f, 0.5f, 0.0f}, {0, 0, 1}, {0, 0}}};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

} // namespace platform::gl
