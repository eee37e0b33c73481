#pragma once
// The speed tunnel: an effect held on the camera whose depth stretches with the runner's speed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Engine {
class Transform;
}

namespace Zephran {

class ZephranController;

class NarrowView : public Engine::Component {
public:
    float scaleBySpeedRatio = 0.5f;
    float maxScale = 3.0f;
    Engine::Ref<ZephranController> zephranController;

    void OnBegin() override;

private:
    Engine::Routine ShowNarrowView();

    Engine::Ref<Engine::GameObject> cameraObject;
    Engine::Vector3 scale{1.0f};
};

}  // namespace Zephran
