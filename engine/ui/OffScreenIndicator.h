#pragma once
// What game code holds of the off-screen indicator package: its manager, through which indicators are
// added for tracked objects and removed again. Without a manager both do nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IndicatorManager.h"

namespace Engine {

class OffScreenIndicator : public Component {
public:
    Ref<IndicatorManager> indicatorManager;

    void AddIndicator(Transform& target, int kind) {
        if (IndicatorManager* manager = indicatorManager.Get()) manager->AddIndicator(target, kind);
    }
    void RemoveIndicator(Transform& target) {
        if (IndicatorManager* manager = indicatorManager.Get()) manager->RemoveIndicator(target);
    }
};

}  // namespace Engine
