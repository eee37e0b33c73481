/*
 * On activation, takes an effect from the gameplay manager's pool, places it at the emitter and
 * starts its timed return through the disabler the effect carries.
 */
#include "episodes/halvek/HalvekWhiteNoiseFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekWhiteNoiseDisabler.h"

namespace Halvek {

void HalvekWhiteNoiseFX::OnActivate() {
    HalvekGameplayManager* gameplay = halvekGameplayManager.Get();
    auto* pool = gameplay ? gameplay->WhiteNoiseFXPool.Get() : nullptr;
    Engine::GameObject* at = emmiterPoint.Get();
    if (!pool || !at) return;
    Engine::GameObject* effect = pool->Spawn(at->GetTransform().Position(), at->GetTransform().Rotation());
    if (!effect) return;
    // An effect without a disabler gets no timed return from here.
    if (auto* disabler = effect->GetComponent<HalvekWhiteNoiseDisabler>()) disabler->EndFX();
}

}  // namespace Halvek
