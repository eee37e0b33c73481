// The turret player's hit points: the damage step's sounds and events in their order, the critical
// warning once, death once, the difficulty modes, the gauge's and vignette's view of them, and the
// off-screen indicators of enemy shots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/VRIndicatorManager.h"
#include "episodes/halvek/HalvekEnemyProjectile.h"
#include "episodes/halvek/ui/DamageUIRadial.h"
#include "episodes/halvek/ui/VignetteHealthController.h"
#include "tests/episodes/halvek/support/TurretWorld.h"

namespace {

using namespace HalvekTest;
using Halvek::HalvekPlayer;
using Trace = std::vector<std::string>;

// Each entry joins an event's name with the hit points at the moment it fired, so one trace shows
// both the order of the events and which of them come before the subtraction.
class PlayerHealth : public TurretWorld {
protected:
    // The tests call this once ReachTurret has succeeded, so events raised while the level starts
    // stay out of the trace. The listeners read CurrentHp when the event fires, not when they are
    // added.
    void Follow() {
        HalvekPlayer& p = Player();
        const std::pair<Engine::BindableEvent<>*, const char*> events[] = {
            {&p.playerDamageSound, "damage"},  {&p.playerHeavyDamageSound, "heavy damage"},
            {&p.damageIndicator, "indicator"}, {&p.DoAtDeath, "death"},
            {&p.playerHealthCritical, "critical"},
        };
        for (const auto& [event, name] : events)
            event->AddListener([this, name = std::string(name)] { trace.push_back(name + " at " + std::to_string(Player().CurrentHp)); });
    }
    // Empties the trace as it returns it, so each expectation sees just the events since the
    // previous Take.
    Trace Take() { return std::exchange(trace, {}); }

    Trace trace;
};

TEST_F(PlayerHealth, DamageSoundsBeforeTheHitWarnsOnceBelowTwentyAndEndsTheGameOnceAtZero) {
    ASSERT_TRUE(ReachTurret());
    Follow();
    // From 25, three hits of 10 cover the three cases: 15 crosses the threshold, 5 is below it
    // with the warning already given, and the last would reach -5 but must stop at 0.
    Player().CurrentHp = 25;
    // Anything above 1 would do; it makes the reset by the hit visible.
    Score().pointMultiplier = 3;
    Player().TakeDamage(10);
    EXPECT_EQ(Take(), (Trace{"damage at 25", "indicator at 25", "critical at 15"}));
    EXPECT_EQ(Player().CurrentHp, 15);
    EXPECT_EQ(Score().pointMultiplier, 1);
    Player().TakeDamage(10);
    EXPECT_EQ(Take(), (Trace{"damage at 15", "indicator at 15"})) << "the warning comes once a level";
    Player().TakeDamage(10);
    // The hit points are already held at 0 when the death event fires, so its listeners never see
    // the overshoot of 5.
    EXPECT_EQ(Take(), (Trace{"damage at 5", "indicator at 5", "death at 0"}));
    EXPECT_EQ(Player().CurrentHp, 0);
    EXPECT_TRUE(Hub().GameIsOver);
    Player().TakeDamage(10);
    EXPECT_EQ(Take(), Trace{}) << "nothing at 0";
}

TEST_F(PlayerHealth, AHeavyHitPlaysTheHeavySoundOnceAndAHitOfNothingStillCounts) {
    ASSERT_TRUE(ReachTurret());
    Follow();
    // The flag lasts for one hit: the first TakeDamage uses it up and the second plays the
    // ordinary sound.
    Player().SetHitByCannon(true);
    Player().TakeDamage(10);
    Player().TakeDamage(10);
    EXPECT_EQ(Take(), (Trace{"heavy damage at 100", "indicator at 100", "damage at 90", "indicator at 90"}));
    Score().pointMultiplier = 2;
    Player().TakeDamage(0);
    // Negative damage is subtracted like any other, so 80 - (-5) gives 85, yet the sound and the
    // indicator still fire.
    Player().TakeDamage(-5);
    EXPECT_EQ(Take(), (Trace{"damage at 80", "indicator at 80", "damage at 80", "indicator at 80"}));
    EXPECT_EQ(Player().CurrentHp, 85);
    // Read after both hits, so it shows that the pair resets the multiplier, not which of the two
    // did.
    EXPECT_EQ(Score().pointMultiplier, 1);
}

TEST_F(PlayerHealth, TheDifficultyModesSetTheHitPointsAndLeaveTheMaximumAlone) {
    ASSERT_TRUE(ReachTurret());
    struct Case {
        const char* name;
        void (*apply)(HalvekPlayer&);
        int hitPoints;
    };
    const Case cases[] = {
        {"mode 1", [](HalvekPlayer& p) { p.ModeChange(1); }, 207},
        {"mode 2", [](HalvekPlayer& p) { p.ModeChange(2); }, 70},
        {"mode 3", [](HalvekPlayer& p) { p.ModeChange(3); }, 50},
        {"god mode", [](HalvekPlayer& p) { p.GodMode(); }, 99999},
        {"restored", [](HalvekPlayer& p) { p.RestoreHealth(); }, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts every case on the same footing, so none inherits the hit points the one before it
        // set.
        Player().CurrentHp = 50;
        c.apply(Player());
        EXPECT_EQ(Player().CurrentHp, c.hitPoints);
        // 207 and 99999 both exceed this maximum, so CurrentHp must not be assumed to stay within
        // HitPointMax.
        EXPECT_EQ(Player().HitPointMax, 100);
    }
}

// The gauge runs from 0.43 to 0.9 over 0 to 100 hit points whatever the maximum; the vignette from
// no effect at full health to full effect at 25 and below, shrinking to 0.8 of its size.
TEST_F(PlayerHealth, TheGaugeAndTheVignetteShowTheHitPoints) {
    ASSERT_TRUE(ReachTurret());
    auto* gauge = level.hud->GetComponentInChildren<Halvek::UI::DamageUIRadial>();
    auto* vignette = level.head->GetComponentInChildren<Halvek::UI::VignetteHealthController>();
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(vignette, nullptr);
    EXPECT_EQ(Player().HalvekVignetteHealthController.Get(), vignette);
    EXPECT_EQ(Player().HalvekDamageUIRadial.Get(), gauge);
    // Read before the cases rescale the vignette; the expected scales are multiples of this one.
    const Engine::Vector3 start = vignette->GetTransform().LocalScale();
    struct Case {
        int hitPoints;
        float gauge, amount, scale;
    };
    // At 50 the gauge is 0.43 + 0.47 * 0.5 = 0.665, the amount (100 - 50) / 75 = 2/3 and the scale
    // 1 - 0.2 * 0.5 = 0.9. The amount is full at 25, but the scale goes on shrinking down to 0.
    // 207 checks that values above 100 are held at the full-health end.
    for (const Case& c : {Case{207, 0.9f, 0.0f, 1.0f}, Case{100, 0.9f, 0.0f, 1.0f}, Case{50, 0.665f, 2.0f / 3.0f, 0.9f},
                          Case{25, 0.5475f, 1.0f, 0.85f}, Case{0, 0.43f, 1.0f, 0.8f}}) {
        SCOPED_TRACE(c.hitPoints);
        // Must come before UpdateDamageUI, which takes no value; the vignette is handed its number
        // directly.
        Player().CurrentHp = c.hitPoints;
        gauge->UpdateDamageUI();
        vignette->UpdateVignette(static_cast<float>(c.hitPoints));
        EXPECT_NEAR(gauge->HealthUISlider->Value(), c.gauge, 1e-5f);
        EXPECT_NEAR(vignette->VignetteMat->GetFloat("_LowHealthAmount"), c.amount, 1e-5f);
        EXPECT_NEAR(vignette->GetTransform().LocalScale().x, start.x * c.scale, 1e-5f);
    }
    // The damage step drives the vignette itself; the gauge, bound to the warning before the hit,
    // shows the hit points the hit found.
    Player().CurrentHp = 100;
    Player().TakeDamage(50);
    EXPECT_NEAR(vignette->VignetteMat->GetFloat("_LowHealthAmount"), 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(gauge->HealthUISlider->Value(), 0.9f, 1e-5f);
    Player().TakeDamage(10);
    // Shows the 50 the second hit found, although CurrentHp is already 40.
    EXPECT_NEAR(gauge->HealthUISlider->Value(), 0.665f, 1e-5f);
}

// A scene without the vignette: the damage step goes on without it.
TEST_F(PlayerHealth, WithoutAVignetteTheDamageStepSkipsIt) {
    adjust = [](auto& built) {
        Engine::GameObject& vignette = built.head->GetTransform().Find("Vignette")->GetGameObject();
        // Destroys just the component; the object that carried it stays in the scene.
        vignette.GetWorld().Destroy(*vignette.template GetComponent<Halvek::UI::VignetteHealthController>());
    };
    ASSERT_TRUE(ReachTurret());
    ASSERT_EQ(Player().HalvekVignetteHealthController.Get(), nullptr);
    Player().TakeDamage(30);
    EXPECT_EQ(Player().CurrentHp, 70);
    // Takes the remaining 70 to exactly 0, so the death path is also run without a vignette.
    Player().TakeDamage(70);
    EXPECT_TRUE(Hub().GameIsOver);
    // Fails the test for a logged error even when the hit points come out right.
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

TEST_F(PlayerHealth, ASecondPlayerInTheSceneRemovesItself) {
    Engine::GameObject* second = nullptr;
    adjust = [&](auto& built) {
        second = &built.player->GetScene().CreateGameObject("Second Player");
        second->template AddComponent<HalvekPlayer>();
    };
    ASSERT_TRUE(ReachTurret());
    EXPECT_EQ(&Player(), level.halvekPlayer);
    // The whole object is gone, not just its player component.
    EXPECT_EQ(world.Find("Second Player"), nullptr);
}

// Each frame the scan marks enemy shots whose line of sight crosses the indicators' plane outside
// their ring, and stops at the first it marks; one inside the ring loses its mark.
TEST_F(PlayerHealth, TheOffScreenScanMarksTheFirstShotOutOfViewAndUnmarksThoseInView) {
    ASSERT_TRUE(ReachTurret());
    auto* manager = dynamic_cast<Engine::VRIndicatorManager*>(Player().OSIndicator->indicatorManager.Get());
    ASSERT_NE(manager, nullptr);
    const Engine::Vector3 origin = Player().GetTransform().Position();
    const Engine::Vector3 ahead = Engine::Vector::Normalize(manager->indicatorsParentObj->GetTransform().Position() - origin);
    // Up crossed with ahead gives a level direction at right angles to the view, as long as ahead
    // is not vertical.
    const Engine::Vector3 side = Engine::Vector::Normalize(Engine::Vector::Cross(Engine::Vector3(0.0f, 1.0f, 0.0f), ahead));
    auto* pool = Hub().EnemyProjectilePool.Get();
    auto shot = [&](const Engine::Vector3& at) {
        Engine::GameObject* object = pool->Spawn(at, Engine::Quat::LookRotation(origin - at));
        return &object->GetTransform();
    };
    // The spawn order matters: aside comes before aside2, and the expectations rely on the scan
    // meeting it first.
    Engine::Transform* inView = shot(origin + ahead * 20.0f);
    Engine::Transform* aside = shot(origin + ahead * 10.0f + side * 10.0f);
    Engine::Transform* behind = shot(origin - ahead * 10.0f);
    Engine::Transform* aside2 = shot(origin + ahead * 10.0f - side * 10.0f);
    // Marked by hand so that the scan has a mark to remove; without it the check on inView would
    // pass with no work done.
    manager->AddIndicator(*inView, 0);
    world.Step();
    EXPECT_FALSE(manager->HasIndicator(*inView));
    EXPECT_TRUE(manager->HasIndicator(*aside));
    EXPECT_FALSE(manager->HasIndicator(*behind)) << "behind the player: no crossing";
    EXPECT_FALSE(manager->HasIndicator(*aside2)) << "the scan ended at the first mark";
    // A shot that goes back to its pool loses its mark.
    aside->GetGameObject().GetComponent<Halvek::HalvekEnemyProjectile>()->poolMember->Pool()->DeSpawn(
        *aside->GetGameObject().GetComponent<QuorvexVR::Application::Pools::PoolMember>());
    // Checked before the next Step, so the mark goes with the return to the pool and not through a
    // later scan.
    EXPECT_FALSE(manager->HasIndicator(*aside));
    world.Step();
    EXPECT_TRUE(manager->HasIndicator(*aside2));
    // Four shots were spawned and one went back; inView, behind and aside2 remain, marked or not.
    EXPECT_EQ(Player().EnemyProjectilesInRange.size(), 3u);
}

}  // namespace
