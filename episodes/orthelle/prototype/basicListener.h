#pragma once
// Attaches a do-nothing handler to every prototype input event, as a template for listeners; it lets
// go of them when it is torn down, so the class-level events never call a listener whose scene is gone.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "episodes/orthelle/prototype/Controller.h"

namespace Orthelle::Prototype {

class basicListener : public Engine::Component {
public:
    static constexpr int HandlerCount = 18;

    void DoTouchpadBeginTouch(Controller) {}
    void DoTouchpadEndTouch(Controller) {}
    void DoJoystickClick(Controller) {}
    void DoJoystickRelease(Controller) {}
    void DoTriggerClick(Controller) {}
    void DoTriggerRelease(Controller) {}
    void DoGripClick(Controller) {}
    void DoGripRelease(Controller) {}
    void DoMenuClick(Controller) {}
    void DoMenuRelease(Controller) {}
    void DoXClick(Controller) {}
    void DoXRelease(Controller) {}
    void DoYClick(Controller) {}
    void DoYRelease(Controller) {}
    void DoAClick(Controller) {}
    void DoARelease(Controller) {}
    void DoBClick(Controller) {}
    void DoBRelease(Controller) {}

    void OnBegin() override;
    void OnTeardown() override;

private:
    std::array<Engine::Subscription, HandlerCount> subscriptions;
};

}  // namespace Orthelle::Prototype
