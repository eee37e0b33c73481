#pragma once
// Eases its object from where it starts toward an offset from there, slowing as it nears it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"

namespace Orthelle {

class ObjectMover : public Engine::Component {
public:
    float xMaxPosition = 10.0f;
    float yMaxPosition = 10.0f;
    float zMaxPosition = 10.0f;
    float speed = 1.0f;

    const Engine::Vector3& TargetPosition() const { return targetPosition; }
    const Engine::Vector3& BasePosition() const { return basePosition; }

    void OnBegin() override;
    void Tick() override;

private:
    Engine::Handle<Engine::Timeline> timeline;
    Engine::Vector3 targetPosition{0.0f};
    Engine::Vector3 basePosition{0.0f};
};

}  // namespace Orthelle
