#pragma once
// Keeps a weapon rig on the player's head: at the camera's position, turned with the camera or only
// with its yaw, as the match's setting says.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Orthelle::QX {

class QXManager;

class WeaponMovement : public Engine::Component {
public:
    bool IsBody = false;

    void OnBegin() override;
    void Tick() override;

private:
    Engine::Vector3 camFwd{0.0f, 0.0f, 1.0f};
    Engine::Handle<QXManager> qxManagerRef;
};

}  // namespace Orthelle::QX
