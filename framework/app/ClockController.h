#pragma once
// Holds the pause flag of the time-control layer. Placed under the application object; the game's own
// controller derives it and eases its clocks when the flag changes.
#include "engine/core/Component.h"

namespace QuorvexVR::Application::Time {

class ClockController : public Engine::Component {
public:
    virtual bool GamePaused() const { return gamePaused; }
    virtual void SetGamePaused(bool value) { gamePaused = value; }

    void OnBegin() override;

protected:
    bool gamePaused = false;
};

}  // namespace QuorvexVR::Application::Time
