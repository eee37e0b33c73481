#pragma once
// A part of the boss the player can hit. Every hit is announced on the episode bus (one reused
// record per part); the hit that reaches `numHitsToKill` is a kill, which spends the part unless a
// subclass handles the kill itself.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "episodes/thalvor/eventssystem/BossTargetHitEvent.h"

namespace Engine {
class Collider;
}

namespace Thalvor::Boss {

class HittableBase : public Engine::Component {
public:
    int numHitsToKill = 1;
    int numHits = 0;
    // The subclass handles reaching numHitsToKill.
    bool overrideKilled = false;
    EventsSystem::BossTargetHitEvent bossHitEvent;
    bool hittableKilled = false;
    Engine::Handle<Engine::Collider> hitCollider;

    void OnCreate() override;
    virtual void Hit();
    virtual void Killed();
    // Switches the part's collider; a spent part keeps its collider as it was.
    virtual void ToggleEnableHits(bool enabled);
};

}  // namespace Thalvor::Boss
