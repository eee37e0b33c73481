// The underwater level's atmosphere on a small stage: the far plane cut where the fog turns opaque,
// particles keeping pace with the engine's time scale, pooled one-shot effects going home, caustics
// and the head light driven by their timelines, and the fish swarm that scatters when someone comes
// close.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/thalvor/CausticBlend_TimeController.h"
#include "episodes/thalvor/CausticBlend_TimeController_Intro.h"
#include "episodes/thalvor/HeadLight_FadePulse.h"
#include "episodes/thalvor/environment/EnvFXFishswarm.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/GameBeginEvent.h"
#include "episodes/thalvor/fx/FogFarPlaneClip.h"
#include "episodes/thalvor/fx/ParticleSystemTimeScale.h"
#include "episodes/thalvor/fx/PooledParticleFX.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "tests/engine/support/EngineFixture.h"

namespace {

namespace Pools = QuorvexVR::Application::Pools;
using Engine::Vector3;
using Thalvor::CausticBlend_TimeController;
using Thalvor::CausticBlend_TimeController_Intro;
using Thalvor::HeadLight_FadePulse;

// Shared stage: a clock keyed "Level" and a camera tagged MainCamera exist before a test body
// starts. Each test then adds the component under test, sets its input, steps the world, and reads
// the outcome from the camera, the particles or the materials.
class Atmosphere : public EngineTest::WorldTest {
protected:
    Atmosphere() {
        Engine::GameObject& clocks = world.CreateGameObject("Clocks");
        clocks.AddComponent<Engine::GlobalClock>().SetKey("Level");
        camera = &world.CreateGameObject("Main Camera").AddComponent<Engine::Camera>();
        camera->GetGameObject().SetTag("MainCamera");
    }
    // The time scale is set without going through the world, so a value left over from one test
    // could carry into the next. Restoring 1 here also covers a test that ends early on a failed
    // ASSERT.
    ~Atmosphere() override { Engine::Time::SetTimeScale(1.0f); }
    // The key has to match the one the constructor gives the clock, because the timeline is tied
    // to it by that string alone.
    Engine::GameObject& Timed(const char* name) {
        Engine::GameObject& object = world.CreateGameObject(name);
        object.AddComponent<Engine::Timeline>().SetGlobalClockKey("Level");
        return object;
    }
    Engine::SceneRenderSettings& Fog() { return world.GetSubsystem<Engine::RenderSettings>().ForActiveScene(); }
    Engine::Camera* camera = nullptr;
};

// Which input counts depends on the mode: the linear row expects the end distance itself, while
// the exponential rows depend on density and may land beyond the end, as 626.59 does with an end
// of 300.
struct FogCase {
    Engine::FogMode mode;
    float density, end;
    float farClip;
};

class FarPlane : public Atmosphere, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FarPlane, PlayBeginningCutsTheFarPlaneWhereTheFogTurnsOpaque) {
    const FogCase& c = GetParam();
    Fog().fogMode = c.mode;
    Fog().fogDensity = c.density;
    Fog().fogEndDistance = c.end;
    // Starts beyond every cut distance in the table, so a cut shows as a smaller value, and the
    // rows without density can show that the plane was left at 1000.
    camera->farClipPlane = 1000.0f;
    // Added only after fog and camera are set up. The event follows with no frame in between, so
    // the component has to be listening as soon as it is added and has to cut during the Raise
    // itself.
    camera->GetGameObject().AddComponent<Thalvor::FX::FogFarPlaneClip>();
    Thalvor::EventsSystem::EventsJunction::instance(world).Raise(Thalvor::EventsSystem::GameBeginEvent{});
    EXPECT_NEAR(camera->farClipPlane, c.farClip, 0.01f);
}

// Both exponential distances leave the same share of light: exp(-0.01 * 626.59) is exp(-6.266),
// about 0.0019, and in the squared mode 0.01 * 250.32 is 2.5032, whose square is again about
// 6.266. At zero density the exponent stays 0 at any distance, so no cut can be worked out.
INSTANTIATE_TEST_SUITE_P(Fog, FarPlane,
                         ::testing::Values(FogCase{Engine::FogMode::Linear, 0.01f, 300.0f, 300.0f},
                                           FogCase{Engine::FogMode::Exponential, 0.01f, 300.0f, 626.59f},
                                           FogCase{Engine::FogMode::ExponentialSquared, 0.01f, 300.0f, 250.32f},
                                           // Fog without density never turns opaque.
                                           FogCase{Engine::FogMode::Exponential, 0.0f, 300.0f, 1000.0f},
                                           FogCase{Engine::FogMode::ExponentialSquared, 0.0f, 300.0f, 1000.0f}));

// Not inverted, the expected speed is the time scale itself. Inverted, it is the reciprocal, so
// 0.5 gives 2, up to a ceiling of 20: 0.01 would give 100 and is held at 20.
struct SpeedCase {
    float timeScale;
    bool invert;
    float speed;
};

TEST_F(Atmosphere, ParticlesFollowTheEngineTimeScaleOrKeepRealTimeSpeedInverted) {
    Engine::GameObject& object = world.CreateGameObject("Specks");
    auto& particles = object.AddComponent<Engine::ParticleSystem>();
    auto& scale = object.AddComponent<Thalvor::FX::ParticleSystemTimeScale>();
    const SpeedCase cases[] = {{1.0f, false, 1.0f}, {0.5f, false, 0.5f}, {0.5f, true, 2.0f},
                               // Inverted below a twentieth, the speed stops at 20.
                               {0.01f, true, 20.0f}, {0.01f, false, 0.01f}};
    // One particle system serves all the cases, so each pass sets both the flag and the scale. The
    // long run is needed because 200 frames at 0.01 add up to only about 0.033 s of scaled time,
    // and five frames to less than 0.001 s.
    for (const SpeedCase& c : cases) {
        scale.invertTimescale = c.invert;
        Engine::Time::SetTimeScale(c.timeScale);
        // Enough frames for a physics step at the slowest scale.
        world.RunFrames(c.timeScale < 0.1f ? 200 : 5);
        EXPECT_FLOAT_EQ(particles.SimulationSpeed(), c.speed) << c.timeScale << (c.invert ? " inverted" : "");
    }
}

TEST_F(Atmosphere, APooledEffectPlaysWhenSpawnedAndGoesBackToItsPoolOnceItHasStopped) {
    Engine::GameObject& poolObject = world.CreateGameObject("Sparks");
    auto& pool = poolObject.AddComponent<Pools::Pool>();
    // With room for one and no instantiating, the child made below is the only object the pool can
    // hand out, which is why both Spawn calls can be compared with its address.
    pool.maxCount = 1;
    pool.shouldInstantiate = false;
    Engine::GameObject& spark = poolObject.CreateChild("Spark");
    // Switched off before its components arrive, so the activation that starts the effect is the
    // one made by Spawn.
    spark.SetActive(false);
    auto& particles = spark.AddComponent<Engine::ParticleSystem>();
    // A looping system would not stop by itself and the object would stay out of the pool. Here
    // the last particle can be born at 0.5 s and lives 0.25 s, so all is over at 0.75 s, or 45
    // frames: still out after 40, back after 50.
    particles.loop = false;
    particles.duration = 0.5f;
    particles.startLifetime = 0.25f;
    spark.AddComponent<Pools::PoolMember>();
    spark.AddComponent<Thalvor::FX::PooledParticleFX>();
    ASSERT_EQ(pool.Spawn(Vector3(0.0f), Engine::Quat::Identity()), &spark);
    EXPECT_TRUE(particles.IsPlaying());
    world.RunFrames(40);
    EXPECT_TRUE(spark.ActiveSelf());
    world.RunFrames(10);
    EXPECT_FALSE(spark.ActiveSelf()) << "three quarters of a second: emission and particles over";
    // Being inactive is not enough to be reusable; the pool must also count the object as
    // returned, or the Spawn that follows would have nothing to give.
    EXPECT_EQ(pool.InactiveCount(), 1u);
    EXPECT_EQ(pool.Spawn(Vector3(0.0f), Engine::Quat::Identity()), &spark) << "ready again";
}

TEST_F(Atmosphere, CausticsAdvanceOnceAFrameInAPooledModuleAndOnlyThere) {
    Engine::GameObject& module = Timed("Module");
    // The pool member and the timeline sit on the parent, the controller on the child, so the
    // controller has to find both by looking up the hierarchy.
    module.AddComponent<Pools::PoolMember>();
    Engine::GameObject& caustics = module.CreateChild("Caustics");
    auto& renderer = caustics.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterials({std::make_shared<Engine::Material>("A"), std::make_shared<Engine::Material>("B"),
                                 std::make_shared<Engine::Material>("C")});
    caustics.AddComponent<CausticBlend_TimeController>();
    // Has its own timeline but no pool member above it, so its value staying at 0 can be put down
    // to the missing pool member alone.
    Engine::GameObject& loose = Timed("Loose");
    auto& looseRenderer = loose.AddComponent<Engine::MeshRenderer>();
    looseRenderer.SetSharedMaterial(std::make_shared<Engine::Material>("D"));
    loose.AddComponent<CausticBlend_TimeController>();
    // The intro variant advances outside any pooled module, and at the same rate as the pooled
    // one.
    Engine::GameObject& intro = Timed("Intro");
    auto& introRenderer = intro.AddComponent<Engine::MeshRenderer>();
    introRenderer.SetSharedMaterial(std::make_shared<Engine::Material>("E"));
    intro.AddComponent<CausticBlend_TimeController_Intro>();
    world.RunFrames(30);
    const float t = renderer.GetMaterials()[0]->GetFloat("t");
    // A single skipped or doubled frame would shift the value by 1/60, about 0.017, far more than
    // the tolerance allows.
    EXPECT_NEAR(t, 30.0f / 60.0f, 1e-4f) << "once a frame from its first frame on";
    for (const auto& material : renderer.GetMaterials()) EXPECT_FLOAT_EQ(material->GetFloat("t"), t);
    EXPECT_FLOAT_EQ(looseRenderer.GetMaterials()[0]->GetFloat("t"), 0.0f) << "not in a pooled module";
    EXPECT_NEAR(introRenderer.GetMaterial()->GetFloat("t"), t, 1e-6f);

    // This object has neither a timeline nor a pool member, so the missing timeline is reported
    // whether or not the object belongs to a pooled module.
    Engine::GameObject& orphan = world.CreateGameObject("No Clock");
    orphan.AddComponent<Engine::MeshRenderer>();
    orphan.AddComponent<CausticBlend_TimeController>();
    world.Step();
    EXPECT_TRUE(Engine::Log::Contains("Missing timeline"));
}

TEST_F(Atmosphere, TheHeadLightSwellsAndEbbsOverItsDurationAndScrollsItsTexture) {
    Engine::GameObject& light = Timed("Head Light");
    auto& renderer = light.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<Engine::Material>("Volume"));
    auto& pulse = light.AddComponent<HeadLight_FadePulse>();
    pulse.duration = 2.0f;
    // One frame more than a second, because the exact check for 11 further down only holds once
    // the factor has reached 1. At that point rim is 1 + 10 and size 2 + 8.
    world.RunFrames(61);  // one second of the timeline
    const auto& material = *renderer.GetMaterial();
    const float time = static_cast<float>(light.GetComponent<Engine::Timeline>()->Time());
    EXPECT_NEAR(pulse.lerp, time, 1.0f / 60.0f + 1e-5f) << "the timeline's time, still on the way up";
    EXPECT_NEAR(material.GetFloat("_Rim"), 1.0f + 10.0f * std::min(pulse.lerp, 1.0f), 1e-4f);
    EXPECT_NEAR(material.GetFloat("_Size"), 2.0f + 8.0f * std::min(pulse.lerp, 1.0f), 1e-4f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Rim"), 11.0f) << "past a second the factor holds at the top";
    // The scroll takes the raw lerp, not the factor held at 1 that drives rim and size.
    EXPECT_NEAR(material.GetTextureOffset("_MainTex").x, pulse.lerp, 1e-5f);
    // That makes 181 frames, about 3.02 s. Going up to 2 and back down, the value is then 4 -
    // 3.02, about 0.98, which falls between the two bounds.
    world.RunFrames(120);  // past the peak of the ping-pong at two seconds
    EXPECT_LT(pulse.lerp, 2.0f);
    EXPECT_GT(pulse.lerp, 0.9f);

    world.CreateGameObject("Bare").AddComponent<HeadLight_FadePulse>();
    world.Step();
    EXPECT_TRUE(Engine::Log::Contains("Can't find Rend node"));
}

TEST_F(Atmosphere, TheFishSwimAboutFarFromTheCameraAndScatterWhenItOrTheBossComesClose) {
    // The swarm stands at the origin, so the camera has to be moved away before the first step or
    // the school would count as approached from the start.
    camera->GetGameObject().GetTransform().SetPosition({0.0f, 0.0f, -1000.0f});
    Engine::GameObject& swarm = world.CreateGameObject("Fish Swarm");
    auto& school = swarm.AddComponent<Thalvor::Environment::EnvFXFishswarm>();
    auto& fish = swarm.CreateChild("Fish").AddComponent<Engine::ParticleSystem>();
    school.container.Reset(&fish);
    school.targetBoundaries = {30.0f, 20.0f, 60.0f};
    // Created before the first step under exactly this name, because the school looks its boss up
    // by name. It starts 5000 away so that it does not scatter the fish yet.
    Engine::GameObject& boss = world.CreateGameObject("Boss_Blockout");
    boss.GetTransform().SetPosition({0.0f, 0.0f, 5000.0f});
    world.Step();
    EXPECT_EQ(school.boss.Get(), &boss) << "found by name";
    const Engine::Vector3 target = school.currentTarget;
    EXPECT_LE(std::abs(target.x), 30.0f);
    EXPECT_LE(std::abs(target.z), 60.0f);
    // Together with the step above this makes 61 moves of 0.1, hence 6.1 from where the child
    // started.
    world.RunFrames(60);
    EXPECT_NEAR(Engine::Vector::Magnitude(fish.GetTransform().LocalPosition()), 6.1f, 0.05f) << "0.1 a frame";
    EXPECT_TRUE(fish.emissionEnabled);
    EXPECT_FALSE(fish.velocityOverLifetimeEnabled);
    boss.GetTransform().SetPosition({0.0f, 0.0f, 40.0f});
    world.Step();
    EXPECT_FALSE(fish.emissionEnabled);
    EXPECT_TRUE(fish.velocityOverLifetimeEnabled);

    // Switched back on by hand, and the boss sent away again, so that the emission going off next
    // can only come from the camera, now 119 from the swarm.
    fish.emissionEnabled = true;
    boss.GetTransform().SetPosition({0.0f, 0.0f, 5000.0f});
    camera->GetGameObject().GetTransform().SetPosition(swarm.GetTransform().Position() + Engine::Vector3(0.0f, 0.0f, 119.0f));
    // Copied after the camera has moved and before the step, so the exact comparison covers just
    // the frame in which the camera is near.
    const Engine::Vector3 still = fish.GetTransform().LocalPosition();
    world.Step();
    EXPECT_FALSE(fish.emissionEnabled);
    EXPECT_EQ(fish.GetTransform().LocalPosition(), still) << "near the camera the school does not swim";
}

}  // namespace
