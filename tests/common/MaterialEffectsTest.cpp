// The material, light and line effects against their timelines: values at chosen times, a paused
// clock, own copies versus shared materials, and scenes that leave something out.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/AddLight.h"
#include "common/DissolveEnemy.h"
#include "common/DissolveEnemyMaterial.h"
#include "common/DissolveEnemyMaterials.h"
#include "common/EmissiveMapWaveController.h"
#include "common/LineDraw.h"
#include "common/ScrollLineRenderTexure.h"
#include "common/ScrollTexture.h"
#include "common/ScrollTrailRenderTexture.h"
#include "common/ScrollTrailTexture.h"
#include "common/ScrollUV.h"
#include "common/ScrollUV_EmissiveMap.h"
#include "common/SpawnEnemy.h"
#include "common/fx/MaterialSwapOnEnable.h"
#include "common/fx/MeshMaterialSwapOnEnable.h"
#include "common/fx/RimPulse.h"
#include "common/vfx/AtmosphereVolumePulse.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/common/support/EffectFixture.h"

namespace CommonTest {
namespace {

using Common::AddLight;
using Common::DissolveEnemy;
using Common::DissolveEnemyMaterial;
using Common::DissolveEnemyMaterials;
using Common::EmissiveMapWaveController;
using Common::LineDraw;
using Common::ScrollLineRenderTexure;
using Common::ScrollTexture;
using Common::ScrollTrailRenderTexture;
using Common::ScrollTrailTexture;
using Common::ScrollUV;
using Common::ScrollUV_EmissiveMap;
using Common::SpawnEnemy;
using Engine::GameObject;
using Engine::Material;
using Engine::MaterialPtr;

// Each call makes a separate material, so the pointer comparisons in the tests tell a scene's
// material from a copy. The name matters too: copies are recognised by the suffix " (Instance)"
// after it.
MaterialPtr NewMaterial(const std::string& name) { return std::make_shared<Material>(name); }

// The material goes in through SetSharedMaterial, so the renderer starts out on the scene's own
// material. A later change of pointer or name then shows that an effect put a copy on it.
template <class R>
R& WithRenderer(GameObject& object, const MaterialPtr& material) {
    R& renderer = object.AddComponent<R>();
    renderer.SetSharedMaterial(material);
    return renderer;
}

// One enemy-like object per effect, all on the same clock, read at the same timeline times.
class EffectsOverTime : public EffectTest {
protected:
    // Each object is fully set up before the loop at the end activates it, so the hooks that run
    // on activation already see the renderer, the material and the changed fields.
    EffectsOverTime() {
        scroll = &Timed("Scroll");
        WithRenderer<Engine::MeshRenderer>(*scroll, NewMaterial("Water"));
        auto& scroller = scroll->AddComponent<ScrollUV>();
        // Only the V speed is changed. At one second the offsets have to read 1.0 for U and 0.5
        // for V, so swapped axes would show.
        scroller.scrollSpeedV = 0.5f;

        spawn = &Timed("Spawn");
        // This pointer is kept because the spawn-in writes the shared material itself. The tests
        // read the amount here, and one of them hands the same material to a second renderer.
        spawnShared = NewMaterial("Skarnid");
        WithRenderer<Engine::SkinnedMeshRenderer>(*spawn, spawnShared);
        spawn->AddComponent<SpawnEnemy>();

        dissolve = &Timed("Dissolve");
        WithRenderer<Engine::SkinnedMeshRenderer>(*dissolve, NewMaterial("Skarnid body"));
        // The scene's dissolve material stays reachable here after the renderer has moved on to a
        // copy, so a test can check that it was left unwritten.
        dissolveScene = NewMaterial("Dissolve");
        dissolve->AddComponent<DissolveEnemy>().dissolveMat = dissolveScene;

        dissolveMaterial = &Timed("DissolveMaterial");
        WithRenderer<Engine::MeshRenderer>(*dissolveMaterial, NewMaterial("Shell"));
        // At speed 2 the amount grows by 2 a second and is not capped: the table below expects 6.0
        // at three seconds, where the other dissolve holds at 1.
        dissolveMaterial->AddComponent<DissolveEnemyMaterial>().dissolveSpeed = 2.0f;

        wave = &Timed("Wave");
        WithRenderer<Engine::MeshRenderer>(*wave, NewMaterial("Glow"));
        wave->AddComponent<EmissiveMapWaveController>();

        volume = &Timed("Volume");
        WithRenderer<Engine::MeshRenderer>(*volume, NewMaterial("Fog"));
        auto& pulse = volume->AddComponent<VFX::AtmosphereVolumePulse>();
        // With a duration of 2 the size climbs by 2 a second, reaches 5 at two seconds and is back
        // at 3 at three seconds.
        pulse.duration = 2.0f;

        rim = &Timed("Rim");
        WithRenderer<Engine::MeshRenderer>(*rim, NewMaterial("Pipe"));
        rim->AddComponent<Common::FX::RimPulse>();

        // All seven are activated before any frame runs, so their timelines begin together and one
        // StepTo brings them all to the same time.
        for (GameObject* o : {scroll, spawn, dissolve, dissolveMaterial, wave, volume, rim}) o->SetActive(true);
        world.Step();  // everything begins
        // The rim is the one effect in this fixture that needs a call to get going. The call comes
        // after the first step, when the components have begun.
        rim->GetComponent<Common::FX::RimPulse>()->StartPulse();
    }

    // Looks the material up anew on each call, because an effect can replace it while a test runs:
    // the dissolve puts on a copy when its object is enabled. Asking for the base Renderer makes
    // it work for mesh and skinned objects alike.
    static MaterialPtr Own(GameObject& object) { return object.GetComponent<Engine::Renderer>()->SharedMaterial(); }

    // The pointers have no initialisers, so the constructor has to set every one of them before
    // its activation loop runs through them. An effect added here needs its place in that loop
    // too.
    GameObject *scroll, *spawn, *dissolve, *dissolveMaterial, *wave, *volume, *rim;
    MaterialPtr spawnShared, dissolveScene;
};

// Only the scroller's timeline is stepped to each time. The other objects are read in the same
// frame, which is why the table needs one time per row for all the effects.
TEST_F(EffectsOverTime, EachEffectShowsItsValueAtChosenTimelineTimes) {
    struct Row {
        double time;
        float scrollU, scrollV, spawnAmount, dissolveAmount, dissolveMaterialAmount, emissionGrey, size, rimPower;
    };
    // The columns follow from the time t. The scroll is t and t / 2, the spawn amount is t - 1
    // held at 1, and the dissolve is t held at 1. The grey swings between 1 and 0.5 and the rim
    // between 0 and 30, both with a period of two seconds: at t = 1.5 they are halfway, at 0.75
    // and 15.
    const Row rows[] = {
        {0.5, 0.5f, 0.25f, -0.5f, 0.5f, 1.0f, 0.75f, 2.0f, 15.0f},
        {1.0, 1.0f, 0.5f, 0.0f, 1.0f, 2.0f, 0.5f, 3.0f, 30.0f},
        {1.5, 1.5f, 0.75f, 0.5f, 1.0f, 3.0f, 0.75f, 4.0f, 15.0f},
        {2.0, 2.0f, 1.0f, 1.0f, 1.0f, 4.0f, 1.0f, 5.0f, 0.0f},
        {3.0, 3.0f, 1.5f, 1.0f, 1.0f, 6.0f, 0.5f, 3.0f, 30.0f},
    };
    constexpr float tol = 0.02f;  // one frame of drift between timelines set up in different hooks
    for (const Row& row : rows) {
        // The same world runs on from row to row, so the rows have to stay in rising order of
        // time.
        StepTo(*scroll, row.time);
        SCOPED_TRACE(row.time);
        EXPECT_NEAR(Own(*scroll)->GetTextureOffset("_MainTex").x, row.scrollU, tol);
        EXPECT_NEAR(Own(*scroll)->GetTextureOffset("_MainTex").y, row.scrollV, tol);
        EXPECT_NEAR(spawnShared->GetFloat("_DissolveColorAmount"), row.spawnAmount, tol);
        EXPECT_NEAR(Own(*dissolve)->GetFloat("_DissolveAmount"), row.dissolveAmount, tol);
        // The tolerances widen with the speed of the value. One frame is 1/60 s, about 0.017,
        // which fits within 0.02 for a value moving by 1 a second. This amount moves by 2 a
        // second, and the rim power below by 30.
        EXPECT_NEAR(Own(*dissolveMaterial)->GetFloat("_DissolveAmount"), row.dissolveMaterialAmount, 2 * tol);
        EXPECT_NEAR(Own(*wave)->GetColor("_EmissionColor").g, row.emissionGrey, tol);
        EXPECT_FLOAT_EQ(Own(*wave)->GetColor("_EmissionColor").a, 1.0f);
        EXPECT_NEAR(Own(*volume)->GetFloat("_Size"), row.size, 4 * tol);
        EXPECT_NEAR(Own(*rim)->GetFloat("_RimPower"), row.rimPower, 30 * tol);
    }
    // With every part in place the effects have nothing to complain about, so an error line here
    // points to a broken set-up even when the values happen to match.
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
}

TEST_F(EffectsOverTime, APausedClockFreezesEveryTimedEffectAndResumingGoesOn) {
    // Half a second is a moment when every value in the snapshot is still moving. At two seconds
    // the spawn-in and the dissolve would both rest at 1, and the last check of this test could
    // not hold.
    StepTo(*scroll, 0.5);
    // Takes one reading from each effect and a second one from the rim, which scrolls its texture
    // as well as changing its power. The lambda reads the live materials on every call.
    auto snapshot = [&] {
        return std::vector<float>{Own(*scroll)->GetTextureOffset("_MainTex").x,
                                  spawnShared->GetFloat("_DissolveColorAmount"),
                                  Own(*dissolve)->GetFloat("_DissolveAmount"),
                                  Own(*dissolveMaterial)->GetFloat("_DissolveAmount"),
                                  Own(*wave)->GetColor("_EmissionColor").r,
                                  Own(*volume)->GetFloat("_Size"),
                                  Own(*rim)->GetFloat("_RimPower"),
                                  Own(*rim)->GetTextureOffset("_MainTex").x};
    };
    const std::vector<float> before = snapshot();
    Pause();
    world.RunFrames(90);
    // The comparison is exact, with no tolerance. The 90 frames would be 1.5 seconds on a running
    // clock, so an effect that used engine time instead of its timeline would show up here.
    EXPECT_EQ(snapshot(), before);
    Resume();
    // Six frames are a tenth of a second. That moves every value, yet the dissolve only gets from
    // 0.5 to about 0.6, well short of the end where it would stop changing.
    world.RunFrames(6);
    const std::vector<float> after = snapshot();
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_NE(after[i], before[i]) << "value " << i;
}

TEST_F(EffectsOverTime, SpawnWritesTheSharedMaterialWhileDissolveWritesOnlyItsOwnCopy) {
    // A second enemy drawn with the same material sees the spawn-in, never the first one's dissolve.
    GameObject& other = Untimed("Other");
    // The second renderer holds the same material pointer as the spawning enemy. Its object has no
    // effect on it, so whatever it shows was written by the other one.
    auto& otherRenderer = WithRenderer<Engine::SkinnedMeshRenderer>(other, spawnShared);
    StepTo(*spawn, 1.5);
    EXPECT_NEAR(otherRenderer.SharedMaterial()->GetFloat("_DissolveColorAmount"), 0.5f, 0.02f);

    EXPECT_EQ(Own(*dissolve)->Name(), "Dissolve (Instance)");
    // At 1.5 seconds the dissolve has been finished for half a second, so the value is compared
    // without the one-frame tolerance used elsewhere.
    EXPECT_FLOAT_EQ(Own(*dissolve)->GetFloat("_DissolveAmount"), 1.0f);
    // The check asks for the property and not for its value, so a write of any amount, even 0,
    // would be noticed.
    EXPECT_FALSE(dissolveScene->HasProperty("_DissolveAmount")) << "the scene's material is never written";
    EXPECT_EQ(Own(*wave)->Name(), "Glow (Instance)");
}

// The values after SetActive are read before another frame runs. Both resets therefore have to
// happen in the enabling and disabling hooks themselves, not in the next update.
TEST_F(EffectsOverTime, ReEnablingRestartsTheSpawnInAndDisablingHalfwayResetsTheDissolve) {
    StepTo(*spawn, 0.5);
    dissolve->SetActive(false);
    EXPECT_FLOAT_EQ(Own(*dissolve)->GetFloat("_DissolveAmount"), 0.0f);
    spawn->SetActive(false);
    spawn->SetActive(true);
    EXPECT_FLOAT_EQ(spawnShared->GetFloat("_DissolveColorAmount"), -1.0f);
    // The amount climbs by 1 a second from -1 and so reaches 1 after two seconds. Going on to 3.5
    // shows that it stays there.
    StepTo(*spawn, 3.5);
    EXPECT_FLOAT_EQ(spawnShared->GetFloat("_DissolveColorAmount"), 1.0f) << "holds at 1";
}

TEST_F(EffectsOverTime, EachDeathDissolvesFromTheScenesMaterialAsItIsThen) {
    StepTo(*dissolve, 2.0);
    // This marks the first copy. If the second death went on with that copy's contents, _Tint
    // would still be there in the checks below.
    Own(*dissolve)->SetColor("_Tint", Engine::Color{0, 1, 0, 1});  // written on this enemy's copy
    dissolve->SetActive(false);
    // The opposite mark: this colour is put on the scene's material after the first copy was made,
    // so it can only reach the enemy if the contents are taken over again at the second death.
    dissolveScene->SetColor("_EdgeColor", Engine::Color{1, 0, 0, 1});  // the scene's material changed meanwhile
    dissolve->SetActive(true);
    const MaterialPtr own = Own(*dissolve);
    EXPECT_NE(own, dissolveScene);
    EXPECT_EQ(own->Name(), "Dissolve (Instance)");
    EXPECT_FLOAT_EQ(own->GetFloat("_DissolveAmount"), 0.0f);
    EXPECT_EQ(own->GetColor("_EdgeColor"), (Engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(own->HasProperty("_Tint"));
    EXPECT_FALSE(dissolveScene->HasProperty("_DissolveAmount")) << "the scene's material is never written";
    // Thirty frames are half a second, so an amount of 0.5 means that the second dissolve counts
    // from its own enabling and not from the first one.
    world.RunFrames(30);
    EXPECT_NEAR(Own(*dissolve)->GetFloat("_DissolveAmount"), 0.5f, 0.02f);
}

// The enemy is still inactive while the copy is prepared, and dissolveMat has to be set before
// PrepareCopy, which copies from it. The edge colour is red at that point and blue at the death,
// so the colour that shows tells when the contents were taken.
TEST_F(EffectTest, ADissolvePreparedAtSetUpPutsOnItsPreparedCopyAtTheFirstDeath) {
    GameObject& enemy = Timed("Prepared");
    const MaterialPtr body = NewMaterial("Skarnid body");
    auto& renderer = WithRenderer<Engine::SkinnedMeshRenderer>(enemy, body);
    const MaterialPtr scene = NewMaterial("Dissolve");
    scene->SetColor("_EdgeColor", Engine::Color{1, 0, 0, 1});
    auto& dissolve = enemy.AddComponent<DissolveEnemy>();
    dissolve.dissolveMat = scene;
    dissolve.PrepareCopy();
    EXPECT_EQ(renderer.SharedMaterial(), body) << "the copy is not put on before the death";
    scene->SetColor("_EdgeColor", Engine::Color{0, 0, 1, 1});  // changed after the set-up
    enemy.SetActive(true);
    const MaterialPtr own = renderer.SharedMaterial();
    EXPECT_TRUE(renderer.Owns(own));
    // GetMaterial hands out the renderer's own copy. Getting the same pointer back means that the
    // renderer accepted the prepared one as its own and did not make another.
    EXPECT_EQ(renderer.GetMaterial(), own) << "no second copy";
    EXPECT_EQ(own->Name(), "Dissolve (Instance)");
    EXPECT_EQ(own->GetColor("_EdgeColor"), (Engine::Color{0, 0, 1, 1})) << "as the scene's material is at the death";
    EXPECT_FLOAT_EQ(own->GetFloat("_DissolveAmount"), 0.0f);
    EXPECT_FALSE(scene->HasProperty("_DissolveAmount"));
}

// Adds a scroller and its renderer to `o`; returns the scene's material the renderer starts with.
template <class Scroller, class R>
MaterialPtr AddScroller(GameObject& o) {
    o.AddComponent<Scroller>();
    // The material takes the object's name, so the copy on the object "ScrollUV" is expected to be
    // called "ScrollUV (Instance)". The pointer is returned before the object is activated, while
    // the renderer still holds the scene's material.
    return WithRenderer<R>(o, NewMaterial(o.Name())).SharedMaterial();
}

TEST_F(EffectTest, EveryScrollerMovesItsTextureOnTheMaterialItOwns) {
    struct Case {
        std::string name;
        // A plain function pointer is enough here: each AddScroller instantiation fixes its
        // scroller and renderer types, so the table can hold different pairs under one signature.
        MaterialPtr (*build)(GameObject&);
        std::string property;
    };
    // The order counts. The checks at the end of the test reach back by index and expect ScrollUV
    // at 0 and ScrollTrailTexture at 3.
    const std::vector<Case> cases = {
        {"ScrollUV", &AddScroller<ScrollUV, Engine::MeshRenderer>, "_MainTex"},
        {"ScrollUV_EmissiveMap", &AddScroller<ScrollUV_EmissiveMap, Engine::MeshRenderer>, "_EmissionMap"},
        {"ScrollTexture", &AddScroller<ScrollTexture, Engine::ParticleSystemRenderer>, "_MainTex"},
        {"ScrollTrailTexture", &AddScroller<ScrollTrailTexture, Engine::ParticleSystemRenderer>, "_MainTex"},
        {"ScrollTrailRenderTexture", &AddScroller<ScrollTrailRenderTexture, Engine::TrailRenderer>, "_MainTex"},
        {"ScrollLineRenderTexure", &AddScroller<ScrollLineRenderTexure, Engine::LineRenderer>, "_MainTex"},
    };
    auto trail = NewMaterial("Trail");
    std::vector<std::pair<GameObject*, MaterialPtr>> built;
    for (const Case& c : cases) {
        GameObject& o = Timed(c.name);
        built.emplace_back(&o, c.build(o));
        // The trail material has to be on the renderer before the object is activated below, so
        // that the scroller finds it when its hooks run.
        if (c.name == "ScrollTrailTexture") o.GetComponent<Engine::ParticleSystemRenderer>()->trailMaterial = trail;
        o.SetActive(true);
    }
    StepTo(*built.front().first, 2.0);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const MaterialPtr scene = built[i].second;
        const MaterialPtr own = built[i].first->GetComponent<Engine::Renderer>()->SharedMaterial();
        // The trail material is shared; every other scroller moves the renderer's own copy.
        const MaterialPtr moved = cases[i].name == "ScrollTrailTexture" ? trail : own;
        if (moved == own) {
            EXPECT_EQ(own->Name(), scene->Name() + " (Instance)");
        }
        EXPECT_FALSE(scene->HasProperty(cases[i].property)) << "the scene's material is never written";
        // The speeds are left at their defaults of 1 on both axes, so two seconds give 2.0. The
        // offset is not wrapped back into the range from 0 to 1.
        EXPECT_NEAR(moved->GetTextureOffset(cases[i].property).x, 2.0f, 0.02f);
        EXPECT_NEAR(moved->GetTextureOffset(cases[i].property).y, 2.0f, 0.02f);
    }
    // These two also publish the offset in a field of their own, which has to agree with what the
    // material got.
    EXPECT_NEAR(built[0].first->GetComponent<ScrollUV>()->uvOffset.x, 2.0f, 0.02f);
    EXPECT_NEAR(built[3].first->GetComponent<ScrollTrailTexture>()->uvOffset.y, 2.0f, 0.02f);
}

TEST_F(EffectTest, TheLightShowsLastFramesWaveValue) {
    GameObject& o = Timed("Torch");
    auto& light = o.AddComponent<AddLight>();
    light.trailLightColor = {1, 0.5f, 0, 1};
    o.SetActive(true);
    world.Step();
    // The light is created by the component, not by the test, so this stops the test before the
    // lines below reach through an empty handle.
    ASSERT_TRUE(light.trailLight);
    EXPECT_EQ(light.trailLight->color, (Engine::Color{1, 0.5f, 0, 1}));
    EXPECT_FLOAT_EQ(light.trailLight->range, 7.0f);
    // The time is noted before each step and compared after it, which is what proves the delay of
    // one frame. During this first half second the sine moves by more than 0.014 a frame, so a
    // tolerance of 1e-5 cannot mistake one frame for the next.
    double previous = TimelineOf(o).Time();
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        EXPECT_NEAR(light.trailLight->intensity, std::sin(previous), 1e-5) << "frame " << frame;
        previous = TimelineOf(o).Time();
    }
    Pause();
    const float held = light.trailLight->intensity;
    world.RunFrames(5);
    EXPECT_NEAR(light.trailLight->intensity, std::sin(previous), 1e-5) << "the wave stands still";
    // When the clock stops, the light is still one frame behind. It catches up once, to the sine
    // of the last time, and then stays. The held value may therefore differ by one frame, at most
    // about 0.017.
    EXPECT_NEAR(light.trailLight->intensity, held, 0.02f);
}

TEST_F(EffectTest, TheLineRedrawsOnEngineTimeAndFlickersEvenWhilePaused) {
    // The points, the widths and the chosen material are random. A fixed seed makes each run draw
    // the same ones.
    Engine::Random::InitState(7);
    GameObject& o = Timed("Bolt");
    auto& draw = o.AddComponent<LineDraw>();
    draw.lineMaterials = {NewMaterial("Bolt A"), NewMaterial("Bolt B")};
    o.SetActive(true);
    world.Step();
    auto* line = o.GetComponent<Engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->useWorldSpace);
    ASSERT_EQ(line->PositionCount(), 5);
    // The x of point i lies between 7i and 8i, so point 0 sits at 0 and point 4 somewhere from 28
    // to 32. The height is exactly sin(i), and z is drawn between 0 and 1.
    for (int i = 0; i < 5; ++i) {
        const Engine::Vector3 p = line->GetPosition(i);
        EXPECT_GE(p.x, 7.0f * static_cast<float>(i));
        EXPECT_LE(p.x, 8.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(p.y, std::sin(static_cast<float>(i)));
        EXPECT_GE(p.z, 0.0f);
        EXPECT_LE(p.z, 1.0f);
    }
    const std::string picked = line->SharedMaterial()->Name();
    EXPECT_TRUE(picked == "Bolt A (Instance)" || picked == "Bolt B (Instance)") << picked;
    EXPECT_EQ(line->SharedMaterial()->GetTextureScale("_MainTex"), Engine::Vector2(5.0f, 1.0f));
    EXPECT_FLOAT_EQ(line->widthCurve.Evaluate(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(line->widthCurve.Evaluate(1.0f), 0.0f);

    Pause();
    // The last point is the best one to watch for a redraw, because its x varies over four units,
    // while the x of point 0 does not move at all.
    const Engine::Vector3 first = line->GetPosition(4);
    std::vector<float> widths;
    int redraws = 0;
    Engine::Vector3 last = first;
    // Sixty frames are one second, and 1 / 0.15 is about 6.7. Six or seven redraws fit in,
    // depending on how much of the current interval had already gone by when the loop began.
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
        widths.push_back(line->widthMultiplier);
        if (line->GetPosition(4) != last) ++redraws;
        last = line->GetPosition(4);
        EXPECT_GE(line->widthMultiplier, 0.01f);
        EXPECT_LE(line->widthMultiplier, 0.5f);
    }
    EXPECT_NE(widths.front(), widths.back()) << "the width flickers every frame";
    EXPECT_GE(redraws, 6) << "a redraw every 0.15 s of engine time: about 6 in one second";
    EXPECT_LE(redraws, 7);
}

TEST_F(EffectTest, MaterialSwapsShowTheirEffectCopyWhileEnabledAndReuseIt) {
    auto body = NewMaterial("Body");
    auto fx = NewMaterial("Dash FX");
    GameObject& mesh = Untimed("Mesh");
    WithRenderer<Engine::MeshRenderer>(mesh, body);
    auto& meshSwap = mesh.AddComponent<Common::FX::MeshMaterialSwapOnEnable>();
    // Both swaps are given the same effect material here. Each replaces its field with a copy of
    // its own, which is why the two fields differ at the end of the test.
    meshSwap.FXMaterial = fx;
    meshSwap.originalMaterial = body;
    GameObject& skinned = Untimed("Skinned");
    WithRenderer<Engine::SkinnedMeshRenderer>(skinned, body);
    auto& skinSwap = skinned.AddComponent<Common::FX::MaterialSwapOnEnable>();
    skinSwap.FXMaterial = fx;
    skinSwap.originalMaterial = body;

    for (GameObject* o : {&mesh, &skinned}) {
        SCOPED_TRACE(o->Name());
        auto* renderer = o->GetComponent<Engine::Renderer>();
        o->SetActive(true);
        const MaterialPtr shown = renderer->SharedMaterial();
        EXPECT_EQ(shown->Name(), "Dash FX (Instance)");
        o->SetActive(false);
        // The renderer has to get back the very material it had, not a copy of it, so the pointers
        // are compared and not the names.
        EXPECT_EQ(renderer->SharedMaterial(), body);
        o->SetActive(true);
        EXPECT_EQ(renderer->SharedMaterial(), shown) << "the second enabling reuses the copy";
        o->SetActive(false);
    }
    EXPECT_NE(meshSwap.FXMaterial, skinSwap.FXMaterial) << "each object animates a copy of its own";
    EXPECT_EQ(fx->Name(), "Dash FX");
}

TEST_F(EffectTest, TheTwoMaterialDissolveWritesBothAndRefusesFewerThanTwo) {
    GameObject& two = Timed("Two");
    two.AddComponent<Engine::MeshRenderer>().SetSharedMaterials({NewMaterial("Inner"), NewMaterial("Outer")});
    // At speed 0.5 the amount reaches 1.0 after the two seconds stepped below, in both materials
    // alike.
    two.AddComponent<DissolveEnemyMaterials>().dissolveSpeed = 0.5f;
    GameObject& one = Timed("One");
    WithRenderer<Engine::MeshRenderer>(one, NewMaterial("Lone"));
    one.AddComponent<DissolveEnemyMaterials>();
    two.SetActive(true);
    one.SetActive(true);
    StepTo(two, 2.0);
    const auto& mats = two.GetComponent<Engine::MeshRenderer>()->SharedMaterials();
    EXPECT_EQ(mats[0]->Name(), "Inner (Instance)");
    EXPECT_NEAR(mats[0]->GetFloat("_DissolveAmount"), 1.0f, 0.02f);
    EXPECT_NEAR(mats[1]->GetFloat("_DissolveAmount"), 1.0f, 0.02f);
    EXPECT_FALSE(one.GetComponent<Engine::MeshRenderer>()->SharedMaterial()->HasProperty("_DissolveAmount"));
    // The count is taken after two seconds of frames, so it also shows that the message is not
    // repeated on each update. The number in the text is how many materials the renderer had.
    EXPECT_EQ(Engine::Log::Count("DissolveEnemyMaterials on One needs two materials and has 1; it dissolves nothing"),
              1u);
}

// Scenes that leave out a timeline, a material list or a usable duration: one line each, then the
// effect simply does not run, frame after frame.
TEST_F(EffectTest, MissingPartsAreReportedOnceAndTheEffectStandsStill) {
    GameObject& scroll = Untimed("Scroll");
    WithRenderer<Engine::MeshRenderer>(scroll, NewMaterial("Water"));
    scroll.AddComponent<ScrollUV>();
    GameObject& spawn = Untimed("Spawn");
    auto spawnShared = NewMaterial("Skarnid");
    WithRenderer<Engine::SkinnedMeshRenderer>(spawn, spawnShared);
    spawn.AddComponent<SpawnEnemy>();
    GameObject& rim = Untimed("Rim");
    WithRenderer<Engine::MeshRenderer>(rim, NewMaterial("Pipe"));
    auto& pulse = rim.AddComponent<Common::FX::RimPulse>();
    // These last two objects do have a timeline. What they lack is something else: the line has no
    // materials to pick from, and the fog has a duration of 0, which cannot be divided by.
    GameObject& lines = Timed("Lines");
    lines.AddComponent<LineDraw>();
    GameObject& fog = Timed("Fog");
    WithRenderer<Engine::MeshRenderer>(fog, NewMaterial("Fog"));
    fog.AddComponent<VFX::AtmosphereVolumePulse>().duration = 0.0f;
    for (GameObject* o : {&scroll, &spawn, &rim, &lines, &fog}) o->SetActive(true);
    world.Step();
    // Started by hand after the first frame, as in the fixture above. This call is what sets the
    // rim's active colour, although without a timeline the pulse never moves.
    pulse.StartPulse();
    world.RunFrames(60);

    // The scroller's message does not name its object. The count of 1 holds because whole lines
    // are compared: the two messages below begin with the same words and must not be counted with
    // it.
    EXPECT_EQ(Engine::Log::Count("Missing timeline"), 1u) << "the scroller";
    EXPECT_EQ(Engine::Log::Count("Missing timeline on Spawn"), 1u);
    EXPECT_EQ(Engine::Log::Count("Missing timeline on Rim"), 1u);
    EXPECT_EQ(Engine::Log::Count("LineDraw on Lines has no line materials to choose from"), 1u);
    EXPECT_EQ(Engine::Log::Count("AtmosphereVolumePulse on Fog has duration 0; its size stays as it is"), 1u);

    EXPECT_FALSE(scroll.GetComponent<Engine::Renderer>()->SharedMaterial()->HasProperty("_MainTex"));
    // The start value -1 is written on enabling, before a timeline is needed, so the material
    // shows the beginning of the spawn-in and stays there.
    EXPECT_FLOAT_EQ(spawnShared->GetFloat("_DissolveColorAmount"), -1.0f);
    EXPECT_FALSE(rim.GetComponent<Engine::Renderer>()->SharedMaterial()->HasProperty("_RimPower"));
    EXPECT_EQ(rim.GetComponent<Engine::Renderer>()->SharedMaterial()->GetColor("_RimColor"), pulse.rimColorActive);
    EXPECT_EQ(lines.GetComponent<Engine::LineRenderer>()->PositionCount(), 5) << "the points are still laid out";
    EXPECT_FALSE(fog.GetComponent<Engine::Renderer>()->SharedMaterial()->HasProperty("_Size"));
}

}  // namespace
}  // namespace CommonTest
