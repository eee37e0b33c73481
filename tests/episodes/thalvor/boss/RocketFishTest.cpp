// The boss's rocket fish through the running level: swarms from their pool (a short pool, a swarm
// larger than its idle points, a difficulty past the last), the launch order, the homing flight and
// its three ends, the trident's strike, and the pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/boss/HomingFishControl.h"
#include "episodes/thalvor/eventssystem/GamePausedEvent.h"
#include "episodes/thalvor/eventssystem/PlayerWasHitEvent.h"
#include "framework/blocks/PoolMember.h"
#include "tests/episodes/thalvor/boss/AttackWorld.h"

namespace {

using namespace ThalvorTest;
using Engine::Vector3;
using Thalvor::Boss::HomingFishControl;

// Base for the plain tests here and for the two parameterized suites below. The fish are read back
// through the pool they hang under, so the checks see what was really handed out and not just what
// the spawner meant to send.
class RocketFish : public AttackWorld {
protected:
    // Searches below the pool with inactive objects included, then keeps those whose own object is
    // switched on. Fish that are out stay children of the pool, which is why one search finds idle
    // and flying ones alike. The tests use an index into this list as a fish's place in its swarm.
    std::vector<HomingFishControl*> FishOut() const {
        std::vector<HomingFishControl*> all, out;
        FishPool().GetComponentsInChildren<HomingFishControl>(all, true);
        for (HomingFishControl* fish : all)
            if (fish->GetGameObject().ActiveSelf()) out.push_back(fish);
        return out;
    }
    Engine::Transform& Eye() const { return level.head->GetTransform(); }
    // The one fish of a swarm of one, once it hovers in front of the player.
    HomingFishControl* HoveringFish() {
        // One fish is drawn, with half a second each for the hover and the aim, so the wait below
        // stays short.
        SwarmValues(1.0f, 0.5f, 0.5f);
        Hub().spawnFish(0);
        // Null instead of a failure here, since a helper that returns a value cannot use ASSERT.
        // Callers check the pointer before they go on.
        if (FishOut().size() != 1) return nullptr;
        HomingFishControl* fish = FishOut().front();
        // The wait also ends if the fish is switched off before it hovers, which saves running out
        // the 600 frames (10 s). The result of the wait is dropped, so the return line tests both
        // conditions again.
        world.RunUntil([&] { return fish->phase == HomingFishControl::Hovering || !fish->GetGameObject().ActiveSelf(); }, 600);
        return fish->phase == HomingFishControl::Hovering && fish->GetGameObject().ActiveSelf() ? fish : nullptr;
    }
};

// One draw and what should come of it: swarm is the size the spawner settles on, out the number of
// fish the pool really gave. The two differ when the pool runs short.
struct SwarmCase {
    // Becomes the end of the test's name, so it must be unique in the suite and made of letters
    // and digits.
    const char* what;
    int poolSize;
    float drawn;
    int difficulty;
    int swarm, out;
};

class Swarms : public RocketFish, public ::testing::WithParamInterface<SwarmCase> {};

TEST_P(Swarms, ASwarmTakesWhatItsPoolAndIdlePointsAllow) {
    const SwarmCase& c = GetParam();
    // Has to be set before ReachThalvor, so that the pool is given its size on the built level
    // before play is reached.
    also = [&](ThalvorScene::Level& built) {
        built.boss->GetComponent<Thalvor::Boss::BossAttack>()->fishSpawner->homingFishPool->maxCount = c.poolSize;
    };
    ASSERT_TRUE(ReachThalvor());
    SwarmValues(c.drawn, 1.0f, 1.0f);
    Hub().spawnFish(c.difficulty);
    // The planned size is not cut down to the pool: with 3 pooled fish and 5 drawn it stays 5
    // while 3 come out.
    EXPECT_EQ(Spawner().currentSwarm.size, c.swarm);
    const std::vector<HomingFishControl*> out = FishOut();
    ASSERT_EQ(static_cast<int>(out.size()), c.out);
    // Passes over nothing when no fish was drawn; the size check above covers that case.
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i]->spawner.Get(), &Spawner());
        EXPECT_EQ(out[i]->idleLocation.Get(), Spawner().spawnedIdleLocations[i].Get()) << "fish " << i;
        // Each fish waits a second longer than the one before it: 2 s for the first, 3 s for the
        // second, up to 7 s for the sixth.
        EXPECT_FLOAT_EQ(out[i]->idleTimerRef, static_cast<float>(i + 1) + 1.0f) << "fish " << i;
    }
    // Half a second of flight, so that an error raised by a fish's updates and not by its spawning
    // is logged before the check.
    world.RunFrames(30);
    ExpectNoErrors();
}

// Five drawn from a pool of three gives 3 fish; ten drawn with six idle points gives a swarm of 6;
// a draw of 0.5 gives none. Difficulties run from 0 to 2, so 3 is one too many and must still give
// the two fish drawn.
INSTANTIATE_TEST_SUITE_P(Cases, Swarms,
                         ::testing::Values(SwarmCase{"PoolShorterThanSwarm", 3, 5.0f, 0, 5, 3},
                                           SwarmCase{"SwarmLargerThanIdlePoints", 12, 10.0f, 1, 6, 6},
                                           SwarmCase{"NoFishDrawn", 12, 0.5f, 2, 0, 0},
                                           SwarmCase{"DifficultyPastTheLast", 12, 2.0f, 3, 2, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(RocketFish, FishOfASwarmLaunchOneAfterAnotherAtTheirIdleAndAimTimes) {
    ASSERT_TRUE(ReachThalvor());
    SwarmValues(3.0f, 1.0f, 0.5f);
    Hub().spawnFish(0);
    const std::vector<HomingFishControl*> fish = FishOut();
    ASSERT_EQ(fish.size(), 3u);
    const double start = LevelTime();
    // A value of -1 marks a fish that has not launched yet. One that never does keeps it and fails
    // the timing check at the end.
    std::vector<double> launched(3, -1.0);
    world.RunUntil([&] {
        // The comparison relies on the order of the phase values: a fish already beyond Launched
        // counts as well, and the test on the stored time keeps its first moment.
        for (std::size_t i = 0; i < 3; ++i)
            if (launched[i] < 0.0 && fish[i]->phase >= HomingFishControl::Launched) launched[i] = LevelTime() - start;
        return launched[2] >= 0.0;
    }, 600);
    // Idle time of 1 s per place in the swarm plus 0.5 s of aiming gives 1.5, 2.5 and 3.5 s. The
    // tolerance of 0.05 s is three frames.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(launched[i], static_cast<double>(i + 1) + 0.5, 0.05) << "fish " << i;
}

// Well past the first minute of fighting, with every pool set up by the level's own loading, the fish
// pool still hands out fish that carry their flight, and they still leave their idle points.
TEST_F(RocketFish, OverAMinuteOfVolleysEveryFishHandedOutFliesWithItsControl) {
    ASSERT_TRUE(ReachThalvor());
    ASSERT_TRUE(FishPool().IsInitialized()) << "the level's set-up readies its pools";
    constexpr int VolleyFrames = 120;
    constexpr int Volleys = 40;  // 80 s of play
    constexpr int LateVolley = 33;  // from 66 s on
    int lateLaunches = 0;
    std::vector<HomingFishControl*> watched;
    for (int volley = 0; volley < Volleys; ++volley) {
        // Taken before the new swarm, because fish of earlier volleys may still be out and must
        // not be counted as new.
        const std::vector<HomingFishControl*> before = FishOut();
        const std::size_t free = FishPool().InactiveCount();
        Hub().spawnFish(volley % 3);
        // A volley can take no more than the pool has idle: with 2 free and a swarm of 5, the
        // count may rise by 2. A lower count means a fish went straight back on being handed out.
        const std::size_t wanted = std::min(free, static_cast<std::size_t>(Spawner().currentSwarm.size));
        ASSERT_EQ(FishPool().SpawnedCount(), before.size() + wanted) << "volley " << volley << ": a fish was sent back";
        const std::vector<HomingFishControl*> out = FishOut();
        // The pool counts objects, FishOut counts flight controls. They agree only if each object
        // out still carries its control.
        ASSERT_EQ(out.size(), FishPool().SpawnedCount()) << "volley " << volley << ": an object out without its flight";
        for (const HomingFishControl* fish : out) ASSERT_EQ(fish->spawner.Get(), &Spawner()) << "volley " << volley;
        // Watches just the fish this volley added, so a launch seen later belongs to a fish handed
        // out after the 66th second.
        if (volley >= LateVolley)
            for (HomingFishControl* fish : out)
                if (std::find(before.begin(), before.end(), fish) == before.end()) watched.push_back(fish);
        for (int f = 0; f < VolleyFrames; ++f) {
            SwimStep();
            // Taken by reference so that the slot itself can be cleared, which makes each watched
            // entry count for one launch at most.
            for (HomingFishControl*& fish : watched)
                if (fish && fish->phase >= HomingFishControl::Launched) {
                    ++lateLaunches;
                    fish = nullptr;
                }
        }
    }
    EXPECT_GT(lateLaunches, 0) << "no fish left its idle point after the first minute";
    ExpectNoErrors();
}

// One way for a flight to end, with what it costs or earns the player and the least time it may
// take.
struct EndCase {
    const char* what;
    // Where the hovering fish is put, from the camera (x across, z ahead), or left where it hovers
    // while the player holds still.
    bool hold;
    // Added along the world's axes without being turned by the head, and unused when hold is set.
    Vector3 offset;
    bool hitsPlayer;
    // Zero where the end may come at once. The five-second case asks for 4.95, which leaves room
    // for a few frames.
    double minSeconds;
};

class FlightEnds : public RocketFish, public ::testing::WithParamInterface<EndCase> {};

TEST_P(FlightEnds, AHoveringFishHitsWhenReachedBurstsWhenPassedOrAfterFiveSeconds) {
    const EndCase& c = GetParam();
    Hear<Thalvor::EventsSystem::PlayerWasHitEvent>("hit");
    ASSERT_TRUE(ReachThalvor());
    // The player keeps the trident out of the fish's way.
    TridentVolume().SetEnabled(false);
    // Switching the swimming off would leave the body drifting at its last speed, so the velocity
    // is cleared too. Otherwise the player could reach or pass the fish before its time runs out.
    if (c.hold) {
        Swim().SetEnabled(false);
        level.player->GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(0.0f));
    }
    HomingFishControl* fish = HoveringFish();
    ASSERT_NE(fish, nullptr);
    // Hovering means the fish has come within its allowed distance of the eye; the small margin
    // absorbs float rounding.
    EXPECT_LE(Engine::Vector::Distance(fish->GetTransform().Position(), Eye().Position()), fish->allowanceDist + 1e-3f);
    if (!c.hold) fish->GetTransform().SetPosition(Eye().Position() + c.offset);
    const double start = LevelTime();
    ASSERT_TRUE(world.RunUntil([&] { return !fish->GetGameObject().ActiveSelf(); }, 600));
    EXPECT_GE(LevelTime() - start, c.minSeconds);
    // A hit must be announced exactly once, and a burst without contact not at all.
    EXPECT_EQ(heard.size(), c.hitsPlayer ? 1u : 0u);
    // The two scores exclude each other: a fish that reaches the player costs 5 points, and one
    // that ends any other way here adds 5.
    EXPECT_EQ(Manager().CurrentPointsDeductedPerCollidingWithRocketFish, c.hitsPlayer ? 5 : 0);
    EXPECT_EQ(Manager().CurrentPointsAddedPerRocketFishHit, c.hitsPlayer ? 0 : 5);
    if (c.hitsPlayer) {
        EXPECT_TRUE(Swim().KnockedBack());
    }
    // The burst is out where the fish died, for two seconds of the level clock.
    QuorvexVR::Application::Pools::Pool& bursts = *Spawner().explosionFXPool;
    EXPECT_EQ(bursts.SpawnedCount(), 1u);
    // The two waits bracket the burst's two seconds: still out at 1.9 s, back in its pool at 2.1
    // s.
    ASSERT_TRUE(RunLevelSeconds(1.9));
    EXPECT_EQ(bursts.SpawnedCount(), 1u);
    ASSERT_TRUE(RunLevelSeconds(0.2));
    EXPECT_EQ(bursts.SpawnedCount(), 0u);
    EXPECT_EQ(FishPool().SpawnedCount(), 0u);
    ExpectNoErrors();
}

// The first fish is put 15 units ahead. The second is 5 units behind the eye and 40 to the side,
// so it is already passed but too far off to hit. The third stays put and has to run out its time.
INSTANTIATE_TEST_SUITE_P(Cases, FlightEnds,
                         ::testing::Values(EndCase{"ReachedHeadOn", false, {0.0f, 0.0f, 15.0f}, true, 0.0},
                                           EndCase{"PassedBeside", false, {40.0f, 0.0f, -5.0f}, false, 0.0},
                                           EndCase{"NobodyCame", true, {}, false, 4.95}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(RocketFish, TheTridentStrikesAFishOnceAndItScoresForThePlayer) {
    Hear<Thalvor::EventsSystem::PlayerWasHitEvent>("hit");
    ASSERT_TRUE(ReachThalvor());
    HomingFishControl* fish = HoveringFish();
    ASSERT_NE(fish, nullptr);
    // Met head-on, the fish's volume takes the trident before it comes within its hit distance.
    fish->GetTransform().SetPosition(Eye().Position() + Eye().Forward() * 22.0f);
    // Two steps give the physics a chance to report the overlap after the fish was moved by hand.
    world.RunFrames(2);
    EXPECT_FALSE(fish->GetGameObject().ActiveSelf());
    EXPECT_TRUE(fish->Killed());
    // The flight's own end (or a second strike) finding it dead changes nothing.
    fish->Kill(true);
    // Both arguments are tried, so neither kind of ending can score again, raise a hit or put out
    // a second burst. The checks below would show each of these.
    fish->Kill(false);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Manager().CurrentPointsAddedPerRocketFishHit, 5);
    EXPECT_EQ(Manager().CurrentPointsDeductedPerCollidingWithRocketFish, 0);
    EXPECT_EQ(FishPool().SpawnedCount(), 0u);
    // The whole pool is idle again, so the struck fish went back and none was lost.
    EXPECT_EQ(FishPool().InactiveCount(), static_cast<std::size_t>(FishPool().maxCount));
    EXPECT_EQ(Spawner().explosionFXPool->SpawnedCount(), 1u);
    ExpectNoErrors();
}

TEST_F(RocketFish, APausedFishHoldsItsPlaceAndGoesOnWhenPlayResumes) {
    ASSERT_TRUE(ReachThalvor());
    // Two seconds of aiming leave time on the timer for the pause to fall in the middle of it.
    SwarmValues(1.0f, 0.5f, 2.0f);
    Hub().spawnFish(0);
    ASSERT_EQ(FishOut().size(), 1u);
    HomingFishControl* fish = FishOut().front();
    ASSERT_TRUE(world.RunUntil([&] { return fish->phase == HomingFishControl::Aiming; }, 120));
    EventsJunction::instance(world).Raise(Thalvor::EventsSystem::GamePausedEvent(true));
    // The body is frozen outright, so physics cannot carry the fish on during the pause.
    EXPECT_EQ(fish->rigid->Constraints(), Engine::RigidbodyConstraints::FreezeAll);
    const Vector3 at = fish->GetTransform().Position();
    const float aiming = fish->aimingTimer;
    world.RunFrames(30);
    // Compared exactly, without a tolerance, as a paused fish should not move at all.
    EXPECT_EQ(fish->GetTransform().Position(), at);
    EXPECT_EQ(fish->aimingTimer, aiming);
    EventsJunction::instance(world).Raise(Thalvor::EventsSystem::GamePausedEvent(false));
    // Resuming frees the movement but keeps the rotation locked, so the constraints do not go back
    // to none.
    EXPECT_EQ(fish->rigid->Constraints(), Engine::RigidbodyConstraints::FreezeRotation);
    world.RunFrames(2);
    // Two frames take 2/60 s, about 0.033 s, off the timer. It therefore goes on from where it
    // stopped, without a restart or a jump over the paused half second.
    EXPECT_NEAR(fish->aimingTimer, aiming - 2.0f / 60.0f, 1e-4f);
    EXPECT_TRUE(world.RunUntil([&] { return !fish->GetGameObject().ActiveSelf(); }, 900)) << "the flight goes on to its end";
}

}  // namespace
