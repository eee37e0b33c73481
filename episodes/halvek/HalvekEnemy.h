#pragma once
// An enemy that fires at the player: a flocking drone or a rig running along a path. It lists itself
// with the shot director while active; when picked it stops, turns its spin mesh to the player,
// telegraphs, fires one pooled shot at the player's head and flies on. Its shield goes up and down on
// timers. Switched off dead, it scores the kill. The player's side also tells enemies apart by this
// component on a collider's object or a parent: enemy shots pass through them.
#include <string_view>

#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Animator;
class GameObject;
class Timeline;
}  // namespace Engine

namespace Halvek {

class HalvekGameplayManager;
class ShotController;

class HalvekEnemy : public Engine::Component {
public:
    static constexpr float ResumeFlightSeconds = 1.0f;
    static constexpr float SpinTurnDuration = 2000.0f;
    static constexpr float SpinSearchLimit = 0.1f;
    static constexpr float LookForwardSeconds = 2.0f;
    static constexpr float LookBackSeconds = 3.5f;

    // Scene settings, with the game's defaults.
    bool neverFire = false;
    Engine::Ref<Engine::GameObject> emitter;
    int pointValue = 100;
    // Engine seconds between the attack order and the shot.
    float telegraphTime = 0.2f;
    // The enemy's root: a drone or an animated rig.
    Engine::Ref<Engine::GameObject> parentObject;
    Engine::BindableEvent<> enableOnDeath;
    // Not a shooter: never listed with the shot director.
    bool isANode = false;
    float selfDestructTime = 0.0f;
    bool shieldOn = false;
    Engine::Ref<Engine::GameObject> shieldObject;
    float shieldWaitBegin = 0.0f;
    // 0 turns the shield logic of the frame off.
    float shieldDuration = 0.0f;
    bool shieldRepeat = false;
    bool shieldDestroyed = false;
    bool randomWaitBegin = false;
    bool randomDuration = false;
    bool mightUseShield = false;
    bool forcePermanentShield = false;
    // Not 0: a dead enemy hides and comes back this many engine seconds later.
    float regenerationTime = 0.0f;
    bool killRendererInstead = false;
    bool ignorePool = false;
    bool disableOnDeath = false;
    Engine::BindableEvent<> enemyEquipWeapon;
    Engine::BindableEvent<> BossPhase;
    Engine::Ref<Engine::GameObject> spinMesh;

    // Attack order: stop, turn, and fire after the telegraph.
    void ForceAttack();
    void DoRangeAttack();
    void ResumeFlight();
    void RegenerationProcess(bool canRegenerate);
    void ShieldIsDestroyed();
    void RegenerateColliderOff();
    void RegenerateMeshRendererOff();
    void RegenerateMeshRendererOn();
    void RegenerateColliderOn();

    bool HasRegenerated() const { return hasRegenerated; }
    bool RotateBackToZero() const { return rotateBackToZero; }
    int ChanceOfShieldUse() const { return chanceOfShieldUse; }
    bool ShieldTimerRunning() const { return shieldCounterStarted; }

    void OnActivate() override;
    void OnBegin() override;
    void Tick() override;
    void OnDeactivate() override;
    bool CallNamed(std::string_view name) override;

private:
    void ShieldEnabler();
    Engine::Routine ShieldTimer(float seconds, bool state);
    Engine::Routine SelfDestruct();
    Engine::Routine LookForward();
    Engine::Routine SpinTurn();
    Engine::Routine Regenerate();
    void SetRendererAndCollider(bool renderer, bool collider);
    Engine::Animator* ParentObjectAnimator() const;

    bool hasRegenerated = false;
    bool shieldTurnedOnOnce = false;
    bool shieldTurnedOFFOnce = false;
    bool shieldCounterStarted = false;
    int chanceOfShieldUse = 0;
    bool rotateBackToZero = false;
    Engine::Ref<Engine::Animator> parentAnimator;
    Engine::Ref<ShotController> shotControllerRef;
    Engine::Ref<HalvekGameplayManager> halvekGameplaymanagerRef;
    Engine::Ref<Engine::Timeline> timeline;
};

}  // namespace Halvek
