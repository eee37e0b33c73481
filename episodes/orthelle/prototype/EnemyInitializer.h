#pragma once
// Switches an arena enemy between its animated pose and a physics ragdoll: while the animator runs,
// every body of the ragdoll is kinematic and follows the bones; a hit's force disables the animator,
// frees the bodies and pushes them. Making the bodies kinematic again (a stand-up, the return to the
// pool) puts each limb back in its animated pose. Pausing the match freezes a ragdoll and resuming
// gives its bodies back their velocities.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"

namespace Orthelle::QX {
class EnemyHealth;
}

namespace Orthelle::Prototype {

class EnemyInitializer : public Engine::Component {
public:
    static constexpr float AnimatedSleepThreshold = 50.0f;
    static constexpr float DeadSleepThreshold = 0.005f;
    static constexpr float ForceClamp = 50.0f;

    EnemyInitializer() = default;
    EnemyInitializer(const EnemyInitializer& other)
        : Engine::Component(other),
          AffectIndividualParts(other.AffectIndividualParts),
          IndividualForceBodyMult(other.IndividualForceBodyMult) {}

    Engine::Handle<Engine::Animator> anim;
    // The ragdoll's bodies, gathered once.
    std::vector<Engine::Handle<Engine::Rigidbody>> rbds;
    std::vector<Engine::Vector3> velocities;
    std::vector<Engine::Vector3> angVelocities;
    bool AffectIndividualParts = false;
    float IndividualForceBodyMult = 0.35f;
    Engine::Handle<QX::EnemyHealth> EnemyHealth;
    int rbdCounter = 0;

    void OnActivate() override;
    void OnDeactivate() override;

    void RBDInitialize();
    void Reset(bool doStandup);
    void RBDSleepReset();
    void RBDPause(bool status);
    void ResetRBD(Engine::Rigidbody& rbd);
    void ApplyForce(Engine::Rigidbody* thisRBD, const Engine::Vector3& force, Engine::ForceMode mode);
    void DashForce(const Engine::Vector3& force, Engine::ForceMode mode);

    // True while the ragdoll is limp (the animator is off).
    bool IsRagdoll() const;

private:
    struct Pose {
        Engine::Vector3 position{0.0f};
        Engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // Each limb's local pose when gathered: the animated pose a standing enemy returns to.
    std::vector<Pose> poses;
    bool gathered = false;
    Engine::Subscription pauseSubscription;
};

}  // namespace Orthelle::Prototype
