#include "episodes/orthelle/prototype/basicListener.h"

#include "episodes/orthelle/prototype/InputManager.h"

namespace Orthelle::Prototype {

void basicListener::OnBegin() {
    using D = Engine::Delegate<Controller>;
    using M = InputManager;
    subscriptions = {
        M::joystickBeginTouch.Subscribe(D::Bind<&basicListener::DoTouchpadBeginTouch>(this)),
        M::joystickEndtouch.Subscribe(D::Bind<&basicListener::DoTouchpadEndTouch>(this)),
        M::joystickClick.Subscribe(D::Bind<&basicListener::DoJoystickClick>(this)),
        M::joystickRelease.Subscribe(D::Bind<&basicListener::DoJoystickRelease>(this)),
        M::triggerClick.Subscribe(D::Bind<&basicListener::DoTriggerClick>(this)),
        M::triggerRelease.Subscribe(D::Bind<&basicListener::DoTriggerRelease>(this)),
        M::gripClick.Subscribe(D::Bind<&basicListener::DoGripClick>(this)),
        M::gripRelease.Subscribe(D::Bind<&basicListener::DoGripRelease>(this)),
        M::menuClick.Subscribe(D::Bind<&basicListener::DoMenuClick>(this)),
        M::menuRelease.Subscribe(D::Bind<&basicListener::DoMenuRelease>(this)),
        M::XClick.Subscribe(D::Bind<&basicListener::DoXClick>(this)),
        M::XRelease.Subscribe(D::Bind<&basicListener::DoXRelease>(this)),
        M::YClick.Subscribe(D::Bind<&basicListener::DoYClick>(this)),
        M::YRelease.Subscribe(D::Bind<&basicListener::DoYRelease>(this)),
        M::AClick.Subscribe(D::Bind<&basicListener::DoAClick>(this)),
        M::ARelease.Subscribe(D::Bind<&basicListener::DoARelease>(this)),
        M::BClick.Subscribe(D::Bind<&basicListener::DoBClick>(this)),
        M::BRelease.Subscribe(D::Bind<&basicListener::DoBRelease>(this)),
    };
}

void basicListener::OnTeardown() {
    for (Engine::Subscription& subscription : subscriptions) subscription.Reset();
}

}  // namespace Orthelle::Prototype
