/*
 * Chains the listed module instances in list order at begin, joining each to the one before it and
 * switching its colliders on.
 */
#include "episodes/thalvor/LevelModuleTester.h"

#include "engine/core/GameObject.h"
#include "episodes/thalvor/environment/LevelModule.h"

namespace Thalvor {

void LevelModuleTester::OnCreate() { gameRunning = true; }

void LevelModuleTester::OnBegin() {
    Environment::LevelModule* previous = nullptr;
    for (const levelModuleList& entry : modules) {
        Engine::GameObject* instance = entry.instance.Get();
        auto* module = instance ? instance->GetComponent<Environment::LevelModule>() : nullptr;
        // A skipped entry leaves previous alone, so with a gap at the second entry the third links
        // to the first.
        if (!module) continue;
        if (previous) {
            module->previousModule.Reset(previous);
            module->connectToPreviousLevelModule();
        }
        module->toggleColliders(true);
        previous = module;
    }
}

}  // namespace Thalvor
