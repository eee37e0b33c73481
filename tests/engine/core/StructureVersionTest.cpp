/*
 * Checks that version counters on the world, its scenes and its objects change exactly when the
 * structure they cover does. The fixture builds a small stage, takes a snapshot of the counters
 * before a change and another after it, and compares the set of names whose counters differ with
 * the expected set. The snapshots read objects through stored pointers, so these have to be
 * refreshed after a reload and not used once an object is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/core/SceneManager.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::GameObject;

namespace {

// Empty on purpose: the tests need only a component type they can add, look up and destroy.
struct Tracked : Engine::Component {};

// A scene of two hierarchies: Rig > Arm > Hand (the hand carries a tracked component), and Other.
class StructureVersions : public WorldTest {
public:
    StructureVersions() {
        world.GetRegistry().Register("Stage", [](Engine::Scene& scene) {
            GameObject& rig = scene.CreateGameObject("Rig");
            // CreateChild returns the new child, so each call in the chain goes one level deeper
            // and the component ends up on Hand.
            rig.CreateChild("Arm").CreateChild("Hand").AddComponent<Tracked>();
            scene.CreateGameObject("Other");
        });
        world.GetRegistry().Register("Side", [](Engine::Scene& scene) { scene.CreateGameObject("Bystander"); });
        Load();
        // Lets the first frame after loading pass, so that no work left over from it is counted as
        // a change by a test.
        world.Step();
    }
    // Refreshes all the stored pointers, so it must run after each unload before Object or
    // Versions is used again. Roots come in the order the builder made them, which is why index 0
    // is Rig and index 1 is Other.
    void Load() {
        stage = world.GetSceneManager().LoadScene("Stage");
        side = world.GetSceneManager().LoadScene("Side");
        GameObject* rig = stage->RootObjects()[0];
        GameObject* arm = rig->Children()[0];
        objects = {{"Rig", rig}, {"Arm", arm}, {"Hand", arm->Children()[0]}, {"Other", stage->RootObjects()[1]}};
    }
    // A name that is not in the map throws instead of adding a null entry.
    GameObject& Object(const std::string& name) { return *objects.at(name); }
    // Every version there is to watch, by what it belongs to.
    std::map<std::string, std::uint64_t> Versions() {
        // The "scene " prefix keeps the scenes' keys apart from the object names that share the
        // map.
        std::map<std::string, std::uint64_t> v{{"world", world.StructureVersion()},
                                              {"scene Stage", stage->StructureVersion()},
                                              {"scene Side", side->StructureVersion()}};
        // Reads through each stored pointer, so it must not be called after one of these objects
        // has been freed.
        for (const auto& [name, object] : objects) v[name] = object->HierarchyVersion();
        return v;
    }
    // Names whose version differs in any way; how far it moved does not matter. A name missing
    // from the second snapshot is left out and not reported as changed.
    static std::set<std::string> Changed(const std::map<std::string, std::uint64_t>& before,
                                         const std::map<std::string, std::uint64_t>& after) {
        std::set<std::string> changed;
        for (const auto& [what, version] : before) {
            auto it = after.find(what);
            if (it != after.end() && it->second != version) changed.insert(what);
        }
        return changed;
    }
    Engine::Scene* stage = nullptr;
    Engine::Scene* side = nullptr;
    std::map<std::string, GameObject*> objects;
};

using Changes = std::set<std::string>;

TEST_F(StructureVersions, EachChangeMovesTheVersionsOfWhatItReachesAndNoOthers) {
    // A change to Hand reaches Hand itself, each ancestor up to the root, its scene and the world.
    // Other and the side scene stay as they were.
    const Changes hand{"world", "scene Stage", "Rig", "Arm", "Hand"};
    // Without Hand: a new child under Arm changes Arm and what is above it, but not its existing
    // children.
    const Changes arm{"world", "scene Stage", "Rig", "Arm"};
    struct Case {
        const char* what;
        std::function<void(StructureVersions&)> change;
        Changes changed;
    };
    // The expected set follows what a change touches. Moving Hand from Arm to Other, for example,
    // changes both the chain it leaves (Arm, Rig) and the one it joins (Other), while turning Arm
    // off also reaches down to Hand, whose effective state changes.
    const Case cases[] = {
        {"a child made under the arm", [](StructureVersions& f) { f.Object("Arm").CreateChild("Finger"); }, arm},
        {"the hand deactivated", [](StructureVersions& f) { f.Object("Hand").SetActive(false); }, hand},
        {"the arm deactivated, which turns the hand off", [](StructureVersions& f) { f.Object("Arm").SetActive(false); }, hand},
        {"the hand moved under another root",
         [](StructureVersions& f) { f.Object("Hand").SetParent(&f.Object("Other")); },
         {"world", "scene Stage", "Rig", "Arm", "Hand", "Other"}},
        {"the hand moved to the scene's roots", [](StructureVersions& f) { f.Object("Hand").SetParent(nullptr); }, hand},
        {"a component added to the hand", [](StructureVersions& f) { f.Object("Hand").AddComponent<Tracked>(); }, hand},
        {"the hand's component destroyed, skipped by look-ups at once",
         [](StructureVersions& f) { f.world.Destroy(*f.Object("Hand").GetComponent<Tracked>()); }, hand},
        {"the hand renamed", [](StructureVersions& f) { f.Object("Hand").SetName("Palm"); }, hand},
        {"the hand tagged", [](StructureVersions& f) { f.Object("Hand").SetTag("Player"); }, hand},
        {"the hand put on another layer", [](StructureVersions& f) { f.Object("Hand").SetLayer(5); }, hand},
        {"a root made in the stage", [](StructureVersions& f) { f.stage->CreateGameObject("New"); }, {"world", "scene Stage"}},
        {"the other root moved to the side scene",
         [](StructureVersions& f) { f.world.GetSceneManager().MoveGameObjectToScene(f.Object("Other"), *f.side); },
         {"world", "scene Stage", "scene Side", "Other"}},
        // Not structure: poses, enabled flags, settings that are already so, frames that change nothing.
        {"the hand moved in space", [](StructureVersions& f) { f.Object("Hand").GetTransform().SetPosition({1, 2, 3}); }, {}},
        {"the hand's component disabled", [](StructureVersions& f) { f.Object("Hand").GetComponent<Tracked>()->SetEnabled(false); }, {}},
        {"the hand activated while active", [](StructureVersions& f) { f.Object("Hand").SetActive(true); }, {}},
        {"the arm given the parent it has", [](StructureVersions& f) { f.Object("Arm").SetParent(&f.Object("Rig")); }, {}},
        {"the hand given the layer it has", [](StructureVersions& f) { f.Object("Hand").SetLayer(0); }, {}},
        {"a frame", [](StructureVersions& f) { f.world.Step(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StructureVersions& f = *this;
        // Each case starts from the built stage.
        world.GetSceneManager().UnloadSceneAsync("Stage");
        // Both scenes go, because one case moves Other into Side and the next case must not find
        // it there.
        world.GetSceneManager().UnloadSceneAsync("Side");
        // The unloads are carried out here, and the stored pointers dangle until Load replaces
        // them.
        world.Step();
        Load();
        const auto before = Versions();
        c.change(f);
        // No frame passes between the two snapshots except in the case that steps one itself, so
        // each change has to show at once.
        EXPECT_EQ(Changed(before, Versions()), c.changed);
    }
}

TEST_F(StructureVersions, ADestroyedObjectChangesItsAncestorsAtTheEndOfTheFrame) {
    const auto before = Versions();
    world.Destroy(Object("Hand"));
    // Nothing moves at the call, unlike destroying a component, which the table above expects to
    // show immediately.
    EXPECT_EQ(Changed(before, Versions()), Changes{});
    // Taken one by one because a full snapshot after the step would read the freed Hand.
    const std::uint64_t rig = Object("Rig").HierarchyVersion(), other = Object("Other").HierarchyVersion();
    const std::uint64_t version = world.StructureVersion();
    world.Step();
    EXPECT_EQ(world.Find("Hand"), nullptr);
    EXPECT_NE(Object("Rig").HierarchyVersion(), rig);
    // Other is in the same scene but not above Hand, so being in a changed scene does not alter
    // its version.
    EXPECT_EQ(Object("Other").HierarchyVersion(), other);
    EXPECT_NE(world.StructureVersion(), version);
}

TEST_F(StructureVersions, LoadingAndUnloadingAScene) {
    world.GetRegistry().Register("Extra", [](Engine::Scene& scene) { scene.CreateGameObject("Extra"); });
    const auto before = Versions();
    auto load = world.GetSceneManager().LoadSceneAsync("Extra");
    world.RunUntil([&] { return load->IsDone(); }, 10);
    // Extra is not among the watched scenes, so only the world may differ; Stage, Side and their
    // objects keep their versions.
    EXPECT_EQ(Changed(before, Versions()), Changes{"world"});
    // A fresh baseline, so the change made by the load is not counted again for the unload.
    const auto loaded = Versions();
    auto unload = world.GetSceneManager().UnloadSceneAsync("Extra");
    // Look-ups stop seeing it as soon as it is asked to go.
    EXPECT_EQ(Changed(loaded, Versions()), Changes{"world"});
    world.RunUntil([&] { return unload->IsDone(); }, 10);
    EXPECT_EQ(world.Find("Extra"), nullptr);
}

}  // namespace
