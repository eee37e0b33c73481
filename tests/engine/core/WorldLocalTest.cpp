// State kept by the world (WorldLocal) and which world is current: two worlds in one process keep
// their own values, and a world that goes leaves nothing another can reach.
#include "engine/core/WorldLocal.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace {

using Trace = std::vector<std::string>;

// Notes its own end in a trace that outlives the worlds.
struct Noted {
    Trace* trace = nullptr;
    std::string name;
    ~Noted() {
        if (trace) trace->push_back(name + " destroyed");
    }
};

const Engine::WorldLocal<int> Counter{7};
const Engine::WorldLocal<std::vector<std::string>> Names;
const Engine::WorldLocal<Noted> First, Second;
const Engine::WorldLocal<Engine::Event<>> Announced;

// Reads its world's counter when it is torn down.
class ReadsAtTeardown : public Engine::Component {
public:
    explicit ReadsAtTeardown(Trace* trace) : trace(trace) {}
    void OnTeardown() override { trace->push_back("teardown read " + std::to_string(Counter.In(GetWorld()))); }
    Trace* trace;
};

TEST(WorldLocal, EachWorldHasItsOwnValueStartingFromTheKeys) {
    Engine::World a;
    Engine::World b;
    EXPECT_EQ(Counter.In(a), 7);
    Counter.In(a) = 12;
    Names.In(a).push_back("only in a");
    EXPECT_EQ(Counter.In(b), 7);
    EXPECT_TRUE(Names.In(b).empty());
    EXPECT_EQ(Counter.In(a), 12);

    // Without a world at hand, the current one's.
    a.MakeCurrent();
    EXPECT_EQ(*Counter, 12);
    EXPECT_EQ(Names->size(), 1u);
    b.MakeCurrent();
    EXPECT_EQ(*Counter, 7);
    *Counter = 3;
    EXPECT_EQ(Counter.In(b), 3);
    EXPECT_EQ(Counter.In(a), 12);
}

// The values outlive the scenes (a teardown hook still reads its world's) and go with the world,
// the one made last first.
TEST(WorldLocal, ValuesLastUntilTheWorldGoesAndGoNewestFirst) {
    Trace trace;
    {
        Engine::World world;
        Counter.In(world) = 5;
        Second.In(world) = {&trace, "second"};
        First.In(world) = {&trace, "first"};
        world.CreateGameObject("reader").AddComponent<ReadsAtTeardown>(&trace);
        world.Step();
        trace.clear();  // the copies made by the assignments above
    }
    EXPECT_EQ(trace, (Trace{"teardown read 5", "first destroyed", "second destroyed"}));
}

// A look-up that only reads finds nothing until something makes the value, and makes nothing
// itself: the value still starts from the key's when it is made.
TEST(WorldLocal, ReadingOnlyFindsAValueOnceMadeAndMakesNone) {
    EXPECT_EQ(Counter.FoundInCurrent(), nullptr);  // no world runs
    Engine::World world;
    world.MakeCurrent();
    EXPECT_EQ(Counter.FoundInCurrent(), nullptr);
    EXPECT_EQ(Counter.In(world), 7);
    Counter.In(world) = 9;
    ASSERT_NE(Counter.FoundInCurrent(), nullptr);
    EXPECT_EQ(*Counter.FoundInCurrent(), 9);
}

TEST(WorldLocal, WithNoWorldRunningTheCurrentValueIsAFault) {
    ASSERT_EQ(Engine::World::Current(), nullptr);
    EXPECT_THROW(*Counter, std::logic_error);
}

// Each world has a main camera of its own; whichever world goes first, the other stays current and
// its camera is the main one, and once both are gone there is none.
TEST(CurrentWorld, AWorldThatGoesIsNeverCurrentWhicheverGoesFirst) {
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "the first made goes first" : "the last made goes first");
        auto first = std::make_unique<Engine::World>();
        auto second = std::make_unique<Engine::World>();
        auto addCamera = [](Engine::World& world) {
            Engine::GameObject& object = world.CreateGameObject("camera");
            object.SetTag("MainCamera");
            return &object.AddComponent<Engine::Camera>();
        };
        Engine::Camera* firstCamera = addCamera(*first);
        Engine::Camera* secondCamera = addCamera(*second);
        EXPECT_EQ(Engine::World::Current(), second.get()) << "the newest world is current";
        first->Step();
        EXPECT_EQ(Engine::World::Current(), second.get()) << "a frame of another world leaves it current";

        auto& going = firstGoesFirst ? first : second;
        auto& staying = firstGoesFirst ? second : first;
        Engine::World* survivor = staying.get();
        going.reset();
        EXPECT_EQ(Engine::World::Current(), survivor);
        EXPECT_EQ(Engine::Camera::Main(), firstGoesFirst ? secondCamera : firstCamera);
        staying.reset();
        EXPECT_EQ(Engine::World::Current(), nullptr);
        EXPECT_EQ(Engine::Camera::Main(), nullptr);
    }
}

// Hears another world's event.
class Listening : public Engine::Component {
public:
    explicit Listening(Trace* trace) : trace(trace) {}
    void Hear() { trace->push_back("heard"); }
    Trace* trace;
};

// What a world that goes leaves behind reads as gone: a handle into it resolves to none, and a
// listener of its own on another world's event is no longer called.
TEST(CurrentWorld, AWorldThatGoesLeavesNoHandleThatResolvesAndNoListenerThatIsCalled) {
    Trace trace;
    Engine::World staying;
    auto going = std::make_unique<Engine::World>();
    Engine::GameObject& object = going->CreateGameObject("listener");
    auto& listener = object.AddComponent<Listening>(&trace);
    const Engine::Handle<Engine::GameObject> handle(&object);
    Announced.In(staying) += Engine::Delegate<>::Bind<&Listening::Hear>(&listener);
    Announced.In(staying).Raise();
    ASSERT_EQ(trace, Trace{"heard"});

    going.reset();
    EXPECT_EQ(handle.Get(), nullptr);
    Announced.In(staying).Raise();
    EXPECT_EQ(trace, Trace{"heard"});
    EXPECT_EQ(Announced.In(staying).Count(), 0u);
    EXPECT_EQ(Engine::World::Current(), &staying);
}

}  // namespace
