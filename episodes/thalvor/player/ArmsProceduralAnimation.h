#pragma once
// The arms model follows the head: it turns towards the camera's rotation (or towards looking at its
// target, when it has one) at a rate the engine's slow motion does not slow, and leans forwards a
// little towards a target.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/timecontrol/Timeline.h"

namespace Thalvor::Player {

class ArmsProceduralAnimation : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> currentTarget;
    float forwardMult = 0.0f;
    float timeScaleMult = 1.0f;
    Engine::Ref<Engine::Timeline> timeline;

    void OnBegin() override {}
    void Tick() override;
};

}  // namespace Thalvor::Player
