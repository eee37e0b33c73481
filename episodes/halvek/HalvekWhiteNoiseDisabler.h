#pragma once
// Returns a pooled Sonic impact effect to its pool `disableTime` seconds of its timeline after EndFX.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Engine {
class Timeline;
}

namespace Halvek {

class HalvekWhiteNoiseDisabler : public Engine::Component {
public:
    Engine::Ref<QuorvexVR::Application::Pools::PoolMember> whiteNoiseFXPoolMember;
    Engine::Ref<Engine::Timeline> timeline;
    float disableTime = 1.0f;

    // Restarts the wait when one runs.
    void EndFX();

private:
    Engine::Routine Disable();

    Engine::RoutineHandle whiteNoiseProcess;
};

}  // namespace Halvek
