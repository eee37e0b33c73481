#pragma once
// What the player's weapons share: each measures its own speed every physics step and scores its
// blows; the sword and the shield also find the enemy a touched collider belongs to, carry the enemies
// they struck during a ground dash, and when the dash ends fling them off with dash damage (or, when a
// respawn cut the dash off, kill them).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/orthelle/DamageType.h"
#include "episodes/orthelle/ScoreTypes.h"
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
class EnemyInitializer;

class DashWeapon : public Engine::Component {
public:
    // A respawn kills what a weapon carries with this much damage.
    static constexpr int RespawnKillDamage = 10000;
    // The carried enemies' root objects (their transforms are what is carried).
    using Carried = std::vector<Engine::Handle<Engine::GameObject>>;

    Engine::Handle<OrthelleManager> GameManagerRef;
    Engine::ForceMode ForceMode = Engine::ForceMode::Impulse;
    int damage = 25;

    float Speed() const { return fvel; }
    const Engine::Vector3& Velocity() const { return vel; }

protected:
    // The enemy `col` belongs to, remembered as the one last touched; false for anything else.
    bool TakeEnemy(Engine::Collider& col);
    // Starts carrying the last touched enemy on this weapon.
    void Carry(Carried& carried, QuorvexVR::Application::Input::Providers::HapticInput* haptic);
    // Swing damage to the last touched enemy: `dmgType` with the new ragdolling's reaction.
    void SwingDamage(Engine::Collider& col, DamageType dmgType, QuorvexVR::Application::Input::Providers::HapticInput* haptic,
                     float ragdollThreshold, bool sideKnockBack, const Engine::Transform* contactPoint);
    void PushEnemy(Engine::Collider& col, float scale);
    static bool Finite(const Engine::Vector3& v);
    void Score(ScoreTypes scoreType);
    bool Carrying(const Carried& carried, const Engine::GameObject* candidate) const;

    void MeasureSpeed();
    void BeginDashRecord();
    // Ends the dash's carry: each enemy goes back under the match's object, knocked over, pushed by
    // `push` x (average speed x 0.7) and hurt by `dashDamage`.
    void Release(Carried& carried, const Engine::Vector3& push, int dashDamage, DamageType dmgType,
                 ScoreTypes scoreType);
    void KillCarried(Carried& carried, DamageType dmgType, ScoreTypes scoreType);
    bool GroundDashing() const;
    bool Dashing() const;
    void TakeReferences();
    void UnsubscribeDash() { dashStarted.Reset(), dashEnded.Reset(), respawning.Reset(); }
    QuorvexVR::Application::Input::Providers::HapticInput* Haptic(bool right) const;

    template <class W>
    void SubscribeDashOf(W* self) {
        using namespace Engine;
        dashStarted = DashStartedEvent().Subscribe(Delegate<>::Bind<&W::DashStarted>(self));
        dashEnded = StraightDashEndedEvent().Subscribe(Delegate<>::Bind<&W::DashEnded>(self));
        respawning = RespawningEvent().Subscribe(Delegate<>::Bind<&W::Reset>(self));
    }

    Engine::Handle<Engine::Timeline> timeline;
    Engine::Handle<QX::QXManager> qxManagerRef;
    Engine::Handle<DashArc> dashRef;
    Engine::Handle<QX::ScoreManager> scoreManagerRef;
    Engine::Vector3 lastPos{0.0f};
    Engine::Vector3 vel{0.0f};
    float fvel = 0.0f;
    Engine::Handle<Engine::GameObject> enemy;
    Engine::Handle<EnemyInitializer> enemyInit;
    Engine::Handle<QX::EnemyMove> enemyMove;
    Engine::Handle<QX::EnemyHealth> enemyHealth;
    bool recordDashVelocity = false;
    float sumVelocity = 0.0f;
    float avgVelocity = 0.0f;
    int counter = 0;

private:
    Engine::Event<>& DashStartedEvent() const;
    Engine::Event<>& StraightDashEndedEvent() const;
    Engine::Event<>& RespawningEvent() const;

    Engine::Subscription dashStarted, dashEnded, respawning;
};

}  // namespace Orthelle::Prototype
