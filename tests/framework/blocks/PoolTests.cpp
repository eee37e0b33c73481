/*
 * Exercises a pool that hands out copies of an inactive template, or adopted children, and takes
 * them back for reuse. A pool sets itself up at its first spawn or on an explicit call, so the
 * tests assign template, type and count before either. Spawning moves a member from the inactive
 * to the spawned side, and returning it does the reverse. The edge cases are a pool with no member
 * left, a double return, a destroyed member, a copied pool and an unloading scene. Activation
 * hooks write into a vector that has to outlive the world.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace QuorvexVR::Application::Pools {
namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

// Writes "+name" on activation and "-name" on deactivation into a shared trace.
class ActivationTrace : public Engine::Component {
public:
    // Not owned. The pointer is set on the template, and the traces the tests expect carry clone
    // names, so the copies write into the same vector. While it is null, both hooks do nothing.
    std::vector<std::string>* trace = nullptr;
    void OnActivate() override {
        if (trace) trace->push_back("+" + Name());
    }
    void OnDeactivate() override {
        if (trace) trace->push_back("-" + Name());
    }
};

// Gives each test a fresh world with an inactive template and a pool that is configured but not
// yet set up.
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::Clear();
        prototype = &world.CreateGameObject("Bullet");
        // Switched off before the components are added, so the template itself writes no "+Bullet"
        // into the trace. A later test expects one clone's activation as the sole entry.
        prototype->SetActive(false);
        prototype->AddComponent<PoolMember>();
        prototype->AddComponent<ActivationTrace>().trace = &trace;
        poolObject = &world.CreateGameObject("Pool");
        pool = &poolObject->AddComponent<Pool>();
        // Type and maxCount keep their defaults. The tests on this fixture count on those giving a
        // fixed pool of three.
        pool->memberTemplate.Reset(prototype->GetComponent<PoolMember>());
    }

    GameObject* SpawnAt(float x) { return pool->Spawn(Vector3(x, 0, 0), Quaternion(1, 0, 0, 0)); }
    // Dereferences without a check, so the object must carry a PoolMember. Copies of the template
    // do.
    static PoolMember& MemberOf(GameObject* o) { return *o->GetComponent<PoolMember>(); }

    std::vector<std::string> trace;  // outlives the world, whose teardown still writes into it
    Engine::World world;
    GameObject* prototype = nullptr;
    GameObject* poolObject = nullptr;
    Pool* pool = nullptr;
};

TEST_F(PoolTest, AFixedPoolOfThreeGivesThreeThenNoneAndAReturnedMemberServesTheNextSpawn) {
    GameObject* a = SpawnAt(1);
    GameObject* b = SpawnAt(2);
    GameObject* c = SpawnAt(3);
    // Stops the test here on a null result, because the pointers are dereferenced below.
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    EXPECT_TRUE(a->ActiveSelf() && b->ActiveSelf() && c->ActiveSelf());
    EXPECT_EQ(a->Name(), "Bullet(Clone)");
    EXPECT_EQ(a->Parent(), poolObject);
    EXPECT_EQ(a->GetTransform().Position(), Vector3(1, 0, 0));

    // A fixed pool answers a fourth request with null instead of taking back a member in use. That
    // b still stands at x = 2 shows it was not moved by the failed request.
    EXPECT_EQ(SpawnAt(4), nullptr);
    EXPECT_EQ(pool->SpawnedCount(), 3u);
    EXPECT_EQ(b->GetTransform().Position(), Vector3(2, 0, 0));

    // After this return b is the one inactive member, so the next spawn has to pick it. Its
    // position must then be 5, not the 2 left over from its first use.
    pool->DeSpawn(MemberOf(b));
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(SpawnAt(5), b);
    EXPECT_EQ(b->GetTransform().Position(), Vector3(5, 0, 0));
}

// Fills a pool of three and asks for a fourth. The queue type takes back index 0, the oldest one
// out, and the stack type index 2, the newest.
TEST(RecyclingPool, WithEveryMemberOutItTakesBackTheOldestOrTheNewest) {
    struct Case {
        Pool::PoolType type;
        int reused;  // index of the spawn that is taken back
    };
    for (const Case& c : {Case{Pool::PoolType::RecyclingQueue, 0}, Case{Pool::PoolType::RecyclingStack, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Declared before the world so that it is destroyed after it, as deactivations during
        // teardown still write here.
        std::vector<std::string> events;
        Engine::World w;
        GameObject& tmpl = w.CreateGameObject("Fx");
        tmpl.SetActive(false);
        tmpl.AddComponent<PoolMember>();
        tmpl.AddComponent<ActivationTrace>().trace = &events;
        Pool& p = w.CreateGameObject("Pool").AddComponent<Pool>();
        p.Type = c.type;
        p.memberTemplate.Reset(tmpl.GetComponent<PoolMember>());

        std::vector<GameObject*> out;
        for (int i = 0; i < 3; ++i) out.push_back(p.Spawn(Vector3(0), Quaternion(1, 0, 0, 0)));
        // Drops the three "+" entries of the first spawns, so that the comparison below covers the
        // fourth spawn alone.
        events.clear();
        GameObject* again = p.Spawn(Vector3(9, 0, 0), Quaternion(1, 0, 0, 0));
        EXPECT_EQ(again, out[static_cast<std::size_t>(c.reused)]);
        // Its components see the end of the old use before the new one.
        EXPECT_EQ(events, (std::vector<std::string>{"-Fx(Clone)", "+Fx(Clone)"}));
        // Recycling returns one member and spawns it again, so the count stays at three.
        EXPECT_EQ(p.SpawnedCount(), 3u);
        EXPECT_EQ(again->GetTransform().Position(), Vector3(9, 0, 0));
    }
}

TEST_F(PoolTest, ARecyclingStackOfFewerAdoptedChildrenThanItsCountRecyclesTheNewestOut) {
    Pool& adopted = world.CreateGameObject("Adopting").AddComponent<Pool>();
    adopted.Type = Pool::PoolType::RecyclingStack;
    // The pool makes no copies and takes its existing children as members instead. maxCount is
    // then an upper bound: two children qualify here, although three would fit.
    adopted.shouldInstantiate = false;
    adopted.maxCount = 3;
    GameObject& first = adopted.GetGameObject().CreateChild("First");
    first.AddComponent<PoolMember>();
    GameObject& plain = adopted.GetGameObject().CreateChild("NoMember");
    GameObject& second = adopted.GetGameObject().CreateChild("Second");
    second.AddComponent<PoolMember>();

    // Children, type and count are in place before this call, since a pool that is set up ignores
    // later set-ups. Calling it directly lets the test look at the members before any spawn.
    adopted.Initialize();
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_FALSE(second.ActiveSelf());
    EXPECT_TRUE(plain.ActiveSelf());  // no member: left alone
    EXPECT_EQ(adopted.InactiveCount(), 2u);
    EXPECT_EQ(first.GetComponent<PoolMember>()->Pool(), &adopted);

    EXPECT_EQ(adopted.Spawn(Vector3(0), Quaternion(1, 0, 0, 0)), &first);  // child order
    EXPECT_EQ(adopted.Spawn(Vector3(0), Quaternion(1, 0, 0, 0)), &second);
    // Both members are out and the count of three is not reached, yet no third one is made. The
    // stack takes back the newest, which is second.
    EXPECT_EQ(adopted.Spawn(Vector3(0), Quaternion(1, 0, 0, 0)), &second);
    EXPECT_EQ(adopted.SpawnedCount(), 2u);
}

TEST_F(PoolTest, AMemberReturnedTwiceIsQueuedOnceSoItNeverServesTwoUsers) {
    // All three members go out first, so that the inactive side holds just what the two returns
    // put there.
    GameObject* a = SpawnAt(0);
    SpawnAt(0);
    SpawnAt(0);
    pool->DeSpawn(MemberOf(a));
    pool->DeSpawn(MemberOf(a));
    EXPECT_TRUE(Engine::Log::Contains("Bullet(Clone) is not out of the pool on Pool; the return is ignored."));
    EXPECT_EQ(pool->InactiveCount(), 1u);

    // One accepted return serves one spawn. Had the second return been queued as well, the last
    // call would hand out a again while it is in use.
    EXPECT_EQ(SpawnAt(0), a);
    EXPECT_EQ(SpawnAt(0), nullptr);
}

TEST_F(PoolTest, TheFirstSpawnSetsThePoolUpOnceAndLaterSetUpsChangeNothing) {
    EXPECT_FALSE(pool->IsInitialized());
    // Assigning the template creates nothing. The children appear with the first spawn.
    EXPECT_TRUE(poolObject->Children().empty());
    ASSERT_NE(SpawnAt(0), nullptr);
    EXPECT_TRUE(pool->IsInitialized());
    // A second run of the set-up would leave six children instead of three.
    pool->Initialize();
    EXPECT_EQ(poolObject->Children().size(), 3u);
    EXPECT_EQ(pool->SpawnedCount() + pool->InactiveCount(), 3u);
    // The adopted copies of an inactive template were never activated before their first spawn.
    EXPECT_EQ(trace, std::vector<std::string>{"+Bullet(Clone)"});
}

TEST_F(PoolTest, APoolWithoutATemplateLogsAndGivesNone) {
    // Clears the reference that the fixture set, before the first spawn triggers the set-up.
    pool->memberTemplate.Reset();
    EXPECT_EQ(SpawnAt(0), nullptr);
    EXPECT_TRUE(Engine::Log::Contains("Pool on Pool has no member template; it holds no members."));
}

TEST_F(PoolTest, ADestroyedMemberDropsOutInsteadOfBeingHandedOut) {
    pool->Initialize();
    GameObject* a = SpawnAt(0);
    world.Destroy(*a);
    // The test runs a step after Destroy before it relies on the object being gone.
    world.Step();
    GameObject* b = SpawnAt(0);
    GameObject* c = SpawnAt(0);
    ASSERT_TRUE(b && c);
    // Three members less the destroyed one leave two. The pool makes no replacement, so the third
    // request gets null.
    EXPECT_EQ(SpawnAt(0), nullptr);
    EXPECT_EQ(pool->SpawnedCount(), 2u);
}

// A look-up by type sees a member from the moment it is spawned to the moment it is returned, in
// the pool's order of children, whichever member went out first.
TEST_F(PoolTest, SpawnsAndReturnsChangeWhatALookUpFindsAtOnce) {
    // Looks up without the flag for inactive objects, which leaves out the template and the
    // members waiting in the pool. Each call fills a new vector.
    auto out = [&] {
        std::vector<PoolMember*> found;
        world.FindObjectsOfType<PoolMember>(found);
        return found;
    };
    EXPECT_TRUE(out().empty());
    GameObject* a = SpawnAt(1);
    GameObject* b = SpawnAt(2);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(out(), (std::vector<PoolMember*>{&MemberOf(a), &MemberOf(b)}));
    pool->DeSpawn(MemberOf(a));
    EXPECT_EQ(out(), std::vector<PoolMember*>{&MemberOf(b)});
    EXPECT_EQ(world.FindObjectOfType<PoolMember>(), &MemberOf(b));
    GameObject* c = SpawnAt(3);
    ASSERT_NE(c, nullptr);
    // The third spawn may be served by a again or by the member not used so far, and the test
    // accepts both. Results come in child order, so the pair is swapped when c stands before b.
    std::vector<PoolMember*> expected{&MemberOf(b), &MemberOf(c)};
    if (c->GetTransform().GetSiblingIndex() < b->GetTransform().GetSiblingIndex()) std::swap(expected[0], expected[1]);
    EXPECT_EQ(out(), expected);
    std::vector<PoolMember*> all;
    world.FindObjectsOfType<PoolMember>(all, true);
    EXPECT_EQ(all.size(), 4u);  // the template and the three members
}

}  // namespace
}  // namespace QuorvexVR::Application::Pools

namespace QuorvexVR::Application::Pools {
namespace {

TEST(PoolCopy, ACopiedPoolMakesItsMembersFromTheCopiedTemplate) {
    Engine::World world;
    Engine::GameObject& turret = world.CreateGameObject("Turret");
    Engine::GameObject& ammo = turret.CreateChild("Ammo");
    ammo.SetActive(false);
    ammo.AddComponent<PoolMember>();
    Pool& pool = turret.AddComponent<Pool>();
    // The template lies inside the turret's own hierarchy. Copying the turret must therefore point
    // the copied pool at the copied child, not at this one.
    pool.memberTemplate.Reset(ammo.GetComponent<PoolMember>());

    Engine::GameObject* copy = world.Instantiate(turret);
    ASSERT_NE(copy, nullptr);
    Pool* copiedPool = copy->GetComponent<Pool>();
    ASSERT_NE(copiedPool, nullptr);
    // Ammo is the sole child at this point, because neither pool has been set up and made members
    // yet.
    Engine::GameObject* copiedAmmo = copy->Children().front();
    EXPECT_EQ(copiedPool->memberTemplate.Get(), copiedAmmo->GetComponent<PoolMember>());
    EXPECT_FALSE(copiedPool->IsInitialized());
    // The copy's own members, not the original's.
    ammo.SetName("OriginalAmmo");
    Engine::GameObject* spawned = copiedPool->Spawn(Engine::Vector3(0), Engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->Name(), "Ammo(Clone)");
    EXPECT_EQ(spawned->Parent(), copy);
}

// Spawns from its pool when it is switched off, as an enemy leaving a death effect does.
class SpawnOnDeactivate : public Engine::Component {
public:
    Engine::Ref<Pool> pool;
    // Both counters belong to the test and must be set before the object is deactivated, as the
    // hook increments through them without a check.
    int* tries = nullptr;
    int* given = nullptr;
    void OnDeactivate() override {
        // Counted before the pool is looked up, so an attempt is recorded even if the pool is
        // already gone.
        ++*tries;
        if (Pool* p = pool.Get(); p && p->Spawn(Vector3(0), Quaternion(1, 0, 0, 0))) ++*given;
    }
};

TEST(PoolUnload, APoolHandsOutNothingWhileItsSceneUnloads) {
    std::vector<std::string> trace;
    // The counters and the trace are declared before the world, because components in it hold
    // pointers to them until it is torn down.
    int tries = 0, given = 0;
    Engine::World world;
    world.GetRegistry().Register("Level", [&](Engine::Scene& scene) {
        GameObject& prototype = scene.CreateGameObject("Effect");
        prototype.SetActive(false);
        prototype.AddComponent<PoolMember>();
        prototype.AddComponent<ActivationTrace>().trace = &trace;
        Pool& pool = scene.CreateGameObject("Effects").AddComponent<Pool>();
        pool.memberTemplate.Reset(prototype.GetComponent<PoolMember>());
        auto& leaver = scene.CreateGameObject("Enemy").AddComponent<SpawnOnDeactivate>();
        leaver.pool.Reset(&pool);
        leaver.tries = &tries;
        leaver.given = &given;
    });
    Engine::Scene* level = world.GetSceneManager().LoadScene("Level");
    ASSERT_NE(level, nullptr);
    world.Step();
    world.GetSceneManager().UnloadSceneAsync(*level);
    // Unloading is asynchronous, so a few frames are run for it to finish before the results are
    // read.
    world.RunFrames(3);
    // Proves that the hook ran during the unload. Without it, zero spawns given would say nothing
    // about the pool.
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(given, 0);
    EXPECT_EQ(trace, std::vector<std::string>{}) << "no member came to life";
}

}  // namespace
}  // namespace QuorvexVR::Application::Pools
