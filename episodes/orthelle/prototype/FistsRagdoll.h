#pragma once
// A goddess fist's blow: from the first completed transformation on, a fist that meets an enemy fast
// enough (and not during a dash) throws it up and away along the gaze and deals punch damage.
#include "engine/core/Subscription.h"
#include "episodes/orthelle/Hands.h"
#include "episodes/orthelle/prototype/DashWeapon.h"

namespace Orthelle::Prototype {

// Measures its speed and finds its references as the sword and the shield do, but carries nothing.
class FistsRagdoll : public DashWeapon {
public:
    Hands Hand = Hands::Right;

    bool CanPunch() const { return canPunch; }
    void SetPunchState();
    void DoDamage();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;
    void PhysicsTick() override;
    void OnVolumeEnter(Engine::Collider& col) override;

private:
    bool canPunch = false;
    Engine::Vector3 punchDirection{0.0f};
    QuorvexVR::Application::Input::Providers::HapticInput* hapticA = nullptr;
    QuorvexVR::Application::Input::Providers::HapticInput* hapticB = nullptr;
    Engine::Subscription transformComplete;
};

}  // namespace Orthelle::Prototype
