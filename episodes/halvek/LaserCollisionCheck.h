#pragma once
// A boss laser's trigger volume. While the beam covers the player's head the player is hurt; the
// laser then blinks off for a moment (its listed colliders switched off), which is what spaces its
// hits. A shield raised into the beam silences it for longer. The blinks run on the episode's
// timeline, so a pause holds them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace Engine {
class Collider;
class LineRenderer;
class Timeline;
}  // namespace Engine

namespace Halvek {

class HalvekGameplayManager;

class LaserCollisionCheck : public Engine::Component {
public:
    // Collider names of the player's side that the beam knows.
    static constexpr const char* HeadColliderName = "HeadCollider";
    static constexpr const char* LaserShieldName = "ShieldColliderLaser";
    // The blink after a hit on the head.
    static constexpr float HitBlinkSeconds = 0.3f;

    // Scene settings.
    int damage = 10;
    float width = 0.0f;
    Engine::Ref<Engine::LineRenderer> lineRenderer;
    float hitDelay = 0.5f;
    float maxRange = 1000.0f;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<HalvekGameplayManager> halvekGameplaymanagerRef;
    // Objects whose colliders go off during a blink; normally the laser's own volume among them.
    std::vector<Engine::Ref<Engine::GameObject>> hideOnShieldHit;
    float blinkDuration = 2.0f;
    Engine::RoutineHandle beamProcess;
    Engine::Vector3 maxLaserVector{0.0f};
    float timeKeeper = 0.0f;
    bool playerHit = false;
    Engine::RoutineHandle lastCoroutuine;

    void OnBegin() override;
    void OnDeactivate() override;
    void OnVolumeStay(Engine::Collider& col) override;

    void CheckForHit(Engine::Collider* collider);
    void BlinkCollider(float waitDuration);

private:
    Engine::Routine Blink(float waitDuration);
    void SetColliders(bool enabled);
};

}  // namespace Halvek
