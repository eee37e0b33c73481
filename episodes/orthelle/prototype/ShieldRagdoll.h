#pragma once
// The shield: struck fast enough into an enemy it damages it and knocks it back or throws it; during a
// ground dash, held facing the way the player looks, it bashes the enemies in the path and carries
// them until the dash ends.
#include "engine/core/WorldLocal.h"
#include "episodes/orthelle/prototype/DashWeapon.h"

namespace Orthelle::Prototype {

class SwordRagdoll;

class ShieldRagdoll : public DashWeapon {
public:
    using ShieldEvent = Engine::Event<>;
    // Raised for every enemy newly bashed during a dash.
    static inline const Engine::WorldLocal<ShieldEvent> ShieldEnemyHit;

    Engine::Handle<SwordRagdoll> SwordScript;
    Carried BashedEnemies;
    int shieldDashDamage = 35;
    bool isShieldDashing = false;

    void doDamage(Engine::Collider& col);
    float CheckShieldDot() const;
    void DashStarted();
    void DashEnded();
    void Reset();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;
    void PhysicsTick() override;
    void OnVolumeEnter(Engine::Collider& col) override;

private:
    QuorvexVR::Application::Input::Providers::HapticInput* hapticB = nullptr;
};

}  // namespace Orthelle::Prototype
