/*
 * Tests how written health values turn into events, and how a destructible object reacts to a
 * death. The first fixture records events as strings, so their kind and order can be compared with
 * a table. In the second, the death of the intact child reaches the component on its parent, which
 * hides the child and takes a broken copy from a pool; ResetDestructible gives the copy back and
 * shows the child again. That chain needs its references set before the owner is activated.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/blocks/DestructibleObject.h"
#include "framework/blocks/ObjectHealth.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace QuorvexVR::Application::Game {
namespace {

using Engine::GameObject;
using Pools::Pool;
using Pools::PoolMember;

class ObjectHealthTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::Clear();
        object = &world.CreateGameObject("Crate");
        health = &object->AddComponent<ObjectHealth>();
        health->onDeath.AddListener([this](GameObject& o) { events.push_back("death:" + o.Name()); });
        health->onDamageReceived.AddListener([this](GameObject& o) { events.push_back("damage:" + o.Name()); });
        health->onLowHealth.AddListener([this](GameObject& o) { events.push_back("low:" + o.Name()); });
    }

    Engine::World world;
    GameObject* object = nullptr;
    ObjectHealth* health = nullptr;
    std::vector<std::string> events;
};

TEST_F(ObjectHealthTest, DamageLowHealthAndDeathFollowTheWrittenValues) {
    // Each row starts from the state the row before it left, so the rows cannot be reordered. The
    // last field is the health read after the events: for a fatal value that is the refilled
    // total, as with -30, which raises only the death event and leaves 100.
    struct Step {
        int value;
        std::vector<std::string> raised;
        int after;
    };
    const std::vector<Step> steps = {
        {25, {"damage:Crate"}, 25},
        {20, {"damage:Crate"}, 20},  // the mark itself is not below it
        {19, {"damage:Crate", "low:Crate"}, 19},
        {10, {"damage:Crate"}, 10},
        {150, {"damage:Crate"}, 150},  // a rise counts as damage received
        {0, {"death:Crate"}, 100},     // a fresh life at full health
        {15, {"damage:Crate"}, 15},    // low health comes once in the component's life
        {-30, {"death:Crate"}, 100},
    };
    EXPECT_EQ(health->Health(), 100);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        // Emptied for each row, so that only the events of this one write are compared.
        events.clear();
        health->SetHealth(s.value);
        EXPECT_EQ(events, s.raised);
        EXPECT_EQ(health->Health(), s.after);
    }
}

TEST_F(ObjectHealthTest, ADeathHandlerSeesTheFatalValueAndTheRefillComesAfter) {
    // Starts at a value the handler could not report, so a handler that never ran would be
    // noticed.
    int seen = 1;
    health->Death().AddListener([&](GameObject&) { seen = health->Health(); });
    // 100 - 120 gives -20, and the handler sees it unclamped. If the refill came before the event,
    // it would read 100 instead.
    health->SetHealth(health->Health() - 120);
    EXPECT_EQ(seen, -20);
    EXPECT_EQ(health->Health(), health->TotalHealth());
}

class DestructibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::Clear();
        GameObject& brokenTemplate = world.CreateGameObject("Broken");
        // The template stays inactive, so it does not count as a broken copy standing in the
        // world.
        brokenTemplate.SetActive(false);
        brokenTemplate.AddComponent<PoolMember>();
        pool = &world.CreateGameObject("BrokenPool").AddComponent<Pool>();
        pool->memberTemplate.Reset(brokenTemplate.GetComponent<PoolMember>());
        // One copy at most, so a single spawn is enough to exhaust the pool.
        pool->maxCount = 1;

        owner = &world.CreateGameObject("Barrel");
        // Inactive until all three references below are set, since the component subscribes to the
        // health it finds there.
        owner->SetActive(false);
        intact = &owner->CreateChild("Intact");
        // Three different coordinates, so a copy placed at the origin or with swapped axes would
        // show.
        intact->GetTransform().SetPosition(Engine::Vector3(3, 1, 2));
        health = &intact->AddComponent<ObjectHealth>();
        destructible = &owner->AddComponent<DestructibleObject>();
        destructible->originalObject.Reset(intact);
        destructible->activeHealthComponent.Reset(health);
        destructible->brokenObjectPoolComponent.Reset(pool);
        owner->SetActive(true);
        world.Step();
    }

    Engine::World world;
    Pool* pool = nullptr;
    GameObject* owner = nullptr;
    GameObject* intact = nullptr;
    ObjectHealth* health = nullptr;
    DestructibleObject* destructible = nullptr;
};

TEST_F(DestructibleTest, DeathSwapsInABrokenCopyInPlaceAndResetSwapsBack) {
    health->SetHealth(0);
    EXPECT_FALSE(intact->ActiveSelf());
    // Fetched before the reset, which clears it; the pointer is still needed afterwards to check
    // the copy itself.
    PoolMember* broken = destructible->DestroyedPoolMember();
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->GetGameObject().ActiveSelf());
    EXPECT_EQ(broken->GetTransform().Position(), Engine::Vector3(3, 1, 2));
    EXPECT_EQ(health->Health(), 100);

    destructible->ResetDestructible();
    EXPECT_TRUE(intact->ActiveSelf());
    EXPECT_FALSE(broken->GetGameObject().ActiveSelf());
    EXPECT_EQ(destructible->DestroyedPoolMember(), nullptr);
    EXPECT_EQ(pool->InactiveCount(), 1u);

    // No copy is held any more, so a second reset only logs.
    destructible->ResetDestructible();
    EXPECT_TRUE(Engine::Log::Contains("Can't Reset, Missing PoolMember"));
}

TEST_F(DestructibleTest, AnExhaustedBrokenPoolIsReportedAndResetStillRestoresTheIntactObject) {
    // Takes the only copy the pool may create, so the death below finds none.
    GameObject* taken = pool->Spawn(Engine::Vector3(0), Engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(taken, nullptr);
    health->SetHealth(0);
    EXPECT_TRUE(Engine::Log::Contains("No broken copy for Intact: the pool on BrokenPool has none to give"));
    EXPECT_FALSE(intact->ActiveSelf());
    EXPECT_EQ(destructible->DestroyedPoolMember(), nullptr);

    // The death was handled although no copy came, so this reset brings the intact object back
    // without the complaint about a missing member.
    destructible->ResetDestructible();
    EXPECT_TRUE(intact->ActiveSelf());
    EXPECT_FALSE(Engine::Log::Contains("Can't Reset, Missing PoolMember"));
    EXPECT_TRUE(taken->ActiveSelf());  // someone else's copy stays theirs
}

TEST_F(DestructibleTest, MissingReferencesAreReportedAndATornDownOneNoLongerReacts) {
    GameObject& bare = world.CreateGameObject("Bare");
    bare.AddComponent<DestructibleObject>();
    world.Step();
    EXPECT_TRUE(Engine::Log::Contains("Missing Component"));

    // The frame after Destroy lets the removal finish. The health component outlives its listener,
    // so the death must then neither spawn a copy nor hide the intact object.
    world.Destroy(*destructible);
    world.Step();
    health->SetHealth(0);
    EXPECT_EQ(pool->SpawnedCount(), 0u);
    EXPECT_TRUE(intact->ActiveSelf());
}

}  // namespace
}  // namespace QuorvexVR::Application::Game
