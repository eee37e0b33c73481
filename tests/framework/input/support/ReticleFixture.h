#pragma once
// A world with the application object, its input manager and the reticles' event system and input
// module below it, as the first scene has them; a player rig whose camera is the tracked main camera
// with a physics raycaster; a world-space canvas three units ahead; and reticle templates kept under
// an inactive holder. Buttons record their enter, exit and click events with the frame. Frames last
// 1/64 s, so dwell times add up exactly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/InputManager.h"
#include "framework/input/ReticleSystem/ICustomAutoTrigger.h"
#include "framework/input/ReticleSystem/ICustomDwellTime.h"
#include "framework/input/ReticleSystem/PointerAimSolver.h"
#include "framework/input/ReticleSystem/PointerReticle.h"
#include "framework/input/ReticleSystem/ReticleCollection.h"
#include "framework/input/ReticleSystem/ReticleEventSystem.h"
#include "framework/input/ReticleSystem/ReticleInputModule.h"
#include "framework/input/ReticleSystem/UIReticle.h"

namespace ReticleTest {

namespace Rs = QuorvexVR::Application::Input::ReticleSystem;
namespace In = QuorvexVR::Application::Input;
using QuorvexVR::Application::ApplicationManager;
using Engine::GameObject;
using Engine::Vector3;
using Trace = std::vector<std::string>;

inline Engine::WorldSettings Frames64() {
    Engine::WorldSettings s;
    s.frameDelta = 1.0 / 64.0;
    s.fixedDelta = 1.0 / 64.0;
    return s;
}

// A target that records what the reticles send it, with the frame.
class Button : public Engine::Component,
               public Engine::IPointerEnterHandler,
               public Engine::IPointerExitHandler,
               public Engine::IPointerClickHandler {
public:
    Trace* trace = nullptr;
    std::vector<std::uint64_t> enters, clicks;
    void Note(const char* what) {
        if (trace) trace->push_back(std::string(what) + ":" + Name());
    }
    void OnPointerEnter(Engine::PointerEventData&) override {
        enters.push_back(Engine::Time::FrameCount());
        Note("enter");
    }
    void OnPointerExit(Engine::PointerEventData&) override { Note("exit"); }
    void OnPointerClick(Engine::PointerEventData&) override {
        clicks.push_back(Engine::Time::FrameCount());
        Note("click");
    }
};

class DwellTime : public Engine::Component, public Rs::ICustomDwellTime {
public:
    float seconds = 0.5f;
    float CustomDwellTime() const override { return seconds; }
};

class AutoTrigger : public Engine::Component, public Rs::ICustomAutoTrigger {
public:
    float delay = 1.0f;
    float ResetDelay() const override { return delay; }
};

class ReticleFixture : public ::testing::Test {
public:
    ReticleFixture() : world(Frames64()) {
        Engine::Log::Clear();
        GameObject& root = world.CreateGameObject("ApplicationManager");
        root.SetActive(false);
        app = &root.AddComponent<ApplicationManager>();
        inputManager = app->SetManager(std::make_unique<In::InputManager>());
        GameObject& events = root.CreateChild("EventSystem");
        eventSystem = &events.AddComponent<Rs::ReticleEventSystem>();
        module = &events.AddComponent<Rs::ReticleInputModule>();
        root.SetActive(true);

        rig = &world.CreateGameObject("Player");
        GameObject& eye = rig->CreateChild("Main Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Engine::Camera>();
        raycaster = &eye.AddComponent<Engine::PhysicsRaycaster>();

        canvas = &world.CreateGameObject("Canvas");
        canvas->GetTransform().SetPosition(Vector3(0, 0, 3));
        canvas->AddComponent<Engine::Canvas>().SetWorldCamera(camera);
        canvas->AddComponent<Engine::GraphicRaycaster>();

        templates = &world.CreateGameObject("Templates");
        templates->SetActive(false);
        gazeTemplate = &templates->CreateChild("GazeReticle").AddComponent<Rs::UIReticle>();
        GameObject& image = gazeTemplate->GetGameObject().CreateChild("Image");
        gazeTemplate->imageComponent.Reset(&image.AddComponent<Engine::Image>());
        image.GetComponent<Engine::Image>()->raycastTarget = false;
        pointerTemplate = &templates->CreateChild("Pointer").AddComponent<Rs::PointerReticle>();
        world.Step();
        Engine::Log::Clear();
    }

    // A button of `size` units on the canvas, centred at `local` (canvas units, +y up).
    Button& AddButton(const std::string& name, Engine::Vector2 local, Engine::Vector2 size = {0.4f, 0.4f},
                      GameObject* parent = nullptr) {
        GameObject& o = (parent ? *parent : *canvas).CreateChild(name);
        o.GetTransform().SetLocalPosition(Vector3(local, 0));
        o.AddComponent<Engine::Image>().rectSize = size;
        auto& button = o.AddComponent<Button>();
        button.trace = &trace;
        return button;
    }

    // A gaze reticle made directly (not through a collection), registered from its first frame.
    Rs::UIReticle& MakeGaze() {
        GameObject* copy = world.Instantiate(gazeTemplate->GetGameObject());
        auto* reticle = copy->GetComponent<Rs::UIReticle>();
        reticle->ApplicationManager.Reset(app);
        return *reticle;
    }

    // Plays an input script whose aimpointer steps are solved through the arm model.
    void Play(const std::string& text) {
        std::string error;
        auto script = Engine::InputScript::Parse(text, error);
        ASSERT_TRUE(script) << error;
        script->SetPointerAim([this](const Vector3& point) { return Rs::PointerAimSolver::SolveWorld(*app, point); });
        input().SetSource(std::move(script));
    }
    // The collection of a menu or level: the fixture's templates, switched on.
    void InitializeCollection(Rs::ReticleCollection& collection) {
        collection.Initialize(app, gazeTemplate, pointerTemplate, pointerTemplate);
    }

    Engine::InputSystem& input() { return world.GetSubsystem<Engine::InputSystem>(); }
    Engine::ControllerState& controller() { return input().Frame().controller; }
    // Turns the head (the main camera) to look at a world point from the rig origin.
    void Look(const Vector3& point) { input().Frame().headRotation = Engine::Quat::LookRotation(point - Vector3(0, 0, 0)); }
    void Connect() { controller().connectionState = Engine::ControllerConnectionState::Connected; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step();
    }
    std::uint64_t Frame() const { return world.GetTime().frameCount; }

    Trace trace;
    Engine::World world;
    ApplicationManager* app = nullptr;
    In::InputManager* inputManager = nullptr;
    Rs::ReticleEventSystem* eventSystem = nullptr;
    Rs::ReticleInputModule* module = nullptr;
    GameObject* rig = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::PhysicsRaycaster* raycaster = nullptr;
    GameObject* canvas = nullptr;
    GameObject* templates = nullptr;
    Rs::UIReticle* gazeTemplate = nullptr;
    Rs::PointerReticle* pointerTemplate = nullptr;
};

}  // namespace ReticleTest
