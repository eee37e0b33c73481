#pragma once
// The finish volume: whichever of the runner and the rival crosses it first decides the race. The
// manager keeps that first result, so a later crossing by the other one cannot turn it round.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zephran {

class ZephranManager;

class ZephranPoint : public Engine::Component {
public:
    Engine::Ref<ZephranManager> manager;
    Engine::BindableEvent<> zephranWinEvent;
    Engine::BindableEvent<> zephranLoseEvent;

    void OnVolumeEnter(Engine::Collider& collider) override;
};

}  // namespace Zephran
