// The die model's faces follow the value orientations: each value's face points where its
// orientation turns toward the viewer, opposite faces add up to seven, and the rounded model is
// closed and faces outward with every face mapped to its own cell of the face texture.
#include "art/die_faces.h"
#include "art/models.h"

#include <gtest/gtest.h>

namespace {

using platform::Vec2;
using platform::Vec3;
using namespace yatzy::art;
using platform::Bitmap;
using platform::MeshData;
using platform::MeshVertex;

// Rotates each face's own axes by the orientation for its value: the normal must land on +z,
// toward the viewer, and the face's up on +y, so the picture is upright as well as visible.
TEST(DieModel, EachOrientationTurnsItsFaceTowardTheViewer) {
    for (int v = 1; v <= 6; ++v) {
        const DieFace f = die_face(v);
        const platform::Quat q = platform::from_euler(die_orientation(v));
        EXPECT_NEAR(glm::distance(q * f.normal, Vec3(0, 0, 1)), 0.0f, 1e-5f) << v;
        EXPECT_NEAR(glm::distance(q * f.up, Vec3(0, 1, 0)), 0.0f, 1e-5f) << v;
        // Right, up and normal form a right-handed set. With the opposite sign the face would be
        // mirrored.
        EXPECT_NEAR(glm::distance(glm::cross(f.right, f.up), f.normal), 0.0f, 1e-5f) << v;
        // Opposite faces add up to seven.
        EXPECT_NEAR(glm::distance(die_face(7 - v).normal, -f.normal), 0.0f, 1e-5f) << v;
    }
    // 0 and 7 lie just outside the values of a die and give no rotation at all.
    EXPECT_EQ(die_orientation(0), Vec3(0));
    EXPECT_EQ(die_orientation(7), Vec3(0));
}

TEST(DieModel, RoundedCubeIsClosedFacesOutwardAndMapsFacesToTheirCells) {
    const MeshData m = die_mesh();
    ASSERT_FALSE(m.indices.empty());
    for (const MeshVertex& v : m.vertices) {
        EXPECT_LE(glm::length(glm::abs(v.position) - Vec3(0.5f)), 0.87f);
        // The largest coordinate is at most half an edge, so rounding only cuts into the unit cube
        // and never bulges out of it. The small margin allows for float error.
        EXPECT_LE(
            std::max({std::abs(v.position.x), std::abs(v.position.y), std::abs(v.position.z)}),
            0.5f + 1e-5f);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const Vec3 a = m.vertices[m.indices[i]].position;
        const Vec3 b = m.vertices[m.indices[i + 1]].position;
        const Vec3 c = m.vertices[m.indices[i + 2]].position;
        // The cross product of two edges follows the winding order, and its length is twice the
        // triangle's area.
        const Vec3 n = glm::cross(b - a, c - a);
        // A triangle with practically no area has no usable direction, so it is left out of the
        // winding check.
        if (glm::length(n) > 1e-9f) {
            // The model surrounds the origin, so the triangle's centroid, taken as a vector,
            // points outward. A positive dot product means the winding is counter-clockwise seen
            // from outside.
            EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f) << "triangle " << i / 3;
        }
    }
    // The vertex nearest each face's centre lies on that face and samples that value's cell.
    for (int v = 1; v <= 6; ++v) {
        // The edge is 1 long, so a face centre lies half a unit along its normal: (0, 0, 1) gives
        // (0, 0, 0.5).
        const Vec3 centre = die_face(v).normal * 0.5f;
        const MeshVertex* best = &m.vertices.front();
        for (const MeshVertex& vert : m.vertices) {
            if (glm::distance(vert.position, centre) < glm::distance(best->position, centre)) {
                best = &vert;
            }
        }
        // Both limits are inclusive, so a vertex mapped right onto the border of its cell passes.
        const Vec2 cell = die_face_cell_origin(v);
        const Vec2 size = die_face_cell_size();
        EXPECT_GE(best->uv.x, cell.x) << v;
        EXPECT_LE(best->uv.x, cell.x + size.x) << v;
        EXPECT_GE(best->uv.y, cell.y) << v;
        EXPECT_LE(best->uv.y, cell.y + size.y) << v;
        EXPECT_NEAR(glm::distance(best->normal, die_face(v).normal), 0.0f, 1e-4f) << v;
    }
}

TEST(DieModel, FaceTexturesHaveTheRightPipsInEachCell) {
    for (const bool dark : {false, true}) {
        const Bitmap atlas = die_face_atlas(dark, 64);
        ASSERT_EQ(atlas.width, 64 * die_face_columns);
        ASSERT_EQ(atlas.height, 64 * die_face_rows);
        for (int v = 1; v <= 6; ++v) {
            // The cell origin is a fraction of the whole atlas, so it is scaled by the atlas size
            // to get pixels.
            const Vec2 origin = die_face_cell_origin(v) * Vec2(atlas.width, atlas.height);
            // Takes a position as a fraction of the 64-pixel cell and returns the plain mean of
            // the three colour bytes, 0 to 255.
            auto lum = [&](Vec2 at) {
                const std::uint8_t* p = atlas.pixel(static_cast<int>(origin.x + at.x * 64),
                                                    static_cast<int>(origin.y + at.y * 64));
                return (p[0] + p[1] + p[2]) / 3;
            };
            // A spot clear of the pips, 32 pixels across and 3 down in the cell (0.05 * 64 = 3.2,
            // cut to 3), serves as the face colour to compare with.
            const int face = lum({0.5f, 0.05f});
            ASSERT_EQ(die_pip_count(v), v);
            for (int i = 0; i < v; ++i) {
                const int pip = lum(die_pip_position(v, i));
                // Pips are lighter than a dark die and darker than a light one, so the difference
                // is taken the other way round for each.
                EXPECT_GT(dark ? pip - face : face - pip, 120) << "value " << v << " pip " << i;
            }
        }
    }
}

TEST(DieModel, NamedModelsExistAndUnknownNamesAreEmpty) {
    platform::ArtLibrary art;
    add_models(art);
    for (const char* name : {"die", "cube", "quad", "flare"}) {
        // Stops the test on a missing model, because the next line dereferences the pointer.
        ASSERT_NE(art.model(name), nullptr) << name;
        const MeshData m = art.model(name)->build();
        EXPECT_FALSE(m.indices.empty()) << name;
        EXPECT_EQ(m.indices.size() % 3, 0u) << name;
    }
    EXPECT_EQ(art.model("teapot"), nullptr);
    // Only the die casts a shadow; only the flare glows.
    EXPECT_TRUE(art.model("die")->casts_shadow);
    EXPECT_FALSE(art.model("die")->glows);
    EXPECT_TRUE(art.model("flare")->glows);
    EXPECT_FALSE(art.model("cube")->casts_shadow);
}

} // namespace
