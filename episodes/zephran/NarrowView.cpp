/*
 * Copies the main camera's position and rotation to this object every frame and sets its depth
 * from the runner's velocity bias. The camera is looked up once at the start, and the routine runs
 * only if a runner is set.
 */
#include "episodes/zephran/NarrowView.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "episodes/zephran/ZephranController.h"

namespace Zephran {

void NarrowView::OnBegin() {
    if (Engine::Camera* main = Engine::Camera::Main()) cameraObject = &main->GetGameObject();
    // The starting scale is kept so that only z changes and the scene's width and height stay.
    scale = GetTransform().LocalScale();
    if (zephranController) StartRoutine(ShowNarrowView());
}

Engine::Routine NarrowView::ShowNarrowView() {
    while (true) {
        const Engine::GameObject* camera = cameraObject.Get();
        const ZephranController* runner = zephranController.Get();
        if (camera && runner) {
            const Engine::Transform& eye = camera->GetTransform();
            GetTransform().SetPositionAndRotation(eye.Position(), eye.Rotation());
            // With the defaults a bias of 4 gives a depth of 2, while a bias of 8 would give 4 and
            // is held at 3.
            scale.z = std::min(runner->VelocityBias() * scaleBySpeedRatio, maxScale);
            GetTransform().SetLocalScale(scale);
        }
        co_await Engine::NextFrame{};
    }
}

}  // namespace Zephran
