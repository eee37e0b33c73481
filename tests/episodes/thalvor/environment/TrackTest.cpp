// The endless track in the running level: each module laid with its entry snap on the previous exit
// snap and its path linked on; the frame's kill and spawn in their order; the phases' pools, the
// connectors first after a change, the outro phase's last module; a module a follower stands on kept;
// and the track going on and on as the player swims, through a world shift, without a pool running dry.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "episodes/thalvor/environment/Waypoint.h"
#include "episodes/thalvor/eventssystem/WorldShiftEvent.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "framework/blocks/Pool.h"
#include "tests/episodes/thalvor/support/ThalvorWorld.h"

namespace {

using namespace ThalvorTest;
using Thalvor::Environment::LevelModule;
using Thalvor::Environment::Waypoint;
using Engine::Vector3;

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    if (Engine::Vector::Distance(a, b) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

class Track : public ThalvorWorld {
protected:
    std::vector<LevelModule*> Live() const {
        std::vector<LevelModule*> out;
        for (const auto& m : Builder().currentModules) out.push_back(m.Get());
        return out;
    }
    // The rig held where the test puts it: the swimmer stands still while it is off.
    void HoldRig() {
        level.player->GetComponent<Thalvor::Player::PlayerControl>()->SetEnabled(false);
        level.player->GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(0.0f));
    }
    void PutCameraAt(const Vector3& at) {
        Engine::Transform& rig = level.player->GetTransform();
        rig.SetPosition(rig.Position() + at - level.head->GetTransform().Position());
    }
    void PutCameraIn(const LevelModule& module) { PutCameraAt(module.GetTransform().Position()); }
    static std::string PoolOf(const LevelModule* module) {
        const auto* pool = module ? module->poolOwner.Get() : nullptr;
        return pool ? pool->GetGameObject().Name() : "";
    }
    // Lays one more module by moving the camera into the newest one.
    void LayAnother() {
        PutCameraIn(*Live().back());
        world.Step();
    }

    // The module laid after `previous` (its exit snap) sits with its entry snap on it, facing along it,
    // and the path runs from the previous exit waypoint into its entry waypoint.
    static void ExpectLaidOn(const LevelModule& previous, const LevelModule& next) {
        const Engine::Transform& exit = previous.exitSnap->GetTransform();
        EXPECT_TRUE(Near(next.entrySnap->GetTransform().Position(), exit.Position())) << next.Name();
        EXPECT_TRUE(Engine::Quat::SameRotation(next.GetTransform().Rotation(), Engine::Quat::LookRotation(exit.Forward(), exit.Up())));
        const Waypoint& from = *previous.exitWaypoint;
        const Waypoint& to = *next.entryWaypoint;
        ASSERT_EQ(from.nextWaypoint.Get(), &to);
        EXPECT_EQ(to.previousWaypoint.Get(), &from);
        EXPECT_TRUE(from.ready);
        EXPECT_TRUE(to.ready);
        const Vector3 end = to.GetTransform().Position() - from.GetTransform().Position();
        const float d = Engine::Vector::Magnitude(end);
        EXPECT_GT(d, 1.0f) << "a segment across the seam";
        EXPECT_TRUE(Near(from.startPoint, Vector3(0.0f)));
        EXPECT_TRUE(Near(from.endPoint, end));
        EXPECT_TRUE(Near(from.midPoint1, from.GetTransform().Forward() * d * from.smoothCurve));
        EXPECT_TRUE(Near(from.midPoint2, end - to.GetTransform().Forward() * d * to.smoothCurve));
    }
};

TEST_F(Track, EachModuleIsLaidOnTheExitOfTheOneBeforeAndItsPathLinkedOn) {
    ASSERT_TRUE(ReachThalvor());
    ASSERT_TRUE(RunLevelSeconds(12.0));
    const std::vector<LevelModule*> live = Live();
    ASSERT_GE(live.size(), 3u);
    for (std::size_t i = 1; i < live.size(); ++i) ExpectLaidOn(*live[i - 1], *live[i]);
    for (std::size_t i = 0; i + 1 < live.size(); ++i) EXPECT_EQ(live[i]->nextModule.Get(), live[i + 1]);
    // The newest module's path ends at its exit waypoint until the next one links.
    EXPECT_EQ(live.back()->exitWaypoint->nextWaypoint.Get(), nullptr);
    EXPECT_TRUE(live.back()->exitWaypoint->nextWaypointObjects.empty());
    ExpectNoErrors();
}

TEST_F(Track, TheFirstModuleIsLaidOnATurnedStartingCave) {
    adjust = [](ThalvorScene::Level& l) { l.track.start->GetTransform().SetRotation(Engine::Quat::Euler(10.0f, 30.0f, 5.0f)); };
    ASSERT_TRUE(ReachThalvor());
    ExpectLaidOn(*level.track.start, *Live().front());
    ExpectLaidOn(*Live()[0], *Live()[1]);
}

TEST_F(Track, InOneFrameTheModuleAheadIsLaidAndTheOneTwoBehindTheCameraGoesBack) {
    adjust = [](ThalvorScene::Level& l) { l.track.builder->levelModulesSets[0].spawnDistance = 1; };
    ASSERT_TRUE(ReachThalvor());
    HoldRig();
    // The camera in module 1 of 2 calls a third.
    PutCameraIn(*Live()[1]);
    world.Step();
    std::vector<LevelModule*> live = Live();
    ASSERT_EQ(live.size(), 3u);
    // In module 2 of 3: module 3 is laid (2 >= 3 - 1) and module 0 goes (2 > 1), in that frame.
    PutCameraIn(*live[2]);
    world.Step();
    const std::vector<LevelModule*> after = Live();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], live[1]);
    EXPECT_EQ(after[1], live[2]);
    ExpectLaidOn(*live[2], *after[2]);
    EXPECT_FALSE(live[0]->GetGameObject().ActiveSelf()) << "back in its pool";
    EXPECT_FALSE(live[0]->ready);
    EXPECT_EQ(live[0]->exitWaypoint->nextWaypoint.Get(), nullptr);

    // A camera outside every module counts as in the first: nothing goes, nothing comes.
    PutCameraAt(Vector3(5000.0f, 0.0f, 0.0f));
    world.RunFrames(10);
    EXPECT_EQ(Live(), after);
}

TEST_F(Track, AModuleAFollowerStandsOnIsKeptUntilTheFollowerMovesOn) {
    ASSERT_TRUE(ReachThalvor());
    HoldRig();
    ASSERT_TRUE(world.RunUntil([&] { return Live().size() >= 3; }, 60));
    LevelModule* oldest = Live()[0];
    Waypoint::Rider follower;
    follower.Board(oldest->exitWaypoint.Get());
    EXPECT_EQ(oldest->exitWaypoint->Riders(), 1);
    PutCameraIn(*Live()[2]);
    world.RunFrames(3);
    EXPECT_EQ(Live()[0], oldest);
    EXPECT_TRUE(oldest->GetGameObject().ActiveSelf());
    follower.Board(Live()[1]->entryWaypoint.Get());
    EXPECT_EQ(oldest->exitWaypoint->Riders(), 0);
    world.Step();
    EXPECT_NE(Live()[0], oldest);
    EXPECT_FALSE(oldest->GetGameObject().ActiveSelf());
}

TEST_F(Track, AfterAPhaseChangeTheConnectorComesFirstThenThePhasesModulesAndTheOutroPhaseLaysOneMore) {
    ASSERT_TRUE(ReachThalvor());
    HoldRig();
    ASSERT_TRUE(world.RunUntil([&] { return Live().size() >= 3; }, 60));
    Controller().changePhase(2);
    LayAnother();
    EXPECT_EQ(PoolOf(Live().back()), "Cavern Mouth Pool");
    std::set<std::string> wide;
    for (int i = 0; i < 12; ++i) {
        LayAnother();
        wide.insert(PoolOf(Live().back()));
    }
    EXPECT_EQ(wide, (std::set<std::string>{"Wide Cavern Pool", "Wide Rocks Pool"}));
    EXPECT_EQ(Live().back()->entryWaypoint->moduleType, Thalvor::Environment::ModuleType::Wide);

    Controller().changePhase(3);
    LayAnother();
    EXPECT_EQ(PoolOf(Live().back()), "End Cave Pool");
    EXPECT_TRUE(Builder().levelCompleted);
    LevelModule* end = Live().back();
    for (int i = 0; i < 10; ++i) LayAnother();
    EXPECT_EQ(Live().back(), end) << "nothing after the last cave";
    // Modules behind still go.
    EXPECT_EQ(Live().size(), 2u);
}

TEST_F(Track, APhaseWithoutASetLaysNothing) {
    ASSERT_TRUE(ReachThalvor());
    for (int phase : {0, 4, -1}) {
        Builder().phase = phase;
        EXPECT_EQ(Builder().spawnModule(), nullptr) << phase;
    }
}

TEST_F(Track, TheTrackGoesOnAsThePlayerSwimsThroughAWorldShiftWithEveryModuleFromItsPool) {
    int shifts = 0;
    Hear<Thalvor::EventsSystem::WorldShiftEvent>("", [&](Thalvor::EventsSystem::WorldShiftEvent&) { ++shifts; });
    ASSERT_TRUE(ReachThalvor());
    std::set<std::string> kinds;
    std::size_t most = 0;
    int laid = 0;
    const LevelModule* newest = nullptr;
    // Past the first shift of the world (at 100 units a second, 150 s in).
    for (int frame = 0; frame < 175 * 60; ++frame) {
        SwimStep();
        ASSERT_TRUE(LevelLoaded()) << "the level ended in frame " << frame;
        const std::vector<LevelModule*> live = Live();
        ASSERT_FALSE(live.empty()) << frame;
        most = std::max(most, live.size());
        if (live.back() != newest) {
            newest = live.back();
            ++laid;
            kinds.insert(PoolOf(newest));
        }
    }
    EXPECT_EQ(shifts, 1);
    EXPECT_GT(laid, 50);
    EXPECT_LE(most, 5u);
    EXPECT_EQ(kinds, (std::set<std::string>{"Tunnel Straight Pool", "Tunnel Rocks Pool", "Tunnel Bend Pool"}));
    // The rig stayed in the tunnel: the camera is inside one of the live modules.
    const Vector3 eye = level.head->GetTransform().Position();
    bool inside = false;
    for (LevelModule* module : Live()) inside = inside || module->moduleBounds.Contains(eye);
    EXPECT_TRUE(inside);
    ExpectNoErrors();
}

// Where a bend's exit is off-centre the far end is closed beside the next module's opening: a swimmer
// who never turns its head ends up against the rock, not outside the tunnel.
TEST_F(Track, ASwimmerWhoOnlyLooksStraightAheadStaysInTheTunnel) {
    ASSERT_TRUE(ReachThalvor());
    ASSERT_TRUE(RunLevelSeconds(45.0));
    const Vector3 eye = level.head->GetTransform().Position();
    bool inside = false;
    for (LevelModule* module : Live()) inside = inside || module->moduleBounds.Contains(eye);
    EXPECT_TRUE(inside) << eye.x << ", " << eye.y << ", " << eye.z;
}

}  // namespace
