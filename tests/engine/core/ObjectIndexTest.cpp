/*
 * Compares the world's look-ups by type, name and tag with a plain walk over its objects, in
 * content and in order. Walk gives the reference answers, and the fixture's ExpectAsWalk puts the
 * same questions to both sides, so most tests make a change and then call it. One test applies
 * random changes; the others set up sibling order, the frame in which a change shows, and many
 * objects leaving together. Some changes, such as destroying an object, take effect only when the
 * world is stepped, so answers are checked both before and after a step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::GameObject;
using Engine::Handle;

namespace {

// Not a Component, so a look-up by this type has to find components through an interface.
struct IIndexed {
    virtual ~IIndexed() = default;
};
struct IndexBase : Engine::Component {};
struct IndexMid : IndexBase, IIndexed {};
// One leaf must be found as IndexLeaf, IndexMid, IndexBase and IIndexed, so a single component
// belongs in the answers for several types.
struct IndexLeaf : IndexMid {};
// Shares only the interface with the other family: a search for IIndexed finds both, one for
// IndexBase leaves this out.
struct IndexOther : Engine::Component, IIndexed {};

// What a walk of the loaded scenes finds: the look-ups' answers as they were before the world kept
// an index, to hold the index to.
struct Walk {
    // Borrowed, so a Walk must not outlive its world; the tests build one on the spot.
    const Engine::World& world;
    template <class T>
    std::vector<T*> OfType(bool includeInactive) const {
        std::vector<T*> out;
        world.VisitObjects([&](GameObject& o) {
            // GetComponents has to append, since one list gathers the finds of the whole visit. An
            // object with two matching components gives two entries.
            if (includeInactive || o.ActiveInHierarchy()) o.GetComponents<T>(out);
        });
        return out;
    }
    // Inactive objects are left out here without a choice, because the look-ups by name and tag it
    // is compared with are asked in their default form.
    std::vector<GameObject*> Where(const std::function<bool(const GameObject&)>& test) const {
        std::vector<GameObject*> out;
        world.VisitObjects([&](GameObject& o) {
            if (o.ActiveInHierarchy() && test(o)) out.push_back(&o);
        });
        return out;
    }
};

template <class T>
T* FirstOf(const std::vector<T*>& list) {
    // A look-up for one object must equal the first entry of the full list, or null when the list
    // is empty.
    return list.empty() ? nullptr : list.front();
}

// With so few names and tags, many objects share each one, and the look-ups have to get the first
// of several right.
const char* const Names[] = {"Crate", "Drone", "Gate"};
const char* const Tags[] = {"Untagged", "Enemy", "Player"};

class ObjectIndexTest : public WorldTest {
protected:
    ObjectIndexTest() {
        // The three scenes have the same content, so equal names and types turn up in more than
        // one scene and the order of scenes decides which comes first. The function given here
        // builds a scene's objects when that scene is loaded.
        for (const char* name : {"First", "Second", "Third"})
            world.GetRegistry().Register(name, [](Engine::Scene& scene) {
                GameObject& root = scene.CreateGameObject("Crate");
                root.AddComponent<IndexLeaf>();
                root.CreateChild("Drone").AddComponent<IndexOther>();
            });
        world.GetSceneManager().LoadScene("First");
        world.GetSceneManager().LoadScene("Second");
    }

    template <class T>
    void ExpectTypeAsWalk(const char* what) {
        SCOPED_TRACE(what);
        const Walk walk{world};
        // Both settings are checked, since an inactive object must vanish from one answer and keep
        // its place in the other.
        for (bool includeInactive : {false, true}) {
            std::vector<T*> found;
            world.FindObjectsOfType<T>(found, includeInactive);
            EXPECT_EQ(found, walk.OfType<T>(includeInactive));
            EXPECT_EQ(world.FindObjectOfType<T>(includeInactive), FirstOf(walk.OfType<T>(includeInactive)));
        }
    }
    // Changes nothing in the world, so it can be called after any step, even from a teardown hook
    // in the middle of a pass.
    void ExpectAsWalk() {
        ExpectTypeAsWalk<IndexBase>("IndexBase");
        ExpectTypeAsWalk<IndexLeaf>("IndexLeaf");
        ExpectTypeAsWalk<IIndexed>("IIndexed");
        ExpectTypeAsWalk<IndexOther>("IndexOther");
        const Walk walk{world};
        for (const char* name : Names) {
            SCOPED_TRACE(name);
            EXPECT_EQ(world.Find(name), FirstOf(walk.Where([&](const GameObject& o) { return o.Name() == name; })));
        }
        for (const char* tag : Tags) {
            SCOPED_TRACE(tag);
            const auto tagged = walk.Where([&](const GameObject& o) { return o.CompareTag(tag); });
            EXPECT_EQ(world.FindWithTag(tag), FirstOf(tagged));
            std::vector<GameObject*> found;
            world.FindGameObjectsWithTag(tag, found);
            // The whole list is compared, so a wrong order fails just as a missing object does.
            EXPECT_EQ(found, tagged);
        }
    }

    // Takes in inactive objects too, so the random test can also switch them back on or change
    // them while they are off.
    std::vector<Handle<GameObject>> Living() {
        std::vector<Handle<GameObject>> out;
        world.VisitObjects([&](GameObject& o) { out.emplace_back(&o); });
        return out;
    }
};

// Every kind of change, at random and many times over, with every look-up held to the walk after
// each: orders of siblings and roots as they come and go are where an index goes wrong.
TEST_F(ObjectIndexTest, EveryLookUpAnswersAsTheWalkThroughEveryKindOfChange) {
    // The fixed seed repeats the same run each time, so a failing step number can be reached
    // again. The generator's output is set by the C++ standard, and the plain remainder below
    // keeps the choices equal across libraries too.
    std::mt19937 random(45);
    // n must not be 0, as the remainder would be undefined; callers check for empty lists first.
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    auto& scenes = world.GetSceneManager();
    for (int step = 0; step < 2000; ++step) {
        const std::vector<Handle<GameObject>> living = Living();
        GameObject* o = living.empty() ? nullptr : living[pick(living.size())].Get();
        // May be the same object as o, so the cases that need two different ones have to check.
        GameObject* other = living.empty() ? nullptr : living[pick(living.size())].Get();
        std::string what;
        // Cases 0 to 13 each make a change, and 14 and 15 fall to the default. A frame thus passes
        // in about one step of eight, and several changes usually pile up before pending destroys
        // and loads are carried out.
        switch (pick(16)) {
            case 0: what = "a root made"; world.CreateGameObject(Names[pick(3)]).AddComponent<IndexMid>(); break;
            case 1:
                if (!o) break;
                what = "a child made";
                o->CreateChild(Names[pick(3)]).AddComponent<IndexOther>();
                break;
            case 2:
                if (!o) break;
                what = "an object destroyed";
                world.Destroy(*o);
                break;
            case 3:
                if (!o) break;
                what = "activation flipped";
                o->SetActive(!o->ActiveSelf());
                break;
            case 4:
                // Putting an object under its own descendant would close a loop in the tree.
                if (!o || !other || other->IsDescendantOf(*o)) break;
                what = "reparented";
                o->SetParent(other, pick(2) == 0);
                break;
            case 5:
                if (!o) break;
                what = "made a root";
                o->SetParent(nullptr);
                break;
            case 6:
                if (!o) break;
                what = "a component added";
                if (pick(2)) o->AddComponent<IndexLeaf>(); else o->AddComponent<IndexBase>();
                break;
            case 7:
                if (!o || o->Components().empty()) break;
                what = "a component destroyed";
                world.Destroy(*o->Components()[pick(o->Components().size())]);
                break;
            case 8:
                if (!o) break;
                what = "renamed";
                o->SetName(Names[pick(3)]);
                break;
            case 9:
                if (!o) break;
                what = "retagged";
                o->SetTag(Tags[pick(3)]);
                break;
            case 10:
                // Only a root can be picked for the move, as a child belongs to its parent's
                // scene. The scene chosen may be the one it is in already.
                if (!o || o->Parent() || scenes.SceneCount() < 2) break;
                what = "moved to another scene";
                scenes.MoveGameObjectToScene(*o, *scenes.GetSceneAt(static_cast<int>(pick(scenes.SceneCount()))));
                break;
            case 11:
                if (!o) break;
                what = "copied";
                // The copy goes under another object or becomes a root; the original is kept from
                // being the parent of its own copy.
                world.Instantiate(*o, pick(2) && other && other != o ? other : nullptr);
                break;
            case 12:
                what = "a scene loading";
                scenes.LoadSceneAsync(pick(2) ? "Third" : "Second");
                break;
            case 13: {
                // The first scene stays, so there is always one to make objects in.
                if (scenes.SceneCount() < 2) break;
                // With three scenes, pick(2) gives 0 or 1 and the index is 1 or 2, so scene 0 is
                // not chosen.
                Engine::Scene& going = *scenes.GetSceneAt(1 + static_cast<int>(pick(scenes.SceneCount() - 1)));
                // A scene still loading or already on its way out is passed over.
                if (!going.IsLoaded()) break;
                what = "a scene unloading";
                scenes.UnloadSceneAsync(going);
                break;
            }
            default: what = "a frame"; world.Step(); break;
        }
        // The text stays empty when a case backed out, so nothing changed and there is nothing to
        // compare.
        if (what.empty()) continue;
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
        ExpectAsWalk();
        // Later steps would build on the same wrong state and bury the first failure, whose step
        // and change are in the trace.
        if (HasFailure()) return;
    }
    // An error logged by the engine fails the test even when the answers agree.
    for (const auto& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

// Siblings and roots leaving from the middle and joining at the end, the places a walk ranks by.
TEST_F(ObjectIndexTest, SiblingsAndRootsKeepTheirOrderAsTheyComeAndGo) {
    GameObject& parent = world.CreateGameObject("Crate");
    std::vector<GameObject*> children;
    for (int i = 0; i < 6; ++i) {
        children.push_back(&parent.CreateChild(Names[i % 3]));
        children.back()->AddComponent<IndexOther>();
    }
    GameObject& elsewhere = world.CreateGameObject("Gate");
    // Takes the second of six children, so the ones behind it each move up a place.
    children[1]->SetParent(&elsewhere);
    ExpectAsWalk();
    parent.CreateChild("Drone").AddComponent<IndexOther>();
    ExpectAsWalk();
    world.Destroy(*children[3]);
    // The destroyed child leaves at the end of the frame, so the gap in the row exists only after
    // this step.
    world.Step();
    ExpectAsWalk();
    children[1]->SetParent(&parent);
    children[0]->SetParent(nullptr);
    parent.CreateChild("Gate").AddComponent<IndexLeaf>();
    ExpectAsWalk();
    children[4]->SetParent(nullptr);
    // By now 0 and 4 are both roots. Rejoining in this order puts 0 behind the "Gate" child added
    // above and 4 last, so neither returns to its old place.
    children[0]->SetParent(&parent);
    children[4]->SetParent(&parent);
    ExpectAsWalk();
}

// The answer changes in the frame the change takes effect: at once for most, at the frame's end
// for a destroy, when the scene is built for a load and when it is asked to go for an unload.
TEST_F(ObjectIndexTest, EachChangeReachesTheAnswerAtItsOwnFrame) {
    // A has no IndexOther of its own, so the starting answer is A1 and then B. That leaves room
    // for a case that adds one to A and expects it in front.
    world.GetRegistry().Register("Yard", [](Engine::Scene& scene) {
        GameObject& a = scene.CreateGameObject("A");
        a.CreateChild("A1").AddComponent<IndexOther>();
        scene.CreateGameObject("B").AddComponent<IndexOther>();
    });
    // The list now is the answer straight after the change, and afterFrame the answer one step
    // later.
    struct Case {
        const char* what;
        std::function<void(Engine::World&)> change;
        std::vector<std::string> now, afterFrame;
    };
    // Finds the object by visiting, not by the look-up under test, so a broken index cannot
    // mislead the set-up. A missing name throws from at(0).
    auto object = [](Engine::World& w, const char* name) -> GameObject& {
        std::vector<GameObject*> all;
        w.VisitObjects([&](GameObject& o) {
            if (o.Name() == name) all.push_back(&o);
        });
        return *all.at(0);
    };
    const std::vector<std::string> start{"A1", "B"};
    // The two lists differ only where B is destroyed: it stays in the answer until the frame ends.
    // Destroying just B's component removes it at once, and a destroy one second away is not yet
    // due after a single step.
    const Case cases[] = {
        {"a child made under B", [&](Engine::World& w) { object(w, "B").CreateChild("B1").AddComponent<IndexOther>(); },
         {"A1", "B", "B1"}, {"A1", "B", "B1"}},
        {"B destroyed", [&](Engine::World& w) { w.Destroy(object(w, "B")); }, start, {"A1"}},
        {"B destroyed in a second", [&](Engine::World& w) { w.Destroy(object(w, "B"), 1.0f); }, start, start},
        {"A deactivated", [&](Engine::World& w) { object(w, "A").SetActive(false); }, {"B"}, {"B"}},
        {"A1 moved under B", [&](Engine::World& w) { object(w, "A1").SetParent(&object(w, "B")); }, {"B", "A1"}, {"B", "A1"}},
        {"A moved after B", [&](Engine::World& w) { object(w, "A").SetParent(&object(w, "B")); }, {"B", "A1"}, {"B", "A1"}},
        {"a second component on A", [&](Engine::World& w) { object(w, "A").AddComponent<IndexOther>(); }, {"A", "A1", "B"},
         {"A", "A1", "B"}},
        {"B's component destroyed", [&](Engine::World& w) { w.Destroy(*object(w, "B").GetComponent<IndexOther>()); }, {"A1"}, {"A1"}},
        {"the yard asked to unload", [&](Engine::World& w) { w.GetSceneManager().UnloadSceneAsync("Yard"); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.GetSceneManager().LoadScene("Yard");
        auto names = [&] {
            std::vector<IndexOther*> found;
            world.FindObjectsOfType<IndexOther>(found);
            std::vector<std::string> out;
            // The fixture's scenes hold IndexOther components as well, so the finds are narrowed
            // to the Yard before they are compared.
            for (IndexOther* f : found)
                if (f->GetGameObject().GetScene().Name() == "Yard") out.push_back(f->Name());
            return out;
        };
        ASSERT_EQ(names(), start);
        c.change(world);
        EXPECT_EQ(names(), c.now);
        world.Step();
        EXPECT_EQ(names(), c.afterFrame);
        // The last case has already asked the Yard to unload, and must not ask again.
        if (Engine::Scene* yard = world.GetSceneManager().GetSceneByName("Yard"); yard && yard->IsLoaded())
            world.GetSceneManager().UnloadSceneAsync(*yard);
        // Lets the unload finish, so the next case loads a fresh Yard and not a second one beside
        // the old.
        world.Step();
    }
}

// A checker asks every look-up from its teardown hook, so answers are held to the walk halfway
// through a pass that frees many members of one list.
struct Checking : IndexOther {
    // May be left empty, in which case the hook does nothing.
    std::function<void()> check;
    void OnTeardown() override {
        if (check) check();
    }
};

// Many members of one name, one tag and one class leave in one pass: answers match the walk from
// the teardown hooks in the pass, after it, once newcomers join, and once the rest go too, whether
// the places freed are scattered, at the ends, or most of the list (its gaps closed).
TEST_F(ObjectIndexTest, ManyLeavingOneListInAPassAnswerAsTheWalkThroughout) {
    // The function gets an object's place in the row and the row's length, and says whether that
    // object leaves.
    struct Case {
        const char* what;
        bool (*goes)(int place, int count);
    };
    const Case cases[] = {
        {"every fourth", [](int i, int) { return i % 4 == 1; }},
        {"the first and the last", [](int i, int n) { return i == 0 || i == n - 1; }},
        {"all but two", [](int i, int) { return i != 5 && i != 17; }},
        {"all", [](int, int) { return true; }},
    };
    // With 24 objects, "every fourth" frees places 1, 5, 9, 13, 17 and 21, "the first and the
    // last" frees two, and "all but two" leaves just 5 and 17.
    constexpr int Count = 24;
    int checks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GameObject*> made;
        auto make = [&](int n) {
            for (int i = 0; i < n; ++i) {
                GameObject& o = world.CreateGameObject("Gate");
                o.SetTag("Enemy");
                // The hook refers to the test's counter and to the fixture. Each round destroys
                // its objects before it ends, so no hook is left to run after the counter is gone.
                o.AddComponent<Checking>().check = [&] {
                    ++checks;
                    ExpectAsWalk();
                };
                made.push_back(&o);
            }
        };
        make(Count);
        for (int i = 0; i < Count; ++i)
            if (c.goes(i, Count)) world.Destroy(*made[static_cast<std::size_t>(i)]);
        // The destroys above were only asked for; this step carries them out in one pass, and the
        // hooks check the answers while it runs.
        world.Step();
        ExpectAsWalk();
        // Newcomers arrive after places were freed, and must still rank behind the survivors.
        make(5);
        ExpectAsWalk();
        // The fixture's scenes use other names, so "Gate" picks out just the objects made here:
        // the survivors and the five newcomers.
        for (const Handle<GameObject>& o : Living())
            if (o->Name() == "Gate") world.Destroy(*o);
        world.Step();
        ExpectAsWalk();
        if (HasFailure()) return;
    }
    // Every object made is torn down once and checks once: four rounds of 24 + 5 give 116. A lower
    // count would mean that hooks were missed and the checks in them never ran.
    EXPECT_EQ(checks, 4 * (Count + 5));
    for (const auto& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

TEST_F(ObjectIndexTest, NamesAndTagsFollowTheirChangesAndALoadCountsFromTheFrameItIsBuilt) {
    GameObject& gate = world.CreateGameObject("Gate");
    EXPECT_EQ(world.Find("Gate"), &gate);
    gate.SetName("Door");
    // A rename must both drop the old name and add the new one, so both are asked for.
    EXPECT_EQ(world.Find("Gate"), nullptr);
    EXPECT_EQ(world.Find("Door"), &gate);
    gate.SetTag("Enemy");
    EXPECT_EQ(world.FindWithTag("Enemy"), &gate);
    gate.SetTag("Player");
    EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(world.FindWithTag("Player"), &gate);
    EXPECT_EQ(world.FindWithTag("Nobody"), nullptr);

    world.GetRegistry().Register("Late", [](Engine::Scene& scene) { scene.CreateGameObject("Latecomer"); });
    auto load = world.GetSceneManager().LoadSceneAsync("Late");
    while (!load->IsDone()) {
        // Until the load is done, the object must not show up, however many frames that takes.
        EXPECT_EQ(world.Find("Latecomer"), nullptr);
        world.Step();
    }
    EXPECT_NE(world.Find("Latecomer"), nullptr);
}

}  // namespace
