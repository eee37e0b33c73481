/*
 * Keeps the head on a marker, asking its look sense each step where to look and whether it has
 * opened.
 */
#include "app/Autopilot/MarkerLook.h"

#include "common/autopilot/PlayerBody.h"
#include "engine/core/GameObject.h"

namespace Velmora::App::Autopilot {

Task::Status MarkerLook::Step(const Engine::World&, const ReticleView&, PlayerBody& body, double deltaTime) {
    Engine::GameObject* object = target.object.Get();
    LookSpot spot;
    if (!object || !target.look || !target.look(*object, spot)) {
        body.Rest();
        return Fail("lost sight of");
    }
    target.point = spot.point;
    if (spot.opened) {
        body.Rest();
        return Status::Done;
    }
    body.LookAt(target.point);
    elapsed += deltaTime;
    // The time includes turning the head: a marker with a dwell of 3 s fails after 5 s.
    if (elapsed > target.dwellSeconds + GraceSeconds) {
        body.Rest();
        return Fail("could not open");
    }
    return Status::Running;
}

}  // namespace Velmora::App::Autopilot
