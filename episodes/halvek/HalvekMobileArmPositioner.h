#pragma once
// On the single-controller layout, moves the arm holder to where one controller's arms belong.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Halvek {

class HalvekGameManager;

class HalvekMobileArmPositioner : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> halvekArmHolderTransform;
    Engine::Vector3 updatePosition{0.0f};
    Engine::Ref<HalvekGameManager> halvekGameManager;

    void OnBegin() override;
};

}  // namespace Halvek
