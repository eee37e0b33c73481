#pragma once
// The set of reticles one owner shows at a time (a level's game manager, the pause menu, a
// transition menu with buttons). Switched on, it makes reticles from the owner's templates for the
// headset: a pointer in each hand on two-controller headsets, one pointer in the preferred hand on
// single-controller headsets (made while that hand's controller is connected and removed when it
// disconnects), or a gaze reticle. Every change of a hand slot is announced before and after.
//
// A plain object made by its owner. It owns the reticles it makes (their objects are destroyed when
// a slot empties) and refers to the templates, the camera and the application object.
#include <array>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "framework/input/ConnectionChangedArgs.h"
#include "framework/input/ReticleSystem/Hand.h"

namespace Engine {
class Transform;
}

namespace QuorvexVR::Application {
class ApplicationManager;
}

namespace QuorvexVR::Application::Input {
class InputType;
class InputManager;
namespace Providers {
class Status;
}
}  // namespace QuorvexVR::Application::Input

namespace QuorvexVR::Application::Input::ReticleSystem {

class Reticle;
class PointerReticle;
class UIReticle;

class ReticleCollection {
public:
    class ChangArgs {
    public:
        ChangArgs(ReticleSystem::Hand hand, ReticleSystem::Reticle* reticle, bool enabled)
            : Hand(hand), Reticle(reticle), Enabled(enabled) {}
        ReticleSystem::Hand Hand;
        ReticleSystem::Reticle* Reticle;
        // The slot holds a reticle after the change.
        bool Enabled;
    };
    using CreateReticlesFailedDelegate = Engine::Delegate<ReticleCollection&>;
    using ReticleWillChangeDelegate = Engine::Delegate<ReticleCollection&, ChangArgs&>;
    using ReticleHasChangedDelegate = Engine::Delegate<ReticleCollection&, ChangArgs&>;

    static constexpr std::size_t Slots = static_cast<std::size_t>(ReticleSystem::Hand::Max);

    ReticleCollection();
    ReticleCollection(const ReticleCollection&) = delete;
    ReticleCollection& operator=(const ReticleCollection&) = delete;
    ~ReticleCollection();

    // Raised when a Gear VR headset has no connected controller for the preferred hand.
    Engine::Event<ReticleCollection&> CreateReticlesFailed;
    Engine::Event<ReticleCollection&, ChangArgs&> ReticleWillChange;
    Engine::Event<ReticleCollection&, ChangArgs&> ReticleHasChanged;

    void Initialize(Application::ApplicationManager* initializingApplicationManager, UIReticle* uiReticleTemplate,
                    PointerReticle* rightPointerReticleTemplate, PointerReticle* leftPointerReticleTemplate);
    void UnInitialize();
    // `uiParent` is accepted and not used.
    void SetActive(bool active, Engine::Transform* uiParent = nullptr);

    bool Initialized() const { return initialized; }
    bool IsActive() const { return isActive; }
    int Count() const { return count; }
    ReticleSystem::Reticle* FirstOrDefault() const { return firstOrDefault.Get(); }

    Engine::Camera* TargetCamera() const { return targetCamera.Get(); }
    void SetTargetCamera(Engine::Camera* value);

    ReticleSystem::Reticle* Get(ReticleSystem::Hand hand) const;
    // Empties the slot (destroying its reticle) for none, or puts a new instance in it.
    void Set(ReticleSystem::Hand hand, ReticleSystem::Reticle* value);

    bool UseBothHands() const;
    bool UsePreferredHand() const;
    static bool ApplicationIsEditor();
    bool UseUIReticle() const;
    bool RegisterForStatusChanges() const { return statusLeft != nullptr && statusRight != nullptr; }
    void SetRegisterForStatusChanges(bool value);

    void OnConnectionChanged(InputType& inputType, ConnectionChangedArgs& args);

private:
    void CreateHands();
    void CreateHand(ReticleSystem::Hand hand);
    void DestroyHands();
    ReticleSystem::Reticle* FindFirstOrDefaultHand() const;
    InputManager* Input() const;

    std::array<Engine::Handle<ReticleSystem::Reticle>, Slots> templates;
    std::array<Engine::Handle<ReticleSystem::Reticle>, Slots> reticles;
    Engine::Handle<Application::ApplicationManager> applicationManager;
    Engine::Handle<Engine::Camera> targetCamera;
    Providers::Status* statusLeft = nullptr;
    Providers::Status* statusRight = nullptr;
    Engine::Subscription leftChanged, rightChanged;
    bool initialized = false;
    Engine::Handle<ReticleSystem::Reticle> firstOrDefault;
    int count = 0;
    bool isActive = false;
};

}  // namespace QuorvexVR::Application::Input::ReticleSystem
