#pragma once
// A sphere that swells around the camera for `stunTimer` seconds of its timeline when its object comes
// on, with a stun notice on the bus at its start and its end, and then removes its object. Coming on
// again while it runs starts nothing new.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/thalvor/eventssystem/StunEffectEvent.h"

namespace Thalvor::FX {

class StunEffect : public Engine::Component {
public:
    Engine::Ref<Engine::Timeline> timeline;
    float stunTimer = 2.0f;
    bool activated = false;
    Engine::Vector3 expansionSize{5.0f};
    EventsSystem::StunEffectEvent stunEffectEvent;

    void OnCreate() override;
    void OnActivate() override { ActivateStunEffect(); }
    void ActivateStunEffect();
    void StunEffectEventSend(float timeLength, bool active);
    // Slows the engine's time down and back up over the stun's length; nothing in the level starts it.
    Engine::Routine DilateTime(float timer);

private:
    Engine::Routine _ActivateStunEffect();
    float Delta() const { return timeline ? static_cast<float>(timeline->DeltaTime()) : 0.0f; }
};

}  // namespace Thalvor::FX
