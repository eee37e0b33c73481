#pragma once
// The global slow motion: it eases the engine's time scale down to its target, holds it there while
// its timer runs out (or until interrupted, when endless), and eases it back to 1. A request while one
// runs is ignored. The scale never goes above 1, and a target or divisor below MinScale is taken as
// MinScale: a scale of 0 would stop the game for good, with nothing left running to bring it back.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/timecontrol/Timeline.h"

namespace Thalvor::FX {

class SlowDown : public Engine::Component {
public:
    static constexpr float MinScale = 0.05f;

    Engine::Ref<Engine::Timeline> timeline;
    float timeScaleTarget = 1.0f;
    float timeScale = 1.0f;
    float slowDownScale = 0.5f;
    float slowDownMaxDelta = 0.005f;
    float slowDownDuration = 2.0f;
    float slowDownTimer = 0.0f;
    bool endlessSlowDown = false;
    bool active = false;
    bool reset = false;

    void startSlowDown();
    void startCustomSlowDown(float scale, float duration, bool endless);
    void interruptSlowDown() { slowDownTimer = 0.0f; }
    void init();
    void OnBegin() override { init(); }
    void Tick() override;

private:
    float Divisor() const;
};

}  // namespace Thalvor::FX
