#pragma once
// The boss's attack hub: the tail's electricity, the goo nozzle and the rocket-fish volleys the
// behaviour calls on. What the behaviour uses of it so far; the spawners come with the attacks.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Thalvor::Boss {

class BossAttack : public Engine::Component {
public:
    // Stopped at the start of the eyes' phase, played while the boss flees through the caves.
    Engine::Ref<Engine::ParticleSystem> tailElectricity;
    // Turned to face the camera every frame of the eyes' phase.
    Engine::Ref<Engine::GameObject> gooPivot;

    // A rocket-fish volley sized for `numHits` weak points destroyed.
    void spawnFish(int numHits);
};

}  // namespace Thalvor::Boss
