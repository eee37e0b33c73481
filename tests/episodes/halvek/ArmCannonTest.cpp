// The arm cannons as the player's input and the gaze drive them: the Basic beam's widening spread
// and its cadence, the Sonic cannon's re-arming after a release, gaze bursts, the heat cool-down,
// and the projectiles on what they enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "episodes/halvek/EnemyGazeHandler.h"
#include "episodes/halvek/HalvekInteractableObject.h"
#include "episodes/halvek/HalvekMuzzleChange.h"
#include "episodes/halvek/HalvekProjectile.h"
#include "framework/blocks/Pool.h"
#include "tests/episodes/halvek/support/TurretWorld.h"

namespace {

using namespace HalvekTest;
using Halvek::WeaponType;

// Something the shots act on: counts what hit it.
class Target final : public Halvek::HalvekInteractableObject {
public:
    void OnHit(int hitValue) override {
        ++hits;
        damage += hitValue;
    }
    void TaskComplete() override {}
    int hits = 0;
    int damage = 0;
};

class ArmCannon : public TurretWorld {
protected:
    QuorvexVR::Application::Pools::Pool& Beams() { return *Hub().PlayerBeamPlayerProjectilePool; }
    QuorvexVR::Application::Pools::Pool& Sonics() { return *Hub().PlayerWhiteNoisePlayerProjectilePool; }
    // A volume `metres` ahead of the right arm's emitter.
    Engine::GameObject& VolumeAhead(const char* name, float metres, const char* tag = "Untagged") {
        const Engine::Transform& emitter = Right().emitter->GetTransform();
        Engine::GameObject& object = level.gameplay->GetScene().CreateGameObject(name);
        object.SetTag(tag);
        object.GetTransform().SetPosition(emitter.Position() + emitter.Forward() * metres);
        object.GetTransform().SetRotation(emitter.Rotation());
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.SetSize(Engine::Vector3(1.5f, 1.5f, 0.2f));
        box.SetIsTrigger(true);
        return object;
    }
    // Frames until the pool has handed out one more, at most `frames`.
    int FramesToNextShot(QuorvexVR::Application::Pools::Pool& pool, int frames = 120) {
        const std::size_t out = pool.SpawnedCount();
        return FramesUntil([&] { return pool.SpawnedCount() > out; }, frames);
    }
};

TEST_F(ArmCannon, TheBeamsSpreadWidensShotByShotToItsMaximumAndEachPressStartsItAgain) {
    ASSERT_TRUE(ReachTurret());
    std::vector<float> spreads;
    Press();
    spreads.push_back(Right().currentSpreadAmount);
    for (int shot = 1; shot < 5; ++shot) {
        ASSERT_GE(FramesToNextShot(Beams()), 0);
        spreads.push_back(Right().currentSpreadAmount);
    }
    EXPECT_EQ(spreads, (std::vector<float>{0.5f, 1.0f, 1.5f, 2.0f, 2.0f}));
    Release();
    Press();
    EXPECT_FLOAT_EQ(Right().currentSpreadAmount, 0.5f);
}

// A held beam fires every fire rate of the episode's timeline plus a frame.
TEST_F(ArmCannon, AHeldBeamFiresEveryFireRateOfTheTimelinePlusAFrame) {
    ASSERT_TRUE(ReachTurret());
    Press();
    const int gap = FramesToNextShot(Beams());
    EXPECT_GE(gap * Frame, 0.1 + Frame - 1e-9);
    EXPECT_LE(gap * Frame, 0.1 + 2 * Frame + 1e-9) << "the fire rate, rounded up to a frame, then one frame";
    EXPECT_EQ(FramesToNextShot(Beams()), gap);
    Release();
    EXPECT_EQ(FramesToNextShot(Beams(), 30), -1);
}

// Releasing the Sonic cannon keeps it from firing for one fire rate of engine time; choosing it anew
// makes it ready at once.
TEST_F(ArmCannon, AReleasedSonicWaitsOneFireRateUnlessChosenAnew) {
    ASSERT_TRUE(ReachTurret());
    SwipeRight();
    ASSERT_TRUE(Right().Holds(WeaponType::Sonic));
    Press();
    EXPECT_EQ(Sonics().SpawnedCount(), 1u);
    Release();
    Press();
    const int wait = FramesToNextShot(Sonics());
    EXPECT_NEAR(wait, 0.5 * 60 - 3, 2) << "half a second after the release, a few frames of which have passed";
    Release();
    SwipeLeft();
    SwipeRight();
    const std::size_t before = Sonics().SpawnedCount();
    Press();
    EXPECT_EQ(Sonics().SpawnedCount(), before + 1) << "chosen anew, it fires on the press";
}

TEST_F(ArmCannon, ASonicShotSetsOffItsEffectAndItsRechargeSound) {
    ASSERT_TRUE(ReachTurret());
    SwipeRight();
    Audio().ClearRecord();
    Press();
    auto& effects = *Hub().WhiteNoiseFXPool;
    EXPECT_EQ(effects.SpawnedCount(), 1u);
    EXPECT_EQ(Audio().PlayedCount("Halvek_Sonic_Shot"), 1);
    Release();
    ASSERT_TRUE(RunLevelSeconds(1.0));
    EXPECT_EQ(Audio().PlayedCount("Halvek_Sonic_Charge"), 0);
    ASSERT_TRUE(RunLevelSeconds(0.1));
    EXPECT_EQ(Audio().PlayedCount("Halvek_Sonic_Charge"), 1);
    EXPECT_EQ(effects.SpawnedCount(), 0u) << "back in its pool a second later";
}

TEST_F(ArmCannon, ABeamPassesItsIgnoredTagAndHitsTheFirstTargetOnceTheSonicHitsEveryOne) {
    ASSERT_TRUE(ReachTurret());
    VolumeAhead("Friendly", 1.0f, "Player");
    auto& first = VolumeAhead("First", 3.0f).AddComponent<Target>();
    auto& second = VolumeAhead("Second", 5.0f).AddComponent<Target>();
    Right().StartFiring();
    world.Step();
    Right().StopFiring();
    ASSERT_EQ(Beams().SpawnedCount(), 1u);
    world.RunFrames(30);
    EXPECT_EQ(first.hits, 1);
    EXPECT_EQ(first.damage, 10);
    EXPECT_EQ(second.hits, 0) << "the beam went back at the first";
    EXPECT_EQ(Beams().SpawnedCount(), 0u);

    Right().SwitchWeapon(WeaponType::Sonic);
    Right().StartFiring();
    world.Step();
    Right().StopFiring();
    world.RunFrames(40);
    EXPECT_EQ(first.hits, 2);
    EXPECT_EQ(second.hits, 1);
    EXPECT_EQ(second.damage, 25);
    EXPECT_EQ(Sonics().SpawnedCount(), 1u) << "it flies on until its life ends";
    world.RunFrames(150);
    EXPECT_EQ(Sonics().SpawnedCount(), 0u);
}

// Gaze bursts: each dwell starts firing and its own countdown of 2.25 s of the timeline; an earlier
// countdown also ends firing a later dwell started. While paused a dwell does nothing.
TEST_F(ArmCannon, TheGazeFiresABurstThatEndsTwoAndAQuarterSecondsAfterTheFirstDwell) {
    Engine::GameObject* target = nullptr;
    adjust = [&](auto& built) {
        target = &built.gameplay->GetScene().CreateGameObject("Gaze Target");
        target->template AddComponent<Halvek::EnemyGazeHandler>();
    };
    ASSERT_TRUE(ReachTurret());
    Engine::Log::Clear();
    ASSERT_TRUE(Click(target));
    EXPECT_TRUE(Right().IsFiring());
    EXPECT_TRUE(Engine::Log::Contains("WAITING FOR COLLDOWN"));
    ASSERT_TRUE(RunLevelSeconds(1.0));
    ASSERT_TRUE(Click(target));
    EXPECT_EQ(Engine::Log::Count("WAITING FOR COLLDOWN"), 2u);
    ASSERT_TRUE(RunLevelSeconds(1.2));
    EXPECT_TRUE(Right().IsFiring());
    ASSERT_TRUE(RunLevelSeconds(0.1));
    EXPECT_FALSE(Right().IsFiring()) << "the first dwell's countdown ended it";

    PressAppButton();
    ASSERT_TRUE(Hub().IsPaused);
    ASSERT_TRUE(Click(target));
    EXPECT_FALSE(Right().IsFiring());
}

TEST_F(ArmCannon, AReticleGoingIdleStopsTheArmThreeQuartersOfASecondLater) {
    ASSERT_TRUE(ReachTurret());
    Right().StartFiring();
    Right().TimedStopFiring(Halvek::HalvekWeapon::State::Dwell);
    Right().TimedStopFiring(Halvek::HalvekWeapon::State::Idle);
    ASSERT_TRUE(RunLevelSeconds(0.7));
    EXPECT_TRUE(Right().IsFiring());
    ASSERT_TRUE(RunLevelSeconds(0.1));
    EXPECT_FALSE(Right().IsFiring());
}

TEST_F(ArmCannon, HeatCoolsDownStepByStepAndAnOverheatedArmCannotFire) {
    ASSERT_TRUE(ReachTurret());
    Right().overHeated = true;
    Right().currentHeatValue = 5;
    Right().overHeatedCoolDownRate = 0.2f;
    Right().StartFiring();
    EXPECT_FALSE(Right().IsFiring());
    world.Step();
    EXPECT_TRUE(Right().isCoolDownActive);
    // Two off every 0.2 s of the timeline, never below 0.
    std::vector<int> heat = {Right().currentHeatValue};
    std::vector<double> at = {LevelTime()};
    ASSERT_TRUE(world.RunUntil([&] {
        if (Right().currentHeatValue != heat.back()) {
            heat.push_back(Right().currentHeatValue);
            at.push_back(LevelTime());
        }
        return Right().currentHeatValue == 0;
    }, 120));
    EXPECT_EQ(heat, (std::vector<int>{5, 3, 1, 0}));
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.2, 2 * Frame);
    EXPECT_FALSE(Right().overHeated);
    Right().StartFiring();
    EXPECT_TRUE(Right().IsFiring());
    // A vent clears it all.
    Right().canVent = true;
    Right().currentHeatValue = 4;
    Right().CheckToVent();
    EXPECT_EQ(Right().currentHeatValue, 0);
    EXPECT_FALSE(Right().canVent);
    EXPECT_FALSE(Right().IsFiring());
}

// A pool with every projectile out gives none: the shot is skipped. A pool member that is no
// projectile goes straight back instead of staying out for good.
TEST_F(ArmCannon, AnEmptyPoolSkipsTheShotAndAMemberThatIsNoProjectileGoesBack) {
    ASSERT_TRUE(ReachTurret());
    std::vector<Engine::GameObject*> taken;
    while (Engine::GameObject* beam = Beams().Spawn(Engine::Vector3(0.0f, -50.0f, 0.0f), Engine::Quat::Identity()))
        taken.push_back(beam);
    for (Engine::GameObject* beam : taken) beam->GetComponent<Halvek::HalvekProjectile>()->speed = 0.0f;
    Press();
    world.RunFrames(10);
    EXPECT_EQ(Beams().SpawnedCount(), taken.size());
    Release();

    // A projectile without its projectile component.
    Engine::GameObject* stray = taken.back();
    stray->GetComponent<Halvek::HalvekProjectile>()->poolMember->Pool()->DeSpawn(
        *stray->GetComponent<QuorvexVR::Application::Pools::PoolMember>());
    world.Destroy(*stray->GetComponent<Halvek::HalvekProjectile>());
    world.Step();
    Right().StartFiring();
    EXPECT_EQ(Beams().SpawnedCount(), taken.size() - 1) << "went out and straight back";
    EXPECT_FALSE(stray->ActiveSelf());
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

// An arm the scene gave fewer than its two weapons says so once and never fires; an Electric choice
// on an arm without a third weapon is ignored with one line.
TEST_F(ArmCannon, AnArmWithTooFewWeaponsSaysSoOnceAndDoesNotFire) {
    adjust = [](auto& built) { built.leftArm->template GetComponent<Halvek::HalvekWeapon>()->weapons.resize(1); };
    ASSERT_TRUE(ReachTurret());
    EXPECT_EQ(Engine::Log::Count("HalvekWeapon on Left Arm has 1 weapons; it needs Basic and Sonic and does not fire."), 1u);
    Left().StartFiring();
    Left().SwitchWeapon(WeaponType::Sonic);
    Left().SwitchWeapon(WeaponType::Electric);
    EXPECT_FALSE(Left().IsFiring());
    EXPECT_EQ(Left().CurrentWeapon(), nullptr);

    Right().weapons.resize(2);
    Engine::Log::Clear();
    Right().SwitchWeapon(WeaponType::Electric);
    Right().SwitchWeapon(WeaponType::Electric);
    EXPECT_EQ(Engine::Log::Count("HalvekWeapon on Right Arm has no weapon 2; the choice is ignored."), 1u);
    EXPECT_TRUE(Right().Holds(WeaponType::Basic));
}

TEST_F(ArmCannon, TheMuzzleTakesTheMaterialOfTheWeaponInHand) {
    ASSERT_TRUE(ReachTurret());
    Engine::GameObject& object = level.gameplay->GetScene().CreateGameObject("Muzzles");
    auto& muzzle = object.AddComponent<Halvek::HalvekMuzzleChange>();
    auto& part = object.AddComponent<Engine::MeshRenderer>();
    muzzle.weaponParts.emplace_back(&part);
    auto basic = std::make_shared<Engine::Material>("Basic Muzzle");
    auto sonic = std::make_shared<Engine::Material>("Sonic Muzzle");
    muzzle.muzzleMaterials = {basic, sonic};
    muzzle.SwitchMuzzle(1);
    EXPECT_EQ(part.SharedMaterial(), sonic);
    muzzle.SwitchMuzzle(2);
    muzzle.SwitchMuzzle(-1);
    EXPECT_EQ(part.SharedMaterial(), sonic);
    muzzle.SwitchMuzzle(0);
    EXPECT_EQ(part.SharedMaterial(), basic);
}

}  // namespace
