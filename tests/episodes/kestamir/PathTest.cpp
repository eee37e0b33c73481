// Enemies on the path graph as the level runs them: the pace along a segment, the carry-over into the
// next one, the guards against a degenerate segment, the branch rules, the tracker's spawn points,
// the waves, and what each new life of a pooled enemy starts from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "episodes/kestamir/KestamirAudioController.h"
#include "episodes/kestamir/KT_EnemyManager.h"
#include "episodes/kestamir/KT_SpawnManager.h"
#include "episodes/kestamir/KmirBranchingWaypoint.h"
#include "episodes/kestamir/KmirWaypointFollower.h"
#include "episodes/kestamir/KmirWaypointTracker.h"
#include "episodes/kestamir/SkarnidHealth.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "tests/episodes/kestamir/support/FlyingWorld.h"

namespace KestamirTest {
namespace {

using Engine::Vector3;
using Kestamir::KmirBranchingWaypoint;
using Kestamir::KmirWaypointFollower;

class PathTest : public FlyingWorld {
protected:
    // Nodes of a test graph behind the player's start, which the player faces while hovering.
    KmirBranchingWaypoint& Node(KestamirScene::Level& l, const std::string& name, const Vector3& at, const char* tag = nullptr) {
        Engine::GameObject& object = l.course->CreateChild(name);
        object.GetTransform().SetPosition(at);
        if (tag) object.SetTag(tag);
        auto& node = object.AddComponent<KmirBranchingWaypoint>();
        node.smoothCurve = 0.25f;
        return node;
    }
    static void Link(KmirBranchingWaypoint& from, KmirBranchingWaypoint& to) { from.nextWaypointObjects.emplace_back(&to); }

    // Play begun, the player hovering with its back to the course, so the test graph lies in view.
    bool ReachAndHover() {
        if (!ReachKestamir()) return false;
        Look(180.0f);
        world.RunFrames(2);
        return true;
    }
    KmirWaypointFollower& Spawn(KmirBranchingWaypoint* at, const Vector3& where) {
        Engine::GameObject* enemy = level.pool->Spawn(where, Engine::Quat::Identity());
        EXPECT_NE(enemy, nullptr);
        auto& follower = *enemy->GetComponent<KmirWaypointFollower>();
        follower.SpawnAt(at);
        return follower;
    }
    KmirBranchingWaypoint* Named(const std::string& name) const {
        Engine::Transform* found = level.course->GetTransform().Find(name);
        return found ? found->GetGameObject().GetComponent<KmirBranchingWaypoint>() : nullptr;
    }
};

// A straight link of 40 units along both nodes' forward axes: control points 10 units along each.
TEST_F(PathTest, EnemyCoversItsSpeedInWorldUnitsEachPhysicsStep) {
    tuning.enemySpeed = 0.625f;
    adjust = [this](KestamirScene::Level& l) {
        auto& a = Node(l, "A", {0.0f, 15.0f, -100.0f});
        auto& b = Node(l, "B", {0.0f, 15.0f, -60.0f});
        Link(a, b);
    };
    ASSERT_TRUE(ReachAndHover());
    const auto& segment = Named("A")->paths.at(0);
    EXPECT_EQ(segment.midPoint1, Vector3(0.0f, 15.0f, -90.0f));
    EXPECT_EQ(segment.midPoint2, Vector3(0.0f, 15.0f, -70.0f));
    auto& enemy = Spawn(Named("A"), {0.0f, 15.0f, -100.0f});
    const auto start = world.GetTime().physicsStepCount;
    ASSERT_TRUE(world.RunUntil([&] { return enemy.hasReachedEndPoint; }, 600));
    const auto steps = static_cast<int>(world.GetTime().physicsStepCount - start);
    EXPECT_GE(steps, 63);
    EXPECT_LE(steps, 66);
    EXPECT_FALSE(enemy.isEscaping);
}

TEST_F(PathTest, OvershootCarriesIntoTheNextSegment) {
    adjust = [this](KestamirScene::Level& l) {
        auto& a = Node(l, "A", {0.0f, 15.0f, -300.0f});
        auto& b = Node(l, "B", {0.0f, 15.0f, -250.0f});
        auto& c = Node(l, "C", {0.0f, 15.0f, -150.0f});
        Link(a, b);
        Link(b, c);
    };
    ASSERT_TRUE(ReachAndHover());
    auto& enemy = Spawn(Named("A"), {0.0f, 15.0f, -300.0f});
    float before = 0.0f, advance = 0.0f;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            if (enemy.currentWaypoint.Get() == Named("B")) return true;
            before = enemy.currentPosition;
            advance = enemy.currentSpeed / Engine::Vector::Magnitude(KmirBranchingWaypoint::GetFirstDerivative(
                                               Named("A")->paths[0], before));
            return false;
        },
        600));
    EXPECT_GT(enemy.currentPosition, 0.0f);
    EXPECT_NEAR(enemy.currentPosition, before + advance - 1.0f, 1e-4f);
}

// Two nodes in one place make a segment without a tangent: the step moves on at once and the curve
// parameter that is not a number becomes 0.1; the enemy stays finite.
TEST_F(PathTest, DegenerateSegmentIsPassedWithoutLosingTheEnemy) {
    adjust = [this](KestamirScene::Level& l) {
        auto& a = Node(l, "A", {0.0f, 15.0f, -200.0f});
        auto& b = Node(l, "B", {0.0f, 15.0f, -200.0f});
        auto& c = Node(l, "C", {0.0f, 15.0f, -100.0f});
        Link(a, b);
        Link(b, c);
    };
    ASSERT_TRUE(ReachAndHover());
    auto& enemy = Spawn(Named("A"), {0.0f, 15.0f, -200.0f});
    RunPhysicsSteps();
    EXPECT_EQ(enemy.currentWaypoint.Get(), Named("B"));
    EXPECT_FLOAT_EQ(enemy.currentPosition, 0.1f);
    RunPhysicsSteps();
    EXPECT_TRUE(Engine::Vector::IsFinite(enemy.GetTransform().Position()));
    EXPECT_GT(enemy.currentPosition, 0.1f);
}

TEST_F(PathTest, EscapeBranchesAreAvoidedUntilTheFlyingTimeIsUp) {
    adjust = [this](KestamirScene::Level& l) {
        auto& plain = Node(l, "Plain", {0.0f, 15.0f, -100.0f});
        auto& away = Node(l, "Away", {50.0f, 60.0f, -100.0f}, KmirWaypointFollower::EscapeTag);
        auto& first = Node(l, "EscapeFirst", {0.0f, 15.0f, -300.0f});
        Link(first, away);
        Link(first, plain);
        auto& second = Node(l, "EscapeSecond", {0.0f, 15.0f, -300.0f});
        Link(second, plain);
        Link(second, away);
    };
    ASSERT_TRUE(ReachAndHover());
    auto& enemy = Spawn(nullptr, {0.0f, 15.0f, -300.0f});
    RunPhysicsSteps();
    for (int draw = 0; draw < 8; ++draw) {
        enemy.currentWaypoint.Reset(Named("EscapeFirst"));
        enemy.pickPath(2);
        EXPECT_EQ(enemy.currentPath, 1);
        enemy.currentWaypoint.Reset(Named("EscapeSecond"));
        enemy.pickPath(2);
        EXPECT_EQ(enemy.currentPath, 0);
    }
    EXPECT_FALSE(enemy.isEscaping);
    enemy.escapeTimeUp = true;
    const int escaping = Played(Kestamir::KestamirAudioController::EscapingEvent);
    enemy.pickPath(2);
    EXPECT_EQ(enemy.currentPath, 1);
    EXPECT_TRUE(enemy.isEscaping);
    EXPECT_TRUE(enemy.capsuleCollider->IsTrigger());
    // The route ends at the branch's node: the player hears it leave.
    EXPECT_EQ(Played(Kestamir::KestamirAudioController::EscapingEvent), escaping + 1);
}

TEST_F(PathTest, TrackerOffersTheLastFourDistinctWaypointsOldestFirst) {
    ASSERT_TRUE(ReachAndHover());
    auto& tracker = *level.tracker;
    const auto stored = [&] {
        std::vector<std::string> names;
        for (const auto& w : tracker.StoredWaypoints()) names.push_back(w.Get()->Name());
        return names;
    };
    auto volume = [&](int i) -> Engine::Collider& { return *level.spine[static_cast<std::size_t>(i) + 1]->GetComponent<Engine::SphereCollider>(); };
    for (int i : {0, 1, 1, 2, 3}) tracker.OnVolumeEnter(volume(i));
    EXPECT_EQ(stored(), (std::vector<std::string>{"Waypoint 1", "Waypoint 2", "Waypoint 3", "Waypoint 4"}));
    tracker.OnVolumeEnter(volume(2));  // already there: nothing changes
    tracker.OnVolumeEnter(volume(4));
    EXPECT_EQ(stored(), (std::vector<std::string>{"Waypoint 2", "Waypoint 3", "Waypoint 4", "Waypoint 5"}));
    EXPECT_EQ(&level.spawnManager->PossibleSpawnPoints(), &tracker.StoredWaypoints());
}

TEST_F(PathTest, WaveFillsUpToTheLimitAtTheOldestPointsAndStopsAtAnEmptyPool) {
    ASSERT_TRUE(ReachAndHover());
    auto& tracker = *level.tracker;
    // The player starts inside the first waypoint's volume: with two more, three are remembered.
    for (int i = 1; i <= 2; ++i) tracker.OnVolumeEnter(*level.spine[static_cast<std::size_t>(i)]->GetComponent<Engine::SphereCollider>());
    ASSERT_EQ(tracker.StoredWaypoints().size(), 3u);
    auto& spawns = *level.spawnManager;
    spawns.currentNumEnemies = 4;
    spawns.setSpawnPoint();
    EXPECT_EQ(spawns.spawnLoopAmt, 3);
    EXPECT_EQ(spawns.currentNumEnemies, 5);
    ASSERT_EQ(level.pool->SpawnedCount(), 1u);
    // At the oldest remembered waypoint.
    std::vector<KmirWaypointFollower*> out;
    level.enemies->GetComponentsInChildren(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->currentWaypoint.Get(), level.spine[0]);
    // More allowed than the pool holds: the wave ends when the pool hands out nothing, and counts
    // only what it spawned.
    spawns.maxCurrentEnemies = 20;
    spawns.currentNumEnemies = 1;
    spawns.setSpawnPoint();
    spawns.setSpawnPoint();
    EXPECT_EQ(level.pool->SpawnedCount(), 5u);
    EXPECT_EQ(spawns.currentNumEnemies, 5);
}

// An enemy the pool cannot take back (not pooled) is counted as escaped once, not every step.
TEST_F(PathTest, PathEndIsHandedToTheHealthOnceALife) {
    adjust = [this](KestamirScene::Level& l) {
        auto& a = Node(l, "A", {0.0f, 15.0f, -100.0f});
        auto& out = Node(l, "Out", {0.0f, 15.0f, -95.0f}, KmirWaypointFollower::EscapeTag);
        Link(a, out);
    };
    ASSERT_TRUE(ReachAndHover());
    auto& enemy = Spawn(Named("A"), {0.0f, 15.0f, -100.0f});
    enemy.GetComponent<QuorvexVR::Application::Pools::PoolMember>()->SetPool(nullptr);
    RunPhysicsSteps();
    enemy.escapeTimeUp = true;
    enemy.pickPath(1);
    level.spawnManager->currentNumEnemies = 1;
    ASSERT_TRUE(world.RunUntil([&] { return enemy.hasReachedEndPoint; }, 300));
    world.RunFrames(30);
    EXPECT_EQ(Manager().SurvivorList().size(), 1u);
    EXPECT_EQ(level.spawnManager->currentNumEnemies, 0);
    EXPECT_FALSE(Manager().CalledGameQuit());
}

// A life cut short (its path ended during its death wait) leaves nothing behind for the next: full
// health, damage taken, the start of a segment of the new node.
TEST_F(PathTest, PooledEnemyStartsEachLifeAfresh) {
    adjust = [this](KestamirScene::Level& l) {
        auto& a = Node(l, "A", {0.0f, 15.0f, -100.0f});
        auto& end = Node(l, "End", {0.0f, 15.0f, -96.0f});
        Link(a, end);
        auto& b = Node(l, "B", {30.0f, 15.0f, -300.0f});
        auto& c = Node(l, "C", {30.0f, 15.0f, -100.0f});
        Link(b, c);
    };
    ASSERT_TRUE(ReachAndHover());
    auto& enemy = Spawn(Named("A"), {0.0f, 15.0f, -100.0f});
    // The pool's other members out, so the next spawn takes this one back.
    for (int i = 0; i < 4; ++i) Spawn(nullptr, {200.0f, 15.0f, -100.0f * static_cast<float>(i)});
    auto& health = *enemy.GetComponent<Kestamir::SkarnidHealth>();
    health.CheckHealth(Kestamir::DamageType::HeatVision, 1000);
    ASSERT_TRUE(health.Dying());
    ASSERT_TRUE(world.RunUntil([&] { return !enemy.GetGameObject().ActiveSelf(); }, 300));
    auto& again = Spawn(Named("B"), {30.0f, 15.0f, -300.0f});
    ASSERT_EQ(&again, &enemy);
    EXPECT_EQ(health.Health(), health.TotalHealth());
    EXPECT_FALSE(health.Dying());
    EXPECT_EQ(enemy.currentPosition, 0.0f);
    EXPECT_EQ(enemy.currentPath, 0);
    health.CheckHealth(Kestamir::DamageType::Punching, 10);
    EXPECT_EQ(health.Health(), health.TotalHealth() - 10);
}

// An escaping enemy keeps its branch index on a node with fewer branches: it flies that node's last
// one from the step it arrives, not a branch the node does not have.
TEST_F(PathTest, EscapingEnemyOnANodeWithFewerBranchesTakesItsLast) {
    adjust = [this](KestamirScene::Level& l) {
        auto& a = Node(l, "A", {0.0f, 15.0f, -300.0f});
        auto& one = Node(l, "One", {-40.0f, 15.0f, -200.0f});
        auto& two = Node(l, "Two", {40.0f, 15.0f, -200.0f});
        auto& away = Node(l, "Away", {0.0f, 15.0f, -280.0f}, KmirWaypointFollower::EscapeTag);
        auto& out = Node(l, "Out", {0.0f, 40.0f, -150.0f});
        Link(a, one);
        Link(a, two);
        Link(a, away);
        Link(away, out);
    };
    ASSERT_TRUE(ReachAndHover());
    auto& enemy = Spawn(nullptr, {0.0f, 15.0f, -300.0f});
    RunPhysicsSteps();
    enemy.currentWaypoint.Reset(Named("A"));
    enemy.escapeTimeUp = true;
    enemy.pickPath(3);
    ASSERT_EQ(enemy.currentPath, 2);
    ASSERT_TRUE(world.RunUntil([&] { return enemy.currentWaypoint.Get() == Named("Away"); }, 300));
    RunPhysicsSteps();
    EXPECT_EQ(enemy.currentWaypoint.Get(), Named("Away"));
    EXPECT_TRUE(Engine::Vector::IsFinite(enemy.GetTransform().Position()));
    ASSERT_TRUE(world.RunUntil([&] { return enemy.hasReachedEndPoint; }, 600));
    EXPECT_TRUE(enemy.isEscaping);
}

}  // namespace
}  // namespace KestamirTest
