/*
 * Checks what rays, sphere casts, line casts and overlap tests report about colliders in a small
 * world. Objects are built with the fixture's Box and Ball helpers or component by component, then
 * queried through physics(), and the hits are compared by object name, collider or distance. The
 * RayScene fixture lines up four boxes along z for a table of ray cases and a few single tests,
 * while the other tests place their own objects. Several tests query without running a frame
 * first, so they also require a query to take in new or moved transforms by itself. Expected
 * distances follow from the geometry: the near face of the collider minus the start of the ray.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace PhysicsTest;
using Engine::GameObject;
using Engine::QueryTriggers;
using Engine::Vector3;

namespace {

// Along +z from the origin: a trigger at 3, a wall at 5 (layer 0), a wall at 10 (layer 8).
class RayScene : public PhysicsWorldTest {
public:
    // The boxes are 1 deep, so their near faces lie half a unit before their centres: Volume at z
    // = 2.5, Near at 4.5, Hidden at 6.5 and Far at 9.5. The expected distances in the table and in
    // the tests on this fixture are measured to these faces, so moving or resizing a box here
    // means working them out again.
    RayScene() {
        Box("Volume", Vector3(0, 0, 3), Vector3(2, 2, 1), true);
        Box("Near", Vector3(0, 0, 5), Vector3(2, 2, 1));
        Box("Far", Vector3(0, 0, 10), Vector3(2, 2, 1)).SetLayer(8);
        Box("Hidden", Vector3(0, 0, 7), Vector3(2, 2, 1)).SetLayer(2);  // "Ignore Raycast"
    }
    // A miss becomes the text "none", so one string comparison covers both whether something was
    // hit and what it was.
    static std::string Name(const std::optional<Engine::RaycastHit>& hit) {
        return hit ? hit->collider->GetGameObject().Name() : "none";
    }
};

// One row of the table. The name becomes part of the test's name, so it has to be unique and made
// of letters and digits, as googletest requires.
struct RayCase {
    const char* name;
    Vector3 origin;
    float maxDistance;
    std::uint32_t mask;
    QueryTriggers triggers;
    // Takes effect only in rows whose triggers value is UseGlobal; the Ignore and Collide rows set
    // it to the opposite of what they ask for, to show that the query's own choice wins.
    bool globalHitsTriggers;
    const char* expected;
    // Measured from origin, not from the start of the scene. Rows that expect "none" leave it at 0
    // and it is not compared.
    float distance;
};

class Rays : public RayScene, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Rays, FirstHitFollowsMaskTriggersLengthAndOrigin) {
    const RayCase& c = GetParam();
    // Set before the cast in each row, so no row depends on the world's initial setting.
    physics().SetQueriesHitTriggers(c.globalHitsTriggers);
    const auto hit = physics().Raycast(c.origin, Vector3(0, 0, 1), c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(Name(hit), c.expected);
    if (hit) {
        // Rays run along +z, so the hit point is the origin's z plus the distance, and the face
        // they meet looks back at them with a normal of -1 in z. For a start at z = 6 that meets
        // Far, 6 + 3.5 gives 9.5.
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit->point.z, c.origin.z + c.distance, 1e-4f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    }
}

// This mask leaves out layer 2 but takes layer 8, which is why a ray from z = 6 passes Hidden and
// reports Far, while the Everything mask stops it at Hidden.
constexpr std::uint32_t Default = Engine::Layers::DefaultRaycastLayers;
constexpr std::uint32_t Everything = Engine::Layers::Everything;
constexpr float Unbounded = Engine::PhysicsWorld::Infinity;

// Rows starting inside a box show that the box is skipped rather than reported at distance 0. From
// z = 5, inside Near, the ray goes on past Hidden, which the default mask drops, to Far at 9.5 - 5
// = 4.5. From z = 3, inside the trigger, it meets Near at 4.5 - 3 = 1.5. TooShort ends at 2.0,
// before the first face at 2.5.
INSTANTIATE_TEST_SUITE_P(
    Table, Rays,
    ::testing::Values(
        RayCase{"TriggersHitByDefault", Vector3(0), Unbounded, Default, QueryTriggers::UseGlobal, true, "Volume", 2.5f},
        RayCase{"GlobalSettingOff", Vector3(0), Unbounded, Default, QueryTriggers::UseGlobal, false, "Near", 4.5f},
        RayCase{"QueryIgnoresTriggers", Vector3(0), Unbounded, Default, QueryTriggers::Ignore, true, "Near", 4.5f},
        RayCase{"QueryOverridesGlobal", Vector3(0), Unbounded, Default, QueryTriggers::Collide, false, "Volume", 2.5f},
        RayCase{"TooShort", Vector3(0), 2.0f, Default, QueryTriggers::UseGlobal, true, "none", 0.0f},
        RayCase{"MaskOfLayer8Only", Vector3(0), Unbounded, 1u << 8, QueryTriggers::UseGlobal, true, "Far", 9.5f},
        RayCase{"DefaultMaskSkipsIgnoreRaycast", Vector3(0, 0, 6), Unbounded, Default, QueryTriggers::UseGlobal, true,
                "Far", 3.5f},
        RayCase{"EverythingSeesIgnoreRaycast", Vector3(0, 0, 6), Unbounded, Everything, QueryTriggers::UseGlobal, true,
                "Hidden", 0.5f},
        RayCase{"StartingInsideSkipsThatCollider", Vector3(0, 0, 5), Unbounded, Default, QueryTriggers::UseGlobal, true,
                "Far", 4.5f},
        RayCase{"StartingInsideTheVolume", Vector3(0, 0, 3), Unbounded, Default, QueryTriggers::UseGlobal, true, "Near",
                1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RayScene, RaycastAllListsEachColliderOnceNearestFirst) {
    // The direction has length 2 on purpose: distances must come out in world units, not in
    // multiples of the direction. From z = -1 to the face at 2.5 is 3.5; counted in direction
    // lengths it would be 1.75.
    const auto hits = physics().RaycastAll(Vector3(0, 0, -1), Vector3(0, 0, 2), Unbounded, Everything);
    std::vector<std::string> names;
    std::vector<float> distances;
    for (const auto& h : hits) names.push_back(h.collider->GetGameObject().Name()), distances.push_back(h.distance);
    EXPECT_EQ(names, (std::vector<std::string>{"Volume", "Near", "Hidden", "Far"}));
    EXPECT_TRUE(std::is_sorted(distances.begin(), distances.end()));
    EXPECT_NEAR(distances.front(), 3.5f, 1e-4f);
}

TEST_F(RayScene, LinecastStopsAtItsEndAndMeasuresFromItsStart) {
    // The segment is 0.4 long and Near's face is 0.5 away, so it ends just short. The second
    // segment runs on past Near and Far, yet the nearest one must be reported.
    EXPECT_EQ(Name(physics().Linecast(Vector3(0, 0, 4), Vector3(0, 0, 4.4f))), "none");
    const auto hit = physics().Linecast(Vector3(0, 0, 4), Vector3(0, 0, 12));
    EXPECT_EQ(Name(hit), "Near");
    EXPECT_NEAR(hit->distance, 0.5f, 1e-4f);
}

TEST_F(RayScene, StaticFacadeUsesTheCurrentWorld) {
    // No world is passed in, so the call has to find the fixture's world by itself. The layer 8
    // mask makes Far the one box that can answer, which tells a real hit from a chance one.
    EXPECT_EQ(Name(Engine::Physics::Raycast(Vector3(0), Vector3(0, 0, 1), 100.0f, 1u << 8)), "Far");
}

TEST_F(PhysicsWorldTest, QueriesSeeATransformMovedThisFrame) {
    GameObject& wall = Box("Wall", Vector3(0, 0, 5), Vector3(1));
    world.RunFrames(1);
    // No frame runs after this move, so both rays depend on the query picking up the changed
    // transform. The first would still hit if the old place were used, the second would miss.
    wall.GetTransform().SetPosition(Vector3(0, 10, 5));
    EXPECT_FALSE(physics().Raycast(Vector3(0), Vector3(0, 0, 1)).has_value());
    EXPECT_TRUE(physics().Raycast(Vector3(0, 10, 0), Vector3(0, 0, 1)).has_value());
}

// Whatever moved a collider since the last step (its transform, or the step itself for a fast body,
// farther than the broadphase's slack), every kind of query finds it where it is now and not where
// the broadphase last boxed it.
TEST_F(PhysicsWorldTest, EveryQueryFindsWhatMovedSinceTheBroadphaseBoxedItWhereItIsNow) {
    struct Case {
        const char* name;
        // Makes the collider at z = 5 and returns the object to look for; `move` takes it to x = 4.
        std::function<GameObject&(PhysicsWorldTest&)> make;
        std::function<void(PhysicsWorldTest&, GameObject&)> move;
    };
    // Leaves the new place unstepped: the caller queries right after it, with the last frames run
    // while the collider was still at x = 0.
    const auto shift = [](PhysicsWorldTest&, GameObject& o) { o.GetTransform().SetPosition(Vector3(4, 0, 5)); };
    const std::vector<Case> cases = {
        {"static collider", [](PhysicsWorldTest& t) -> GameObject& { return t.Box("Target", Vector3(0, 0, 5), Vector3(1)); },
         shift},
        {"kinematic body",
         [](PhysicsWorldTest& t) -> GameObject& {
             return t.Box("Target", Vector3(0, 0, 5), Vector3(1), false, BodyKind::Kinematic);
         },
         shift},
        {"trigger on a kinematic limb",
         [](PhysicsWorldTest& t) -> GameObject& {
             return t.Ball("Target", Vector3(0, 0, 5), 0.5f, true, BodyKind::Kinematic);
         },
         shift},
        {"child collider of a kinematic body, moved within it",
         [](PhysicsWorldTest& t) -> GameObject& {
             GameObject& body = t.Box("Body", Vector3(0, 0, 5), Vector3(0.2f), false, BodyKind::Kinematic);
             // The body's own small box is parked 3 below the line of the queries, so that only
             // the child can answer them. The child is then given a world position, which puts it
             // back at z = 5 whatever its parent's place.
             body.GetTransform().SetPosition(Vector3(0, -3, 5));
             GameObject& part = body.CreateChild("Target");
             part.GetTransform().SetPosition(Vector3(0, 0, 5));
             part.AddComponent<Engine::BoxCollider>();
             return part;
         },
         shift},
        {"dynamic body the step moved",
         [](PhysicsWorldTest& t) -> GameObject& {
             GameObject& o = t.Ball("Target", Vector3(0, 0, 5), 0.5f, false, BodyKind::Dynamic);
             return o;
         },
         [](PhysicsWorldTest& t, GameObject& o) {
             // 4 m in the one step of the next frame.
             o.GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(200, 0, 0));
             // 200 m/s over a step of 0.02 s is the 4 m wanted. The velocity is cleared afterwards
             // so that the body does not carry on from there.
             t.world.RunFrames(1);
             o.GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(0));
         }},
    };
    for (const Case& c : cases) {
        GameObject& target = c.make(*this);
        // Lets the simulation take in the collider at its first place before it is moved; without
        // these frames there would be no outdated box for the queries to be misled by.
        world.RunFrames(2);
        c.move(*this, target);
        // Stops the test if the move itself went wrong, since the query checks below would then
        // fail for a reason that has nothing to do with queries.
        ASSERT_NEAR(target.GetTransform().Position().x, 4.0f, 1e-3f) << c.name;
        const Engine::Collider* collider = target.GetComponent<Engine::Collider>();
        const auto names = [&](const std::optional<Engine::RaycastHit>& hit) { return hit && hit->collider.Get() == collider; };
        const auto lists = [&](const std::vector<Engine::Collider*>& found) {
            return std::find(found.begin(), found.end(), collider) != found.end();
        };
        // Each query is made at the new place and at the old one, where it must find nothing. The
        // places are 4 apart and the target reaches 0.5 to each side, so no query can touch it
        // from the wrong one.
        for (const float x : {4.0f, 0.0f}) {
            const bool here = x == 4.0f;
            const Vector3 from(x, 0, -5), ahead(0, 0, 1);
            EXPECT_EQ(names(physics().Raycast(from, ahead, 20.0f, Engine::Layers::Everything, QueryTriggers::Collide)), here)
                << c.name << " at x = " << x;
            const auto all = physics().RaycastAll(from, ahead, 20.0f, Engine::Layers::Everything, QueryTriggers::Collide);
            // Counting rather than searching also catches a collider listed twice, for instance
            // once for its old box and once for its new one.
            EXPECT_EQ(std::count_if(all.begin(), all.end(), [&](const Engine::RaycastHit& h) { return h.collider.Get() == collider; }),
                      here ? 1 : 0)
                << c.name << " at x = " << x;
            EXPECT_EQ(names(physics().SphereCast(from, 0.2f, ahead, 20.0f, Engine::Layers::Everything, QueryTriggers::Collide)),
                      here)
                << c.name << " at x = " << x;
            EXPECT_EQ(lists(physics().OverlapSphere(Vector3(x, 0, 5), 0.3f, Engine::Layers::Everything, QueryTriggers::Collide)),
                      here)
                << c.name << " at x = " << x;
            EXPECT_EQ(lists(physics().OverlapBox(Vector3(x, 0, 5), Vector3(0.3f), Engine::Quat::Identity(),
                                                 Engine::Layers::Everything, QueryTriggers::Collide)),
                      here)
                << c.name << " at x = " << x;
        }
        // The target may be a child, as in the limb case, so its root is destroyed; otherwise the
        // parent body would stay behind for the next case.
        world.Destroy(target.GetTransform().Root().GetGameObject());
        world.RunFrames(1);
    }
}

TEST_F(PhysicsWorldTest, HitOnAChildColliderReportsTheBodyAndItsTransform) {
    GameObject& tank = world.CreateGameObject("Tank");
    tank.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    GameObject& turret = tank.CreateChild("Turret");
    turret.GetTransform().SetLocalPosition(Vector3(0, 0, 4));
    turret.AddComponent<Engine::SphereCollider>();
    // The turret's sphere has a radius of 0.5 and sits at z = 4, so its near side is at 3.5, which
    // is 8.5 from the start. The hit's collider is the child's, but its rigidbody and transform
    // are those of the tank above it.
    const auto hit = physics().Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->GetGameObject(), &turret);
    EXPECT_EQ(hit->rigidbody.Get(), tank.GetComponent<Engine::Rigidbody>());
    EXPECT_EQ(hit->GetTransform(), &tank.GetTransform());
    EXPECT_NEAR(hit->distance, 8.5f, 1e-4f);
}

TEST_F(PhysicsWorldTest, SphereCastHitsWhatTheRayMissesAndSkipsWhatItStartsIn) {
    Box("Post", Vector3(0.7f, 0, 5), Vector3(0.2f, 4, 0.2f));
    Ball("Start", Vector3(0), 0.4f);
    // Start surrounds the ray's origin and the post begins at x = 0.6, beside the ray. The check
    // fails only if the post is what the ray reports.
    EXPECT_FALSE(physics().Raycast(Vector3(0), Vector3(0, 0, 1)).has_value() &&
                 physics().Raycast(Vector3(0), Vector3(0, 0, 1))->collider->GetGameObject().Name() == "Post");
    // The post's nearest edge is at x = 0.6, z = 4.9. A sphere of radius 0.75 touches it when its
    // centre is sqrt(0.75² - 0.6²) = 0.45 before it in z, at about 4.45, hence the bounds below.
    const auto hit = physics().SphereCast(Vector3(0), 0.75f, Vector3(0, 0, 1), 20.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetGameObject().Name(), "Post");
    // The centre stops where the sphere first touches the post's near face corner region.
    EXPECT_GT(hit->distance, 4.0f);
    EXPECT_LT(hit->distance, 4.9f);
    // A radius of 0.1 leaves a gap to the post at 0.6, and Start is skipped because the sphere
    // begins inside it, so nothing remains to hit.
    EXPECT_FALSE(physics().SphereCast(Vector3(0), 0.1f, Vector3(0, 0, 1), 20.0f).has_value());
}

TEST_F(PhysicsWorldTest, OverlapsFindTouchingCollidersByMaskAndTriggerFlag) {
    Ball("A", Vector3(0, 0, 0), 0.5f);
    Ball("B", Vector3(2, 0, 0), 0.5f);
    Ball("Zone", Vector3(0, 0, 2), 0.5f, true);
    Ball("Far", Vector3(9, 0, 0), 0.5f);
    Ball("OtherLayer", Vector3(-1.5f, 0, 0), 0.5f).SetLayer(8);
    auto names = [](const std::vector<Engine::Collider*>& found) {
        std::vector<std::string> out;
        for (auto* c : found) out.push_back(c->GetGameObject().Name());
        return out;
    };
    using Names = std::vector<std::string>;
    // B and Zone come within 1.5 of the centre, OtherLayer within 1.0 and Far only within 8.5, so
    // a radius of 1.6 takes all but Far. Names are compared in order, so the result must come in
    // the order the balls were made.
    EXPECT_EQ(names(physics().OverlapSphere(Vector3(0), 1.6f)), (Names{"A", "B", "Zone", "OtherLayer"}));
    EXPECT_EQ(names(physics().OverlapSphere(Vector3(0), 1.6f, ~(1u << 8), QueryTriggers::Ignore)), (Names{"A", "B"}));
    // A thin box along x, turned 90 degrees about y, lies along z instead.
    const auto turned = Engine::Quat::Euler(0, 90, 0);
    EXPECT_EQ(names(physics().OverlapBox(Vector3(0), Vector3(3, 0.1f, 0.1f))), (Names{"A", "B", "OtherLayer"}));
    EXPECT_EQ(names(physics().OverlapBox(Vector3(0), Vector3(3, 0.1f, 0.1f), turned)), (Names{"A", "Zone"}));
}

TEST_F(PhysicsWorldTest, QueriesNameTheChildColliderOfACompoundBody) {
    GameObject& cart = world.CreateGameObject("Cart");
    cart.AddComponent<Engine::Rigidbody>();
    GameObject& front = cart.CreateChild("Front");
    front.GetTransform().SetLocalPosition(Vector3(0, 0, 2));
    front.AddComponent<Engine::BoxCollider>();
    GameObject& back = cart.CreateChild("Back");
    back.GetTransform().SetLocalPosition(Vector3(0, 0, -2));
    back.AddComponent<Engine::BoxCollider>();
    std::vector<std::string> names;
    // The sphere spans z = 2.3 to 2.9 and Front ends at 2.5, so they overlap, while Back on the
    // same body is far off and must not be named.
    for (auto* c : physics().OverlapSphere(Vector3(0, 0, 2.6f), 0.3f)) names.push_back(c->GetGameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Front"}));
    names.clear();
    // Both children are listed although they belong to one body: hits are kept apart by collider,
    // not merged by rigidbody.
    for (const auto& h : physics().RaycastAll(Vector3(0, 0, 10), Vector3(0, 0, -1)))
        names.push_back(h.collider->GetGameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Front", "Back"}));
    const auto hit = physics().Raycast(Vector3(0, 0, -10), Vector3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetGameObject().Name(), "Back");
    EXPECT_EQ(hit->GetGameObject(), &cart);
}

// A body whose spheres sit on two layers: a ray sees the one its mask takes, and passes a body whose
// shapes its mask takes none of.
TEST_F(PhysicsWorldTest, RaysSeeTheSpheresOfACompoundBodyByTheirOwnLayers) {
    GameObject& drone = world.CreateGameObject("Drone");
    drone.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
    drone.SetLayer(2);
    drone.AddComponent<Engine::SphereCollider>().SetRadius(0.5f);
    GameObject& hull = drone.CreateChild("Hull");
    hull.SetLayer(9);
    hull.GetTransform().SetLocalPosition(Vector3(0, 0, -1));
    hull.AddComponent<Engine::SphereCollider>().SetRadius(0.5f);
    world.Step();
    struct Case {
        std::uint32_t mask;
        const char* hit;  // none: nullptr
    };
    // Hull's sphere begins at z = -1.5 and Drone's at -0.5, so Hull wins when the mask takes both.
    // With layer 2 alone the ray must go through Hull to reach Drone, and layer 8 matches neither.
    for (const Case& c : {Case{1u << 9, "Hull"}, Case{1u << 2, "Drone"}, Case{(1u << 2) | (1u << 9), "Hull"},
                          Case{1u << 8, nullptr}}) {
        SCOPED_TRACE(c.mask);
        const auto hit = physics().Raycast(Vector3(0, 0, -10), Vector3(0, 0, 1), 100.0f, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->GetGameObject().Name(), c.hit);
    }
}

TEST_F(PhysicsWorldTest, RaysMeetBoxesOnTheirFacesHoweverLargeTheBox) {
    // A floor a kilometre wide, and a tilted one: every ray along a grid meets the face where it is
    // (the library's own convex cast errs by centimetres here and now and then misses).
    GameObject& floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(1000, 1, 1000));
    // The slope stands 2000 away in z, well clear of the floor's edge at 500, so neither set of
    // rays can meet the other box.
    GameObject& slope = Box("Slope", Vector3(0, 49.5f, 2000), Vector3(1000, 1, 1000));
    slope.GetTransform().SetRotation(Engine::Quat::Euler(-10, 0, 0));
    const Vector3 slopeUp = Engine::Quat::Rotate(slope.GetTransform().Rotation(), Vector3(0, 1, 0));
    int rays = 0;
    for (float x = -440.0f; x <= 440.0f; x += 23.7f)
        for (float z = -440.0f; z <= 440.0f; z += 31.3f) {
            SCOPED_TRACE(testing::Message() << "at " << x << ", " << z);
            // The floor's top is at y = 0, so the distance is 0.6, and the length of 0.62 leaves
            // just 2 cm to spare: a face found slightly too deep shows up as a miss.
            const auto down = physics().Raycast(Vector3(x, 0.6f, z), Vector3(0, -1, 0), 0.62f);
            ASSERT_TRUE(down.has_value());
            EXPECT_NEAR(down->distance, 0.6f, 1e-4f);
            EXPECT_EQ(down->collider->GetGameObject().Name(), "Floor");
            EXPECT_NEAR(down->normal.y, 1.0f, 1e-6f);
            // Onto the slope along its normal, from 2 m above its face.
            const Vector3 onSlope = Vector3(0, 49.5f, 2000) + Engine::Quat::Rotate(slope.GetTransform().Rotation(), Vector3(x, 0.5f, z));
            const auto tilted = physics().Raycast(onSlope + slopeUp * 2.0f, -slopeUp, 3.0f);
            ASSERT_TRUE(tilted.has_value());
            EXPECT_NEAR(tilted->distance, 2.0f, 1e-4f);
            EXPECT_NEAR(Engine::Vector::Dot(tilted->normal, slopeUp), 1.0f, 1e-5f);
            ++rays;
        }
    // Guards against a grid that was thinned out by a change to the loops: 38 steps in x times 29
    // in z give 1102 rays.
    EXPECT_GT(rays, 1000);
    // A ray that starts inside the box does not meet it, one that stops short of it misses.
    EXPECT_FALSE(physics().Raycast(Vector3(10, -0.5f, 10), Vector3(0, -1, 0), 5.0f).has_value());
    EXPECT_FALSE(physics().Raycast(Vector3(10, 0.6f, 10), Vector3(0, -1, 0), 0.59f).has_value());
    (void)floor;
}

TEST_F(PhysicsWorldTest, MeshColliderIsHitOnItsTriangles) {
    GameObject& ramp = world.CreateGameObject("Ramp");
    auto& mesh = ramp.AddComponent<Engine::MeshCollider>();
    // Two triangles make a flat 10 by 10 square, sharing the diagonal from (-5, -5) to (5, 5). The
    // ray comes down at x = 1, z = 1, exactly on that shared edge, and must not slip between them.
    mesh.SetTriangles({Vector3(-5, 0, -5), Vector3(5, 0, -5), Vector3(5, 0, 5), Vector3(-5, 0, 5)}, {0, 1, 2, 0, 2, 3});
    ramp.GetTransform().SetPosition(Vector3(0, -2, 0));
    const auto hit = physics().Raycast(Vector3(1, 5, 1), Vector3(0, -1, 0));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 7.0f, 1e-4f);
    // The sign is dropped because the test accepts a normal on either side of the triangle.
    EXPECT_NEAR(std::abs(hit->normal.y), 1.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, CapsuleAlongEachAxisHasItsFullHeight) {
    for (int axis = 0; axis < 3; ++axis) {
        GameObject& o = world.CreateGameObject("Capsule");
        // Capsules stay in the world as the loop goes on, so they are set 20 apart along x, and
        // the ray for the x axis ends before the next place.
        o.GetTransform().SetPosition(Vector3(20.0f * static_cast<float>(axis), 0, 0));
        auto& cap = o.AddComponent<Engine::CapsuleCollider>();
        cap.SetRadius(0.5f);
        cap.SetHeight(4.0f);
        cap.SetDirection(axis);
        Vector3 from = o.GetTransform().Position();
        from[axis] -= 10.0f;
        Vector3 dir(0);
        dir[axis] = 1.0f;
        const auto hit = physics().Raycast(from, dir, 20.0f);
        ASSERT_TRUE(hit.has_value()) << axis;
        // The height of 4 includes the round ends, so the tip is 2 from the centre and 10 - 2 = 8
        // from the start. Were the caps added on top of the height, it would be 7.5.
        EXPECT_NEAR(hit->distance, 8.0f, 1e-3f) << axis;
        const auto bounds = cap.GetBounds();
        // The extents are half sizes: 2 along the capsule's axis and the radius across it.
        EXPECT_NEAR(bounds.extents[axis], 2.0f, 1e-5f);
        EXPECT_NEAR(bounds.extents[(axis + 1) % 3], 0.5f, 1e-5f);
    }
}

}  // namespace
// With radius 0.6 and height 2.2 around y = 1, the straight part runs from y = 0.5 to 1.5 and the
// top is at 2.1. Side rays at y = 1 and 1.4 therefore both meet it at 5 - 0.6 = 4.4, and the ray
// from above at 6 - 2.1 = 3.9. The last one starts 0.3 from the axis, inside the radius, and must
// report nothing.
TEST_F(PhysicsWorldTest, ACapsuleIsMetFromTheSideAndOnlyARayStartingInsideItMissesIt) {
    GameObject& o = world.CreateGameObject("Capsule");
    o.GetTransform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    auto& cap = o.AddComponent<Engine::CapsuleCollider>();
    cap.SetRadius(0.6f);
    cap.SetHeight(2.2f);
    struct Case {
        Vector3 from;
        Vector3 direction;
        float distance;  // negative: no hit
    };
    const Case cases[] = {
        {Vector3(0.0f, 1.0f, 5.0f), Vector3(0.0f, 0.0f, -1.0f), 4.4f},   // across the middle
        {Vector3(5.0f, 1.4f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f), 4.4f},   // across the straight part, off the centre
        {Vector3(0.0f, 6.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 3.9f},   // down the axis onto the cap
        {Vector3(0.0f, 1.3f, 0.3f), Vector3(0.0f, 0.0f, -1.0f), -1.0f},  // from inside
    };
    for (const Case& c : cases) {
        const auto hit = physics().Raycast(c.from, c.direction, 20.0f);
        if (c.distance < 0.0f) {
            EXPECT_FALSE(hit.has_value()) << c.from.x << " " << c.from.y << " " << c.from.z;
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.from.x << " " << c.from.y << " " << c.from.z;
        EXPECT_NEAR(hit->distance, c.distance, 0.01f);
    }
}
