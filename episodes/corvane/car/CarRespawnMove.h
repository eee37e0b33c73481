#pragma once
// What every respawn does: the car's object takes the world position and rotation of the respawn
// point's object; its velocity stays as it was.
#include "engine/core/GameObject.h"
#include "episodes/corvane/car/CarRespawnPosition.h"

namespace Corvane::Car {

inline void MoveToRespawn(Engine::GameObject& car, const CarRespawnPosition& respawnPosition) {
    const Engine::Transform& to = respawnPosition.GetTransform();
    car.GetTransform().SetPositionAndRotation(to.Position(), to.Rotation());
}

}  // namespace Corvane::Car
