/*
 * Rewrites the angle on every tick, so a value set elsewhere does not last.
 */
#include "episodes/orthelle/game/CameraFoVFix.h"

#include "engine/core/Camera.h"
#include "engine/core/World.h"

namespace Orthelle::Game {

void CameraFoVFix::Tick() {
    if (Engine::Camera* camera = GetWorld().MainCamera()) camera->fieldOfView = FieldOfView;
}

}  // namespace Orthelle::Game
