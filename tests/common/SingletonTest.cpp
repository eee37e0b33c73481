// One registered instance per deriving class: a second one is reported by its class name and left
// alive but unregistered; the slot follows the registered object's life.
#include <gtest/gtest.h>

#include "common/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace SingletonTest {

// Overrides teardown as the episodes' handlers do: its own clean-up, then the base's.
class PauseHandler final : public Common::Singleton<PauseHandler> {
public:
    Engine::Handle<Engine::GameObject> target;
    void OnTeardown() override {
        target.Reset();
        Singleton::OnTeardown();
    }
};
class Spawner final : public Common::Singleton<Spawner> {};

class SingletonSlots : public ::testing::Test {
protected:
    SingletonSlots() { Engine::Log::Clear(); }
    template <class T>
    T& Make(const char* name) {
        return world.CreateGameObject(name).AddComponent<T>();
    }
    Engine::World world;
};

TEST_F(SingletonSlots, TheFirstRegistersASecondIsReportedAndTheSlotFollowsTheRegisteredObject) {
    EXPECT_EQ(PauseHandler::Instance(), nullptr);
    EXPECT_FALSE(PauseHandler::IsInitialized());

    auto& first = Make<PauseHandler>("first");
    EXPECT_EQ(PauseHandler::Instance(), &first);
    auto& second = Make<PauseHandler>("second");
    EXPECT_EQ(PauseHandler::Instance(), &first);
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error),
              std::vector<std::string>{"Trying to instantiate a second instance of singleton class PauseHandler"});
    EXPECT_TRUE(second.IsActiveAndEnabled()) << "the second one stays alive and active";

    // Another class has a slot of its own.
    auto& spawner = Make<Spawner>("spawner");
    EXPECT_EQ(Spawner::Instance(), &spawner);
    EXPECT_EQ(PauseHandler::Instance(), &first);

    // Tearing down the unregistered one leaves the first registered.
    world.Destroy(second.GetGameObject());
    world.Step();
    EXPECT_EQ(PauseHandler::Instance(), &first);

    // The first one gone, the slot is empty and the next object registers.
    world.Destroy(first.GetGameObject());
    world.Step();
    EXPECT_FALSE(PauseHandler::IsInitialized());
    auto& third = Make<PauseHandler>("third");
    EXPECT_EQ(PauseHandler::Instance(), &third);
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error).size(), 1u);
}

TEST_F(SingletonSlots, AnInstanceWhoseMemoryWentWithoutTeardownReadsAsNone) {
    // A world that ends takes its objects with it; the static slot must not keep pointing at them.
    {
        Engine::World other;
        other.CreateGameObject("short-lived").AddComponent<Spawner>();
        EXPECT_TRUE(Spawner::IsInitialized());
    }
    EXPECT_FALSE(Spawner::IsInitialized());
    EXPECT_EQ(Spawner::Instance(), nullptr);
}

// Two live worlds: each registers an instance of its own, neither is a second instance of the
// other's, and each world's Instance is its own.
TEST_F(SingletonSlots, EachWorldRegistersAnInstanceOfItsOwn) {
    auto& here = Make<Spawner>("here");
    Engine::World other;
    auto& there = other.CreateGameObject("there").AddComponent<Spawner>();
    EXPECT_EQ(Spawner::Instance(), &there) << "the newest world is current";
    world.MakeCurrent();
    EXPECT_EQ(Spawner::Instance(), &here);
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
}

}  // namespace SingletonTest
