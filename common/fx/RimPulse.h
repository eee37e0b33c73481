#pragma once
// A rim-light pulse on its object's own material: between StartPulse and StopPulse the rim power
// swings between rimPowerLow and rimPowerHigh every `duration` seconds of the timeline and the main
// texture scrolls; the rim colour shows whether the pulse is on.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/RoutineSlot.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Common::FX {

class RimPulse : public Engine::Component {
public:
    RimPulse() = default;

    float duration = 1.0f;
    Engine::Vector2 scrollSpeed{1.0f, 1.0f};
    Engine::Color rimColorActive = Engine::Color::White();
    Engine::Color rimColorOff = Engine::Color::Black();
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    float rimPowerLow = 0.0f;
    float rimPowerHigh = 30.0f;
    Engine::RunState<Engine::Handle<Engine::Renderer>> rend;
    Engine::RunState<Engine::MaterialPtr> mat;
    Engine::RoutineSlot rimPulseEffect;

    void OnBegin() override;
    void StartPulse();
    void StopPulse();

private:
    Engine::Routine Pulse();
    void SetRimColor(const Engine::Color& color) const;
};

}  // namespace Common::FX
