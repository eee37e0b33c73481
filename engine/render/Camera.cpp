/*
 * Finds the current world's main camera, or null without a world.
 */
#include "engine/render/Camera.h"

#include "engine/core/World.h"

namespace Engine {

Camera* Camera::Main() {
    World* w = World::Current();
    return w ? w->MainCamera() : nullptr;
}

}  // namespace Engine
