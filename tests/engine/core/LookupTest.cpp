/*
 * Builds a small tree of objects in a test world and checks what searches by component, name, tag
 * and path return, with inactive objects left out or let in. The fixture's constructor makes the
 * tree before each test, and the tests read it through four pointers. The later tests build their
 * own objects to check reparenting, messages and routines started by name, and waits on clocks.
 * Those tests drive routines by hand: nothing moves on until the world is stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/ClockSource.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::GameObject;

namespace {

struct IDamageable {
    virtual ~IDamageable() = default;
    virtual int Health() const = 0;
};
// IDamageable is not a Component, so a search for it must match on the object's real type. The
// value 5 lets a test see that the pointer it got back really leads here.
struct Armour : Engine::Component, IDamageable {
    int Health() const override { return 5; }
};
struct Marker : Engine::Component {};

// The tree is Root with the children Hidden and Visible, and Deep under Hidden. The order matters:
// Hidden is made first, so a depth-first search that includes inactive objects meets its Marker
// before Visible's.
class Lookups : public WorldTest {
protected:
    Lookups() {
        root = &world.CreateGameObject("Root");
        hidden = &root->CreateChild("Hidden");
        // Deep's own flag is left alone; it counts as inactive because its parent is.
        hidden->SetActive(false);
        hidden->AddComponent<Marker>();
        deep = &hidden->CreateChild("Deep");
        deep->AddComponent<Armour>();
        visible = &root->CreateChild("Visible");
        visible->SetTag("Enemy");
        visible->AddComponent<Marker>();
    }
    GameObject* root;
    GameObject* hidden;
    GameObject* deep;
    GameObject* visible;
};

TEST_F(Lookups, ChildrenSearchSkipsInactiveObjectsUnlessAskedAndWalksDepthFirst) {
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), visible->GetComponent<Marker>());
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), hidden->GetComponent<Marker>());
    // The one Armour sits on Deep, which is shut off through Hidden, so the default search must
    // come back with null.
    EXPECT_EQ(root->GetComponentInChildren<Armour>(), nullptr);
    std::vector<Marker*> all;
    root->GetComponentsInChildren<Marker>(all, true);
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(Lookups, ParentSearchAndInterfaces) {
    // The search starts at the object itself: the Armour it finds is on Deep, not on a parent.
    IDamageable* d = deep->GetComponentInParent<IDamageable>(true);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Health(), 5);
    EXPECT_EQ(deep->GetComponentInParent<IDamageable>(), nullptr);  // the object is inactive
    EXPECT_EQ(&deep->Root(), root);
}

TEST_F(Lookups, WorldSearchesByTypeNameAndTagSeeOnlyActiveObjectsByDefault) {
    std::vector<Marker*> markers;
    world.FindObjectsOfType<Marker>(markers);
    EXPECT_EQ(markers.size(), 1u);
    // Emptied so that the next count stands for one search alone.
    markers.clear();
    world.FindObjectsOfType<Marker>(markers, true);
    EXPECT_EQ(markers.size(), 2u);
    EXPECT_EQ(world.FindObjectOfType<Armour>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Armour>(true), nullptr);
    EXPECT_EQ(world.Find("Visible"), visible);
    EXPECT_EQ(world.Find("Hidden"), nullptr);
    EXPECT_EQ(world.FindWithTag("Enemy"), visible);
    // A path is relative to the transform asked, so Root is not part of it. Unlike the world's
    // Find by name, it reaches inactive objects.
    EXPECT_EQ(root->GetTransform().Find("Hidden/Deep"), &deep->GetTransform());
}

// Look-ups share the place they collect objects in; one made while another visits (and one that
// makes objects, so the storage grows) must leave the outer visit's objects as they were.
TEST_F(Lookups, ALookUpInsideAVisitLeavesTheOuterVisitWhole) {
    for (int i = 0; i < 40; ++i) world.CreateGameObject("Filler " + std::to_string(i));
    std::vector<std::string> visited;
    int inner = 0;
    world.VisitObjects([&](GameObject& o) {
        visited.push_back(o.Name());
        // Counts the visits in which the inner look-up gave the right answer; the total must equal
        // the number of objects visited.
        if (world.FindWithTag("Enemy") == visible) ++inner;
        if (o.Name() == "Filler 0") world.CreateGameObject("Made While Visiting");
    });
    std::vector<std::string> again;
    world.VisitObjects([&](GameObject& o) { again.push_back(o.Name()); });
    // The object made during the first visit was not part of that visit, so the second one sees
    // exactly one more.
    ASSERT_EQ(again.size(), visited.size() + 1);
    EXPECT_EQ(inner, static_cast<int>(visited.size()));
    // With the newcomer taken out, the comparison covers order as well as names.
    again.erase(std::find(again.begin(), again.end(), "Made While Visiting"));
    EXPECT_EQ(again, visited);
}

TEST_F(Lookups, LayersByNameAndMasks) {
    auto& layers = world.GetLayers();
    EXPECT_EQ(layers.NameToLayer("UI"), 5);
    EXPECT_EQ(layers.NameToLayer("Gaze"), -1);
    ASSERT_TRUE(layers.SetLayerName(8, "Gaze"));
    // An unknown name adds no bit: layers 8 and 5 give 256 + 32 = 288.
    EXPECT_EQ(layers.GetMask({"Gaze", "UI", "Nowhere"}), (1u << 8) | (1u << 5));
    EXPECT_EQ(Engine::Layers::DefaultRaycastLayers & (1u << layers.NameToLayer("Ignore Raycast")), 0u);
}

TEST_F(Lookups, ReparentingKeepsWorldPlacementOrLocalPlacement) {
    GameObject& a = world.CreateGameObject("A");
    a.GetTransform().SetPosition({1, 0, 0});
    GameObject& parent = world.CreateGameObject("P");
    parent.GetTransform().SetPosition({0, 0, 10});
    parent.GetTransform().SetRotation(Engine::Quat::Euler(0, 90, 0));
    // With true, the world position (1, 0, 0) survives although the parent is moved and turned.
    a.SetParent(&parent, true);
    const Engine::Vector3 world1 = a.GetTransform().Position();
    EXPECT_NEAR(world1.x, 1.0f, 1e-5f);
    EXPECT_NEAR(world1.z, 0.0f, 1e-5f);
    GameObject& b = world.CreateGameObject("B");
    b.GetTransform().SetLocalPosition({0, 0, 1});
    // With false, the local offset (0, 0, 1) is kept. The parent's 90 degree turn makes it (1, 0,
    // 0), and adding the parent's (0, 0, 10) gives (1, 0, 10).
    b.SetParent(&parent, false);
    const Engine::Vector3 world2 = b.GetTransform().Position();  // forward of a parent turned right
    EXPECT_NEAR(world2.x, 1.0f, 1e-5f);
    EXPECT_NEAR(world2.z, 10.0f, 1e-5f);
    // The target is straight ahead along z from (1, 0, 10), so the world forward must be (0, 0, 1)
    // in spite of the turned parent.
    b.GetTransform().LookAt(Engine::Vector3(1, 0, 20));
    EXPECT_NEAR(Engine::Vector::Angle(b.GetTransform().Forward(), {0, 0, 1}), 0.0f, 1e-3f);
}

struct Messenger : Engine::Component {
    int hits = 0;
    // Returning true marks the message as received. Other names go to the base class, and a
    // message nobody takes is logged.
    bool CallNamed(std::string_view name) override {
        if (name == "Hit") {
            ++hits;
            return true;
        }
        return Component::CallNamed(name);
    }
    std::optional<Engine::Routine> NamedRoutine(std::string_view name) override {
        if (name == "Blink") return Blink();
        return Component::NamedRoutine(name);
    }
    Engine::Routine Blink() {
        co_await Engine::NextFrame{};
        ++hits;
    }
};

TEST_F(Lookups, MessagesAndRoutinesByName) {
    GameObject& o = world.CreateGameObject("M");
    auto& m = o.AddComponent<Messenger>();
    o.SendMessage("Hit");
    EXPECT_EQ(m.hits, 1);
    o.SendMessage("Miss");
    EXPECT_TRUE(Engine::Log::Contains("SendMessage Miss has no receiver!"));
    auto h = m.StartRoutine("Blink");
    // One step carries Blink past its NextFrame wait, which raises hits from 1 to 2.
    world.Step();
    EXPECT_EQ(m.hits, 2);
    // An unknown name still gives back a handle that can be asked, one that is not running.
    EXPECT_FALSE(m.StartRoutine("Nothing").IsRunning());
}

// Time stands still here until a test sets now.
struct SlowClock : Engine::ClockSource {
    double now = 0.0;
    double CurrentTime() const override { return now; }
};

struct Waiter : Engine::Component {
    int woke = 0;
    // The clock is borrowed, so it must outlive the wait or offer a life token, as ClockComponent
    // does.
    Engine::Routine OnClock(const Engine::ClockSource* clock) {
        co_await Engine::WaitForSeconds{1.0, clock};
        ++woke;
    }
    Engine::Routine RealTime() {
        co_await Engine::WaitForSecondsRealtime{0.1};
        ++woke;
    }
};

TEST_F(Lookups, WaitsOnAnyClockAndOnRealTimeIgnoreTheTimeScale) {
    GameObject& o = world.CreateGameObject("W");
    auto& w = o.AddComponent<Waiter>();
    SlowClock clock;
    w.StartRoutine(w.OnClock(&clock));
    world.RunFrames(100);
    EXPECT_EQ(w.woke, 0);
    // The wait began at 0, so reaching exactly 1.0 is enough to end it. The 100 frames before did
    // not count towards it.
    clock.now = 1.0;
    world.Step();
    EXPECT_EQ(w.woke, 1);

    Engine::Time::SetTimeScale(0.0f);
    w.StartRoutine(w.RealTime());
    world.RunFrames(7);
    EXPECT_EQ(w.woke, 2);
}

// The token comes from the component's own lifetime, which lets a waiting routine learn that its
// clock is gone.
struct ClockComponent : Engine::Component, Engine::ClockSource {
    // The time never moves, so the wait cannot run out; the routine can end only through the
    // clock's destruction.
    double CurrentTime() const override { return 0.0; }
    Engine::LifeToken ClockLifeToken() const override { return GetLifetime().Token(); }
};

TEST_F(Lookups, AWaitOnAClockThatIsDestroyedEndsTheRoutineInsteadOfReadingIt) {
    GameObject& clockObject = world.CreateGameObject("Clock");
    auto& clock = clockObject.AddComponent<ClockComponent>();
    GameObject& o = world.CreateGameObject("W");
    auto& w = o.AddComponent<Waiter>();
    auto h = w.StartRoutine(w.OnClock(&clock));
    world.Destroy(clockObject);
    world.RunFrames(3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(w.woke, 0);
    EXPECT_EQ(w.RunningRoutineCount(), 0u);
    // The ended routine leaves exactly one warning behind.
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Warning).size(), 1u);
}

}  // namespace
