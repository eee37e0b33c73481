#pragma once
// The hit points of an enemy of the turret episode, usually on its shooter's object. The player's
// shots take them down; objects switch at thresholds on the way; at 0 the shooter's death rule hides
// the enemy, brings it back later, or sends it back to its pool.
#include <string>
#include <vector>

#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class GameObject;
class TextMesh;
class Timeline;
}  // namespace Engine

namespace Halvek {

class HalvekEnemy;
class HalvekGameplayManager;

class EnemyHealth : public Engine::Component {
public:
    struct Threshold {
        std::string note;
        int atHealth = 0;
        std::vector<Engine::Ref<Engine::GameObject>> hideObjects;
        std::vector<Engine::Ref<Engine::GameObject>> showObjects;
        bool oneTime = true;
        bool alreadyDid = false;
    };

    // Scene settings, with the game's defaults.
    // Whose health takes the damage; own object when empty.
    Engine::Ref<Engine::GameObject> mainObject;
    int startingHealth = 50;
    int currentHealth = 0;
    bool disableColliderOnHit = false;
    std::vector<Threshold> InstanceList;
    Engine::BindableEvent<> damageEvent;
    Engine::BindableEvent<> whiteNoiseDamageEvent;
    // Timeline seconds between a hit and its damage event.
    float eventWaitBetween = 0.0f;
    // Set by a Sonic shot just before it deals its damage.
    bool whiteNoiseImpact = false;
    // The shooter whose death rules apply; own object's when empty.
    Engine::Ref<HalvekEnemy> currentEnemy;

    void takeDamage(int amount);
    EnemyHealth* ComponentRef() const { return componentRef.Get(); }
    bool IsCounting() const { return isCounting; }

    void OnActivate() override;
    void OnBegin() override;
    void Tick() override;

private:
    Engine::Routine DamageEventWait();
    HalvekEnemy* Shooter() const;
    void ShowHealth();

    Engine::Ref<Engine::TextMesh> healthDisplay;
    Engine::Ref<Engine::GameObject> usingObject;
    Engine::Ref<EnemyHealth> componentRef;
    Engine::Ref<HalvekGameplayManager> halvekGameplaymanagerRef;
    Engine::Ref<Engine::Timeline> timeline;
    bool isCounting = false;
    // The death rule's removal has run in this life; a dead enemy left in the scene dies once.
    bool deathRaised = false;
};

}  // namespace Halvek
