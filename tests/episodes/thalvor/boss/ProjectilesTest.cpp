// The boss's smaller attacks through the running level: the spawners' bursts (their sizes and pools
// under exhaustion), the goo's blobs and what they do to the player, the drifting projectiles' flight,
// burst and return, the homing projectile and the ink over the player's view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "episodes/thalvor/boss/BossProjectile.h"
#include "episodes/thalvor/boss/BossProjectileControl.h"
#include "episodes/thalvor/boss/BossProjectileSpawn.h"
#include "episodes/thalvor/boss/GooBlob.h"
#include "episodes/thalvor/eventssystem/BossTargetHitEvent.h"
#include "framework/blocks/PoolMember.h"
#include "tests/episodes/thalvor/boss/AttackWorld.h"

namespace {

using namespace ThalvorTest;
using Engine::Vector3;
using QuorvexVR::Application::Pools::Pool;
using Thalvor::Boss::BossProjectileControl;
using Thalvor::Boss::BossProjectileSpawn;

// Switches on the boss's spawners, or launches a shot by hand, and follows the copies from
// spawning to their end. The tests reach the spawners through Hub and judge them by their pools:
// SpawnedCount gives the number of copies out, and Out finds the active copies themselves. Changes
// that must be there before a pool makes its copies go into also, ahead of ReachThalvor, while a
// spawner's amounts and pauses are set afterwards, before it is switched on. Ranges are mostly
// given equal ends, which takes the chance out of the result.
class Projectiles : public AttackWorld {
protected:
    BossProjectileSpawn& Goo() const { return *Hub().phaseTwoGooSpawner; }
    Pool& GooPool() const { return *Goo().projectilePool; }
    Pool& DriftPool() const { return *Hub().phaseThreeProjectileSpawners.front()->projectilePool; }
    template <class T>
    std::vector<T*> Out(const Pool& pool) const {
        // Copies waiting in the pool are inactive, so the search includes inactive objects and the
        // loop then keeps those that are out.
        std::vector<T*> all, out;
        pool.GetComponentsInChildren<T>(all, true);
        for (T* one : all)
            if (one->GetGameObject().ActiveSelf()) out.push_back(one);
        return out;
    }
    // The drifting projectiles' template, before the pool copies it.
    static BossProjectileControl& DriftTemplate(const ThalvorScene::Level& built) {
        const auto& hub = *built.boss->GetComponent<Thalvor::Boss::BossAttack>();
        return *hub.phaseThreeProjectileSpawners.front()->projectilePool->memberTemplate->GetGameObject().GetComponent<BossProjectileControl>();
    }
};

// One setting of the goo spawner with the counts it should lead to. Both counts are totals of
// copies out at that moment, not the size of a single burst.
struct BurstCase {
    const char* what;
    Engine::Vector2 amount;
    int poolSize;
    // Copies out after the first burst and after the second.
    std::size_t first, second;
};

class Bursts : public Projectiles, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(Bursts, TheGooSpawnerBurstsAtOnceThenAfterItsPauseAsItsPoolAllows) {
    const BurstCase& c = GetParam();
    // The pool's size has to be set while the level is being built, before the pool is put to use.
    also = [&](ThalvorScene::Level& built) {
        built.boss->GetComponent<Thalvor::Boss::BossAttack>()->phaseTwoGooSpawner->projectilePool->maxCount = c.poolSize;
    };
    ASSERT_TRUE(ReachThalvor());
    Goo().spawnAmountMinMax = c.amount;
    // Equal ends fix the pause at exactly half a second, so the checks at 0.45 and 0.55 seconds
    // fall just before and just after the second burst.
    Goo().spawnFrequencyMinMax = {0.5f, 0.5f};
    // Long enough blobs that none goes home during the test.
    ASSERT_TRUE(Hub().CallNamedInt("PhaseTwoGooProjectiles", 1));
    world.Step();
    EXPECT_EQ(GooPool().SpawnedCount(), c.first);
    for (auto* blob : Out<Thalvor::Boss::GooBlob>(GooPool())) EXPECT_EQ(blob->poolOwner.Get(), &GooPool());
    ASSERT_TRUE(RunLevelSeconds(0.45));
    EXPECT_EQ(GooPool().SpawnedCount(), c.first) << "within the pause";
    ASSERT_TRUE(RunLevelSeconds(0.1));
    EXPECT_EQ(GooPool().SpawnedCount(), c.second);
    // Switched off, it keeps what is left of its pause.
    ASSERT_TRUE(Hub().CallNamedInt("PhaseTwoGooProjectiles", 0));
    // The comparison that follows is exact: even one frame of countdown while switched off would
    // change the value.
    const float left = Goo().spawnTimeT;
    world.RunFrames(10);
    EXPECT_EQ(Goo().spawnTimeT, left);
    // For the case with four copies this also shows that asking an empty pool for more is not
    // logged as an error.
    ExpectNoErrors();
}

// With three blobs a burst and a pool of four, the first burst takes three and the second gets
// only the one left, so the total is 4 and not 6. An amount between 0 and 0.9 never makes a whole
// blob, so that case stays at 0.
INSTANTIATE_TEST_SUITE_P(Cases, Bursts,
                         ::testing::Values(BurstCase{"OneEach", {1.0f, 1.0f}, 8, 1, 2},
                                           BurstCase{"BelowOne", {0.0f, 0.9f}, 8, 0, 0},
                                           BurstCase{"PoolRunsDry", {3.0f, 3.0f}, 4, 3, 4}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Projectiles, GooBlobsGoHomeWhenTheirSprayEndsAndMarkThePlayerWithoutKnockingBack) {
    ASSERT_TRUE(ReachThalvor());
    int marked = 0;
    Swim().fishHitPlayer.AddListener([&] { ++marked; });
    // The nozzle right at the player, spraying once.
    Goo().GetTransform().SetPosition(level.player->GetTransform().Position());
    // Without the random offset the blob appears exactly at the nozzle, which has just been put on
    // the player.
    Goo().randomSpawnOffset = Vector3(0.0f);
    // A pause of 100 seconds leaves a single burst for the whole test, so the pool can be seen to
    // empty again.
    Goo().spawnFrequencyMinMax = {100.0f, 100.0f};
    Hub().PhaseTwoGooProjectiles(true);
    world.RunFrames(3);
    ASSERT_EQ(GooPool().SpawnedCount(), 1u);
    // The blob has overlapped the player for several frames by now, yet it marks the player once.
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(Swim().hitFxActive);
    EXPECT_FALSE(Swim().KnockedBack());
    const Engine::ParticleSystem& spray = *Out<Thalvor::Boss::GooBlob>(GooPool()).front()->gooParticles;
    // A drop released at the very end of the spray still lives for its full lifetime, so the two
    // times add up.
    const double lasts = spray.duration + spray.startLifetime;
    const double sprayed = LevelTime();
    ASSERT_TRUE(world.RunUntil([&] { return GooPool().SpawnedCount() == 0; }, 600));
    EXPECT_NEAR(LevelTime() - sprayed, lasts, 0.1) << "home once the last drop has gone";
    ExpectNoErrors();
}

TEST_F(Projectiles, ADriftingProjectileClosesHalfAUnitAFrameBurstsAndGoesBackWholeToItsPool) {
    also = [](ThalvorScene::Level& built) { DriftTemplate(built).lifeTimeMinMax = {1.0f, 1.0f}; };
    ASSERT_TRUE(ReachThalvor());
    for (const auto& spawner : Hub().phaseThreeProjectileSpawners) {
        spawner->spawnAmountMinMax = {1.0f, 1.0f};
        spawner->spawnFrequencyMinMax = {100.0f, 100.0f};
    }
    ASSERT_TRUE(Hub().CallNamedInt("PhaseThreeAttackProjectiles", 1));
    world.Step();
    std::vector<BossProjectileControl*> out = Out<BossProjectileControl>(DriftPool());
    // The spawners send out one projectile each, and both are found in the pool of the first, so
    // they draw on a shared pool.
    ASSERT_EQ(out.size(), 2u);
    BossProjectileControl& drift = *out.front();
    Vector3 at = drift.GetTransform().Position();
    world.Step();
    const float step = Engine::Vector::Distance(at, drift.GetTransform().Position());
    EXPECT_NEAR(step, 0.5f, 0.02f);
    // The lifetime was fixed at one second in the template, so the burst comes well within these
    // 120 frames.
    ASSERT_TRUE(world.RunUntil([&] { return drift.killed; }, 120));
    // The projectile can no longer be seen or touched, but its object stays active until the burst
    // has played, since switching it off at once would take the effect with it.
    EXPECT_FALSE(drift.GetComponent<Engine::Renderer>()->Enabled());
    EXPECT_FALSE(drift.GetComponent<Engine::Collider>()->Enabled());
    EXPECT_TRUE(drift.particleFXKill->IsPlaying());
    ASSERT_TRUE(world.RunUntil([&] { return !drift.GetGameObject().ActiveSelf(); }, 120));
    EXPECT_TRUE(drift.GetLifetime().IsAlive()) << "returned, not destroyed";
    world.Step();
    EXPECT_EQ(DriftPool().SpawnedCount(), 0u);

    // Out again: whole, with a fresh lifetime.
    for (int i = 0; i < DriftPool().maxCount; ++i) Hub().phaseThreeProjectileSpawners.front()->spawn();
    // The loop asks for as many copies as the pool can hold, so this very projectile is handed out
    // again wherever it stands in the pool.
    EXPECT_TRUE(drift.GetGameObject().ActiveSelf());
    EXPECT_FALSE(drift.killed);
    EXPECT_TRUE(drift.GetComponent<Engine::Renderer>()->Enabled());
    EXPECT_TRUE(drift.GetComponent<Engine::Collider>()->Enabled());
    // No frame has run since the spawn, so the full second has to be there untouched.
    EXPECT_FLOAT_EQ(drift.lifeTimeT, 1.0f);
    // Every copy is out at this point, so this further request meets an empty pool and has to pass
    // without an error.
    Hub().phaseThreeProjectileSpawners.front()->spawn();
    ExpectNoErrors();
}

TEST_F(Projectiles, AHomingProjectileTurnsOntoTheCameraAndAHitSpendsIt) {
    ASSERT_TRUE(ReachThalvor());
    Hear<Thalvor::EventsSystem::BossTargetHitEvent>("hit");
    Engine::GameObject& shot = levelScene->CreateGameObject("Boss Projectile");
    shot.GetTransform().SetPosition(level.head->GetTransform().Position() + Vector3(100.0f, 0.0f, 300.0f));
    auto& body = shot.AddComponent<Engine::Rigidbody>();
    body.SetUseGravity(false);
    shot.AddComponent<Engine::SphereCollider>().SetIsTrigger(true);
    auto& homing = shot.AddComponent<Thalvor::Boss::BossProjectile>();
    world.Step();
    homing.LaunchHoming({0.0f, 0.0f, 12.25f});
    // The log shows one decimal. 12.25 lies exactly halfway and is rounded to the even digit,
    // hence 12.2 and not 12.3.
    EXPECT_TRUE(Engine::Log::Contains(" LaunchHoming! velocity of boss: (0.0, 0.0, 12.2)"));
    // The angle between the shot's nose and the line to the head: 0 when it points straight at the
    // camera, 180 when it points directly away.
    auto off = [&] {
        return Engine::Vector::Angle(shot.GetTransform().Forward(), level.head->GetTransform().Position() - shot.GetTransform().Position());
    };
    const float before = off();
    world.Step();
    EXPECT_GT(Engine::Vector::Magnitude(body.Velocity()), 100.0f);
    EXPECT_LT(off(), before);
    world.RunFrames(60);
    EXPECT_LT(off(), 5.0f) << "facing the camera";
    homing.Hit();
    EXPECT_EQ(heard.size(), 1u);
    // The shot was made by hand and belongs to no pool, and a hit still switches it off.
    EXPECT_FALSE(shot.ActiveSelf());
}

TEST_F(Projectiles, TheInkCoversTheViewForThreeSecondsFromTheLastSplash) {
    ASSERT_TRUE(ReachThalvor());
    auto& ink = *level.head->GetComponentInChildren<Thalvor::Boss::InkSplashScript>(true);
    Engine::Canvas& canvas = *ink.GetComponent<Engine::Canvas>();
    EXPECT_FALSE(canvas.Enabled());
    ASSERT_TRUE(ink.CallNamed("runInk"));
    EXPECT_TRUE(canvas.Enabled());
    RunSeconds(2.0);
    ink.runInk();
    // This is 4.9 seconds after the first splash but 2.9 after the second. A hiding left over from
    // the first would have cleared the view at 3.0, and the next 0.2 seconds pass the second's own
    // end.
    RunSeconds(2.9);
    EXPECT_TRUE(canvas.Enabled()) << "the first splash's hiding was called off";
    RunSeconds(0.2);
    EXPECT_FALSE(canvas.Enabled());
    ExpectNoErrors();
}

}  // namespace
