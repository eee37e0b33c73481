#pragma once
// Marks a goddess bracer with its hand; the enemies' weapons read it to pulse the right controller
// when a blow lands on the bracer. Enabled only while the goddess form lasts.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "episodes/orthelle/Hands.h"

namespace Orthelle::QX {

class DemiGoddess;
class QXManager;

class BracerBooshWatcher : public Engine::Component {
public:
    Engine::Handle<DemiGoddess> DemiGoddessRef;
    Engine::Handle<QXManager> QXManagerRef;
    Hands Hand = Hands::Left;
    float bracerDot = 0.0f;
    Engine::Handle<Engine::GameObject> OtherHand;
    Engine::Vector3 centroid{0.0f};
};

}  // namespace Orthelle::QX
