#pragma once
// A teleport destination: shows itself while the arc is on and, when the arc is released on its own
// object, moves the player behind a vignette that darkens over a quarter second and clears over the
// next. A destination deactivated during a move ends the move, so the arc and the vignette never
// stay stuck.
#include <array>
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/PostProcessingProfile.h"
#include "framework/input/Teleport/LocationStates.h"

namespace QuorvexVR::Application::Input::Teleport {

class Teleport;

class TeleportLocation : public Engine::Component {
public:
    static constexpr float FadeSeconds = 0.25f;

    // The animator triggers "Normal", "Highlighted", "Pressed" and "Disabled", in state order.
    static const std::array<int, 4>& TriggerIds();

    Teleport* GetTeleport() const { return teleport.Get(); }
    void SetTeleport(Teleport* value);
    Engine::GameObject* PlayerObject() const { return playerObject.Get(); }
    void SetPlayerObject(Engine::GameObject* value) { playerObject.Reset(value); }
    const Engine::PostProcessingProfilePtr& ScreenEffectsProfile() const { return screenEffectsProfile; }
    void SetScreenEffectsProfile(Engine::PostProcessingProfilePtr value);
    void SetFade(float value);
    bool Moving() const { return moving; }
    void SetTeleportEnumerator(std::optional<Engine::Routine> value);
    LocationStates State() const { return state; }
    void SetState(LocationStates value);

    void TeleportOnActivated(bool active, const Engine::RaycastHit* hitInfo);
    Engine::Routine PerformTeleport(Engine::RaycastHit hitInfoValue);
    virtual void TeleportPlayer(const Engine::RaycastHit& hitInfoValue) = 0;

    void OnCreate() override;
    void OnDeactivate() override;
    void OnTeardown() override;

private:
    LocationStates state = LocationStates::Disabled;
    Engine::Handle<Teleport> teleport;
    Engine::Subscription activatedSubscription;
    Engine::Handle<Engine::Animator> animator;
    Engine::RoutineHandle teleportEnumerator;
    bool moving = false;
    Engine::PostProcessingProfilePtr screenEffectsProfile;
    Engine::VignetteSettings vignetteSettings;
    Engine::Handle<Engine::GameObject> playerObject;
};

}  // namespace QuorvexVR::Application::Input::Teleport
