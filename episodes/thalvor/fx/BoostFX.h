#pragma once
// The boost streak of a dash: its object comes on, the streak stretches to full length over the first
// quarter of the boost, holds for half of it and shrinks over the last quarter, and the object goes
// off again. An interrupted boost jumps to full length and shrinks in a quarter of a second.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/timecontrol/Timeline.h"

namespace Thalvor::FX {

class BoostFX : public Engine::Component {
public:
    static constexpr float InterruptSeconds = 0.25f;

    float fullZScale = 7.5f;
    Engine::Ref<Engine::Timeline> timeline;
    float boostDuration = 0.0f;
    Engine::RoutineHandle boostRoutine;

    void HandleBoost(float duration);
    void Interrupt();

private:
    Engine::Routine BoostRoutine();
    Engine::Routine EndBoostRoutine(float dur);
    void SetLength(float z);
    float Delta() const;
};

}  // namespace Thalvor::FX
