// A renderer's world box: its mesh's box carried through every transform above it, as a box around
// the moved corners; without a mesh a point at the object.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::Bounds;
using Engine::Vector3;

namespace {

using RendererBounds = WorldTest;

std::shared_ptr<Engine::Mesh> Box(const Vector3& min, const Vector3& max) {
    auto mesh = std::make_shared<Engine::Mesh>("Box");
    for (int corner = 0; corner < 8; ++corner)
        mesh->vertices.emplace_back((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
    return mesh;
}

void ExpectBox(const Bounds& box, const Vector3& min, const Vector3& max) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(box.Min()[axis], min[axis], 1e-4f) << "min " << axis;
        EXPECT_NEAR(box.Max()[axis], max[axis], 1e-4f) << "max " << axis;
    }
}

TEST_F(RendererBounds, TheMeshBoxFollowsPositionScaleAndTurnOfEveryParent) {
    Engine::GameObject& parent = world.CreateGameObject("Module");
    parent.GetTransform().SetPosition({10.0f, 0.0f, 100.0f});
    parent.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    Engine::GameObject& wall = parent.CreateChild("Wall");
    wall.GetTransform().SetLocalPosition({0.0f, 2.0f, 5.0f});
    wall.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    wall.AddComponent<Engine::MeshFilter>().mesh = Box({-1.0f, -1.0f, -3.0f}, {1.0f, 1.0f, 3.0f});
    auto& renderer = wall.AddComponent<Engine::MeshRenderer>();
    // Local: x in [-2, 2] (scaled), y in [1, 3], z in [2, 8]; the quarter turn to the right sends
    // local z to world x and local x to world -z.
    ExpectBox(renderer.GetBounds(), {12.0f, 1.0f, 98.0f}, {18.0f, 3.0f, 102.0f});
    // A turn that is not a multiple of a quarter grows the box around the turned corners.
    parent.GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    const Bounds turned = renderer.GetBounds();
    EXPECT_GT(turned.Size().x, 6.0f);
    EXPECT_GT(turned.Size().z, 4.0f);
}

TEST_F(RendererBounds, WithoutAMeshTheBoxIsThePointOfTheObject) {
    Engine::GameObject& object = world.CreateGameObject("Empty");
    object.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    ExpectBox(renderer.GetBounds(), {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f});
    object.AddComponent<Engine::MeshFilter>();
    ExpectBox(renderer.GetBounds(), {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f});
}

TEST(BoundsTest, EncapsulateGrowsOnlyWhereThePointOrBoxLiesOutside) {
    Bounds box{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
    box.Encapsulate(Vector3(0.5f, 0.5f, 0.5f));
    ExpectBox(box, {-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    box.Encapsulate(Vector3(3.0f, -2.0f, 0.0f));
    ExpectBox(box, {-1.0f, -2.0f, -1.0f}, {3.0f, 1.0f, 1.0f});
    box.Encapsulate(Bounds{{0.0f, 0.0f, 10.0f}, {0.5f, 0.5f, 0.5f}});
    ExpectBox(box, {-1.0f, -2.0f, -1.0f}, {3.0f, 1.0f, 10.5f});
    EXPECT_TRUE(box.Contains({3.0f, 1.0f, 10.5f})) << "the faces belong to the box";
}

}  // namespace
