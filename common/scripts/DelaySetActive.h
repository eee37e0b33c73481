#pragma once
// Deactivates its own object a given number of seconds (engine time) after SetActive is called.
// Despite the name it only ever deactivates.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Common::Scripts {

class DelaySetActive : public Engine::Component {
public:
    DelaySetActive() = default;

    void SetActive(float delay) { Invoke("Set", delay); }
    void Set() { GetGameObject().SetActive(false); }

    bool CallNamed(std::string_view name) override {
        if (name != "Set") return Engine::Component::CallNamed(name);
        Set();
        return true;
    }
};

}  // namespace Common::Scripts
