#include "app/Autopilot/MarkerLook.h"

#include "app/Autopilot/PlayerBody.h"
#include "engine/core/GameObject.h"

namespace Velmora::App::Autopilot {

Task::Status MarkerLook::Step(const Engine::World&, const ReticleView&, PlayerBody& body, double deltaTime) {
    Engine::GameObject* object = target.object.Get();
    bool opened = false;
    if (!object || !SceneTargets::MarkerShown(*object, target.point, opened)) {
        body.Rest();
        return Fail("lost sight of");
    }
    if (opened) {
        body.Rest();
        return Status::Done;
    }
    body.LookAt(target.point);
    elapsed += deltaTime;
    if (elapsed > target.dwellSeconds + GraceSeconds) {
        body.Rest();
        return Fail("could not open");
    }
    return Status::Running;
}

}  // namespace Velmora::App::Autopilot
