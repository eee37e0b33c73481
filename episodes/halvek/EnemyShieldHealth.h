#pragma once
// The hit points of an enemy's shield, on the shield's collider. Hits count only while the shield is
// up; the hit that finds them used up breaks the shield for good. They are set once per object, so a
// pooled enemy comes back with the shield it left with.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace Halvek {

class EnemyShieldHealth : public Engine::Component {
public:
    // Scene settings, with the game's defaults.
    // Carries the shooter; own object when empty. Its parent carries the shield's animator.
    Engine::Ref<Engine::GameObject> mainObject;
    int StartingHealth = 100;
    int currentHealth = 0;
    bool invincible = false;
    Engine::Ref<Engine::Animator> anim;

    void takeDamage(int amount);
    EnemyShieldHealth* ComponentRef() const { return componentRef.Get(); }

    void OnBegin() override;

private:
    Engine::Ref<Engine::GameObject> usingObject;
    Engine::Ref<EnemyShieldHealth> componentRef;
};

}  // namespace Halvek
