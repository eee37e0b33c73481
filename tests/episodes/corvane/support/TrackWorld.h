#pragma once
// The car episode's test track loaded by name in a world of its own: the game's five clocks (which the
// first scene brings in the game), the track with its cars, no application and no briefing. A test
// tunes the track before loading it, then steps frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timekeeper.h"
#include "episodes/corvane/car/CarController.h"
#include "episodes/corvane/car/ai/CarAiControl.h"
#include "episodes/corvane/content/TestTrack.h"
#include "tests/common/support/GameClocks.h"

namespace CorvaneTest {

using Corvane::Content::TestTrack;

// Holds its car's velocity along the car's heading in every physics step, as a driver keeping one
// speed does.
struct Cruise : Engine::Component {
    float metresPerSecond = 0.0f;
    void SetMph(float mph) { metresPerSecond = mph / Corvane::Car::CarController::MphPerMetrePerSecond; }
    void PhysicsTick() override {
        GetComponent<Engine::Rigidbody>()->SetVelocity(GetTransform().Forward() * metresPerSecond);
    }
};

class TrackWorld : public ::testing::Test {
protected:
    TrackWorld() {
        Engine::Log::Clear();
        world.GetRegistry().Register(TestTrack::SceneName, [this](Engine::Scene& scene) {
            CommonTest::BuildGameClocks(scene);
            track = TestTrack::Build(scene, tuning);
            if (setUp) setUp(scene);
        });
    }

    // Loads the track and runs its first frame.
    void Load() {
        world.GetSceneManager().LoadScene(TestTrack::SceneName);
        world.Step();
    }
    // Unloads the track, so a table of cases can load a fresh one for each.
    void Unload() {
        auto unload = world.GetSceneManager().UnloadSceneAsync(TestTrack::SceneName);
        world.RunUntil([&] { return unload->IsDone(); }, 10);
    }
    void RunSeconds(double seconds) { world.RunFrames(static_cast<int>(std::lround(seconds * 60.0))); }
    // The global clock of this key (the level's by default).
    Engine::GlobalClock* Clock(const char* key = "Level") const {
        std::vector<Engine::GlobalClock*> clocks;
        world.FindObjectsOfType(clocks, true);
        for (auto* c : clocks)
            if (c->Key() == key) return c;
        return nullptr;
    }

    // Where a car standing on the ground at `ground` has its body.
    float CarHeight() const { return tuning.car.wheelDrop + tuning.car.suspensionDistance + tuning.car.wheelRadius - 0.07f; }
    // Puts `car` on the ground at `ground` (its height taken as 0), heading along `heading`, moving at
    // the speed its Cruise holds (if it has one).
    void Place(Engine::GameObject& car, Engine::Vector3 ground, const Engine::Vector3& heading) {
        ground.y = CarHeight();
        car.GetTransform().SetPositionAndRotation(ground, Engine::Quat::LookRotation(heading));
        const auto* cruise = car.GetComponent<Cruise>();
        car.GetComponent<Engine::Rigidbody>()->SetVelocity(car.GetTransform().Forward() *
                                                           (cruise ? cruise->metresPerSecond : 0.0f));
    }

    Corvane::Car::CarController& PlayerCar() const { return *track.player.controller; }
    Engine::Rigidbody& PlayerBody() const { return *track.player.root->GetComponent<Engine::Rigidbody>(); }

    Corvane::Content::TestTrackTuning tuning;
    TestTrack::Track track;
    // Runs on the freshly built track, before its first frame.
    std::function<void(Engine::Scene&)> setUp;
    Engine::World world;
};

}  // namespace CorvaneTest
