/*
 * Activation starts one routine that does the whole effect: it announces the stun, grows the
 * sphere while keeping it on the camera, announces the end and destroys the object. The activated
 * flag guards against a second routine, and both notices go out through one reused event record.
 */
#include "episodes/thalvor/fx/StunEffect.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/fx/SlowDown.h"

namespace Thalvor::FX {

void StunEffect::OnCreate() { stunEffectEvent = EventsSystem::StunEffectEvent(0.0f, false); }

void StunEffect::ActivateStunEffect() {
    if (activated) return;
    activated = true;
    StartRoutine(_ActivateStunEffect());
}

void StunEffect::StunEffectEventSend(float timeLength, bool active) {
    stunEffectEvent.stunTimeLength = timeLength;
    stunEffectEvent.stunActive = active;
    EventsSystem::EventsJunction::instance(GetWorld()).Raise(stunEffectEvent);
}

Engine::Routine StunEffect::_ActivateStunEffect() {
    float c = 0.0f;
    const Engine::Vector3 from = GetTransform().LocalScale();
    StunEffectEventSend(stunTimer, true);
    while (stunTimer >= c) {
        // The growth starts from the scale the object had when the routine began. With a stunTimer
        // of 0 the loop still runs its first pass, and taking 1 there avoids 0 / 0 and shows the
        // full size.
        GetTransform().SetLocalScale(Engine::Vector::Lerp(from, expansionSize, stunTimer > 0.0f ? c / stunTimer : 1.0f));
        if (const Engine::Camera* camera = GetWorld().MainCamera())
            GetTransform().SetPosition(camera->GetGameObject().GetTransform().Position());
        c += Delta();
        co_await Engine::NextFrame{};
    }
    // The end notice must go out before the object is destroyed, or listeners would stay stunned.
    StunEffectEventSend(0.0f, false);
    activated = false;
    GetWorld().Destroy(GetGameObject());
}

Engine::Routine StunEffect::DilateTime(float) {
    // A stun of no length would divide by zero; the scale keeps to the slow-down's floor.
    const float whole = std::max(stunTimer / 3.0f, SlowDown::MinScale);
    float d = whole;
    // With a stunTimer of 2, whole is about 0.67, so the scale falls from 1 to about 0.375 and
    // climbs back. At 0.75 or less both loops are skipped.
    while (d > 0.25f) {
        Engine::Time::SetTimeScale(std::max(d / whole, SlowDown::MinScale));
        d -= Delta();
        co_await Engine::NextFrame{};
    }
    while (d < whole) {
        Engine::Time::SetTimeScale(std::max(d / whole, SlowDown::MinScale));
        d += Delta();
        co_await Engine::NextFrame{};
    }
    // The climb's last write is still below 1, so full speed is set explicitly.
    Engine::Time::SetTimeScale(1.0f);
}

}  // namespace Thalvor::FX
