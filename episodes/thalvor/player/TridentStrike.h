#pragma once
// A test bench for extending and drawing the trident, driven only by operations the scene binds: the
// trident's depth ramps out and back in steps, and follows `tridentPosition` one frame later.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"

namespace Thalvor::Player {

class TridentStrike : public Engine::Component {
public:
    float tridentPosition = 0.1f;
    bool strikeTridentBool = false;
    bool UnstrikeTridentBool = false;
    float tridentX = 0.0f, tridentY = 0.0f, tridentZ = 0.0f;
    Engine::Vector3 tridentStartPosition{0.0f};
    bool drawTridentBool = false;
    bool dashBool = false;
    bool extendOrDraw = false;
    bool extendTridentBool = false;
    bool tapToDash = false;
    Engine::Ref<Engine::Timeline> timeline;

    void OnBegin() override;
    void Tick() override;
    void OnContactEnter(const Engine::Collision& contact) override;
    void dash();
    void holdFunction();
    void strike();

private:
    Engine::Routine DashCR();
    Engine::Routine DrawTridentCR();
    Engine::Routine ExtendTridentCR();
    Engine::Routine StrikeTridentCR();
    Engine::Routine UnstrikeTridentCR();
};

}  // namespace Thalvor::Player
