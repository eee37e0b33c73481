#pragma once
// A boss laser drawn as a line from its emitter to the first collider a ray along it meets, or to
// its full range. The scene fires and stops it, and binds a collider event to its damage step, which
// hurts the player for any collider but the arm shield.
#include "engine/core/Component.h"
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

class LineRenderLaser : public Engine::Component {
public:
    static constexpr const char* ShieldColliderName = "ShieldCollider";

    // Scene settings.
    int damage = 10;
    float width = 0.0f;
    Engine::Ref<Engine::LineRenderer> lineRenderer;
    float hitDelay = 0.5f;
    float maxRange = 1000.0f;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<HalvekGameplayManager> halvekGameplaymanagerRef;
    Engine::RoutineHandle beamProcess;
    Engine::Vector3 maxLaserVector{0.0f};
    float timeKeeper = 0.0f;
    bool playerHit = false;

    void OnBegin() override;

    void FireBeam();
    void StopBeam();
    void CheckForHit(Engine::Collider* collider);

    bool CallNamed(std::string_view name) override;

    // The collider the beam ended on at its last step; none when it reached its full range.
    Engine::Collider* HitCollider() const { return hitCollider.Get(); }

private:
    Engine::Routine Beam();
    Engine::Routine Stop();

    Engine::Ref<Engine::Collider> hitCollider;
};

}  // namespace Halvek
