#pragma once
#include "engine/core/Component.h"
#include "episodes/halvek/ObjectSwitching.h"

namespace Halvek {

// When its object goes off: hides, shows, disables and enables what it is given, in that order.
class enableOnDisable : public Engine::Component {
public:
    ObjectList objectsHide;
    ComponentList behavioursHide;
    ObjectList objectsShow;
    ComponentList behavioursShow;

    void OnDeactivate() override;
};

}  // namespace Halvek
