/*
 * Releases its object through the pool member it is given, either directly or by name through
 * CallNamed.
 */
#include "episodes/halvek/PoolEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Halvek {

void PoolEvents::SelfDeSpawn() {
    Engine::GameObject& object = GetGameObject();
    // An inactive object is neither returned nor destroyed.
    if (!object.ActiveInHierarchy()) return;
    QuorvexVR::Application::Pools::PoolMember* member = poolMember.Get();
    if (auto* pool = member ? member->Pool() : nullptr) pool->DeSpawn(*member);
    else GetWorld().Destroy(object);
}

bool PoolEvents::CallNamed(std::string_view name) {
    // Other names go on to the base class.
    if (name != "SelfDeSpawn") return Component::CallNamed(name);
    SelfDeSpawn();
    return true;
}

}  // namespace Halvek
