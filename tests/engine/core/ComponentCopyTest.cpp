#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/BindableEvent.h"
#include "engine/core/ComponentCopy.h"
#include "engine/core/Event.h"
#include "engine/core/RoutineSlot.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::Component;
using Engine::GameObject;

namespace {

enum class Mode { Idle, Guard, Hunt };

struct Aim {
    float spread = 0.0f;
    std::string target;
};

class Marker : public Component {
public:
    int id = 0;
};

// A component as content writes one: settings of every kind, references in and out of its own
// hierarchy, and the run-time links a component makes while it plays. No copy constructor: the
// class lists nothing.
class Turret : public Component {
public:
    int ammo = 0;
    float range = 0.0f;
    std::string callSign;
    std::vector<std::string> phrases;
    Mode mode = Mode::Idle;
    Aim aim;
    std::function<int(int)> scale;
    Engine::BindableEvent<> fired;

    Engine::Ref<GameObject> barrel;          // a child: points at the copy's child
    Engine::Ref<Marker> barrelMarker;        // a component on that child: the copy's
    Engine::Ref<GameObject> self;            // its own object: the copy
    Engine::Ref<GameObject> watchTower;      // outside the hierarchy: kept
    std::vector<Engine::Ref<GameObject>> sights;  // in and out, in one list
    Engine::Ref<GameObject> gone;            // its target destroyed: stays none

    Engine::Event<int> Hit;
    Engine::Subscription listening;
    Engine::RoutineHandle sweep;
    Engine::RoutineSlot reload;
    Engine::RunState<int> shotsFired{3};
    Engine::RunState<std::vector<int>> log;
    Engine::RunState<Marker*> cached;
    Engine::RunState<Engine::Vector3> aimedAt{1.0f, 2.0f, 3.0f};

    Engine::RunState<int> begins;
    void OnBegin() override { ++begins; }
    Engine::Routine Sweep() {
        for (;;) co_await Engine::NextFrame{};
    }
    void OnHit(int) {}
};

// The same turret with settings added later, and nothing else changed anywhere.
class UpgradedTurret : public Turret {
public:
    int armour = 0;
    std::vector<float> heat;
    Engine::Ref<GameObject> spareBarrel;
};

class InstantiateCopy : public WorldTest {
protected:
    // A turret template with a barrel child, playing: begun, subscribed, routines running,
    // run state moved on from where it started.
    UpgradedTurret& BuildPlayingTurret(GameObject& root) {
        GameObject& barrel = root.CreateChild("Barrel");
        Marker& marker = barrel.AddComponent<Marker>();
        marker.id = 9;
        auto& t = root.AddComponent<UpgradedTurret>();
        t.ammo = 12;
        t.range = 40.5f;
        t.callSign = "Kestrel";
        t.phrases = {"ready", "firing"};
        t.mode = Mode::Hunt;
        t.aim = Aim{0.25f, "head"};
        t.scale = [](int v) { return v * 3; };
        t.fired.AddListener([this] { trace.push_back("fired"); });
        t.barrel = &barrel;
        t.barrelMarker = &marker;
        t.self = &root;
        t.watchTower = &world.CreateGameObject("WatchTower");
        t.sights = {Engine::Ref<GameObject>(&barrel), t.watchTower};
        GameObject& doomed = world.CreateGameObject("Doomed");
        t.gone = &doomed;
        world.Destroy(doomed);
        t.armour = 5;
        t.heat = {0.5f, 0.75f};
        t.spareBarrel = &barrel;

        world.Step();
        t.Hit += Engine::Delegate<int>::Bind<&Turret::OnHit>(&t);
        t.listening = source.Subscribe(Engine::Delegate<int>::Bind<&Turret::OnHit>(&t));
        subscribedByCode = t.fired.Subscribe(Engine::Delegate<>::Make(&t, nullptr, [this] { trace.push_back("code"); }));
        t.sweep = t.StartRoutine(t.Sweep());
        t.reload.Set(t.StartRoutine(t.Sweep()));
        t.shotsFired = 10;
        t.log.push_back(1);
        t.cached = &marker;
        t.aimedAt = Engine::Vector3(7.0f);
        return t;
    }

    Engine::Event<int> source;
    Engine::Subscription subscribedByCode;
};

TEST_F(InstantiateCopy, EverySettingReachesTheCopyIncludingOnesAddedWithoutTouchingAList) {
    GameObject& root = world.CreateGameObject("Turret");
    UpgradedTurret& original = BuildPlayingTurret(root);
    GameObject* copy = world.Instantiate(root);
    ASSERT_NE(copy, nullptr);
    auto* t = copy->GetComponent<UpgradedTurret>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->ammo, 12);
    EXPECT_EQ(t->range, 40.5f);
    EXPECT_EQ(t->callSign, "Kestrel");
    EXPECT_EQ(t->phrases, (std::vector<std::string>{"ready", "firing"}));
    EXPECT_EQ(t->mode, Mode::Hunt);
    EXPECT_EQ(t->aim.spread, 0.25f);
    EXPECT_EQ(t->aim.target, "head");
    ASSERT_TRUE(t->scale);
    EXPECT_EQ(t->scale(2), 6);
    EXPECT_EQ(t->armour, 5);
    EXPECT_EQ(t->heat, (std::vector<float>{0.5f, 0.75f}));
    EXPECT_TRUE(t->Enabled());
    // The listener bound in content is a setting; what code subscribed is not.
    EXPECT_EQ(t->fired.ListenerCount(), 1u);
    trace.clear();
    t->fired.Invoke();
    EXPECT_EQ(trace, Trace{"fired"});
    EXPECT_EQ(original.fired.ListenerCount(), 2u);
}

TEST_F(InstantiateCopy, ReferencesIntoTheCopiedHierarchyPointAtTheCopiesAndOthersKeepTheirTarget) {
    GameObject& root = world.CreateGameObject("Turret");
    UpgradedTurret& original = BuildPlayingTurret(root);
    GameObject* copy = world.Instantiate(root);
    auto* t = copy->GetComponent<UpgradedTurret>();
    ASSERT_EQ(copy->Children().size(), 1u);
    GameObject* copiedBarrel = copy->Children()[0];
    EXPECT_EQ(t->barrel.Get(), copiedBarrel);
    EXPECT_EQ(t->barrelMarker.Get(), copiedBarrel->GetComponent<Marker>());
    EXPECT_EQ(t->barrelMarker->id, 9);
    EXPECT_EQ(t->self.Get(), copy);
    EXPECT_EQ(t->spareBarrel.Get(), copiedBarrel);
    EXPECT_EQ(t->watchTower.Get(), original.watchTower.Get());
    ASSERT_EQ(t->sights.size(), 2u);
    EXPECT_EQ(t->sights[0].Get(), copiedBarrel);
    EXPECT_EQ(t->sights[1].Get(), original.watchTower.Get());
    EXPECT_EQ(t->gone.Get(), nullptr);
    EXPECT_TRUE(t->gone.IsDestroyed());
    // The original's references are its own still.
    EXPECT_EQ(original.barrel.Get(), root.Children()[0]);
    EXPECT_EQ(original.self.Get(), &root);
    EXPECT_EQ(original.sights[0].Get(), root.Children()[0]);
}

TEST_F(InstantiateCopy, RunTimeLinksAndStateNeverTravelToTheCopy) {
    GameObject& root = world.CreateGameObject("Turret");
    UpgradedTurret& original = BuildPlayingTurret(root);
    GameObject* copy = world.Instantiate(root);
    auto* t = copy->GetComponent<UpgradedTurret>();
    EXPECT_TRUE(t->Hit.IsEmpty());
    EXPECT_FALSE(t->listening.IsActive());
    EXPECT_FALSE(t->sweep.IsRunning());
    EXPECT_FALSE(t->reload.IsRunning());
    EXPECT_EQ(t->RunningRoutineCount(), 0u);
    EXPECT_EQ(static_cast<int>(t->shotsFired), 3);
    EXPECT_TRUE(t->log.empty());
    EXPECT_EQ(static_cast<Marker*>(t->cached), nullptr);
    EXPECT_EQ(static_cast<const Engine::Vector3&>(t->aimedAt), Engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_NE(t->GetLifetime().Token().index, original.GetLifetime().Token().index);
    // The copy is a component of its own: it begins, and stopping its routines stops none of the original's.
    world.Step();
    EXPECT_EQ(static_cast<int>(t->begins), 1);
    t->StopAllRoutines();
    t->reload.Stop();
    // The original keeps every link it made.
    EXPECT_EQ(original.Hit.Count(), 1u);
    EXPECT_TRUE(original.listening.IsActive());
    EXPECT_TRUE(original.sweep.IsRunning());
    EXPECT_TRUE(original.reload.IsRunning());
    EXPECT_EQ(original.RunningRoutineCount(), 2u);
    EXPECT_EQ(static_cast<int>(original.shotsFired), 10);
    EXPECT_EQ(original.log.size(), 1u);
    EXPECT_EQ(source.Count(), 1u);
    // Destroying the copy ends nothing of the original's either.
    world.Destroy(*copy);
    world.Step();
    EXPECT_TRUE(original.sweep.IsRunning());
    EXPECT_EQ(static_cast<int>(original.begins), 1);
}

// The frame lists hold a component by its own place: a copy's place starts unlisted, so the copy is
// listed beside its original and switching either one leaves the other's turn alone.
TEST_F(InstantiateCopy, ACopyTakesAPlaceOfItsOwnInEveryFrameList) {
    GameObject& root = world.CreateGameObject("Gun");
    Recorder& original = Record(root, "Original");
    world.Step();
    Recorder* copy = world.Instantiate(root)->GetComponent<Recorder>();
    ASSERT_NE(copy, nullptr);
    copy->label = "Copy";
    const auto frame = [this] {
        trace.clear();
        world.Step();
        Trace ticks = Only("Tick");
        for (const auto& late : Only("LateTick")) ticks.push_back(late);
        return ticks;
    };
    EXPECT_EQ(frame(), (Trace{"Original.Tick", "Copy.Tick", "Original.LateTick", "Copy.LateTick"}));
    copy->SetEnabled(false);
    EXPECT_EQ(frame(), (Trace{"Original.Tick", "Original.LateTick"}));
    original.SetEnabled(false);
    copy->SetEnabled(true);
    EXPECT_EQ(frame(), (Trace{"Copy.Tick", "Copy.LateTick"}));
    original.SetEnabled(true);
    // Destroyed at the end of the frame: the gap it leaves costs the original nothing.
    world.Destroy(copy->GetGameObject());
    frame();
    EXPECT_EQ(frame(), (Trace{"Original.Tick", "Original.LateTick"}));
}

// Outside Instantiate, the types are plain values: a copy watches what the original watches.
TEST_F(InstantiateCopy, OutsideInstantiateRunStateAndRoutineHandlesCopyAsValues) {
    GameObject& root = world.CreateGameObject("Turret");
    UpgradedTurret& t = BuildPlayingTurret(root);
    const Engine::RoutineHandle watching = t.sweep;
    EXPECT_TRUE(watching.IsRunning());
    const Engine::RunState<int> shots = t.shotsFired;
    EXPECT_EQ(static_cast<int>(shots), 10);
    const auto log = t.log;
    EXPECT_EQ(log.size(), 1u);
    const Engine::Ref<GameObject> barrel = t.barrel;
    EXPECT_EQ(barrel.Get(), root.Children()[0]);
    EXPECT_FALSE(Engine::ComponentCopy::InProgress());
}

}  // namespace
