#pragma once
// An obstacle or reset volume on the track. A runner entering it counts as an entry on the manager;
// an obstacle also hits the runner (a speed drop, and a hit the score counts), and a reset volume
// pulls the runner back along the path after a delay of engine time, which runs on through slow
// motion and pause.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/blocks/ColliderEvent.h"

namespace Zephran {

class ZephranManager;
class ZephranController;

class ZephranEvent : public Engine::Component {
public:
    Engine::Ref<ZephranManager> zephranManager;
    float speedDecreaseAmount = 0.001f;
    bool reset = false;
    bool isObstacle = true;
    // Fraction of the path by which the runner is pulled back.
    float resetPosition = 0.0f;
    float resetDelay = 0.0f;
    QuorvexVR::ColliderEvent onZephranEnter;
    Engine::Ref<ZephranController> zephranController;

    void OnCreate() override;
    void OnVolumeEnter(Engine::Collider& collider) override;

private:
    Engine::Routine ResetAfterDelay(Engine::Handle<ZephranController> runner);
};

}  // namespace Zephran
