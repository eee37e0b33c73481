#include "episodes/orthelle/prototype/QXRespawn.h"

#include <algorithm>

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "episodes/orthelle/prototype/DashArc.h"

namespace Orthelle::Prototype {

namespace {
constexpr float CheckInterval = 0.1f;
constexpr float WallRayLength = 75.0f;
constexpr double RestAfterRespawn = 1.0;
}  // namespace

void QXRespawn::OnBegin() { timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Named)); }

void QXRespawn::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    if (!clock) return;
    if (t < CheckInterval) {
        t += static_cast<float>(clock->DeltaTime());
        return;
    }
    t = 0.0f;
    if (disable) return;
    const Engine::Vector3 position = GetTransform().Position();
    if (EnableHorizontalChecking) {
        // Only a wall between the arena's centre and the rig puts it outside; the ray stops at the rig,
        // so the wall behind a rig that stands inside is never taken for one in front of it.
        const Engine::Vector3 toRig = position - checkOrigin;
        const float reach = std::min(WallRayLength, glm::length(toRig));
        const auto hit = Engine::Physics::Raycast(checkOrigin, toRig, reach);
        const Engine::GameObject* object = hit ? hit->GetGameObject() : nullptr;
        if (object && object->CompareTag("Wall")) Respawn();
    }
    if (EnableVerticalChecking && !disable && position.y <= FloorLimit) Respawn();
}

void QXRespawn::Respawn() {
    disable = true;
    if (DashArc* dash = DashArc::Instance()) dash->DoRespawn();
    PlayerRespawning.In(GetWorld()).Raise();
    respawnRoutine.Set(StartRoutine(Reset()));
}

Engine::Routine QXRespawn::Reset() {
    co_await Engine::WaitForSeconds{RestAfterRespawn, timeline.Get()};
    disable = false;
}

}  // namespace Orthelle::Prototype
