// The track's parts on a small stage of their own: the builder's choice among its pools, the
// waypoints' Bezier segments and their scene-bound operations, the obstacles a reused module brings
// back, and the boost volumes that only the left hand sets off.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "episodes/thalvor/content/TrackContent.h"
#include "episodes/thalvor/environment/LevelBuilder.h"
#include "episodes/thalvor/environment/LevelModule.h"
#include "episodes/thalvor/environment/RandomObstacle.h"
#include "episodes/thalvor/environment/RandomObstaclesToggle.h"
#include "episodes/thalvor/environment/SpeedBoostTrigger.h"
#include "episodes/thalvor/environment/Waypoint.h"
#include "episodes/thalvor/eventssystem/BoostPlayerEvent.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/PhaseChangeEvent.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "framework/blocks/Pool.h"
#include "tests/engine/support/EngineFixture.h"

namespace {

namespace Pools = QuorvexVR::Application::Pools;
using namespace Thalvor::Environment;
using Thalvor::Content::ModuleKind;
using Thalvor::Content::TrackContent;
using Thalvor::EventsSystem::EventsJunction;
using Engine::Vector3;

// Shared stage for the tests in this file: the world comes from WorldTest, and each test puts in
// it just the objects it needs. Object sets a world position and hands back a reference, so a
// component can be added in the same expression.
class TrackParts : public EngineTest::WorldTest {
protected:
    Engine::GameObject& Object(const std::string& name, const Vector3& at = Vector3(0.0f)) {
        Engine::GameObject& object = world.CreateGameObject(name);
        object.GetTransform().SetPosition(at);
        return object;
    }
};

// One row of the choice test: the number of pools given to the builder and the share of draws
// expected for each, in pool order. The test reads one share for each pool, so the list must be as
// long as the pool count.
struct ChoiceCase {
    int pools;
    std::vector<double> shares;
};

class PoolChoice : public TrackParts, public ::testing::WithParamInterface<ChoiceCase> {};

// Nearest whole number (halves to even) of a draw from [0, n - 1]: the end pools half as often.
TEST_P(PoolChoice, TheBuilderChoosesAmongItsPoolsWithTheEndsHalfAsOften) {
    const ChoiceCase& c = GetParam();
    Engine::GameObject& templates = Object("Templates");
    Engine::GameObject& pools = Object("Pools");
    auto& builder = Object("Builder").AddComponent<LevelBuilder>();
    // Phases count from 1 and sets from 0, so phase 1 draws from the single set added on the next
    // line.
    builder.phase = 1;
    builder.levelModulesSets.emplace_back();
    std::map<const Pools::Pool*, int> index;
    for (int i = 0; i < c.pools; ++i) {
        Pools::Pool& pool = TrackContent::BuildPool(pools, templates, ModuleKind{"Kind " + std::to_string(i)}, {}, 2);
        builder.levelModulesSets[0].levelModules.emplace_back(&pool);
        // A spawned module knows its pool but not the pool's place in the set, so the address is
        // mapped back to the index that the counts and shares use.
        index[&pool] = i;
    }
    constexpr int Draws = 4000;
    std::vector<int> counts(static_cast<std::size_t>(c.pools), 0);
    for (int i = 0; i < Draws; ++i) {
        LevelModule* module = builder.spawnModule();
        // An assertion that stops the test, because the next line reads the module's pool owner.
        ASSERT_NE(module, nullptr);
        ++counts[static_cast<std::size_t>(index[module->poolOwner.Get()])];
        // Each draw is undone before the next one. A pool here holds two modules, so without this
        // pair of calls 4000 draws would run the pools dry and spawnModule would return null.
        builder.killModule();
        builder.cleanUpModulesList();
    }
    // With 4000 independent draws the standard deviation of a share is at most about 0.008, so
    // 0.03 leaves room for chance. It is still tight enough to tell the rule from an even choice:
    // with three pools an end would get 0.333 instead of 0.25.
    for (int i = 0; i < c.pools; ++i)
        EXPECT_NEAR(counts[static_cast<std::size_t>(i)] / static_cast<double>(Draws), c.shares[static_cast<std::size_t>(i)], 0.03) << i;
}

// The shares follow from the width of the interval that rounds to each index. With three pools the
// draw runs over [0, 2]: 0 to 0.5 gives pool 0 (0.25), 0.5 to 1.5 gives pool 1 (0.5) and 1.5 to 2
// gives pool 2 (0.25). With four the range is 3 wide, so an end gets 0.5/3 = 1/6 and an inner pool
// 1/3. With two, both are ends and share evenly.
INSTANTIATE_TEST_SUITE_P(Pools, PoolChoice,
                         ::testing::Values(ChoiceCase{1, {1.0}}, ChoiceCase{2, {0.5, 0.5}}, ChoiceCase{3, {0.25, 0.5, 0.25}},
                                           ChoiceCase{4, {1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 6}}));

// The only pool holds two modules, so the third and fourth spawns find nothing. Both must return
// null and leave the list of current modules at two, and the second failure must add no further
// warning to the log.
TEST_F(TrackParts, APoolWithNoModuleFreeLeavesTheTrackWaitingAndSaysSoOnce) {
    Engine::GameObject& templates = Object("Templates");
    Engine::GameObject& pools = Object("Pools");
    auto& builder = Object("Builder").AddComponent<LevelBuilder>();
    builder.phase = 1;
    builder.levelModulesSets.emplace_back();
    builder.levelModulesSets[0].levelModules.emplace_back(&TrackContent::BuildPool(pools, templates, ModuleKind{"Only"}, {}, 2));
    EXPECT_NE(builder.spawnModule(), nullptr);
    EXPECT_NE(builder.spawnModule(), nullptr);
    EXPECT_EQ(builder.spawnModule(), nullptr);
    EXPECT_EQ(builder.spawnModule(), nullptr);
    EXPECT_EQ(builder.currentModules.size(), 2u);
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Warning).size(), 1u);
    // Killing the module and then cleaning up the list puts it back in the pool, which is what
    // lets the last spawn succeed.
    builder.killModule();
    builder.cleanUpModulesList();
    EXPECT_NE(builder.spawnModule(), nullptr) << "a module back in its pool serves again";
}

// A curve parameter with the point and the first derivative expected there.
struct CurveCase {
    float t;
    Vector3 point, derivative;
};

// Worked at t = 0.5: the point is (p0 + 3*p1 + 3*p2 + p3) / 8, so x = (30 + 10) / 8 = 5 and z =
// (30 + 60 + 30) / 8 = 15. The derivative is 0.75*(p1 - p0) + 1.5*(p2 - p1) + 0.75*(p3 - p2) =
// (15, 0, 30). At the ends it is three times the outer leg, (0, 0, 30). The rows for -1 and 2
// expect the values of 0 and 1, for the derivative as well as the point.
TEST(WaypointCurve, PointAndDerivativeOfTheCubicWithTClamped) {
    const Vector3 p0(0.0f), p1(0.0f, 0.0f, 10.0f), p2(10.0f, 0.0f, 20.0f), p3(10.0f, 0.0f, 30.0f);
    const CurveCase cases[] = {
        {0.0f, p0, {0.0f, 0.0f, 30.0f}},
        {1.0f, p3, {0.0f, 0.0f, 30.0f}},
        {0.5f, {5.0f, 0.0f, 15.0f}, {15.0f, 0.0f, 30.0f}},
        {-1.0f, p0, {0.0f, 0.0f, 30.0f}},
        {2.0f, p3, {0.0f, 0.0f, 30.0f}},
    };
    for (const CurveCase& c : cases) {
        const Vector3 point = Waypoint::GetPoint(p0, p1, p2, p3, c.t);
        const Vector3 d = Waypoint::GetFirstDerivative(p0, p1, p2, p3, c.t);
        EXPECT_LT(Engine::Vector::Distance(point, c.point), 1e-4f) << c.t;
        EXPECT_LT(Engine::Vector::Distance(d, c.derivative), 1e-4f) << c.t;
    }
}

// The numbers come from a 3-4-5 triangle: B lies (0, 30, 40) from A, a distance of 50. Neither
// waypoint is turned, so forward is +z. The first control point is 50 * 0.5 = 25 ahead of A, and
// the second is 50 * 0.25 = 12.5 back from B, at z = 40 - 12.5 = 27.5.
TEST_F(TrackParts, AWaypointLinksToItsSuccessorWithOffsetsAndAnEmptyChoiceToItself) {
    Engine::GameObject& a = Object("A", {100.0f, 0.0f, 200.0f});
    Engine::GameObject& b = Object("B", {100.0f, 30.0f, 240.0f});
    auto& to = b.AddComponent<Waypoint>();
    auto& from = a.AddComponent<Waypoint>();
    from.smoothCurve = 0.5f;
    to.smoothCurve = 0.25f;
    from.nextWaypointObjects = {&to};
    EXPECT_TRUE(from.connectNextWaypointObjects());
    EXPECT_EQ(from.nextWaypoint.Get(), &to);
    EXPECT_EQ(to.previousWaypoint.Get(), &from);
    EXPECT_TRUE(from.HasSegment());
    EXPECT_EQ(from.endPoint, Vector3(0.0f, 30.0f, 40.0f)) << "offsets from the waypoint, not world points";
    EXPECT_EQ(from.midPoint1, Vector3(0.0f, 0.0f, 25.0f));
    EXPECT_EQ(from.midPoint2, Vector3(0.0f, 30.0f, 27.5f));

    // The scene-bound clear and update keep offsets too: cleared, the points lie on the waypoint.
    from.clearNextWaypoints();
    EXPECT_EQ(from.endPoint, Vector3(0.0f));
    EXPECT_EQ(from.midPoint2, Vector3(0.0f));
    EXPECT_FALSE(from.HasSegment());
    // Only the link is put back by hand; the update alone has to work out the end and control
    // points again from the two positions.
    from.nextWaypoint.Reset(&to);
    from.updateWaypointLocation();
    EXPECT_EQ(from.endPoint, Vector3(0.0f, 30.0f, 40.0f));
    EXPECT_EQ(from.midPoint2, Vector3(0.0f, 30.0f, 27.5f));

    // A chosen successor that is gone while another is there: a zero-length segment to itself, which
    // a follower cannot follow.
    Engine::GameObject& c = Object("C", {0.0f, 0.0f, 0.0f});
    Engine::GameObject& gone = Object("Gone");
    auto& lone = c.AddComponent<Waypoint>();
    lone.nextWaypointObjects = {&gone.AddComponent<Waypoint>(), &from};
    // The destroyed waypoint stays listed at index 0 as a dead entry, with the live one at index
    // 1. The step lets the destruction take effect before the list is used.
    world.Destroy(gone);
    world.Step();
    bool selfLinked = false;
    // The choice is random, so it is repeated, with the link cleared each time, until index 0
    // comes up. The limit of 64 keeps the loop finite, and the assertion after it reports a run
    // that never drew the dead entry.
    for (int attempt = 0; attempt < 64 && !selfLinked; ++attempt) {
        lone.nextWaypoint.Reset();
        lone.connectNextWaypointObjects();
        selfLinked = lone.randomNextWaypoint == 0;
    }
    ASSERT_TRUE(selfLinked);
    EXPECT_EQ(lone.nextWaypoint.Get(), &lone);
    // This must hold even if the first try drew index 0, so the live entry's back link may not
    // depend on its being the one chosen.
    EXPECT_EQ(from.previousWaypoint.Get(), &lone);
    EXPECT_EQ(lone.endPoint, Vector3(0.0f));
    EXPECT_FALSE(lone.HasSegment());
    // Updating a chain that comes back on itself ends.
    lone.updateWaypointLocation();
    from.nextWaypoint.Reset(&lone);
    lone.nextWaypoint.Reset(&from);
    from.updateWaypointLocation();
    // The update was called on the other waypoint, so this value shows that it went on along the
    // chain. With this waypoint at the origin the offset is (100, 0, 200), where it was zero
    // before.
    EXPECT_EQ(lone.endPoint, from.GetTransform().Position() - lone.GetTransform().Position());
}

// Switching the module off and on stands for its trip through the pool. Two kinds of state must
// come back separately: a group's own active flag, which is drawn again, and the flag of each rock
// inside it, which is always restored.
TEST_F(TrackParts, AReusedModuleBringsItsRocksBackWholeAndDrawsWhichGroupsStandAnew) {
    Engine::GameObject& module = Object("Module");
    Engine::GameObject& obstacles = module.CreateChild("Obstacles");
    auto& toggle = obstacles.AddComponent<RandomObstaclesToggle>();
    std::vector<Engine::GameObject*> rocks;
    for (int g = 0; g < 40; ++g) {
        Engine::GameObject& group = obstacles.CreateChild("Rocks");
        auto& obstacle = group.AddComponent<RandomObstacle>();
        Engine::GameObject& rock = group.CreateChild("Rock");
        // The rock is entered in the group's list as well as being its child in the hierarchy.
        obstacle.childObjects.emplace_back(&rock);
        rocks.push_back(&rock);
    }
    // Counts groups by their own flag, not by the rock's, so rocks switched off inside a standing
    // group do not change the number.
    auto standing = [&] {
        int n = 0;
        for (Engine::GameObject* rock : rocks) n += rock->Parent()->ActiveSelf() ? 1 : 0;
        return n;
    };
    module.SetActive(false);
    module.SetActive(true);
    EXPECT_EQ(toggle.obstacles.size(), 40u) << "found among its children";
    // The band of 9 to 31 is centred on half of the 40 groups and wide enough for a random draw;
    // it rules out all standing and none standing.
    EXPECT_GT(standing(), 8);
    EXPECT_LT(standing(), 32);
    for (Engine::GameObject* rock : rocks) rock->SetActive(false);  // broken by the trident
    // With odds of 1 the draw has one outcome, so each rock's group stands and the rocks' own
    // flags can be checked without chance.
    toggle.obstacleOdds = 1.0f;
    module.SetActive(false);
    module.SetActive(true);
    EXPECT_EQ(standing(), 40) << "odds of 1: every group stands";
    for (Engine::GameObject* rock : rocks) EXPECT_TRUE(rock->ActiveSelf());
}

// Stage for the boost: a trigger volume 10 units ahead, a player, two hands and a listener that
// records each boost raised. The box is 1 deep, so it starts at z = 9.5, well clear of the hands
// of radius 0.2 that rest at the origin.
class BoostVolume : public TrackParts {
protected:
    BoostVolume() {
        Engine::GameObject& volume = Object("Speed Boost", {0.0f, 0.0f, 10.0f});
        auto& box = volume.AddComponent<Engine::BoxCollider>();
        box.SetSize({4.0f, 4.0f, 1.0f});
        box.SetIsTrigger(true);
        trigger = &volume.AddComponent<SpeedBoostTrigger>();
        effect = &volume.CreateChild("Effect").AddComponent<Engine::ParticleSystem>();
        effect->loop = false;
        trigger->boostEffect.Reset(effect);
        player = &Object("Player").AddComponent<Thalvor::Player::PlayerControl>();
        trigger->player.Reset(player);
        left = &Hand("Left Hand");
        right = &Hand("Right Hand");
        trigger->leftHand.Reset(left);
        boosts = EventsJunction::instance(world).Subscribe<Thalvor::EventsSystem::BoostPlayerEvent>(
            EventsJunction::EventDelegate<Thalvor::EventsSystem::BoostPlayerEvent>::Make(this, "boost", [this](auto& e) {
                // The three dash values are packed into one vector as duration, speed and delta
                // multiplier, so that a whole boost can be compared at once.
                heard.push_back({e.dashDuration, e.dashSpeed, e.dashDeltaMult});
            }));
        world.Step();
    }
    // Both hands are built alike apart from the name, so it is the trigger's leftHand reference
    // that tells them apart. The body is kinematic, so forces do not move it from where the test
    // puts it.
    Engine::GameObject& Hand(const char* name) {
        Engine::GameObject& hand = Object(name, {0.0f, 0.0f, 0.0f});
        hand.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
        hand.AddComponent<Engine::SphereCollider>().SetRadius(0.2f);
        return hand;
    }
    // Moves the hand through the volume and back out.
    void SwimThrough(Engine::GameObject& hand) {
        hand.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
        // The frames inside give physics time to notice the overlap, and those after the move back
        // let it end, so that the next pass counts as a new entry.
        world.RunFrames(3);
        hand.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        world.RunFrames(3);
    }

    SpeedBoostTrigger* trigger = nullptr;
    Engine::ParticleSystem* effect = nullptr;
    Thalvor::Player::PlayerControl* player = nullptr;
    Engine::GameObject* left = nullptr;
    Engine::GameObject* right = nullptr;
    std::vector<Vector3> heard;
    // Declared last and so destroyed first: the subscription ends before the vector its callback
    // writes to is gone.
    Engine::Subscription boosts;
};

// The right hand goes first, while a dash is allowed, so its silence can only come from being the
// wrong hand. The last pass changes nothing but bCanDash, and the count has to stay at 1.
TEST_F(BoostVolume, OnlyTheLeftHandOfAPlayerWhoMayDashSetsItOff) {
    player->bCanDash = true;
    SwimThrough(*right);
    EXPECT_TRUE(heard.empty());
    SwimThrough(*left);
    EXPECT_EQ(heard, std::vector<Vector3>{Vector3(3.0f, 2.0f, 10.0f)});
    EXPECT_EQ(effect->PlayCount(), 1);
    player->bCanDash = false;
    SwimThrough(*left);
    EXPECT_EQ(heard.size(), 1u) << "no boost while a dash may not start";
}

// Phase 2 is raised first to show that the switch comes at 3 and not at any phase change. Dashing
// stays allowed throughout, so the final silence is due to the volume.
TEST_F(BoostVolume, FromPhaseThreeOnTheVolumeIsOffForGoodReuseIncluded) {
    player->bCanDash = true;
    Thalvor::EventsSystem::PhaseChangeEvent phase(2, 2.0f);
    EventsJunction::instance(world).Raise(phase);
    EXPECT_TRUE(trigger->GetComponent<Engine::Collider>()->Enabled());
    phase.currentPhase = 3;
    EventsJunction::instance(world).Raise(phase);
    EXPECT_FALSE(trigger->GetComponent<Engine::Collider>()->Enabled());
    // Off and on again, as when a pooled module is reused; this must not bring the volume back to
    // life.
    trigger->GetGameObject().SetActive(false);
    trigger->GetGameObject().SetActive(true);
    SwimThrough(*left);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
