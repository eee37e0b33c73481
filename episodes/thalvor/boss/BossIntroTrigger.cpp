/*
 * Plays the boss's entrance once: when a boss-layer collider enters, it swaps two scene objects,
 * fires both haptics, throws the debris and then switches itself off.
 */
#include "episodes/thalvor/boss/BossIntroTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "episodes/thalvor/ThalvorGameManager.h"

namespace Thalvor::Boss {

void BossIntroTrigger::OnVolumeEnter(Engine::Collider& other) {
    if (other.GetGameObject().Layer() != GetWorld().GetLayers().NameToLayer(ThalvorGameManager::BossLayerName)) return;
    if (Engine::GameObject* off = objectToDisable.Get()) off->SetActive(false);
    if (Engine::GameObject* on = objectToEnable.Get()) on->SetActive(true);
    if (Common::HapticFeedback* left = DamageLeft.Get()) left->ActivateHaptic();
    if (Common::HapticFeedback* right = DamageRight.Get()) right->ActivateHaptic();
    const Engine::GameObject* centre = forcePosition.Get();
    for (const Engine::Ref<Engine::Rigidbody>& piece : debris) {
        Engine::Rigidbody* body = piece.Get();
        if (!body) continue;
        // The push needs a centre to spread from; without one the pieces still get their spin
        // below.
        if (centre) body->AddExplosionForce(force, centre->GetTransform().Position(), forceRadius, 0.0f, Engine::ForceMode::Force);
        // Each piece gets its own random spin of at most length 1; as a velocity change it ignores
        // mass, so heavy and light pieces tumble alike.
        body->AddTorque(Engine::Random::InsideUnitSphere(), Engine::ForceMode::VelocityChange);
    }
    GetGameObject().SetActive(false);
}

}  // namespace Thalvor::Boss
