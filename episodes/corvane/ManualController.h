#pragma once
// Fires its event each time its object is switched on, then switches the object off again: a
// one-shot the scene arms by activating it.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"

namespace Corvane {

class ManualController : public Engine::Component {
public:
    ManualController() = default;

    Engine::BindableEvent<> activate;

    void OnActivate() override;
};

}  // namespace Corvane
