#pragma once
// A world per test, a clean log, and a component that records every hook it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace EngineTest {

using Trace = std::vector<std::string>;

class Recorder : public Engine::Component {
public:
    // Given at construction: a component added to an active object is created at once.
    Recorder(Trace* trace, std::string label) : trace(trace), label(std::move(label)) {}
    Trace* trace = nullptr;
    std::string label;
    bool recordPhysics = false;  // physics steps depend on the frame length; most tests leave them out

    void Note(const char* hook) {
        if (trace) trace->push_back(label + "." + hook);
    }
    void OnCreate() override { Note("OnCreate"); }
    void OnBegin() override { Note("OnBegin"); }
    void Tick() override { Note("Tick"); }
    void LateTick() override { Note("LateTick"); }
    void PhysicsTick() override {
        if (recordPhysics) Note("PhysicsTick");
    }
    void OnActivate() override { Note("OnActivate"); }
    void OnDeactivate() override { Note("OnDeactivate"); }
    void OnTeardown() override { Note("OnTeardown"); }
    void OnAppPause(bool paused) override { Note(paused ? "OnAppPause(true)" : "OnAppPause(false)"); }
    void OnAppQuit() override { Note("OnAppQuit"); }
};

class WorldTest : public ::testing::Test {
public:
    WorldTest() { Engine::Log::Clear(); }

    Recorder& Record(Engine::GameObject& object, std::string label) {
        return object.AddComponent<Recorder>(&trace, std::move(label));
    }
    // Only the entries of the given hook, in order.
    Trace Only(const std::string& hook) const {
        const std::string suffix = "." + hook;
        Trace out;
        for (const auto& t : trace)
            if (t.size() > suffix.size() && t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(t);
        return out;
    }

    Trace trace;  // outlives the world: teardown hooks still record
    Engine::World world;
};

// A world whose frames and physics steps last 1/8 s, so times add up exactly.
class EighthsTest : public ::testing::Test {
public:
    static Engine::WorldSettings Eighths() {
        Engine::WorldSettings s;
        s.frameDelta = 0.125;
        s.fixedDelta = 0.125;
        return s;
    }
    EighthsTest() { Engine::Log::Clear(); }

    Engine::World world{Eighths()};
};

}  // namespace EngineTest
