/*
 * Casts one ray per frame and reports the hit through a message name, so the struck object's type
 * need not be known here. An object that stays under the ray is told again every frame.
 */
#include "episodes/corvane/SVraycast.h"

#include "engine/core/GameObject.h"
#include "engine/core/NamedCallArguments.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Corvane {

void SVraycast::Tick() {
    const Engine::Transform& t = GetTransform();
    const auto hit = Engine::Physics::Raycast(t.Position(), t.Forward(), rayDistance);
    if (!hit) return;
    if (Engine::Collider* collider = hit->collider.Get())
        collider->GetGameObject().SendMessage("HitRegister", Engine::NamedCallArguments::WithBool(true),
                                              Engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace Corvane
