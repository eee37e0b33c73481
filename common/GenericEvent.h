#pragma once
// A plain event list that a scene fires from anywhere (buttons, other event lists).
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"

namespace Common {

class GenericEvent : public Engine::Component {
public:
    GenericEvent() = default;

    Engine::BindableEvent<> sceneEvent;

    void FireEvent() { sceneEvent.Invoke(); }
};

}  // namespace Common
