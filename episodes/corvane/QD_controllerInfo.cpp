/*
 * Copies the rotation relative to the parent each frame; without an object the last readout stays.
 */
#include "episodes/corvane/QD_controllerInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void QD_controllerInfo::Tick() {
    if (const Engine::GameObject* controller = checkController.Get())
        readout = Engine::Quat::EulerAngles(controller->GetTransform().LocalRotation());
}
