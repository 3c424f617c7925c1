#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/MeshLibrary.h"

namespace {

using render::MeshData;
using render::MeshLibrary;

// What docs/meshes.md promises the content authors: size and where the pivot sits.
struct Promise {
    const char* id;
    float width;   // x
    float height;  // y
    float depth;   // z
    float bottom;  // the lowest y (0: the pivot is at the bottom)
};

const Promise kPromises[] = {
    {"floor", 1.0f, 0.02f, 1.0f, -0.02f},
    {"wall", 1.0f, 1.6f, 0.3f, 0.0f},
    {"counter", 1.0f, 1.0f, 1.0f, 0.0f},
    {"crate", 1.0f, 1.15f, 1.0f, 0.0f},
    {"chopping_board", 0.7f, 0.04f, 0.5f, 0.0f},
    {"hob", 1.0f, 1.0f, 1.0f, 0.0f},
    {"sink", 1.0f, 1.27f, 1.0f, 0.0f},
    {"dish_tray", 1.0f, 1.075f, 1.0f, 0.0f},
    {"delivery_counter", 1.0f, 1.1f, 1.0f, 0.0f},
    {"trash", 0.7f, 0.9f, 0.7f, 0.0f},
    {"plate", 0.6f, 0.05f, 0.6f, 0.0f},
    {"pot", 0.8f, 0.42f, 0.6f, 0.0f},
    {"chef_body", 0.6f, 0.8f, 0.6f, 0.0f},
    {"selector_ring", 0.9f, 0.02f, 0.9f, 0.0f},
    {"tomato_raw", 0.22f, 0.19f, 0.22f, 0.0f},
    {"onion_raw", 0.22f, 0.22f, 0.22f, 0.0f},
    {"mushroom_raw", 0.2f, 0.2f, 0.2f, 0.0f},
};

// Sizes are the looks' outlines; a few hundredths either way is within the drawing.
constexpr float kSlack = 0.06f;

TEST(MeshLibraryTest, MeshesKeepTheDocumentedSizeAndStandOnTheirPivot) {
    for (const Promise& p : kPromises) {
        SCOPED_TRACE(p.id);
        MeshData mesh;
        ASSERT_TRUE(MeshLibrary::Build(p.id, mesh));
        const MeshData::Box box = mesh.Bounds();
        const engine::Vec3 size = box.Size();
        EXPECT_NEAR(size.x, p.width, kSlack);
        EXPECT_NEAR(size.y, p.height, kSlack);
        EXPECT_NEAR(size.z, p.depth, kSlack);
        EXPECT_NEAR(box.min.y, p.bottom, 0.011f);
        // Centred on the pivot across the footprint.
        EXPECT_NEAR(box.min.x + box.max.x, 0.0f, kSlack);
    }
}

TEST(MeshLibraryTest, EveryIdBuildsClosedTrianglesWithUnitNormals) {
    for (std::string_view id : MeshLibrary::Ids()) {
        SCOPED_TRACE(std::string(id));
        MeshData mesh;
        ASSERT_TRUE(MeshLibrary::Build(id, mesh));
        ASSERT_FALSE(mesh.vertices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
        for (const render::MeshVertex& v : mesh.vertices) {
            const float len = std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] +
                                        v.normal[2] * v.normal[2]);
            ASSERT_NEAR(len, 1.0f, 1e-3f);
            ASSERT_GE(v.tint, 0.0f);
            ASSERT_LE(v.tint, 1.0f);
        }
    }
}

TEST(MeshLibraryTest, PivotsAwayFromTheBottomSitWhereTheDocSays) {
    MeshData lid, liquid, knife, hand;
    ASSERT_TRUE(MeshLibrary::Build("crate_lid", lid));
    ASSERT_TRUE(MeshLibrary::Build("pot_liquid", liquid));
    ASSERT_TRUE(MeshLibrary::Build("knife", knife));
    ASSERT_TRUE(MeshLibrary::Build("chef_hand", hand));
    // The lid hinges at its back edge and reaches forward.
    EXPECT_NEAR(lid.Bounds().min.z, 0.0f, 1e-4f);
    EXPECT_NEAR(lid.Bounds().max.z, 0.9f, 0.02f);
    // The soup's surface is the pivot; it hangs below.
    EXPECT_NEAR(liquid.Bounds().max.y, 0.0f, 1e-4f);
    EXPECT_LT(liquid.Bounds().min.y, -0.05f);
    // The knife is held at its back end, blade forward.
    EXPECT_NEAR(knife.Bounds().min.z, 0.0f, 1e-4f);
    EXPECT_NEAR(knife.Bounds().max.z, 0.32f, 0.01f);
    // A hand is centred.
    EXPECT_NEAR(hand.Bounds().min.y + hand.Bounds().max.y, 0.0f, 1e-3f);
}

TEST(MeshLibraryTest, TintMarksThePartThatTakesTheMaterialColour) {
    // The tomato's fruit takes the material colour and its stalk keeps its green.
    MeshData tomato;
    ASSERT_TRUE(MeshLibrary::Build("tomato_raw", tomato));
    int tinted = 0, own = 0;
    for (const render::MeshVertex& v : tomato.vertices) (v.tint > 0.5f ? tinted : own)++;
    EXPECT_GT(tinted, 0);
    EXPECT_GT(own, 0);
}

TEST(MeshLibraryTest, UnknownIdsBuildNothingAndOnlyTheFloorIsTiled) {
    MeshData mesh;
    EXPECT_FALSE(MeshLibrary::Build("spaceship", mesh));
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(MeshLibrary::TraitsOf("floor").floorTiles);
    EXPECT_FALSE(MeshLibrary::TraitsOf("counter").floorTiles);
    EXPECT_TRUE(MeshLibrary::TraitsOf("selector_ring").unlit);
}

}  // namespace

namespace {

// The renderer culls back faces, taking GL's counter-clockwise triangles as the front: every
// triangle must wind counter-clockwise seen from the side its normals face, or a piece of a
// mesh goes missing on screen.
TEST(MeshLibraryTest, EveryTriangleWindsCounterClockwiseSeenFromItsFront) {
    for (std::string_view id : MeshLibrary::Ids()) {
        SCOPED_TRACE(std::string(id));
        MeshData mesh;
        ASSERT_TRUE(MeshLibrary::Build(id, mesh));
        int clockwise = 0;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const render::MeshVertex* v[3];
            for (int k = 0; k < 3; ++k) v[k] = &mesh.vertices[mesh.indices[i + k]];
            auto at = [&](int k) {
                return engine::Vec3{v[k]->position[0], v[k]->position[1], v[k]->position[2]};
            };
            const engine::Vec3 face = engine::Vec3::Cross(at(1) - at(0), at(2) - at(0));
            engine::Vec3 normal{};
            for (int k = 0; k < 3; ++k)
                normal += engine::Vec3{v[k]->normal[0], v[k]->normal[1], v[k]->normal[2]};
            // Degenerate slivers (a lathe's closed tip) face nowhere.
            if (face.Length() < 1e-9f) continue;
            // In the engine's left-handed axes the cross product of a counter-clockwise face's
            // edges points into it, against its normals.
            if (engine::Vec3::Dot(face, normal) > 0.0f) ++clockwise;
        }
        EXPECT_EQ(clockwise, 0);
    }
}

}  // namespace
