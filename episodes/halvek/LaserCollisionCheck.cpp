#include "episodes/halvek/LaserCollisionCheck.h"

#include "engine/physics/Collider.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/HalvekPlayer.h"

namespace Halvek {

void LaserCollisionCheck::OnBegin() { lastCoroutuine = Engine::RoutineHandle(); }

void LaserCollisionCheck::OnDeactivate() {
    StopRoutine(lastCoroutuine);
    // A blink cut short by the switch-off would leave the beam dark for good when its own volume is
    // among the colliders: nothing could start the blink that switches them back on.
    SetColliders(true);
}

void LaserCollisionCheck::OnVolumeStay(Engine::Collider& col) { CheckForHit(&col); }

void LaserCollisionCheck::CheckForHit(Engine::Collider* collider) {
    if (!collider) return;
    Engine::GameObject& object = collider->GetGameObject();
    if (object.Name() == LaserShieldName) {
        BlinkCollider(blinkDuration);
        return;
    }
    HalvekPlayer* player = object.GetComponentInParent<HalvekPlayer>(true);
    if (!player || object.Name() != HeadColliderName) return;
    BlinkCollider(HitBlinkSeconds);
    player->TakeDamage(damage);
    player->HapticBossHit();
}

void LaserCollisionCheck::BlinkCollider(float waitDuration) {
    StopRoutine(lastCoroutuine);
    lastCoroutuine = StartRoutine(Blink(waitDuration));
}

void LaserCollisionCheck::SetColliders(bool enabled) {
    for (const auto& object : hideOnShieldHit)
        if (Engine::GameObject* live = object.Get())
            if (auto* collider = live->GetComponent<Engine::Collider>()) collider->SetEnabled(enabled);
}

Engine::Routine LaserCollisionCheck::Blink(float waitDuration) {
    SetColliders(false);
    co_await Engine::WaitForSeconds{waitDuration, timeline.Get()};
    SetColliders(true);
}

}  // namespace Halvek
