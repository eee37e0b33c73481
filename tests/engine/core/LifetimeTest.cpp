/*
 * Checks when objects and components die, what can still see them meanwhile, and how copies and
 * parent changes behave. Destroy only queues its target: the hooks and the freeing come at the end
 * of a frame, so a test asks for the destroy and then steps the world. Handles tell whether a
 * target still exists, because they read as false once it is freed, when a raw pointer or
 * reference could no longer be used. Recorders write their hooks to the fixture's trace, as proof
 * of order and of each teardown happening once. The remaining tests cover cloning, prefabs, block
 * reuse and the active state along the parent chain.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::GameObject;
using Engine::Handle;

namespace {

using Lifetime = WorldTest;

// The doomed object still gets its full frame, Tick and LateTick included. After that the whole
// subtree is deactivated before its first teardown, parent ahead of child in both passes. Handles
// to the child and to the component must go dead too, though only the parent was named in the
// destroy.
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

// 29 frames are about 0.483 s, short of the delay, and 31 are about 0.517 s, past it. The frame in
// which the delay runs out is pinned down by the next test.
TEST_F(Lifetime, DestroyAfterADelayWaitsForScaledTime) {
    GameObject& a = world.CreateGameObject("A");
    Handle<GameObject> h(&a);
    world.Destroy(a, 0.5f);
    world.RunFrames(29);  // 29/60 s
    EXPECT_TRUE(h);
    world.RunFrames(2);
    EXPECT_FALSE(h);
}

// A delayed destroy counts its delay from the time it was asked for.
TEST_F(Lifetime, DelayedDestroyHappensTheDelayAfterItWasRequested) {
    struct Case {
        int requestFrame;  // frames run before the request: the request is made at requestFrame/60 s
        float delay;
        bool component;
    };
    // The cases with a late request are the ones that matter: if the delay were counted from time
    // zero, {60, 0.5} would already be overdue when asked for.
    const Case cases[] = {
        {0, 0.5f, false}, {60, 0.5f, false}, {15, 0.25f, false}, {90, 1.0f, false}, {45, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at frame " << c.requestFrame << ", " << c.delay << " s, "
                                        << (c.component ? "component" : "object"));
        // Each case has a world of its own, so its clock starts at zero and requestFrame alone
        // sets the time of the request.
        Engine::World own;
        GameObject& a = own.CreateGameObject("A");
        // The recorder gets no trace to write to; this test watches handles only.
        Recorder& r = a.AddComponent<Recorder>(nullptr, "A");
        Handle<GameObject> object(&a);
        Handle<Recorder> component(&r);
        own.RunFrames(c.requestFrame);
        if (c.component) own.Destroy(r, c.delay);
        else own.Destroy(a, c.delay);
        // These delays times 60 are exact in float (30, 15, 60), so the cast drops nothing. For
        // {15, 0.25} that makes 15 frames: the target must survive 14 of them and be gone after
        // the next step.
        const int frames = static_cast<int>(c.delay * 60.0f);
        own.RunFrames(frames - 1);
        // An ASSERT, because the next line reads through the object handle, which would be dead if
        // the target had gone early.
        ASSERT_TRUE(component) << "gone one frame early";
        EXPECT_EQ(object->GetComponent<Recorder>(), &r) << "pending before its time";
        own.Step();
        EXPECT_FALSE(component) << "still there at its time";
        // The object outlives its component when only the component was destroyed.
        EXPECT_EQ(static_cast<bool>(object), c.component);
    }
}

// Pending destroy hides a component from look-ups at once, while it is still allocated.
TEST_F(Lifetime, ADestroyedComponentIsFoundByNoLookUpBeforeTheFrameEnds) {
    // Sits on the middle object of Parent > A > Child, so the look-ups through parents and
    // children each have to cross one level to find it.
    struct Marker : Engine::Component {};
    GameObject& parent = world.CreateGameObject("Parent");
    GameObject& a = parent.CreateChild("A");
    GameObject& child = a.CreateChild("Child");
    Marker& marker = a.AddComponent<Marker>();
    Handle<Marker> handle(&marker);
    world.Step();

    // Turns a look-up that fills a list into a yes or no, so that it fits the same table as those
    // returning a pointer.
    const auto Any = [](auto fill) {
        std::vector<Marker*> out;
        fill(out);
        return !out.empty();
    };
    struct Lookup {
        const char* name;
        std::function<bool()> findsOne;
    };
    // The entries look things up when called, not when the table is built, so the same table
    // serves before the destroy, during its frame and after it.
    const Lookup lookups[] = {
        {"GetComponent", [&] { return a.GetComponent<Marker>() != nullptr; }},
        {"GetComponents", [&] { return Any([&](auto& out) { a.GetComponents<Marker>(out); }); }},
        {"GetComponentInParent", [&] { return child.GetComponentInParent<Marker>() != nullptr; }},
        {"GetComponentInChildren", [&] { return parent.GetComponentInChildren<Marker>() != nullptr; }},
        {"GetComponentsInChildren",
         [&] { return Any([&](auto& out) { parent.GetComponentsInChildren<Marker>(out); }); }},
        {"FindObjectOfType", [&] { return world.FindObjectOfType<Marker>() != nullptr; }},
        {"FindObjectsOfType", [&] { return Any([&](auto& out) { world.FindObjectsOfType<Marker>(out); }); }},
    };
    for (const Lookup& l : lookups) EXPECT_TRUE(l.findsOne()) << l.name << " before the destroy";

    // Asked for in a Tick: the LateTick of the same frame, and any code before the frame ends, finds none.
    struct Destroyer : Engine::Component {
        Engine::Component* target = nullptr;
        std::function<void()> check;
        void Tick() override {
            // The target is cleared as it is handed over, so later Ticks do not ask again for a
            // component that may be freed.
            if (target) GetWorld().Destroy(*std::exchange(target, nullptr));
        }
        void LateTick() override {
            // Emptied before the call, which makes the check run once and lets the test tell from
            // a null check that LateTick ran at all.
            if (check) std::exchange(check, nullptr)();
        }
    };
    auto& destroyer = parent.AddComponent<Destroyer>();
    world.Step();
    destroyer.target = &marker;
    destroyer.check = [&] {
        // Finding nothing proves little if the component is already freed, so the handle must
        // still be alive here. The ASSERT leaves only this lambda; the test itself goes on.
        ASSERT_TRUE(handle) << "freed before the end of the frame";
        for (const Lookup& l : lookups) EXPECT_FALSE(l.findsOne()) << l.name << " in the frame of the destroy";
    };
    world.Step();
    EXPECT_EQ(destroyer.check, nullptr) << "LateTick did not run";
    EXPECT_FALSE(handle);
    for (const Lookup& l : lookups) EXPECT_FALSE(l.findsOne()) << l.name << " after the frame";

    // Another component of the same type on the object is still found while the first is pending.
    Marker& first = a.AddComponent<Marker>();
    Marker& second = a.AddComponent<Marker>();
    // No step follows, so the first marker stays pending and allocated while the look-ups must
    // pass over it to the second.
    world.Destroy(first);
    EXPECT_EQ(a.GetComponent<Marker>(), &second);
    std::vector<Marker*> all;
    a.GetComponents<Marker>(all);
    EXPECT_EQ(all, std::vector<Marker*>{&second});
}

// The object is used directly after the step, which is valid only because destroying a component
// leaves its object alive.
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

// The component never got OnCreate, so it is owed neither OnDeactivate nor OnTeardown. The trace
// is never cleared and therefore covers its whole life.
TEST_F(Lifetime, InactiveObjectThatNeverWokeIsFreedWithoutHooks) {
    GameObject& a = world.CreateGameObject("A");
    a.SetActive(false);
    Record(a, "A");
    world.Destroy(a);
    world.Step();
    EXPECT_TRUE(trace.empty());
}

// The destroy of B is asked for while the end-of-frame pass is already tearing down A. A single
// step must free both, so the pass has to take in requests added while it runs.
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

// A frame's destroys are read ahead of the one being done; entries whose object an earlier entry
// already freed (its child, its own component, the object twice) must be skipped, not read.
TEST_F(Lifetime, ManyDestroysInOneFrameThatFreeOneAnotherTearEachDownOnceInOrder) {
    // Both orders matter: a parent destroyed first takes its child along and leaves the child's
    // own entry stale, while a child destroyed first must be gone from its parent by the time the
    // parent is torn down.
    struct Case {
        const char* name;
        bool childFirst;  // the child's destroy comes before its parent's
    };
    for (const Case& c : {Case{"parents first", false}, Case{"children first", true}}) {
        SCOPED_TRACE(c.name);
        trace.clear();
        std::vector<GameObject*> parents, children;
        std::vector<Handle<GameObject>> handles;
        for (int i = 0; i < 40; ++i) {
            GameObject& p = world.CreateGameObject("P");
            GameObject& k = p.CreateChild("K");
            Record(p, fmt::format("P{0}", i));
            Record(k, fmt::format("K{0}", i));
            parents.push_back(&p);
            children.push_back(&k);
            handles.emplace_back(&p);
            handles.emplace_back(&k);
        }
        world.Step();
        trace.clear();
        Trace expected;
        for (int i = 0; i < 40; ++i) {
            const std::string parent = fmt::format("P{0}.OnTeardown", i), child = fmt::format("K{0}.OnTeardown", i);
            // Children first queues two live entries per pair. Parents first queues four, of which
            // only the first has work to do: it frees the child, the recorder and the parent that
            // the other three name. That is 160 requests for 80 teardowns.
            if (c.childFirst) {
                world.Destroy(*children[i]);
                world.Destroy(*parents[i]);
                expected.insert(expected.end(), {child, parent});
            } else {
                world.Destroy(*parents[i]);
                world.Destroy(*children[i]);
                // The look-up result is dereferenced at once, so this relies on the recorder still
                // being found on an object whose destroy is pending.
                world.Destroy(*parents[i]->GetComponent<Recorder>());
                world.Destroy(*parents[i]);
                expected.insert(expected.end(), {parent, child});
            }
        }
        world.Step();
        EXPECT_EQ(Only("OnTeardown"), expected);
        for (const auto& h : handles) EXPECT_FALSE(h);
        // One more frame, so that an entry left over from this case would show up before the next
        // one starts.
        world.Step();
    }
}

// Components of three sizes, each filled with its own number, made by the thousand (more memory
// than dozens of the store's slabs), a third freed and as many made again in the freed blocks: no
// block shares memory with another, so every one still reads back what it was given.
template <std::size_t Bytes>
struct Payload : Engine::Component {
    unsigned char bytes[Bytes];
    void Fill(unsigned char value) {
        for (unsigned char& b : bytes) b = value;
    }
    // A single foreign byte is enough to fail, so an overlap at either edge of the block is caught
    // as well as a full overwrite.
    bool Holds(unsigned char value) const {
        for (unsigned char b : bytes)
            if (b != value) return false;
        return true;
    }
};

TEST_F(Lifetime, ObjectsMadeByTheThousandKeepTheirOwnMemory) {
    struct Made {
        Handle<GameObject> object;
        unsigned char value;
    };
    std::vector<Made> made;
    // Runs on across calls to make, so the second batch continues the pattern of sizes and values
    // instead of repeating it from the start.
    int next = 0;
    auto make = [&](int count) {
        for (int i = 0; i < count; ++i, ++next) {
            GameObject& o = world.CreateGameObject("Block");
            // Values run from 0 to 250. As 251 is not a multiple of 3, a pair of size and value
            // comes back only after 753 objects, so blocks made close together hold different
            // numbers.
            const auto value = static_cast<unsigned char>(next % 251);
            switch (next % 3) {
                case 0: o.AddComponent<Payload<8>>().Fill(value); break;
                case 1: o.AddComponent<Payload<400>>().Fill(value); break;
                default: o.AddComponent<Payload<1800>>().Fill(value); break;
            }
            made.push_back({Handle<GameObject>(&o), value});
        }
    };
    // An object carries just one of the three payloads, so the first one found decides. Having
    // none counts as a failure.
    auto holds = [](GameObject& o, unsigned char value) {
        if (auto* p = o.GetComponent<Payload<8>>()) return p->Holds(value);
        if (auto* p = o.GetComponent<Payload<400>>()) return p->Holds(value);
        if (auto* p = o.GetComponent<Payload<1800>>()) return p->Holds(value);
        return false;
    };
    make(3000);
    world.Step();
    for (std::size_t i = 0; i < made.size(); i += 3) world.Destroy(*made[i].object);
    world.Step();
    make(1000);
    world.Step();
    int living = 0;
    for (const Made& m : made) {
        if (!m.object) continue;
        ++living;
        if (!holds(*m.object, m.value)) ADD_FAILURE() << "block " << int(m.value) << " was written by another";
        // Stops at the first damaged block instead of reporting possibly thousands of them.
        if (HasFailure()) return;
    }
    // 3000 made, 1000 destroyed, 1000 made again. A handle to a destroyed object that came back to
    // life when its block was reused would push the count above this.
    EXPECT_EQ(living, 3000);
}

// The root of the copy takes the "(Clone)" name while the child keeps its own. No step is run, so
// the hooks in the trace come from within Instantiate.
TEST_F(Lifetime, InstantiateCopiesSettingsNamesTheCloneAndRunsItsHooks) {
    struct Settings : Recorder {
        using Recorder::Recorder;
        int damage = 0;
    };
    GameObject& original = world.CreateGameObject("Bolt");
    original.SetTag("Projectile");
    auto& s = original.AddComponent<Settings>(&trace, "S");
    // Set after construction, so a copy that was merely built anew would read 0 instead of 7.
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
    // The copy reports as "S" into the same trace, so the recorder's name and trace pointer were
    // copied along with the other settings.
    EXPECT_EQ(trace, (Trace{"S.OnCreate", "S.OnActivate"}));
}

// The copy takes over the inactive state, so making it runs no hook. The original stays inactive
// to the end, which means that the entries after the activation belong to the copy.
TEST_F(Lifetime, CopyOfAnInactiveTemplateGetsNoHooksUntilActivated) {
    GameObject& original = world.CreateGameObject("Template");
    original.SetActive(false);
    Record(original, "T");
    GameObject* copy = world.Instantiate(original);
    EXPECT_TRUE(trace.empty());
    copy->SetActive(true);
    EXPECT_EQ(trace, (Trace{"T.OnCreate", "T.OnActivate"}));
}

// The builder adds its recorders while hooks are held back. Otherwise Root would be created and
// activated before Gun existed, and the trace would show the two in pairs.
TEST_F(Lifetime, PrefabBuildsBeforeAnyHookRuns) {
    Engine::Prefab prefab{"Enemy", [this](GameObject& root) {
                              Record(root, "Root");
                              Record(root.CreateChild("Gun"), "Gun");
                          }};
    GameObject* made = world.Instantiate(prefab, Engine::Vector3(0.0f), Engine::Quat::Identity());
    EXPECT_EQ(made->Name(), "Enemy(Clone)");
    EXPECT_EQ(trace, (Trace{"Root.OnCreate", "Gun.OnCreate", "Root.OnActivate", "Gun.OnActivate"}));
}

// After the first move the chain is Parked > A > Child, so putting Parked under Child would close
// a loop. SetParent refuses by returning false and logging the reason. The first move also shows
// that OnDeactivate runs during the call, without a step.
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

namespace {

// The reference answer for the test below. It reads nothing but each object's own flag up to the
// root, so it does not depend on how ActiveInHierarchy gets its result.
bool WalkedActive(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->Parent())
        if (!p->ActiveSelf()) return false;
    return true;
}

// Active flags flipped and parents changed in a long mixed sequence: after every step each object's
// active-in-hierarchy reads what walking its parents would give.
TEST_F(Lifetime, ActiveInHierarchyFollowsEveryFlagAndParentChange) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i) objects.push_back(&world.CreateGameObject(std::string("O") + std::to_string(i)));
    std::uint32_t seed = 12345;
    // A fixed seed gives the same sequence in each run, so a failure at some step can be repeated.
    // The unsigned arithmetic wraps by definition, and the shift drops the low bits, which repeat
    // after short cycles in a generator of this kind.
    auto next = [&](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int step = 0; step < 400; ++step) {
        GameObject& o = *objects[next(12)];
        switch (next(4)) {
            case 0: o.SetActive(!o.ActiveSelf()); break;
            // The draw may pick the object itself or one of its descendants; the refusal must
            // leave the active state right as well. The second argument alternates so that both of
            // its values are exercised.
            case 1: o.SetParent(objects[next(12)], step % 2 == 0); break;  // refused when it would loop
            case 2: o.SetParent(nullptr); break;
            default:
                // Copies of leaves only, so the scene stays small; the replaced one stays, unwatched.
                if (o.Children().empty()) objects[next(12)] = world.Instantiate(o, objects[next(12)]);
        }
        // All twelve are checked, not just the object touched, because one flag or parent change
        // can alter a whole subtree.
        for (const GameObject* watched : objects)
            ASSERT_EQ(watched->ActiveInHierarchy(), WalkedActive(*watched)) << watched->Name() << " at step " << step;
    }
}

}  // namespace

namespace {

// The copy becomes a child of the object being copied. If the children were read after it was
// attached, it would find itself among them and copy itself too. The result must be A with B and
// the copy, and the copy with a B of its own.
TEST_F(Lifetime, CopyPlacedUnderItsOwnOriginalHoldsACopyOfTheOriginalOnly) {
    GameObject& a = world.CreateGameObject("A");
    a.CreateChild("B");
    GameObject* copy = world.Instantiate(a, &a);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), &a);
    // B keeps the first place and the copy is appended after it. The size is asserted before the
    // second entry is read.
    ASSERT_EQ(a.Children().size(), 2u);
    EXPECT_EQ(a.Children()[1], copy);
    ASSERT_EQ(copy->Children().size(), 1u);
    EXPECT_EQ(copy->Children()[0]->Name(), "B");
    EXPECT_TRUE(copy->Children()[0]->Children().empty());
}

}  // namespace
