#pragma once
// Bound in the scene to what rams the boss: stuns the boss for `timerForStun` seconds through the bus,
// and shows the ram effect when there is one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "episodes/thalvor/eventssystem/BossStunEffectEvent.h"

namespace Thalvor::Player {

class ObstacleRam : public Engine::Component {
public:
    float timerForStun = 4.0f;
    Engine::Ref<Engine::GameObject> ramEffectTemplate;
    EventsSystem::BossStunEffectEvent bossStunEvent;

    void OnCreate() override { bossStunEvent = EventsSystem::BossStunEffectEvent(0.0f); }
    void PlayerStunsBoss();
};

}  // namespace Thalvor::Player
