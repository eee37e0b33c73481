#include <gtest/gtest.h>

#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::GameObject;
using Engine::Handle;

namespace {

using Lifetime = WorldTest;

TEST_F(Lifetime, DestroyIsDeferredToTheEndOfTheFrameThenHandlesReadAsNone) {
    GameObject& a = world.CreateGameObject("A");
    GameObject& child = a.CreateChild("Child");
    Recorder& r = Record(a, "A");
    Record(child, "Child");
    Handle<GameObject> object(&a);
    Handle<GameObject> childHandle(&child);
    Handle<Recorder> component(&r);
    world.Step();
    trace.clear();

    world.Destroy(a);
    EXPECT_TRUE(object);  // still there until the frame ends
    world.Step();
    EXPECT_EQ(trace, (Trace{"A.Tick", "Child.Tick", "A.LateTick", "Child.LateTick", "A.OnDeactivate",
                            "Child.OnDeactivate", "A.OnTeardown", "Child.OnTeardown"}));
    EXPECT_FALSE(object);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(component);
    EXPECT_TRUE(object.IsDestroyed());
    EXPECT_EQ(world.Find("A"), nullptr);
    world.RunFrames(2);  // nothing left to call
}

TEST_F(Lifetime, DestroyAfterADelayWaitsForScaledTime) {
    GameObject& a = world.CreateGameObject("A");
    Handle<GameObject> h(&a);
    world.Destroy(a, 0.5f);
    world.RunFrames(29);  // 29/60 s
    EXPECT_TRUE(h);
    world.RunFrames(2);
    EXPECT_FALSE(h);
}

TEST_F(Lifetime, DestroyingAComponentLeavesItsObject) {
    GameObject& a = world.CreateGameObject("A");
    Recorder& r = Record(a, "A");
    Handle<Recorder> h(&r);
    world.Step();
    trace.clear();
    world.Destroy(r);
    world.Step();
    EXPECT_FALSE(h);
    EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Only("OnTeardown"), Trace{"A.OnTeardown"});
}

TEST_F(Lifetime, InactiveObjectThatNeverWokeIsFreedWithoutHooks) {
    GameObject& a = world.CreateGameObject("A");
    a.SetActive(false);
    Record(a, "A");
    world.Destroy(a);
    world.Step();
    EXPECT_TRUE(trace.empty());
}

TEST_F(Lifetime, TeardownThatDestroysAnotherObjectFreesItInTheSamePass) {
    struct Chain : Engine::Component {
        Handle<GameObject> other;
        void OnTeardown() override {
            if (other) GetWorld().Destroy(*other);
        }
    };
    GameObject& a = world.CreateGameObject("A");
    GameObject& b = world.CreateGameObject("B");
    a.AddComponent<Chain>().other.Reset(&b);
    Handle<GameObject> hb(&b);
    world.Destroy(a);
    world.Step();
    EXPECT_FALSE(hb);
}

TEST_F(Lifetime, InstantiateCopiesSettingsNamesTheCloneAndRunsItsHooks) {
    struct Settings : Recorder {
        using Recorder::Recorder;
        int damage = 0;
    };
    GameObject& original = world.CreateGameObject("Bolt");
    original.SetTag("Projectile");
    auto& s = original.AddComponent<Settings>(&trace, "S");
    s.damage = 7;
    original.CreateChild("Trail");
    trace.clear();
    GameObject* copy = world.Instantiate(original, Engine::Vector3(1, 2, 3), Engine::Quat::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Bolt(Clone)");
    EXPECT_EQ(copy->Tag(), "Projectile");
    EXPECT_EQ(copy->GetComponent<Settings>()->damage, 7);
    ASSERT_EQ(copy->Children().size(), 1u);
    EXPECT_EQ(copy->Children()[0]->Name(), "Trail");
    EXPECT_EQ(copy->GetTransform().Position(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(trace, (Trace{"S.OnCreate", "S.OnActivate"}));
}

TEST_F(Lifetime, CopyOfAnInactiveTemplateGetsNoHooksUntilActivated) {
    GameObject& original = world.CreateGameObject("Template");
    original.SetActive(false);
    Record(original, "T");
    GameObject* copy = world.Instantiate(original);
    EXPECT_TRUE(trace.empty());
    copy->SetActive(true);
    EXPECT_EQ(trace, (Trace{"T.OnCreate", "T.OnActivate"}));
}

TEST_F(Lifetime, PrefabBuildsBeforeAnyHookRuns) {
    Engine::Prefab prefab{"Enemy", [this](GameObject& root) {
                              Record(root, "Root");
                              Record(root.CreateChild("Gun"), "Gun");
                          }};
    GameObject* made = world.Instantiate(prefab, Engine::Vector3(0.0f), Engine::Quat::Identity());
    EXPECT_EQ(made->Name(), "Enemy(Clone)");
    EXPECT_EQ(trace, (Trace{"Root.OnCreate", "Gun.OnCreate", "Root.OnActivate", "Gun.OnActivate"}));
}

TEST_F(Lifetime, ReparentingUnderAnInactiveParentDeactivatesAndAnObjectCannotBecomeItsOwnDescendant) {
    GameObject& parked = world.CreateGameObject("Parked");
    parked.SetActive(false);
    GameObject& a = world.CreateGameObject("A");
    GameObject& child = a.CreateChild("Child");
    Record(a, "A");
    trace.clear();
    a.SetParent(&parked);
    EXPECT_EQ(trace, Trace{"A.OnDeactivate"});
    EXPECT_FALSE(parked.SetParent(&child));
    EXPECT_TRUE(Engine::Log::Contains("Cannot make 'Parked' a child of 'Child': it would become its own descendant."));
}

}  // namespace
