#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/TransformMoves.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

namespace {

// The world pose composed from the local values up the chain, the way the cache must agree with.
struct Reference {
    Vector3 position{0.0f};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1.0f};
};
Reference Compose(const GameObject& o) {
    const Transform& t = o.GetTransform();
    if (!o.Parent()) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    const Reference p = Compose(*o.Parent());
    return {p.position + p.rotation * (p.scale * t.LocalPosition()), p.rotation * t.LocalRotation(),
            p.scale * t.LocalScale()};
}

void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what) {
    EXPECT_NEAR(Engine::Vector::Distance(a, b), 0.0f, 1e-4f) << what;
}

class Transforms : public WorldTest {
protected:
    Transforms() {
        root = &world.CreateGameObject("Root");
        middle = &root->CreateChild("Middle");
        leaf = &middle->CreateChild("Leaf");
        other = &world.CreateGameObject("Other");
        root->GetTransform().SetPosition({1, 2, 3});
        middle->GetTransform().SetLocalPosition({0, 0, 2});
        middle->GetTransform().SetLocalRotation(Engine::Quat::Euler(0, 90, 0));
        leaf->GetTransform().SetLocalPosition({1, 0, 0});
        other->GetTransform().SetPosition({-5, 0, 0});
        other->GetTransform().SetLocalScale({2, 2, 2});
    }
    GameObject* root;
    GameObject* middle;
    GameObject* leaf;
    GameObject* other;
};

TEST_F(Transforms, CachedWorldPoseFollowsEveryChangeAboveIt) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"root moved", [&] { root->GetTransform().SetPosition({4, 0, -1}); }},
        {"middle turned", [&] { middle->GetTransform().Rotate({0, 0, 30}); }},
        {"root scaled", [&] { root->GetTransform().SetLocalScale({2, 2, 2}); }},
        {"leaf moved in its parent", [&] { leaf->GetTransform().SetLocalPosition({0, 3, 0}); }},
        {"middle moved to another root, world pose kept", [&] { middle->SetParent(other, true); }},
        {"leaf moved to another root, local pose kept", [&] { leaf->SetParent(other, false); }},
        {"leaf made a root", [&] { leaf->SetParent(nullptr, true); }},
        {"old root moved after the leaf left", [&] { root->GetTransform().SetPosition({9, 9, 9}); }},
    };
    // Read from the root down and from the leaf up: a child read first builds what is stale above it
    // (a root's matrix waits until something needs it).
    for (const bool leafFirst : {false, true})
    for (const Case& c : cases) {
        // Reading first fills the caches, so the change must reach them.
        (void)leaf->GetTransform().Position();
        (void)middle->GetTransform().Rotation();
        const Vector3 before = leaf->GetTransform().Position();
        c.change();
        const std::vector<GameObject*> order =
            leafFirst ? std::vector<GameObject*>{leaf, middle, other, root} : std::vector<GameObject*>{root, middle, leaf, other};
        for (GameObject* o : order) {
            const Reference r = Compose(*o);
            const Transform& t = o->GetTransform();
            ExpectNear(t.Position(), r.position, std::string(c.name) + ": position of " + o->Name());
            EXPECT_NEAR(Engine::Quat::Angle(t.Rotation(), r.rotation), 0.0f, 1e-2f) << c.name << ": " << o->Name();
            ExpectNear(t.LossyScale(), r.scale, std::string(c.name) + ": scale of " + o->Name());
            ExpectNear(t.TransformPoint({0, 0, 1}), r.position + r.rotation * (r.scale * Vector3(0, 0, 1)),
                       std::string(c.name) + ": point of " + o->Name());
        }
        if (std::string(c.name) == "middle moved to another root, world pose kept")
            ExpectNear(leaf->GetTransform().Position(), before, "re-parenting keeps the world pose");
    }
}

TEST_F(Transforms, MovesListWatchedTransformsOnceWhenTheyOrAnyParentMove) {
    Engine::TransformMoves moves;
    Transform& watchedLeaf = leaf->GetTransform();
    Transform& watchedOther = other->GetTransform();
    moves.Watch(watchedLeaf);
    moves.Watch(watchedOther);
    auto drain = [&] {
        std::vector<std::string> seen;
        moves.Drain([&](Transform& t) { seen.push_back(t.GetGameObject().Name()); });
        return seen;
    };
    drain();  // both were stale when first watched
    EXPECT_TRUE(drain().empty());

    (void)watchedLeaf.Position();  // reading is not moving
    EXPECT_TRUE(drain().empty());

    root->GetTransform().SetPosition({0, 5, 0});
    root->GetTransform().SetPosition({0, 6, 0});
    middle->GetTransform().Rotate({0, 10, 0});
    EXPECT_EQ(drain(), std::vector<std::string>{"Leaf"});

    middle->SetParent(other, true);  // the leaf's pose is kept, but its chain changed
    watchedOther.SetPosition({0, 0, 0});
    EXPECT_EQ(drain(), (std::vector<std::string>{"Leaf", "Other"}));

    // A transform moved with nobody watching it is not listed; the watched leaf below it is.
    moves.Unwatch(watchedOther);
    watchedOther.SetPosition({1, 1, 1});
    EXPECT_EQ(drain(), std::vector<std::string>{"Leaf"});

    // A listed transform that is destroyed leaves the list.
    other->GetTransform().SetPosition({3, 3, 3});
    EXPECT_FALSE(moves.Empty()) << "the leaf below Other moved with it";
    world.Destroy(*middle);
    world.RunFrames(1);
    EXPECT_TRUE(drain().empty());
}

}  // namespace
