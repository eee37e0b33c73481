// The state effects drive: a particle system's life over time, blend-shape weights, a trail's time and
// the exposure of the screen effects.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessingProfile.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::ParticleSystem;
using Engine::ParticleSystemStopBehavior;

namespace {

// Gives each test a world with one particle system in it. A frame lasts an eighth of a second
// here, so 8 frames make one second and times such as 0.625 are exact in binary.
class Particles : public EighthsTest {
protected:
    Engine::GameObject& fx = world.CreateGameObject("Goo");
    ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
};

TEST_F(Particles, ASystemPlaysWhileItEmitsOrItsParticlesLive) {
    struct Row {
        const char* what;
        std::function<void(ParticleSystem&)> setUp;     // before Play
        std::function<void(ParticleSystem&)> atSecond;  // one second after Play
        int lastPlayingFrame;                           // the last frame after Play that it plays in
    };
    // A system plays until emission has ended and the last particle has died, and the frame on
    // which that happens no longer counts. A cycle of 1 s plus a life of 0.5 s ends on frame 12,
    // so 11 is the last; 2 s plus 0.5 s ends on frame 20, so 19; 1 s plus 1 s at double speed
    // takes 1 s, so 7.
    const Row rows[] = {
        {"a burst that does not loop lives its cycle and its particles' life",
         [](ParticleSystem& p) { p.loop = false; p.duration = 1.0f; p.startLifetime = 0.5f; }, nullptr, 11},
        {"a soft stop lets the particles live out their life",
         [](ParticleSystem& p) { p.startLifetime = 0.5f; }, [](ParticleSystem& p) { p.Stop(); }, 11},
        {"stop and clear ends it at once",
         [](ParticleSystem& p) { p.startLifetime = 0.5f; },
         [](ParticleSystem& p) { p.Stop(ParticleSystemStopBehavior::StopEmittingAndClear); }, 7},
        {"a clear while emitting leaves the emission going",
         [](ParticleSystem& p) { p.loop = false; p.duration = 2.0f; p.startLifetime = 0.5f; },
         [](ParticleSystem& p) { p.Clear(); }, 19},
        {"twice the simulation speed halves every time",
         [](ParticleSystem& p) { p.loop = false; p.duration = 1.0f; p.startLifetime = 1.0f; p.SetSimulationSpeed(2.0f); },
         nullptr, 7},
        {"a looping system plays until stopped", [](ParticleSystem&) {}, nullptr, 40},
    };
    for (const Row& row : rows) {
        ParticleSystem& system = world.CreateGameObject(row.what).AddComponent<ParticleSystem>();
        row.setUp(system);
        system.Play();
        int last = 0;
        // These 40 frames (5 s) outlast the rows that come to an end; for the looping row, 40 only
        // means that it was still playing when the loop finished.
        for (int frame = 1; frame <= 40; ++frame) {
            world.Step();
            // The action comes after the step and before the check, so a stop that also clears on
            // frame 8 already reads as not playing there and leaves 7 as the last frame.
            if (frame == 8 && row.atSecond) row.atSecond(system);
            if (system.IsPlaying()) last = frame;
        }
        EXPECT_EQ(last, row.lastPlayingFrame) << row.what;
    }
}

TEST_F(Particles, PlayingAgainWhileEmittingKeepsTheCycleAndDeactivationClears) {
    ps.loop = false;
    ps.duration = 1.0f;
    ps.Play();
    world.RunFrames(5);
    // Five frames of 1/8 s have passed, so the time stays at 0.625. The count still rises because
    // it counts calls to Play, not restarts.
    ps.Play();
    EXPECT_NEAR(ps.Time(), 0.625, 1e-9) << "no restart while it emits";
    EXPECT_EQ(ps.PlayCount(), 2);
    fx.SetActive(false);
    EXPECT_FALSE(ps.IsAlive());
    // Set while the object is inactive, so that the activation below is what plays the system,
    // from time zero again.
    ps.playOnAwake = true;
    fx.SetActive(true);
    EXPECT_TRUE(ps.IsEmitting());
    EXPECT_NEAR(ps.Time(), 0.0, 1e-9);
    // A copy starts stopped, with the settings of its original.
    Engine::GameObject* copy = world.Instantiate(fx);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<ParticleSystem>();
    // The copy came from an active object with playOnAwake set, so it has already played once;
    // deactivating it ends that without changing its count.
    copy->SetActive(false);
    EXPECT_FALSE(copied->IsAlive());
    EXPECT_EQ(copied->PlayCount(), 1) << "its own activation played it once";
    EXPECT_FLOAT_EQ(copied->duration, 1.0f);
}

TEST_F(WorldTest, BlendShapeWeightsStayInTheMeshsRange) {
    auto& hand = world.CreateGameObject("LeftHand").AddComponent<Engine::SkinnedMeshRenderer>();
    hand.SetBlendShapeCount(2);
    hand.SetBlendShapeWeight(1, 100.0f);
    hand.SetBlendShapeWeight(0, 37.5f);
    EXPECT_FLOAT_EQ(hand.GetBlendShapeWeight(0), 37.5f);
    EXPECT_FLOAT_EQ(hand.GetBlendShapeWeight(1), 100.0f);
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
    // Valid indices are 0 and 1. These two writes and the read of index 2 log one error each,
    // which makes the 3 below, and the read gives 0 rather than the refused 50.
    hand.SetBlendShapeWeight(2, 50.0f);
    hand.SetBlendShapeWeight(-1, 50.0f);
    EXPECT_FLOAT_EQ(hand.GetBlendShapeWeight(2), 0.0f);
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error).size(), 3u);
    EXPECT_TRUE(Engine::Log::Contains("Blend shape 2 is out of range on 'LeftHand' (2 blend shapes)."));
}

TEST_F(WorldTest, ATrailsCopyKeepsItsSettingsAndTheExposureIsSharedByThoseHoldingTheProfile) {
    Engine::GameObject& reticle = world.CreateGameObject("Reticle");
    auto& trail = reticle.AddComponent<Engine::TrailRenderer>();
    EXPECT_FLOAT_EQ(trail.time, 5.0f);
    trail.time = 0.25f;
    trail.emitting = false;
    trail.Clear();
    EXPECT_EQ(trail.ClearCount(), 1);
    Engine::GameObject* copy = world.Instantiate(reticle);
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->GetComponent<Engine::TrailRenderer>()->time, 0.25f);
    EXPECT_FALSE(copy->GetComponent<Engine::TrailRenderer>()->emitting);
    EXPECT_EQ(copy->GetComponent<Engine::TrailRenderer>()->ClearCount(), 0) << "its own points, none cleared yet";

    auto profile = std::make_shared<Engine::PostProcessingProfile>("Main");
    // A second pointer to the same profile, not a copy, so what is written through one is read
    // through the other.
    const Engine::PostProcessingProfilePtr heldByCamera = profile;
    Engine::ColorGradingSettings grade = profile->colorGrading.GetSettings();
    EXPECT_FLOAT_EQ(grade.postExposure, 0.0f);
    grade.postExposure = -30.0f;
    profile->colorGrading.SetSettings(grade);
    EXPECT_FLOAT_EQ(heldByCamera->colorGrading.GetSettings().postExposure, -30.0f);
    EXPECT_EQ(heldByCamera->colorGrading.WriteCount(), 1);
}

}  // namespace
