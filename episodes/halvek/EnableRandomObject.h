#pragma once
#include "engine/core/Component.h"
#include "episodes/halvek/ObjectSwitching.h"

namespace Halvek {

// Switches on one of its objects at random; with `disableAfter` it then switches itself off.
class EnableRandomObject : public Engine::Component {
public:
    ObjectList objects;
    bool disableAfter = false;

    void OnActivate() override;
};

}  // namespace Halvek
