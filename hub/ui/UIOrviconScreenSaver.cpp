/*
 * Reverses each axis on its own once the panel is past that bound, testing the position before
 * this frame's step, so it can overshoot by one frame's movement.
 */
#include "hub/ui/UIOrviconScreenSaver.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Varnhold::UI {

void UIOrviconScreenSaver::LateTick() {
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 local = transform.LocalPosition();
    if (local.x < -maxBounds.x || local.x > maxBounds.x) moveVector.x = -moveVector.x;
    if (local.y < -maxBounds.y || local.y > maxBounds.y) moveVector.y = -moveVector.y;
    transform.SetLocalPosition(local + Engine::Vector3(moveVector.x, moveVector.y, 0.0f) * Engine::Time::DeltaTime());
}

}  // namespace Varnhold::UI
