#pragma once
// A goddess fist's blow: from the first completed transformation on, a fist that meets an enemy fast
// enough (and not during a dash) throws it up and away along the gaze and deals punch damage.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/orthelle/Hands.h"
#include "framework/input/Providers/HapticInput.h"

namespace Orthelle {
class OrthelleManager;
}
namespace Orthelle::QX {
class EnemyHealth;
class EnemyMove;
class QXManager;
class ScoreManager;
}  // namespace Orthelle::QX

namespace Orthelle::Prototype {

class DashArc;

class FistsRagdoll : public Engine::Component {
public:
    Hands Hand = Hands::Right;
    Engine::ForceMode ForceMode = Engine::ForceMode::Impulse;
    Engine::Handle<OrthelleManager> GameManagerRef;
    int damage = 25;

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
    Engine::Vector3 punchDirection{0.0f}, vel{0.0f}, lastPos{0.0f};
    float fvel = 0.0f;
    Engine::Handle<Engine::Timeline> timeline;
    QuorvexVR::Application::Input::Providers::HapticInput* hapticA = nullptr;
    QuorvexVR::Application::Input::Providers::HapticInput* hapticB = nullptr;
    Engine::Handle<QX::QXManager> qxManagerRef;
    Engine::Handle<DashArc> dashRef;
    Engine::Handle<QX::ScoreManager> scoreManagerRef;
    Engine::Handle<QX::EnemyMove> enemyMove;
    Engine::Handle<QX::EnemyHealth> enemyHealth;
    Engine::Subscription transformComplete;
};

}  // namespace Orthelle::Prototype
