#pragma once
// The off-screen indicator manager of a head-mounted view: the indicators sit on a circle of `radius`
// round a parent object placed in front of the viewer.
#include "engine/core/Ref.h"
#include "engine/ui/IndicatorManager.h"

namespace Engine {

class VRIndicatorManager : public IndicatorManager {
public:
    Ref<GameObject> indicatorsParentObj;
    float radius = 1.0f;
};

}  // namespace Engine
