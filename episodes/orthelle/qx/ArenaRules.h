#pragma once
// Small rules several arena components share: how a damage reduction rounds, the colour easing of
// the damage tint, and how a component finds the match's game manager.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace Orthelle {
class OrthelleManager;
}

namespace Orthelle::QX {

class ArenaRules {
public:
    // amount x (1 - reduction), to the nearest integer with halves to the even neighbour.
    static int ReducedDamage(int amount, float reduction);
    // Component-wise, t clamped to [0, 1].
    static Engine::Color LerpColor(const Engine::Color& a, const Engine::Color& b, float t);
    // The scene's reference when set, else the game manager of the level being played.
    static OrthelleManager* Manager(const Engine::Handle<OrthelleManager>& sceneReference);
};

}  // namespace Orthelle::QX
