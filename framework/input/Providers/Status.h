#pragma once
// The connection status of one hand: connected while the controller is connected and that hand is
// the user's preferred hand. Updated first in every frame, so every later control sees this frame's
// state.
#include <typeinfo>

#include "engine/core/Event.h"
#include "framework/input/ConnectionChangedArgs.h"
#include "framework/input/InputType.h"
#include "framework/input/ReticleSystem/Hand.h"

namespace QuorvexVR::Application::Input::Providers {

class Status : public InputType {
public:
    bool Connected() const { return connected; }

    void OnUpdate() override;

    Engine::Event<> OnConnected;
    Engine::Event<> OnDisconnected;
    Engine::Event<InputType&, ConnectionChangedArgs&> OnConnectionChanged;

protected:
    Status(Provider& provider, const std::type_info& controlType);

private:
    void SetConnected(bool value);

    ConnectionChangedArgs connectionChangedArgs;
    ReticleSystem::Hand hand;
    bool connected = false;
};

}  // namespace QuorvexVR::Application::Input::Providers
