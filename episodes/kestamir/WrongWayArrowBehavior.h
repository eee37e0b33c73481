#pragma once
// A wrong-way arrow: shown, it fades in, pulses until told to fade, fades out and hides itself. Times
// come from its timeline, so while the game is paused the pulse holds still.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace Engine {
class Image;
class Timeline;
}  // namespace Engine

namespace Kestamir {

class WrongWayArrowBehavior : public Engine::Component {
public:
    float fadeTime = 1.0f;
    float pulseFrequency = 10.0f;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void SetStartFade(bool value) { isFading = value; }

    bool IsFading() const { return isFading; }
    bool Pulsing() const { return pulseArrow.IsRunning(); }

private:
    Engine::Routine PulseArrow();
    void Write(float alpha);

    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RoutineHandle pulseArrow;
    bool isFading = false;
    Engine::Color fadeColor = Engine::Color::Black();
    Engine::RunState<Engine::Handle<Engine::Image>> arrowColor;
};

}  // namespace Kestamir
