// One frame of the reticles: two reticles (the preferred hand's pointer and a gaze reticle) over a
// world-space canvas of 200 raycast targets in front of a physics scene of 500 colliders, each
// resting on a target after its dwell has run, so no routine starts. Reports the time per frame and
// the heap allocations per frame ("allocs/frame"; the goal is none), for the whole frame and for the
// input module's tick alone, against the frame of the same world without reticles.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationScope.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/InputManager.h"
#include "framework/input/ReticleSystem/PointerAimSolver.h"
#include "framework/input/ReticleSystem/PointerReticle.h"
#include "framework/input/ReticleSystem/ReticleCollection.h"
#include "framework/input/ReticleSystem/ReticleEventSystem.h"
#include "framework/input/ReticleSystem/ReticleInputModule.h"
#include "framework/input/ReticleSystem/UIReticle.h"

namespace {

namespace Rs = QuorvexVR::Application::Input::ReticleSystem;
using Engine::GameObject;
using Engine::Vector3;

struct Target : Engine::Component, Engine::IPointerEnterHandler, Engine::IPointerExitHandler, Engine::IPointerClickHandler {
    long long events = 0;
    void OnPointerEnter(Engine::PointerEventData&) override { ++events; }
    void OnPointerExit(Engine::PointerEventData&) override { ++events; }
    void OnPointerClick(Engine::PointerEventData&) override { ++events; }
};

class ReticleRig {
public:
    explicit ReticleRig(bool withReticles) {
        GameObject& root = world.CreateGameObject("ApplicationManager");
        root.SetActive(false);
        app = &root.AddComponent<QuorvexVR::Application::ApplicationManager>();
        app->SetManager(std::make_unique<QuorvexVR::Application::Input::InputManager>());
        GameObject& events = root.CreateChild("EventSystem");
        events.AddComponent<Rs::ReticleEventSystem>();
        module = &events.AddComponent<Rs::ReticleInputModule>();
        root.SetActive(true);

        GameObject& rig = world.CreateGameObject("Player");
        GameObject& eye = rig.CreateChild("Main Camera");
        eye.SetTag("MainCamera");
        auto& camera = eye.AddComponent<Engine::Camera>();
        eye.AddComponent<Engine::PhysicsRaycaster>();

        // 20 by 10 buttons of 0.2 units, three units ahead.
        GameObject& canvas = world.CreateGameObject("Canvas");
        canvas.GetTransform().SetPosition(Vector3(0, 0, 3));
        canvas.AddComponent<Engine::Canvas>().SetWorldCamera(&camera);
        canvas.AddComponent<Engine::GraphicRaycaster>();
        for (int i = 0; i < 200; ++i) {
            GameObject& button = canvas.CreateChild("Button");
            button.GetTransform().SetLocalPosition(Vector3(-2.0f + 0.2f * static_cast<float>(i % 20), -1.0f + 0.2f * static_cast<float>(i / 20), 0));
            button.AddComponent<Engine::Image>().rectSize = {0.18f, 0.18f};
            button.AddComponent<Target>();
        }
        // 500 boxes behind the canvas and around the room.
        for (int i = 0; i < 500; ++i) {
            GameObject& box = world.CreateGameObject("Box");
            box.GetTransform().SetPosition(Vector3(-10.0f + static_cast<float>(i % 25), -2.0f + static_cast<float>((i / 25) % 4),
                                                   6.0f + static_cast<float>(i / 100)));
            box.AddComponent<Engine::BoxCollider>();
        }

        if (withReticles) {
            GameObject& templates = world.CreateGameObject("Templates");
            templates.SetActive(false);
            auto* pointer = &templates.CreateChild("Pointer").AddComponent<Rs::PointerReticle>();
            auto* gazeTemplate = &templates.CreateChild("Gaze").AddComponent<Rs::UIReticle>();
            reticles.Initialize(app, gazeTemplate, pointer, pointer);
            reticles.SetActive(true);
            gaze = world.Instantiate(gazeTemplate->GetGameObject())->GetComponent<Rs::UIReticle>();
            gaze->ApplicationManager.Reset(app);
        }
        auto& input = world.GetSubsystem<Engine::InputSystem>();
        input.Frame().controller.connectionState = Engine::ControllerConnectionState::Connected;
        input.Frame().headRotation = Engine::Quat::LookRotation(Vector3(0.1f, 0.1f, 3.0f));
        world.Step();
        input.Frame().controller.orientation = Rs::PointerAimSolver::SolveWorld(*app, Vector3(0.5f, -0.5f, 3.0f));
        // Past every dwell and click, so the frames measured start no routine.
        for (int i = 0; i < 120; ++i) world.Step();
    }

    ~ReticleRig() { reticles.SetActive(false); }

    Engine::World world;
    QuorvexVR::Application::ApplicationManager* app = nullptr;
    Rs::ReticleInputModule* module = nullptr;
    Rs::ReticleCollection reticles;
    Rs::UIReticle* gaze = nullptr;
};

void Frames(benchmark::State& state, bool withReticles) {
    Engine::Log::SetCapacity(1000);
    ReticleRig rig(withReticles);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        rig.world.Step();
        allocations += scope.Allocations();
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["reticles"] = static_cast<double>(rig.module->Reticles().size());
}

void BM_ReticleFrame(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_ReticleFrame);

void BM_ReticleFrameBaselineWithoutReticles(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_ReticleFrameBaselineWithoutReticles);

// The event system's tick alone: both reticles step, raycast and keep their dwell.
void BM_ReticleModuleTick(benchmark::State& state) {
    Engine::Log::SetCapacity(1000);
    ReticleRig rig(true);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        rig.module->Process();
        allocations += scope.Allocations();
    }
    state.counters["allocs/tick"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReticleModuleTick);

}  // namespace
