// The simulation follows the transforms it mirrors: moves made through any parent, re-parenting (a
// collider joins the body it is moved under), layer changes, and static colliders that have gone to
// sleep in the simulation; and what it does is the same whether or not someone looked at the world
// between frames.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace PhysicsTest;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Frames enough for resting statics to have slept and been stepped many times.
constexpr int SettleFrames = 10;

TEST_F(PhysicsWorldTest, EveryMoveAboveAMirroredTransformReachesTheSimulation) {
    struct Case {
        const char* name;
        bool kinematic;  // the collider moves with a kinematic body on its own object
        std::function<void(GameObject& grandparent, GameObject& parent, GameObject& target, GameObject& elsewhere)> change;
    };
    // Each change puts the target's collider at x = 6 (it starts at the origin); a ray along z at
    // x = 6 then hits it and one at x = 0 does not.
    const std::vector<Case> cases = {
        {"parent moved", false, [](GameObject&, GameObject& p, GameObject&, GameObject&) {
             p.GetTransform().SetPosition(Vector3(6, 0, 0));
         }},
        {"grandparent moved", false, [](GameObject& g, GameObject&, GameObject&, GameObject&) {
             g.GetTransform().SetPosition(Vector3(6, 0, 0));
         }},
        {"grandparent turned", false, [](GameObject& g, GameObject&, GameObject&, GameObject&) {
             // The target sits 6 along the parent's z: a quarter turn about y puts it at x = 6.
             g.GetTransform().SetRotation(Engine::Quat::Euler(0, 90, 0));
         }},
        {"body's grandparent moved", true, [](GameObject& g, GameObject&, GameObject&, GameObject&) {
             g.GetTransform().SetPosition(Vector3(6, 0, 0));
         }},
        {"re-parented keeping its local pose", false, [](GameObject&, GameObject&, GameObject& t, GameObject& e) {
             t.SetParent(&e, false);
         }},
        {"body re-parented keeping its local pose", true, [](GameObject&, GameObject&, GameObject& t, GameObject& e) {
             t.SetParent(&e, false);
         }},
    };
    for (const Case& c : cases) {
        GameObject& grandparent = world.CreateGameObject(std::string("Grandparent ") + c.name);
        grandparent.GetTransform().SetPosition(Vector3(0, 0, -6));
        GameObject& parent = grandparent.CreateChild("Parent");
        GameObject& target = parent.CreateChild("Target");
        target.GetTransform().SetLocalPosition(Vector3(0, 0, 6));
        target.AddComponent<Engine::BoxCollider>();
        if (c.kinematic) target.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
        GameObject& elsewhere = world.CreateGameObject("Elsewhere");
        elsewhere.GetTransform().SetPosition(Vector3(6, 0, -6));
        world.RunFrames(SettleFrames);
        ASSERT_TRUE(physics().Raycast(Vector3(0, 0, -20), Vector3(0, 0, 1)).has_value()) << c.name;

        c.change(grandparent, parent, target, elsewhere);
        EXPECT_NEAR(target.GetTransform().Position().x, 6.0f, 1e-4f) << c.name;
        world.RunFrames(1);
        const auto hit = physics().Raycast(Vector3(6, 0, -20), Vector3(0, 0, 1));
        ASSERT_TRUE(hit.has_value()) << c.name;
        EXPECT_EQ(&hit->collider->GetGameObject(), &target) << c.name;
        EXPECT_FALSE(physics().Raycast(Vector3(0, 0, -20), Vector3(0, 0, 1)).has_value()) << c.name;
        world.Destroy(grandparent);
        world.Destroy(elsewhere);
        world.RunFrames(1);
    }
}

TEST_F(PhysicsWorldTest, AColliderMovedUnderABodyJoinsItAndLeavesItWhenTakenOut) {
    // Two static colliders never pair; the sensor under a kinematic body does.
    GameObject& post = Box("Post", Vector3(0), Vector3(1));
    GameObject& sensor = Ball("Sensor", Vector3(0), 0.5f, true);
    GameObject& cart = Box("Cart", Vector3(5, 0, 0), Vector3(0.2f), false, BodyKind::Kinematic);
    Listen(post);
    Listen(cart);
    world.RunFrames(2);
    EXPECT_TRUE(trace.empty());
    sensor.SetParent(&cart);  // it keeps its place at the post
    world.RunFrames(1);
    // The body's object hears what its new trigger meets.
    EXPECT_EQ(trace, (Trace{"Post.VolumeEnter(Sensor)", "Cart.VolumeEnter(Post)"}));
    EXPECT_EQ(sensor.GetComponent<Engine::Collider>()->AttachedRigidbody(), cart.GetComponent<Engine::Rigidbody>());
    trace.clear();
    sensor.SetParent(nullptr);
    world.RunFrames(1);
    EXPECT_EQ(trace, (Trace{"Post.VolumeExit(Sensor)"}));
}

TEST_F(PhysicsWorldTest, AnObjectTakingAnotherLayerIsPairedAndQueriedByIt) {
    GameObject& zone = Box("Zone", Vector3(0), Vector3(2), true);
    GameObject& ball = Ball("Ball", Vector3(0, 0, 3), 0.25f, false, BodyKind::Kinematic);
    physics().IgnoreLayerCollision(0, 9);
    Listen(zone);
    world.RunFrames(1);
    ball.GetTransform().SetPosition(Vector3(0));
    world.RunFrames(1);
    EXPECT_EQ(trace, (Trace{"Zone.VolumeEnter(Ball)"}));
    const auto hits = [&](std::uint32_t mask) {
        auto hit = physics().Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), 10.0f, mask, Engine::QueryTriggers::Ignore);
        return hit && hit->collider.Get() == ball.GetComponent<Engine::Collider>();
    };
    EXPECT_TRUE(hits(1u << 0));
    ball.SetLayer(9);
    EXPECT_FALSE(hits(1u << 0)) << "a query at once sees the new layer";
    EXPECT_TRUE(hits(1u << 9));
    world.RunFrames(1);
    EXPECT_EQ(trace, (Trace{"Zone.VolumeEnter(Ball)", "Zone.VolumeExit(Ball)"}));
    ball.SetLayer(0);
    world.RunFrames(1);
    EXPECT_EQ(trace.back(), "Zone.VolumeEnter(Ball)");
}

TEST_F(PhysicsWorldTest, AStepSeesAStaticColliderMovedByItsParentWithNoQueryInBetween) {
    GameObject& mount = world.CreateGameObject("Mount");
    GameObject& wall = mount.CreateChild("Wall");
    wall.AddComponent<Engine::BoxCollider>().SetSize(Vector3(1, 4, 4));
    GameObject& ball = Ball("Ball", Vector3(-5, 0, 0), 0.5f, false, BodyKind::Dynamic);
    Listen(ball);
    world.RunFrames(SettleFrames);
    // The wall leaves the ball's path, then comes back into it well ahead of the ball.
    mount.GetTransform().SetPosition(Vector3(0, 20, 0));
    world.RunFrames(SettleFrames);
    mount.GetTransform().SetPosition(Vector3(2, 0, 0));
    ball.GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(5, 0, 0));
    world.RunFrames(100);
    EXPECT_EQ(Only("ContactEnter"), Trace{"Ball.ContactEnter(Wall)"});
    EXPECT_LT(ball.GetTransform().Position().x, 2.0f) << "the ball stopped at the wall";
}

TEST_F(PhysicsWorldTest, ASleepingStaticColliderIsStillHitByBodiesAndQueries) {
    physics().SetGravity(Vector3(0, -9.81f, 0));
    GameObject& floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    Box("Wall", Vector3(6, 1, 0), Vector3(1, 2, 4));
    GameObject& crate = Box("Crate", Vector3(0, 0.5f, 0), Vector3(1), false, BodyKind::Dynamic);
    Listen(crate);
    auto& body = *crate.GetComponent<Engine::Rigidbody>();
    ASSERT_TRUE(world.RunUntil([&] { return body.IsSleeping(); }, 400));
    EXPECT_EQ(Only("ContactEnter"), Trace{"Crate.ContactEnter(Floor)"});
    trace.clear();

    const auto down = physics().Raycast(Vector3(3, 5, 0), Vector3(0, -1, 0));
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(&down->collider->GetGameObject(), &floor);
    std::vector<Engine::Collider*> touching;
    physics().OverlapSphere(Vector3(6, 1, 0), 0.25f, touching);
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(touching[0]->GetGameObject().Name(), "Wall");

    // Woken and pushed, the crate slides into the wall.
    body.SetVelocity(Vector3(6, 0, 0));
    world.RunFrames(60);
    EXPECT_EQ(Only("ContactEnter"), Trace{"Crate.ContactEnter(Wall)"});
    EXPECT_LT(crate.GetTransform().Position().x, 5.6f);
}

TEST_F(PhysicsWorldTest, AStaticColliderMovedFromUnderASleepingBodyEndsTheirContact) {
    physics().SetGravity(Vector3(0, -9.81f, 0));
    GameObject& floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject& crate = Box("Crate", Vector3(0, 0.5f, 0), Vector3(1), false, BodyKind::Dynamic);
    Listen(crate);
    auto& body = *crate.GetComponent<Engine::Rigidbody>();
    ASSERT_TRUE(world.RunUntil([&] { return body.IsSleeping(); }, 400));
    // A small drop: the two stay neighbours in the broad phase, so only the contact test ends it.
    floor.GetTransform().SetPosition(Vector3(0, -0.55f, 0));
    world.RunFrames(2);
    EXPECT_EQ(Only("ContactExit"), Trace{"Crate.ContactExit(Floor)"});
}

// A body asleep on a static collider must wake when that collider moves, or it would hang in the air
// where its support was (or stay inside one moved up into it).
TEST_F(PhysicsWorldTest, AStaticColliderMovedUnderASleepingBodyWakesIt) {
    struct Case {
        const char* what;
        Vector3 floorTo;
        float crateY;  // where the crate rests afterwards, or is still falling below
        bool falling;
    };
    const Case cases[] = {
        {"dropped a little", Vector3(0, -1.0f, 0), 0.0f, false},
        {"taken away sideways", Vector3(30, -0.5f, 0), -1.0f, true},
        {"raised into it", Vector3(0, -0.2f, 0), 0.8f, false},
    };
    physics().SetGravity(Vector3(0, -9.81f, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& floor = Box(std::string("Floor ") + c.what, Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
        GameObject& crate = Box(std::string("Crate ") + c.what, Vector3(0, 0.5f, 0), Vector3(1), false, BodyKind::Dynamic);
        auto& body = *crate.GetComponent<Engine::Rigidbody>();
        ASSERT_TRUE(world.RunUntil([&] { return body.IsSleeping(); }, 400));
        floor.GetTransform().SetPosition(c.floorTo);
        world.RunFrames(60);
        if (c.falling) {
            EXPECT_LT(crate.GetTransform().Position().y, c.crateY);
        } else {
            EXPECT_NEAR(crate.GetTransform().Position().y, c.crateY, 0.05f);
        }
        world.Destroy(floor);
        world.Destroy(crate);
        world.Step();
    }
}

}  // namespace

namespace {

// Moves its object sideways every frame and switches a trigger on and off now and then, as animated
// limbs do between physics steps.
class Sweeper : public Engine::Component {
public:
    Engine::GameObject* toggled = nullptr;
    int frame = 0;
    void Tick() override {
        ++frame;
        Engine::Transform& t = GetTransform();
        t.SetPosition(t.Position() + Vector3(std::sin(static_cast<float>(frame) * 0.1f) * 0.05f, 0.0f, 0.0f));
        if (toggled && frame % 7 == 0) toggled->SetActive(!toggled->ActiveSelf());
    }
};

// Where the pile's boxes are after `frames` frames at 60 a second, with a ray cast between frames
// (by a program looking at the world from outside the game's code) or without.
std::vector<Vector3> PileAfter(int frames, bool lookBetweenFrames) {
    Engine::World world;
    auto& physics = world.GetSubsystem<Engine::PhysicsWorld>();
    GameObject& floor = world.CreateGameObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Engine::BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 12; ++i) {
        GameObject& box = world.CreateGameObject("Box " + std::to_string(i));
        const float n = static_cast<float>(i);
        box.GetTransform().SetPosition({0.3f * static_cast<float>(i % 3), 0.6f + 0.55f * n, 0.2f * static_cast<float>(i % 2)});
        box.AddComponent<Engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        box.AddComponent<Engine::Rigidbody>();
        boxes.push_back(&box);
    }
    GameObject& sweeper = world.CreateGameObject("Sweeper");
    sweeper.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    sweeper.AddComponent<Engine::BoxCollider>().SetSize({0.3f, 1.0f, 2.0f});
    sweeper.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    GameObject& limb = sweeper.CreateChild("Limb");
    auto& volume = limb.AddComponent<Engine::BoxCollider>();
    volume.SetSize({0.4f, 0.4f, 2.4f});
    volume.SetIsTrigger(true);
    sweeper.AddComponent<Sweeper>().toggled = &limb;
    for (int i = 0; i < frames; ++i) {
        if (lookBetweenFrames) physics.Raycast({5.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 10.0f);
        world.Step();
    }
    std::vector<Vector3> at;
    for (GameObject* box : boxes) at.push_back(box->GetTransform().Position());
    return at;
}

TEST(PhysicsLooking, ARayCastBetweenFramesChangesNothingTheSimulationDoes) {
    EXPECT_EQ(PileAfter(240, true), PileAfter(240, false));
}

}  // namespace

namespace {

// Equal crates share one shape in the simulation; a compound's children still meet each of them by
// the crate's own layer and ignored pairs, set before the first step or while they share.
TEST_F(PhysicsWorldTest, EqualCratesMeetACompoundsChildrenByTheirOwnLayersAndIgnoredPairs) {
    enum class Change { LayerFromTheStart, IgnoredFromTheStart, LayerWhileSharing, IgnoredWhileSharing };
    for (const Change change : {Change::LayerFromTheStart, Change::IgnoredFromTheStart, Change::LayerWhileSharing,
                                Change::IgnoredWhileSharing}) {
        physics().SetGravity(Vector3(0, -9.81f, 0));
        // A kinematic shelf of two boards; a crate drops onto each.
        GameObject& shelf = world.CreateGameObject("Shelf");
        shelf.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
        GameObject* boards[2] = {&shelf.CreateChild("Left"), &shelf.CreateChild("Right")};
        GameObject* crates[2] = {};
        for (int i = 0; i < 2; ++i) {
            boards[i]->GetTransform().SetLocalPosition(Vector3(i == 0 ? -2.0f : 2.0f, 0, 0));
            boards[i]->AddComponent<Engine::BoxCollider>().SetSize(Vector3(2, 0.2f, 2));
            crates[i] = &Box(i == 0 ? "CrateLeft" : "CrateRight", Vector3(i == 0 ? -2.0f : 2.0f, 1, 0), Vector3(1),
                             false, BodyKind::Dynamic);
        }
        boards[1]->SetLayer(8);
        physics().IgnoreLayerCollision(8, 9);
        auto* rightCrate = crates[1]->GetComponent<Engine::Collider>();
        auto* rightBoard = boards[1]->GetComponent<Engine::Collider>();
        auto apply = [&] {
            if (change == Change::LayerFromTheStart || change == Change::LayerWhileSharing) crates[1]->SetLayer(9);
            else physics().IgnoreCollision(*rightCrate, *rightBoard);
        };
        if (change == Change::LayerFromTheStart || change == Change::IgnoredFromTheStart) apply();
        // The right board stops the right crate only until the change.
        if (change == Change::IgnoredFromTheStart || change == Change::IgnoredWhileSharing) boards[1]->SetLayer(0);
        world.RunFrames(1);
        if (change == Change::LayerWhileSharing || change == Change::IgnoredWhileSharing) apply();
        world.RunFrames(60);
        const int c = static_cast<int>(change);
        EXPECT_NEAR(crates[0]->GetTransform().Position().y, 0.6f, 0.05f) << "the left crate rests, case " << c;
        EXPECT_LT(crates[1]->GetTransform().Position().y, -1.0f) << "the right crate falls through, case " << c;
        world.Destroy(shelf);
        for (GameObject* crate : crates) world.Destroy(*crate);
        physics().IgnoreLayerCollision(8, 9, false);
        world.RunFrames(1);
    }
}

}  // namespace
