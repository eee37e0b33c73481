// The running level's effects and helpers: lightning strikes and spheres, texture scrolling, the
// delayed event and the older score keeper.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "episodes/zephran/EventDelay.h"
#include "episodes/zephran/ScoreManager.h"
#include "episodes/zephran/vfx/AnimateMaterial.h"
#include "episodes/zephran/vfx/LightningSphere.h"
#include "episodes/zephran/vfx/LightningStrike.h"
#include "tests/episodes/zephran/support/ClockWorld.h"

namespace ZephranTest {
namespace {

using Engine::Vector3;

class EffectsTest : public ClockWorld {};

// Each case puts the target straight ahead of an effect at the origin, so the target's z is the
// distance. The expected count is distance over spacing, rounded: 10.5 / 1 gives 10, while 0.4 / 1
// gives 0 and no strike.
TEST_F(EffectsTest, AStrikeDrawsAPointPerSpacingAndEndsEarlyOutOfReach) {
    struct Case {
        const char* what;
        float distance, pointDistance;
        int points;  // -1: the strike ends at once and leaves the line as it was
    };
    const Case cases[] = {
        {"10.5 away: 10 points (halves to even)", 10.5f, 1.0f, 10},
        {"0.4 away: too close for one spacing", 0.4f, 1.0f, -1},
        {"150 away: beyond reach", 150.0f, 1.0f, -1},
        {"no spacing at all", 10.0f, 0.0f, -1},
        {"a spacing below zero", 10.0f, -1.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::GameObject& target = world.CreateGameObject("Target");
        target.GetTransform().SetPosition(Vector3(0, 0, c.distance));
        Engine::GameObject& effect = Timed("Strike");
        auto& line = effect.AddComponent<Engine::LineRenderer>();
        auto& strike = effect.AddComponent<Zephran::VFX::LightningStrike>();
        strike.pointDistance = c.pointDistance;
        // The effect gets one frame with its line and strike in place before it is told to strike.
        world.Step();
        strike.StrikeTarget(target);
        world.Step();
        // A refused strike must not touch the line, which still has the two points it held before
        // the strike.
        EXPECT_EQ(line.PositionCount(), c.points < 0 ? 2 : c.points);
        EXPECT_EQ(strike.Striking(), c.points > 0);
        if (c.points > 0) {
            EXPECT_EQ(line.GetPosition(0), Vector3(0.0f));
            // The last point lies exactly on the target even when the distance is no whole
            // multiple of the spacing, as with 10.5.
            EXPECT_EQ(line.GetPosition(c.points - 1), Vector3(0, 0, c.distance));
        }
        world.Destroy(effect);
        world.Destroy(target);
        world.Step();
    }
}

TEST_F(EffectsTest, AStrikeLastsItsTimeOnTheTimelineThenItsLineGoes) {
    Engine::GameObject& target = world.CreateGameObject("Target");
    target.GetTransform().SetPosition(Vector3(0, 0, 5));
    Engine::GameObject& effect = Timed("Strike");
    auto& line = effect.AddComponent<Engine::LineRenderer>();
    auto& strike = effect.AddComponent<Zephran::VFX::LightningStrike>();
    world.Step();
    strike.StrikeTarget(target);
    // Half speed: a one-second strike lasts two.
    clock->SetLocalTimeScale(0.5f);
    // A frame is 0.02 s, so 95 frames are 1.9 s, or 0.95 s at half speed: just short of the end.
    // The ten after that bring the strike to 1.05 s and past it.
    world.RunFrames(95);
    EXPECT_EQ(line.PositionCount(), 5);
    world.RunFrames(10);
    EXPECT_EQ(line.PositionCount(), 0);
    EXPECT_FALSE(strike.Striking());
}

TEST_F(EffectsTest, ASphereRedrawsOneLineAFrameThenRests) {
    Engine::GameObject& effect = Timed("Sphere");
    auto& sphere = effect.AddComponent<Zephran::VFX::LightningSphere>();
    // With no line renderers yet, activation only logs and leaves the sphere idle; the lines are
    // added afterwards and the same sphere is started again.
    sphere.ActivateLightning();
    EXPECT_EQ(Engine::Log::Count("Missing Line Renderer's"), 1u);
    EXPECT_FALSE(sphere.Running());

    std::vector<Engine::LineRenderer*> lines;
    for (int i = 0; i < 3; ++i) {
        lines.push_back(&effect.CreateChild("Bolt").AddComponent<Engine::LineRenderer>());
        sphere.lineRenderers.emplace_back(lines.back());
    }
    sphere.useWorldSpace = true;
    sphere.StartLightning(0.0f);
    // Each line is drawn in its own frame: the first now, the next two in the frames after.
    auto drawn = [&] {
        int n = 0;
        // A line counts as drawn once it has three points and its middle one has left the origin.
        for (auto* l : lines) n += l->PositionCount() == 3 && l->GetPosition(1) != Vector3(0.0f) ? 1 : 0;
        return n;
    };
    // No frame has run since the start, so the first line is drawn within the call itself.
    EXPECT_EQ(drawn(), 1);
    world.Step();
    EXPECT_EQ(drawn(), 2);
    world.Step();
    EXPECT_EQ(drawn(), 3);
    // Then a second's rest before the first line changes again.
    const Vector3 first = lines[0]->GetPosition(1);
    // 45 frames are 0.9 s, inside the rest; ten more make 1.1 s and take it past the second.
    world.RunFrames(45);
    EXPECT_EQ(lines[0]->GetPosition(1), first);
    world.RunFrames(10);
    EXPECT_NE(lines[0]->GetPosition(1), first);

    // Passing true also empties the lines, not just stops the redrawing.
    sphere.StopLightning(true);
    for (auto* l : lines) EXPECT_EQ(l->PositionCount(), 0);
}

TEST_F(EffectsTest, ScrollingRunsOnItsTimelineAndStartsAgainFromZeroAfterAReset) {
    Engine::GameObject& bare = Timed("Bare");
    auto& lost = bare.AddComponent<Zephran::VFX::AnimateMaterial>();
    lost.StartScrolling();
    EXPECT_EQ(Engine::Log::Count("AnimateMaterial : Missing Renderer Component"), 1u);

    Engine::GameObject& lining = Timed("Lining");
    auto& renderer = lining.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<Engine::Material>("Lining"));
    auto& scroll = lining.AddComponent<Zephran::VFX::AnimateMaterial>();
    scroll.animationRate = Engine::Vector2(0.0f, -0.5f);
    scroll.StartScrolling();
    world.RunFrames(50);
    // 50 frames of 0.02 s at -0.5 a second give -0.5. The tolerance allows for one frame's step of
    // 0.01 more or less.
    EXPECT_NEAR(scroll.offset.y, -0.5f, 0.011f);
    EXPECT_NEAR(renderer.GetMaterial()->GetTextureOffset("_MainTex").y, scroll.offset.y, 1e-6f);
    // The shared material is left alone: the renderer scrolls its own copy.
    EXPECT_EQ(renderer.SharedMaterials().size(), 1u);

    // Passing true puts the offset back to zero. Ten more frames then give -0.1; without the reset
    // they would end near -0.6.
    scroll.StopScrolling(true);
    EXPECT_EQ(scroll.offset, Engine::Vector2(0.0f));
    scroll.StartScrolling();
    world.RunFrames(10);
    EXPECT_NEAR(scroll.offset.y, -0.1f, 0.011f);
}

TEST_F(EffectsTest, ADelayedEventFiresOncePerRequestUnlessCancelled) {
    Engine::GameObject& object = world.CreateGameObject("Delay");
    auto& delay = object.AddComponent<Zephran::EventDelay>();
    int fired = 0;
    delay.targetEvent.AddListener([&] { ++fired; });
    // The second request neither replaces nor restarts the first: both stay pending, and both have
    // fired by 55 frames, or 1.1 s.
    delay.StartDelay();
    delay.StartDelay();
    world.RunFrames(45);
    EXPECT_EQ(fired, 0);
    world.RunFrames(10);
    EXPECT_EQ(fired, 2);
    delay.StartDelay();
    // The cancelled request must stay silent for 100 frames, well beyond the time the earlier two
    // needed, so the count remains 2.
    delay.StopDelay();
    world.RunFrames(100);
    EXPECT_EQ(fired, 2);
}

TEST_F(EffectsTest, TheOldScoreKeeperClimbsItsMultiplierAndChargesForCollisions) {
    Engine::GameObject& object = world.CreateGameObject("Score Keeper");
    auto& score = object.AddComponent<Zephran::ScoreManager>();
    auto& multiplier = object.CreateChild("Multiplier").AddComponent<Engine::Text>();
    auto& final = object.CreateChild("Final").AddComponent<Engine::Text>();
    score.multiplierUI = &multiplier;
    score.finalScoreUI = &final;
    // The five-second countdown, then 15 s at x1 and 5 s at x2.
    world.RunFrames(250 + 1000);
    // 3750 at x1 plus 2500 at x2 make 6250. A frame adds 5 at x1 and 10 at x2, so the tolerance of
    // 15 covers one frame of each.
    EXPECT_NEAR(Zephran::ScoreManager::currentPlayerScore.In(world), 250.0f * 15.0f + 500.0f * 5.0f, 15.0f);
    EXPECT_EQ(Zephran::ScoreManager::scoreMultiplier.In(world), 2);
    EXPECT_EQ(multiplier.text, "x2");
    // No frame runs between this reading and the final score, so the collision's 25 points are the
    // only difference: 6250 would end as 6225.
    const float before = Zephran::ScoreManager::currentPlayerScore.In(world);
    score.PlayerCollided();
    EXPECT_EQ(Zephran::ScoreManager::scoreMultiplier.In(world), 1);
    score.CalculateFinalScore();
    EXPECT_EQ(Zephran::ScoreManager::finalPlayerScore.In(world), Engine::Mathf::RoundToInt(before - 25.0f));
    EXPECT_EQ(final.text, "Final Score: " + std::to_string(Zephran::ScoreManager::finalPlayerScore.In(world)));
}

}  // namespace
}  // namespace ZephranTest
