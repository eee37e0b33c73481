#pragma once
// The lock-on reticle in front of the swimmer. The swimmer's physics step tells it what the lock-on
// is doing (nothing found, in range, a target found, locking on, locked, dashing blind); every frame
// it eases its spin, scale, trail width and colour towards what that state wants, and turns towards
// the target or along the gaze.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Engine {
class Transform;
}

namespace Thalvor::FX {

class ReticleFX : public Engine::Component {
public:
    // The spinning and scaling node.
    Engine::Ref<Engine::GameObject> container;
    std::vector<Engine::Ref<Engine::TrailRenderer>> trails;
    Engine::Color normalColor{1, 1, 1, 1}, snapColor{1, 1, 0, 1}, lockedColor{1, 0, 0, 1}, noDashColor{0.5f, 0.5f, 0.5f, 1};
    Engine::Color currentColor = Engine::Color::Clear(), targetColor = Engine::Color::Clear();
    Engine::MaterialPtr trailMat;
    float targetWidth = 0.0f, currentWidth = 0.0f;
    float rotateSpeed = -5.0f, currentRotateSpeed = 0.0f;
    // A zero target scale leaves the container's scale to lockingOn.
    Engine::Vector3 targetScale{1.0f}, currentScale{1.0f};
    Engine::Handle<Engine::GameObject> currentTransform;
    Engine::Ref<Engine::Timeline> timeline;

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;

    void noTarget();
    void targetFound(Engine::GameObject& target);
    void lockingOn(float alpha);
    void locked();
    void inRange();
    void noTargetDash();

private:
    void TurnContainerHome();
};

}  // namespace Thalvor::FX
