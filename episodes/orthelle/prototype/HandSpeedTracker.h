#pragma once
// Marks a hand's bracer collider with the hand it belongs to; the enemies' shots read it to choose
// the side a deflection goes and the controller to pulse.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/orthelle/Hands.h"

namespace Orthelle::QX {
class QXManager;
}

namespace Orthelle::Prototype {

class SwordRagdoll;

class HandSpeedTracker : public Engine::Component {
public:
    Engine::Handle<Engine::Timeline> timeline;
    Engine::Handle<Engine::GameObject> HandDown;
    Engine::Handle<SwordRagdoll> Sword;
    Engine::Vector3 vel{0.0f};
    Engine::Vector3 lastPos{0.0f};
    float fvel = 0.0f;
    Hands ThisHand = Hands::Left;
    bool handDown = false;
    bool locked = false;
    Engine::Handle<QX::QXManager> qxManagerRef;
};

}  // namespace Orthelle::Prototype
