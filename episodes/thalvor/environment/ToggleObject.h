#pragma once
// Switches one object on or off as the module begins.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace Thalvor::Environment {

class ToggleObject : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> toggledObject;
    bool setActive = false;

    void OnBegin() override;
};

}  // namespace Thalvor::Environment
