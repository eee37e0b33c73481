#pragma once
// A train-bonus volume: the runner leaving it has passed a train, counted on the manager, unless the
// scene has locked the trigger (a crash into that train).
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace Engine {
class Collider;
}

namespace QuorvexVR::Application::Game {
class InteractionEvents;
}

namespace Zephran {

class ZephranManager;

class BonusTrigger : public Engine::Component {
public:
    Engine::Ref<ZephranManager> zephranManager;
    Engine::Ref<QuorvexVR::Application::Game::InteractionEvents> eventComponent;
    int increaseCounterBy = 1;
    Engine::BindableEvent<> bonusEvent;

    bool CrashLock() const { return crashLock; }
    void SetCrashLock(bool value) { crashLock = value; }

    void OnCreate() override;
    void OnTeardown() override;
    void TriggerExitEvent(Engine::Collider& collider);

private:
    bool crashLock = false;
    Engine::Subscription exitSubscription;
};

}  // namespace Zephran
