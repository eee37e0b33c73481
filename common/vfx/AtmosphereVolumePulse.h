#pragma once
// A volume-size pulse on its renderer's own material: "_Size" swings between minSize and maxSize,
// `duration` seconds of its timeline each way, for as long as the object is active.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/timecontrol/Timeline.h"

namespace VFX {

class AtmosphereVolumePulse : public Engine::Component {
public:
    AtmosphereVolumePulse() = default;

    float minSize = 1.0f;
    float maxSize = 5.0f;
    float duration = 1.0f;
    Engine::RunState<Engine::MaterialPtr> mat;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;

    void OnBegin() override;

private:
    Engine::Routine Pulse();
};

}  // namespace VFX
