#pragma once
// The sword: swung fast enough into an enemy it damages it and knocks it back or throws it; during a
// ground dash it impales the enemies in the path and carries them until the dash ends.
#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "episodes/orthelle/prototype/DashWeapon.h"

namespace Orthelle::Prototype {

class ShieldRagdoll;

class SwordRagdoll : public DashWeapon {
public:
    using SworddEvent = Engine::Event<>;
    // Raised for every enemy newly impaled during a dash.
    static inline const Engine::WorldLocal<SworddEvent> SwordEnemyHit;

    Engine::Handle<Engine::GameObject> ContactPoint;
    Engine::Handle<ShieldRagdoll> ShieldScript;
    Carried ImpaledEnemies;
    int swordDashDamage = 35;
    bool isSwingingSword = false;

    void DoDamage(Engine::Collider& col);
    void DashStarted();
    void DashEnded();
    void Reset();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;
    void PhysicsTick() override;
    void OnVolumeEnter(Engine::Collider& col) override;

private:
    QuorvexVR::Application::Input::Providers::HapticInput* hapticA = nullptr;
};

}  // namespace Orthelle::Prototype
