#pragma once
// The argument record of a connection change; each status control reuses one for every event.
#include "engine/core/Event.h"

namespace QuorvexVR::Application::Input {

class InputType;

class ConnectionChangedArgs {
public:
    bool Connected = false;
};

using ConnectionChangedDelegate = Engine::Delegate<InputType&, ConnectionChangedArgs&>;

}  // namespace QuorvexVR::Application::Input
