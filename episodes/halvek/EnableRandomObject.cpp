/*
 * Each activation draws one index and switches that object on, leaving the others as they are; an
 * empty list logs an error, and disableAfter applies in either case.
 */
#include "episodes/halvek/EnableRandomObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Halvek {

void EnableRandomObject::OnActivate() {
    if (objects.empty()) {
        Engine::Log::ErrorFormat("{0} on {1} has no objects to pick from.", TypeName(), Name());
    } else {
        const int pick = Engine::Random::Range(0, static_cast<int>(objects.size()));
        if (Engine::GameObject* chosen = objects[static_cast<std::size_t>(pick)].Get()) chosen->SetActive(true);
    }
    if (disableAfter) GetGameObject().SetActive(false);
}

}  // namespace Halvek
