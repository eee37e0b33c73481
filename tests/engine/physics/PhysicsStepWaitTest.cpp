// A routine waiting for the next physics step, started from inside a step or outside one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Routine.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace PhysicsTest;
using Engine::GameObject;
using Engine::Vector3;

namespace {

Engine::WorldSettings TwoStepsPerFrame() {
    Engine::WorldSettings s;
    s.frameDelta = 0.04;
    s.fixedDelta = 0.02;
    return s;
}

enum class From { Tick, PhysicsTick, ContactEnter, VolumeEnter };

// Starts one routine waiting for the next physics step from the hook it is told, the first time
// that hook runs; marks the step count when it starts and when it resumes.
struct StepWaiter : Engine::Component {
    Trace* trace = nullptr;
    From from = From::Tick;
    bool launched = false;

    void Mark(const char* what) {
        trace->push_back(std::string(what) + "@" + std::to_string(GetWorld().GetTime().physicsStepCount) +
                         (Engine::Time::InPhysicsStep() ? "" : " outside a step"));
    }
    void Launch(From hook) {
        if (hook != from || launched) return;
        launched = true;
        StartRoutine(Wait());
    }
    Engine::Routine Wait() {
        Mark("start");
        co_await Engine::NextPhysicsStep{};
        Mark("resumed");
    }
    void Tick() override { Launch(From::Tick); }
    void PhysicsTick() override { Launch(From::PhysicsTick); }
    void OnContactEnter(const Engine::Collision&) override { Launch(From::ContactEnter); }
    void OnVolumeEnter(Engine::Collider&) override { Launch(From::VolumeEnter); }
};

TEST(PhysicsStepWait, ResumesInTheFixedStepAfterTheOneItWasStartedIn) {
    struct Case {
        const char* name;
        From from;
        bool trigger;
        Trace expected;
    };
    // Frame 1 runs steps 1 and 2. Started inside step 1, the wait ends in step 2 of the same frame,
    // never in step 1; started in a Tick of frame 1, it ends in the first step of frame 2.
    const Case cases[] = {
        {"PhysicsTick", From::PhysicsTick, false, {"start@1", "resumed@2"}},
        {"contact hook", From::ContactEnter, false, {"start@1", "resumed@2"}},
        {"volume hook", From::VolumeEnter, true, {"start@1", "resumed@2"}},
        {"Tick", From::Tick, false, {"start@2 outside a step", "resumed@3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trace trace;
        Engine::Log::Clear();
        Engine::World own(TwoStepsPerFrame());
        own.GetSubsystem<Engine::PhysicsWorld>().SetGravity(Vector3(0.0f));
        GameObject& a = own.CreateGameObject("A");
        a.AddComponent<Engine::BoxCollider>();
        a.AddComponent<Engine::Rigidbody>();
        auto& waiter = a.AddComponent<StepWaiter>();
        waiter.trace = &trace;
        waiter.from = c.from;
        GameObject& b = own.CreateGameObject("B");
        b.GetTransform().SetPosition(Vector3(0.5f, 0, 0));
        b.AddComponent<Engine::BoxCollider>().SetIsTrigger(c.trigger);
        own.RunFrames(2);
        EXPECT_EQ(trace, c.expected);
    }
}

}  // namespace
