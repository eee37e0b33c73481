#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::Component;
using Engine::GameObject;
using Engine::Handle;

namespace {

static_assert(sizeof(Handle<GameObject>) == 8 && sizeof(Handle<Component>) == 8);
static_assert(std::is_trivially_copyable_v<Handle<GameObject>> && std::is_trivially_destructible_v<Handle<Component>>);

using Handles = WorldTest;

// Objects freed and made again reuse the freed slots; a handle to the old use must not see the new one.
TEST_F(Handles, SlotReusedByANewObjectLeavesOldHandlesReadingAsNone) {
    std::vector<Handle<GameObject>> old;
    for (int i = 0; i < 64; ++i) old.emplace_back(&world.CreateGameObject("old"));
    for (auto& h : old) world.Destroy(*h);
    world.Step();
    std::vector<Handle<GameObject>> fresh;
    for (int i = 0; i < 64; ++i) fresh.emplace_back(&world.CreateGameObject("fresh"));
    for (std::size_t i = 0; i < old.size(); ++i) {
        EXPECT_EQ(old[i].Get(), nullptr);
        EXPECT_TRUE(old[i].IsDestroyed());
        ASSERT_TRUE(fresh[i]);
        EXPECT_EQ(fresh[i]->Name(), "fresh");
        EXPECT_FALSE(fresh[i] == old[i]);
    }
    EXPECT_TRUE(Handle<GameObject>() == Handle<GameObject>(nullptr));
    EXPECT_FALSE(Handle<GameObject>().IsDestroyed());
}

// A component class whose Component part does not start at its own address.
struct Mixin {
    virtual ~Mixin() = default;
    int mixinValue = 7;
};
class Offset : public Mixin, public Component {
public:
    int value = 42;
};

TEST_F(Handles, DerivedAndBaseHandlesReachTheSameObjectWhateverTheBaseOffset) {
    GameObject& o = world.CreateGameObject("O");
    Offset& c = o.AddComponent<Offset>();
    Handle<Offset> derived(&c);
    Handle<Component> base = derived;
    ASSERT_NE(static_cast<void*>(static_cast<Component*>(&c)), static_cast<void*>(&c));
    EXPECT_EQ(derived.Get(), &c);
    EXPECT_EQ(derived->value, 42);
    EXPECT_EQ(derived->mixinValue, 7);
    EXPECT_EQ(base.Get(), static_cast<Component*>(&c));
    EXPECT_TRUE(base == Handle<Component>(&c));

    world.Destroy(c);
    world.Step();
    EXPECT_FALSE(derived);
    EXPECT_FALSE(base);
    EXPECT_TRUE(base.IsDestroyed());
    EXPECT_EQ(o.GetComponent<Offset>(), nullptr);
}

// A class that holds a handle to a type it only declares reads it without the full definition.
class DeclaredOnly;
struct HoldsDeclaredOnly {
    Handle<DeclaredOnly> target;
    DeclaredOnly* Current() const { return target.Get(); }
};

TEST_F(Handles, HandleToADeclaredOnlyClassReadsWithoutItsDefinition) {
    HoldsDeclaredOnly holder;
    EXPECT_EQ(holder.Current(), nullptr);
    EXPECT_FALSE(holder.target);
    EXPECT_FALSE(holder.target.IsDestroyed());
}

TEST_F(Handles, SceneHandleReadsAsNoneOnceTheSceneIsUnloaded) {
    world.GetRegistry().Register("Level", [](Engine::Scene& s) { s.CreateGameObject("Thing"); });
    Handle<Engine::Scene> scene(world.GetSceneManager().LoadScene("Level"));
    Handle<GameObject> thing(world.Find("Thing"));
    ASSERT_TRUE(scene);
    ASSERT_TRUE(thing);
    world.GetSceneManager().UnloadSceneAsync(*scene);
    world.RunFrames(3);
    EXPECT_TRUE(scene.IsDestroyed());
    EXPECT_TRUE(thing.IsDestroyed());
}

// A freed scene gives its slots back in whatever order its objects went; the objects made next take
// them lowest index first, so their handles are read in table order, not all over it.
TEST_F(Handles, ObjectsMadeAfterASceneIsFreedTakeTheFreeSlotsInIndexOrder) {
    world.GetRegistry().Register("Level", [](Engine::Scene& s) {
        for (int i = 0; i < 300; ++i) s.CreateGameObject("Thing");
    });
    Engine::Scene* level = world.GetSceneManager().LoadScene("Level");
    ASSERT_NE(level, nullptr);
    std::vector<GameObject*> things;
    level->GetAllObjects(things);
    // Every third one first, from the last back, so the free list starts out of order.
    for (std::size_t i = things.size(); i-- > 0;)
        if (i % 3 == 0) world.Destroy(*things[i]);
    world.Step();
    world.GetSceneManager().UnloadSceneAsync(*level);
    world.RunFrames(3);
    // Fewer than the level gave back (an object and its transform each), all taken from its slots.
    std::vector<std::uint32_t> slots;
    for (int i = 0; i < 100; ++i) slots.push_back(world.CreateGameObject("Next").GetLifetime().Token().index);
    for (std::size_t i = 1; i < slots.size(); ++i) ASSERT_LT(slots[i - 1], slots[i]) << "object " << i;
}

class Plain : public Component {};

// One slot used over and over: once its generations run out it is retired, so a handle to its first
// object never comes to read a later object, and every object made in the meantime is reachable.
TEST_F(Handles, ASlotWhoseGenerationsRunOutIsRetiredNotReused) {
    GameObject& holder = world.CreateGameObject("Holder");
    // Components hold every freed slot first, so the next one comes from the end of the table and
    // each one after it takes the slot the one before left.
    Plain* fresh = nullptr;
    do fresh = &holder.AddComponent<Plain>();
    while (fresh->GetLifetime().Token().generation != 1);
    const std::uint32_t slot = fresh->GetLifetime().Token().index;
    const Handle<Plain> first(fresh);
    world.Destroy(*fresh);
    world.Step();
    ASSERT_TRUE(first.IsDestroyed());
    // Every generation of the slot's counter serves one object, then the slot is left alone.
    int uses = 1;
    for (bool same = true; same && uses < 70000;) {
        Plain& next = holder.AddComponent<Plain>();
        const Handle<Plain> handle(&next);
        same = next.GetLifetime().Token().index == slot;
        if (same) {
            ++uses;
            ASSERT_EQ(handle.Get(), &next) << "use " << uses;
            ASSERT_EQ(first.Get(), nullptr) << "use " << uses;
        }
        world.Destroy(next);
        world.Step();
    }
    EXPECT_EQ(uses, 65535);
    EXPECT_EQ(first.Get(), nullptr);
}

}  // namespace
