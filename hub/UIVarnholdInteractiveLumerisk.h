#pragma once
// The signal lamp: a button toggles its light shaft and throws its switch between two positions.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Varnhold {

class UIVarnholdInteractiveLumerisk : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> switchObject;
    Engine::Handle<Engine::GameObject> lightShaft;
    bool onOff = false;

    void toggleSignal();
};

}  // namespace Varnhold
