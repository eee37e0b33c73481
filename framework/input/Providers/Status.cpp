/*
 * Turns the controller's connection state and the preferred hand into one flag per status, raising
 * events only when that flag flips.
 */
#include "framework/input/Providers/Status.h"

#include "engine/input/ControllerState.h"
#include "framework/input/ControllerInputs/StatusLeft.h"
#include "framework/input/Providers/Provider.h"

namespace QuorvexVR::Application::Input::Providers {

namespace {
void EmptyConnectionChanged(InputType&, ConnectionChangedArgs&) {}
}  // namespace

// The hand comes from the passed type because typeid(*this) in a base constructor would not yet
// name the derived class; anything but StatusLeft becomes Right.
Status::Status(Provider& provider, const std::type_info& controlType)
    : InputType(provider, true),
      hand(controlType == typeid(ControllerInputs::StatusLeft) ? ReticleSystem::Hand::Left : ReticleSystem::Hand::Right) {
    OnConnected += DefaultAction();
    OnDisconnected += DefaultAction();
    OnConnectionChanged += ConnectionChangedDelegate::Bind<&EmptyConnectionChanged>();
}

void Status::OnUpdate() {
    const Provider& p = GetProvider();
    SetConnected(p.PreferredHand() == hand &&
                 p.ControllerState.connectionState == Engine::ControllerConnectionState::Connected);
    InputType::OnUpdate();
}

void Status::SetConnected(bool value) {
    if (value == connected) return;
    // Stored before the events so that handlers asking Connected() get the new value. It starts
    // false, so starting up disconnected raises nothing.
    connected = value;
    connectionChangedArgs.Connected = value;
    OnConnectionChanged.Raise(*this, connectionChangedArgs);
    if (value) OnConnected.Raise();
    else OnDisconnected.Raise();
}

}  // namespace QuorvexVR::Application::Input::Providers
