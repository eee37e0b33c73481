#pragma once
// Test aid: removes its own object as soon as it is created, so a scene can hold one without effect.
#include "engine/core/Component.h"

namespace Thalvor {

class PhaseTester : public Engine::Component {
public:
    void OnCreate() override;
};

}  // namespace Thalvor
