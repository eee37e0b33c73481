#pragma once
// Switches an arena enemy between its animated pose and a physics ragdoll, through the figure of
// jointed limbs on its object: while the animator runs, every limb is kinematic and follows the
// bones; a hit's force disables the animator, frees the limbs and pushes them. Making them kinematic
// again (a stand-up, the return to the pool) puts each limb back in its animated pose. Pausing the
// match freezes a ragdoll and resuming gives its limbs back their velocities.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"

namespace Orthelle::QX {
class EnemyHealth;
}

namespace Orthelle::Prototype {

class EnemyInitializer : public Engine::Component {
public:
    static constexpr float AnimatedSleepThreshold = 50.0f;
    static constexpr float DeadSleepThreshold = 0.005f;
    // The most a hit may give a limb on each axis; the figure's own limit is set to it.
    static constexpr float ForceClamp = 50.0f;

    EnemyInitializer() = default;

    // The figure; the one on its own object when the scene leaves it unset.
    Engine::Ref<Engine::Ragdoll> ragdoll;
    // The figure's limbs, gathered once.
    std::vector<Engine::Ref<Engine::Rigidbody>> rbds;
    bool AffectIndividualParts = false;
    float IndividualForceBodyMult = 0.35f;
    Engine::Ref<QX::EnemyHealth> EnemyHealth;

    void OnActivate() override;
    void OnDeactivate() override;

    void RBDInitialize();
    void Reset(bool doStandup);
    void RBDSleepReset();
    void RBDPause(bool status);
    void ApplyForce(Engine::Rigidbody* thisRBD, const Engine::Vector3& force, Engine::ForceMode mode);
    void DashForce(const Engine::Vector3& force, Engine::ForceMode mode);

    // True while the ragdoll is limp (the animator is off).
    bool IsRagdoll() const;

private:
    Engine::Ragdoll* Figure();

    Engine::Subscription pauseSubscription;
};

}  // namespace Orthelle::Prototype
