/*
 * Destroys its own game object from the creation callback.
 */
#include "episodes/thalvor/PhaseTester.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Thalvor {

void PhaseTester::OnCreate() { GetWorld().Destroy(GetGameObject()); }

}  // namespace Thalvor
