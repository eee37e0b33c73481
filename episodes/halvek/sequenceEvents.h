#pragma once
#include "engine/core/Component.h"
#include "episodes/halvek/ObjectSwitching.h"

namespace Halvek {

// Each activation switches on the next of its objects, wrapping to the first after the last.
class sequenceEvents : public Engine::Component {
public:
    ObjectList events;
    int sequenceEvent = 0;

    void OnActivate() override;
};

}  // namespace Halvek
