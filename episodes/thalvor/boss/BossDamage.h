#pragma once
// Hands every hit of a boss part heard on the bus to the boss's behaviour, which counts the kills,
// and to whatever the scene binds to `hitEvent`.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "episodes/thalvor/eventssystem/CollisionEvent.h"

namespace Thalvor::EventsSystem {
class BossTargetHitEvent;
}

namespace Thalvor::Boss {

class BossAI;

class BossDamage : public Engine::Component {
public:
    Engine::BindableEvent<> hitEvent;
    Engine::Ref<BossAI> bossAI;
    EventsSystem::CollisionEvent collisionEvent;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    bool CallNamed(std::string_view name) override;

    void HandleHitEvent(const EventsSystem::BossTargetHitEvent& ev);
    void CallCollision();

private:
    Engine::Subscription hits;
};

}  // namespace Thalvor::Boss
