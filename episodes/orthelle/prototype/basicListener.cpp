/*
 * Binds an empty member handler to each of eighteen InputManager events and keeps the resulting
 * subscriptions in a fixed array. OnBegin fills the array and OnTeardown releases it, so the
 * handlers stay attached between those two calls.
 */
#include "episodes/orthelle/prototype/basicListener.h"

#include "episodes/orthelle/prototype/InputManager.h"

namespace Orthelle::Prototype {

void basicListener::OnBegin() {
    using D = Engine::Delegate<Controller>;
    using M = InputManager;
    // The number of entries has to agree with HandlerCount: one more would not compile, while one
    // fewer would leave a default, unattached Subscription at the end. The delegates are bound to
    // this object, so the subscriptions must not outlast it.
    subscriptions = {
        M::joystickBeginTouch.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoTouchpadBeginTouch>(this)),
        M::joystickEndtouch.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoTouchpadEndTouch>(this)),
        M::joystickClick.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoJoystickClick>(this)),
        M::joystickRelease.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoJoystickRelease>(this)),
        M::triggerClick.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoTriggerClick>(this)),
        M::triggerRelease.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoTriggerRelease>(this)),
        M::gripClick.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoGripClick>(this)),
        M::gripRelease.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoGripRelease>(this)),
        M::menuClick.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoMenuClick>(this)),
        M::menuRelease.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoMenuRelease>(this)),
        M::XClick.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoXClick>(this)),
        M::XRelease.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoXRelease>(this)),
        M::YClick.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoYClick>(this)),
        M::YRelease.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoYRelease>(this)),
        M::AClick.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoAClick>(this)),
        M::ARelease.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoARelease>(this)),
        M::BClick.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoBClick>(this)),
        M::BRelease.In(GetWorld()).Subscribe(D::Bind<&basicListener::DoBRelease>(this)),
    };
}

void basicListener::OnTeardown() {
    // Releasing by walking the array means that a handler added to the list in OnBegin is let go
    // here without a further change.
    for (Engine::Subscription& subscription : subscriptions) subscription.Reset();
}

}  // namespace Orthelle::Prototype
