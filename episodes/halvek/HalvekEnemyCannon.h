#pragma once
// The wall cannon behind its panel: on its cycle it waits, opens the panel and fires one pooled shot
// at the player's head, waits and closes it; an automatic cannon repeats at once, a manual one only
// when asked. It takes the player's hits on its own hit points and dies into a wrecked replacement.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace Engine {
class Animator;
class AudioSource;
class Collider;
class Timeline;
}  // namespace Engine

namespace Halvek {

class HalvekGameplayManager;
class HalvekPlayer;

class HalvekEnemyCannon : public Engine::Component {
public:
    // The panel's own collider, which shots hit without hurting the cannon.
    static constexpr const char* DoorColliderName = "cannon_door_anim";
    static constexpr float DeathDelaySeconds = 0.1f;

    // Scene settings.
    Engine::Ref<Engine::Animator> anim;
    float telegraphTime = 0.5f;
    float waitToAttack = 0.5f;
    int pointValue = 100;
    float waitToOpenTime = 2.0f;
    float stayOpenTime = 2.0f;
    Engine::Ref<Engine::AudioSource> indicatorSound, doorOpenSound, doorCloseSound;
    Engine::Ref<Engine::GameObject> emitter;
    Engine::Ref<Engine::GameObject> projectileTemplate;
    // With it set, each shot shows a pooled muzzle flash at the emitter.
    Engine::Ref<Engine::GameObject> muzzleFlashTemplate;
    // The wreck shown at death; a cannon without one cannot die.
    Engine::Ref<Engine::GameObject> deathEnable;
    Engine::Ref<Engine::GameObject> disableObject;
    int maxHealth = 600;
    int currentHealth = 0;
    bool startCannonOnStart = false;
    bool manualAttack = false;
    bool isAlive = true;

    void OnBegin() override;
    void Tick() override;

    void TakeDamage(int amount);
    void PrepareForAttack();
    void DoRangeAttack();
    void Death();

    bool CallNamed(std::string_view name) override;

    // The cannon a collider belongs to when a player's shot hits it: the collider's grandparent's,
    // unless the collider is the panel's.
    static HalvekEnemyCannon* HitBy(const Engine::Collider& collider);

    bool Cycling() const { return cannonProcess.IsRunning(); }

private:
    Engine::Routine PanelCycle();

    Engine::RoutineHandle cannonProcess;
    bool openPanel = false;
    Engine::Ref<HalvekGameplayManager> halvekGameplaymanagerRef;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<HalvekPlayer> player;
};

}  // namespace Halvek
