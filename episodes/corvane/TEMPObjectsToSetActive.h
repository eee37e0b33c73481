#pragma once
// A development aid: switches on, every frame, all but the last of its objects.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TEMPObjectsToSetActive : public Engine::Component {
public:
    TEMPObjectsToSetActive() = default;

    std::vector<Engine::Ref<Engine::GameObject>> objectsToSetActive;

    void Tick() override;
};
