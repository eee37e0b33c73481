#pragma once
// Activates its listed objects, in order, when it is created.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Varnhold {

class UIActivateObjectsOnAwake : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::GameObject>> objectsToActivateOnAwake;

    void OnCreate() override {
        for (const auto& handle : objectsToActivateOnAwake)
            if (Engine::GameObject* object = handle.Get()) object->SetActive(true);
    }
};

}  // namespace Varnhold
