/*
 * Holds stateless helpers for rounding reduced damage, blending colours and finding the game
 * manager.
 */
#include "episodes/orthelle/qx/ArenaRules.h"

#include <cmath>

#include "episodes/orthelle/OrthelleManager.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/ActiveLevel.h"

namespace Orthelle::QX {

// With a reduction of 0.5, 5 damage gives 2.5 and becomes 2, while 7 gives 3.5 and becomes 4.
int ArenaRules::ReducedDamage(int amount, float reduction) {
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(static_cast<double>(amount) * (1.0 - static_cast<double>(reduction))));
}

Engine::Color ArenaRules::LerpColor(const Engine::Color& a, const Engine::Color& b, float t) {
    return {Engine::Mathf::Lerp(a.r, b.r, t), Engine::Mathf::Lerp(a.g, b.g, t), Engine::Mathf::Lerp(a.b, b.b, t),
            Engine::Mathf::Lerp(a.a, b.a, t)};
}

// Gives null when there is no application or active level, or when the level's manager is of
// another type, so callers must check.
OrthelleManager* ArenaRules::Manager(const Engine::Handle<OrthelleManager>& sceneReference) {
    if (OrthelleManager* manager = sceneReference.Get()) return manager;
    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* level = application ? application->ActiveLevel() : nullptr;
    return level ? dynamic_cast<OrthelleManager*>(level->CurrentGameManager()) : nullptr;
}

}  // namespace Orthelle::QX
