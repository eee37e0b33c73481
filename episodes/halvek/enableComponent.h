#pragma once
#include "engine/core/Component.h"
#include "episodes/halvek/ObjectSwitching.h"

namespace Halvek {

// Enables and disables the components it is given, then switches itself off.
class enableComponent : public Engine::Component {
public:
    ComponentList enableComponents;
    ComponentList disableComponents;

    void OnActivate() override;
};

}  // namespace Halvek
