#pragma once
// Watches one goddess fist: a fast movement that then slows is a punch, to the right or the left of
// the player's head, and plays the matching punch animation.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"

namespace Orthelle::QX {
class QXManager;
}

namespace Orthelle::Prototype {

class QXMobileHandsController;

class FistSpeedTracker : public Engine::Component {
public:
    Engine::Handle<Engine::Timeline> Timeline;
    Engine::Handle<QXMobileHandsController> QXMobileHandscontroller;
    Engine::Handle<Engine::GameObject> Head;

    void OnBegin() override;
    void Tick() override;

private:
    Engine::Handle<QX::QXManager> qxManagerRef;
    Engine::Vector3 vel{0.0f}, lastPos{0.0f}, t01{0.0f}, t02{0.0f};
    float fvel = 0.0f;
    bool passedThreshold = false;
};

}  // namespace Orthelle::Prototype
