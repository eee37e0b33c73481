/*
 * Steps a real world frame by frame to check how scenes load, unload, become active and keep their
 * roots in order. Each test starts with "Persistent" already loaded; most then bring in "Level"
 * and step the world until the request settles. Hooks of recorded objects go to the fixture's
 * trace and scene notifications to events, so a test can compare the exact order of what happened.
 * Where an object or scene may be freed, handles or look-ups by name are checked instead of raw
 * pointers.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::GameObject;

namespace {

class Scenes : public WorldTest {
protected:
    Scenes() {
        world.GetRegistry().Register("Level", [this](Engine::Scene& scene) {
            GameObject& root = scene.CreateGameObject("LevelRoot");
            Record(root, "Root");
            Record(root.CreateChild("Child"), "Child");
        });
        world.GetRegistry().Register("Persistent", [](Engine::Scene& scene) { scene.CreateGameObject("Keeper"); });
        // Loaded before the two handlers below are attached, so events holds no "loaded
        // Persistent" and a test can compare the whole trace with just "loaded Level". Being the
        // first scene loaded also makes it the active one.
        world.GetSceneManager().LoadScene("Persistent");
        // Must exist before the lambdas below copy the pointer. They share ownership because the
        // inherited world, which holds them, is destroyed after this class's own members; a plain
        // reference to events would dangle by then.
        events = std::make_shared<Trace>();
        world.GetSceneManager().SceneLoaded += Engine::Delegate<Engine::Scene&, Engine::LoadSceneMode>::Make(
            this, nullptr, [e = events](Engine::Scene& s, Engine::LoadSceneMode) { e->push_back("loaded " + s.Name()); });
        world.GetSceneManager().SceneUnloaded += Engine::Delegate<Engine::Scene&>::Make(
            this, nullptr, [e = events](Engine::Scene& s) { e->push_back("unloaded " + s.Name()); });
    }
    std::shared_ptr<Trace> events;
};

TEST_F(Scenes, LoadHeldAtNinetyPercentUntilActivationIsAllowed) {
    auto op = world.GetSceneManager().LoadSceneAsync("Level");
    // Set before the first frame, while the load cannot have activated yet.
    op->SetAllowSceneActivation(false);
    world.RunFrames(10);
    // Ten frames go by and the progress still stands at 0.9, so it is the missing permission that
    // holds the load and not a lack of time. Until activation the scene cannot be found by name
    // either.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(world.GetSceneManager().GetSceneByName("Level"), nullptr);

    // Starts as true so that a handler that never runs fails the test as surely as one that runs
    // too late.
    bool doneSeenInLoaded = true;
    world.GetSceneManager().SceneLoaded += Engine::Delegate<Engine::Scene&, Engine::LoadSceneMode>::Make(
        this, &doneSeenInLoaded, [&](Engine::Scene&, Engine::LoadSceneMode) { doneSeenInLoaded = op->IsDone(); });
    op->SetAllowSceneActivation(true);
    // One step is enough for activation, the loaded notification and completion, in that order.
    world.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_FALSE(doneSeenInLoaded);  // the notification comes before the operation reads done
    EXPECT_EQ(*events, Trace{"loaded Level"});
    // Creation goes through the whole hierarchy, parent before child, before the first object is
    // activated. Swapping to create and activate object by object would put Root.OnActivate ahead
    // of Child.OnCreate.
    EXPECT_EQ(trace, (Trace{"Root.OnCreate", "Child.OnCreate", "Root.OnActivate", "Child.OnActivate"}));
}

// Finds, when it is created and when it is activated, an object its own scene built after it.
struct Seeker : Engine::Component {
    // One entry per hook, such as "OnCreate tag type" when both look-ups succeed or "OnCreate - -"
    // when neither does.
    std::vector<std::string> found;
    void Look(const char* hook) {
        const GameObject* byTag = GetWorld().FindWithTag("Player");
        const auto* byType = GetWorld().FindObjectOfType<Recorder>();
        found.push_back(std::string(hook) + (byTag ? " tag" : " -") + (byType ? " type" : " -"));
    }
    void OnCreate() override { Look("OnCreate"); }
    void OnActivate() override { Look("OnActivate"); }
};

TEST_F(Scenes, ObjectsOfAFreshSceneFindEachOtherWhileTheyAreCreated) {
    Seeker* seeker = nullptr;
    world.GetRegistry().Register("Track", [&](Engine::Scene& scene) {
        // The seeker is added before the player exists. If its OnCreate ran inside AddComponent it
        // would note "OnCreate - -"; the expected entries show that the hooks wait until the
        // builder has returned.
        seeker = &scene.CreateGameObject("Seeker").AddComponent<Seeker>();
        GameObject& player = scene.CreateGameObject("Player");
        player.SetTag("Player");
        Record(player, "Player");
    });
    world.GetSceneManager().LoadScene("Track");
    ASSERT_NE(seeker, nullptr);
    EXPECT_EQ(seeker->found, (std::vector<std::string>{"OnCreate tag type", "OnActivate tag type"}));
}

TEST_F(Scenes, UnloadRunsEveryDeactivateThenEveryTeardownThenNotifiesAndFrees) {
    auto load = world.GetSceneManager().LoadSceneAsync("Level");
    world.RunUntil([&] { return load->IsDone(); }, 10);
    // Handles can still be asked after their target is freed, which raw pointers could not; the
    // checks at the end rely on it.
    Engine::Handle<Engine::Scene> scene(world.GetSceneManager().GetSceneByName("Level"));
    Engine::Handle<GameObject> root(world.Find("LevelRoot"));
    // Lets the loaded scene run a frame, then the trace is emptied so that only hooks from the
    // unload onward are compared.
    world.Step();
    trace.clear();
    auto unload = world.GetSceneManager().UnloadSceneAsync("Level");
    world.Step();
    // Apart from ticks, which the scene may still get in this frame, nothing but deactivations and
    // teardowns may be recorded. The order is compared further down, once the ticks are filtered
    // out.
    EXPECT_EQ(Only("OnDeactivate").size() + Only("OnTeardown").size(), trace.size() - Only("Tick").size());
    Trace hooks;
    for (const auto& t : trace)
        if (t.find("Tick") == std::string::npos) hooks.push_back(t);
    // Both objects are deactivated before either is torn down, so a teardown never meets a sibling
    // or child that is still active. Within each pass the parent goes first.
    EXPECT_EQ(hooks, (Trace{"Root.OnDeactivate", "Child.OnDeactivate", "Root.OnTeardown", "Child.OnTeardown"}));
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(events->back(), "unloaded Level");
    EXPECT_FALSE(scene);
    EXPECT_FALSE(root);
}

TEST_F(Scenes, FailedRequestsLogAndEndAsFailedAtTheirNextStep) {
    struct Case {
        const char* what;
        // A callable rather than a ready operation, because the request has to be made inside the
        // loop, after the log is cleared; otherwise the line found could belong to another case.
        std::function<std::shared_ptr<Engine::AsyncOperation>()> request;
        const char* line;
    };
    const std::vector<Case> cases{
        {"unknown load", [&] { return world.GetSceneManager().LoadSceneAsync("Nowhere"); },
         "Scene \"Nowhere\" cannot be loaded: no scene of that name is registered."},
        {"unload not loaded", [&] { return world.GetSceneManager().UnloadSceneAsync("Level"); },
         "Scene \"Level\" cannot be unloaded: it is not loaded."},
    };
    for (const auto& c : cases) {
        Engine::Log::Clear();
        auto op = c.request();
        int completed = 0;
        // Attaching after the request has returned is early enough: a failed request logs at once
        // but completes only in the next step, so the handler still sees it.
        op->Completed += Engine::Delegate<Engine::AsyncOperation&>::Make(&completed, nullptr,
                                                                        [&](Engine::AsyncOperation&) { ++completed; });
        EXPECT_TRUE(Engine::Log::Contains(c.line)) << c.what;
        world.Step();
        EXPECT_TRUE(op->IsDone()) << c.what;
        EXPECT_TRUE(op->Failed()) << c.what;
        // Exactly one notification; a count of 0 would leave a waiting caller hanging and 2 would
        // run its continuation twice.
        EXPECT_EQ(completed, 1) << c.what;
    }
}

TEST_F(Scenes, SecondUnloadOfTheSameSceneFailsInsteadOfRacingTheFirst) {
    auto load = world.GetSceneManager().LoadSceneAsync("Level");
    world.RunUntil([&] { return load->IsDone(); }, 10);
    auto first = world.GetSceneManager().UnloadSceneAsync("Level");
    // Asked for before any step, so the first request is still pending and the scene is still
    // loaded.
    auto second = world.GetSceneManager().UnloadSceneAsync("Level");
    world.Step();
    EXPECT_FALSE(first->Failed());
    EXPECT_TRUE(second->Failed());
    // Level has two recorded objects, Root and Child. Had both requests run, there would be four
    // entries.
    EXPECT_EQ(Only("OnTeardown").size(), 2u);  // each object torn down once
}

TEST_F(Scenes, RootMovedToAnotherSceneOutlivesItsOriginalScene) {
    auto load = world.GetSceneManager().LoadSceneAsync("Level");
    world.RunUntil([&] { return load->IsDone(); }, 10);
    GameObject* root = world.Find("LevelRoot");
    Engine::Scene* keeper = world.GetSceneManager().GetSceneByName("Persistent");
    // Child has a parent, so it is not a root and the move is refused. Moving it alone would split
    // a hierarchy over two scenes.
    EXPECT_FALSE(world.GetSceneManager().MoveGameObjectToScene(*root->Children()[0], *keeper));
    ASSERT_TRUE(world.GetSceneManager().MoveGameObjectToScene(*root, *keeper));
    Engine::Handle<GameObject> kept(root);
    world.GetSceneManager().UnloadSceneAsync("Level");
    // Time enough for the unload to go through. LevelRoot was the only root of Level and took
    // Child with it, so the unload finds nothing to tear down.
    world.RunFrames(2);
    EXPECT_TRUE(kept);
    EXPECT_EQ(&kept->GetScene(), keeper);
    EXPECT_TRUE(Only("OnTeardown").empty());
}

TEST_F(Scenes, ActiveSceneIsTheFirstLoadedUntilSetAndPassesOnWhenUnloaded) {
    auto& sm = world.GetSceneManager();
    EXPECT_EQ(sm.GetActiveScene()->Name(), "Persistent");
    auto load = sm.LoadSceneAsync("Level");
    world.RunUntil([&] { return load->IsDone(); }, 10);
    ASSERT_TRUE(sm.SetActiveScene(*sm.GetSceneByName("Level")));
    // Objects created through the world, with no scene named, go to the active scene; this is how
    // the change of active scene shows.
    EXPECT_EQ(world.CreateGameObject("Spawned").GetScene().Name(), "Level");
    sm.UnloadSceneAsync("Level");
    world.Step();
    // The active scene has just been unloaded, so the role passes to the one still loaded instead
    // of leaving none.
    EXPECT_EQ(sm.GetActiveScene()->Name(), "Persistent");
}

TEST_F(Scenes, SingleModeLoadMakesTheNewSceneActiveByTheTimeItCompletes) {
    auto& sm = world.GetSceneManager();
    auto load = sm.LoadSceneAsync("Level", Engine::LoadSceneMode::Single);
    // The name is copied inside the handler, because reading the active scene after the run would
    // not tell whether it was already right at completion. It stays empty, and so fails the
    // comparison, if the handler never runs.
    std::string activeAtCompletion;
    load->Completed += Engine::Delegate<Engine::AsyncOperation&>::Make(
        &activeAtCompletion, nullptr, [&](Engine::AsyncOperation&) {
            activeAtCompletion = sm.GetActiveScene() ? sm.GetActiveScene()->Name() : "(none)";
        });
    ASSERT_TRUE(world.RunUntil([&] { return load->IsDone(); }, 10));
    EXPECT_FALSE(load->Failed());
    EXPECT_EQ(activeAtCompletion, "Level");
    EXPECT_EQ(sm.GetActiveScene()->Name(), "Level");
    EXPECT_EQ(world.CreateGameObject("Spawned").GetScene().Name(), "Level");
    // The scene it replaces goes in the frames after.
    ASSERT_TRUE(world.RunUntil([&] { return sm.GetSceneByName("Persistent") == nullptr; }, 10));
    EXPECT_EQ(sm.GetActiveScene()->Name(), "Level");
}

TEST_F(Scenes, AssetReleaseAndCollectionAreCounted) {
    auto& sm = world.GetSceneManager();
    auto op = sm.UnloadUnusedAssets();
    // The request does nothing visible until the world is stepped, like the scene operations.
    EXPECT_FALSE(op->IsDone());
    world.Step();
    EXPECT_TRUE(op->IsDone());
    sm.CollectGarbage();
    EXPECT_EQ(sm.AssetReleases(), 1);
    EXPECT_EQ(sm.GarbageCollections(), 1);
}

TEST_F(Scenes, SameInputsGiveTheSameRun) {
    // Each call builds its own world, but the log is shared, so it is cleared first. The result is
    // returned by value, which keeps the first run's lines when the second run clears the log.
    auto run = [] {
        Engine::Log::Clear();
        Engine::World w;
        w.GetRegistry().Register("S", [](Engine::Scene& s) {
            struct Mover : Engine::Component {
                void Tick() override {
                    GetTransform().Translate(Engine::Vector3(Engine::Time::DeltaTime(), 0, 0));
                    // Logging one frame in seven gives 14 or 15 lines over the 100 frames. Six
                    // decimals make a small drift in the accumulated position show up in the text.
                    if (Engine::Time::FrameCount() % 7 == 0)
                        Engine::Log::Info(fmt::format("{0:.6f}", GetTransform().Position().x));
                }
            };
            s.CreateGameObject("m").AddComponent<Mover>();
        });
        w.GetSceneManager().LoadScene("S");
        w.RunFrames(100);
        return Engine::Log::Lines();
    };
    EXPECT_EQ(run(), run());
}

}  // namespace

namespace {

// Comparing names instead of pointers makes a failed expectation print the actual order. The
// pointers must not be null.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (const GameObject* o : objects) out.push_back(o->Name());
    return out;
}

// Roots leave the scene's lists from anywhere in them (destroyed, parented, moved to another scene)
// while others arrive; the lists stay in hierarchy order throughout.
TEST_F(Scenes, RootsKeepHierarchyOrderWhileTheyComeAndGoFromAnywhere) {
    Engine::Scene& scene = *world.GetSceneManager().LoadScene("Level");
    std::vector<GameObject*> made;
    // The index in made matches the number in the name, so made[2] is R2 throughout.
    for (int i = 0; i < 8; ++i) made.push_back(&scene.CreateGameObject(std::string("R") + std::to_string(i)));
    world.Destroy(*made[1]);
    world.Destroy(*made[4]);
    world.Destroy(*made[5]);
    // Destroyed objects leave the lists when the frame is stepped, not at the call, so the counts
    // below need this step.
    world.Step();
    // R2 leaves the roots without being destroyed, so its slot is given up in a different way from
    // the three before it.
    made[2]->SetParent(made[7]);
    GameObject& late = scene.CreateGameObject("Late");
    EXPECT_EQ(scene.RootCount(), 5 + 1);  // LevelRoot, R0, R3, R6, R7, Late
    EXPECT_EQ(Names(scene.RootObjects()), (std::vector<std::string>{"LevelRoot", "R0", "R3", "R6", "R7", "Late"}));
    std::vector<GameObject*> all;
    // Children follow their parent directly: Child comes right after LevelRoot, and R2 now sits
    // between R7 and Late.
    scene.GetAllObjects(all);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"LevelRoot", "Child", "R0", "R3", "R6", "R7", "R2", "Late"}));

    // Most of the roots go at once; the few left are still found in order, and the scene frees cleanly.
    for (GameObject* o : {made[0], made[3], made[6]}) world.Destroy(*o);
    world.Step();
    // A root that comes back joins at the end, not in its old place, so R2 is listed after Late.
    made[2]->SetParent(nullptr);
    EXPECT_EQ(Names(scene.RootObjects()), (std::vector<std::string>{"LevelRoot", "R7", "Late", "R2"}));
    EXPECT_EQ(world.Find("R2"), made[2]);
    late.SetParent(world.Find("LevelRoot"));
    EXPECT_EQ(scene.RootCount(), 3);
    // The scene reference and the pointers in made dangle once this has run, so the last check
    // goes by name through the world.
    world.GetSceneManager().UnloadSceneAsync(scene);
    world.RunFrames(3);
    EXPECT_EQ(world.Find("R7"), nullptr);
}

// Pooled objects leave the roots for a parent and come back as roots, over and over, at a steady
// size: the gaps they leave are closed as the list fills, and every root keeps its place and slot.
TEST_F(Scenes, RootsRejoiningAtASteadySizeKeepTheirOrder) {
    Engine::Scene& scene = *world.GetSceneManager().LoadScene("Level");
    GameObject& pool = scene.CreateGameObject("Pool");
    std::vector<GameObject*> shots;
    for (int i = 0; i < 6; ++i) shots.push_back(&scene.CreateGameObject(std::string("S") + std::to_string(i)));
    GameObject& last = scene.CreateGameObject("Last");
    // Three roots leave and three return in each round, so the list ends each one at nine roots
    // while 150 gaps open in total.
    for (int round = 0; round < 50; ++round) {
        // The shots leave in the order 1, 3, 4 and return as 3, 1, 4. The differing order shows
        // that arrival decides the place: the list ends with S3, S1, S4, behind the roots that
        // never left.
        for (int i : {1, 3, 4}) shots[static_cast<std::size_t>(i)]->SetParent(&pool);
        for (int i : {3, 1, 4}) shots[static_cast<std::size_t>(i)]->SetParent(nullptr);
    }
    EXPECT_EQ(Names(scene.RootObjects()),
              (std::vector<std::string>{"LevelRoot", "Pool", "S0", "S2", "S5", "Last", "S3", "S1", "S4"}));
    // Each root still leaves from its own slot after the lists were closed under it.
    last.SetParent(&pool);
    shots[2]->SetParent(&pool);
    EXPECT_EQ(Names(scene.RootObjects()), (std::vector<std::string>{"LevelRoot", "Pool", "S0", "S5", "S3", "S1", "S4"}));
    // Nine roots less Last and S2.
    EXPECT_EQ(scene.RootCount(), 7);
}

}  // namespace
