#pragma once
// The twin-barrel turret. Once the level script starts it, it waits, then sweeps its barrel spinner
// back and forth and, on a fixed cycle, fires a pooled shot at the player's head from alternating
// barrels whenever its sight ray last found the player, swinging its body to a firing angle and back.
// Cycle waits run on the episode's timeline; the sweep and the swing advance a fixed step a frame,
// held in the animators' "rotAngle" floats. It has no hit points: the scene decides what destroys it.
#include <string_view>

#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Animator;
class Timeline;
}  // namespace Engine

namespace Halvek {

class HalvekGameplayManager;

class HalvekTurretController : public Engine::Component {
public:
    enum class Orientation { Above = 0, Below = 1, BelowCut = 2 };

    // Sweep bounds of the spinner's "rotAngle".
    static constexpr float SweepLow = 0.1f;
    static constexpr float SweepHigh = 0.9f;
    static constexpr float ShotDelaySeconds = 0.75f;
    static constexpr float SwingBackSeconds = 1.35f;
    static constexpr const char* DodgeColliderName = "DodgeCollider";

    // Scene settings.
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Animator> spinnerAnimator;
    Orientation orientation = Orientation::Above;
    Engine::Ref<Engine::GameObject> emitterL;
    Engine::Ref<Engine::GameObject> emitterR;
    float initDelay = 3.75f;
    float fireInterval = 0.0f;
    float rotateSpeed = 0.0025f;
    float pauseTime = 0.0f;
    float startingPosition = 0.0f;
    Engine::BindableEvent<> fireEvent;
    Engine::Ref<Engine::GameObject> rayEmitter;
    bool targetVisible = false;
    float turretGoalAngle = 0.0f;
    float intMod1 = 2.15f, intMod2 = -5.15f;
    float speedMod1 = 0.0f, speedMod2 = 0.0013f;
    float pauseMod1 = 2.3f, pauseMod2 = -3.75f;

    void OnBegin() override;
    void Tick() override;

    // Starts the firing cycle, once: a turret already cycling ignores a second start.
    void ActivateTurret(bool state);
    void UnfoldTurret();
    void ModeChange(int thisMode);
    void Shoot();
    void Destroy();

    bool CallNamed(std::string_view name) override;
    bool CallNamedInt(std::string_view name, int argument) override;

    bool Dead() const { return dead; }
    bool CanRotate() const { return canRotate; }
    bool Cycling() const { return cycleProcess.IsRunning(); }
    bool FiredLeft() const { return firedLeft; }
    float CurrentTurretGoalAngle() const { return currentTurretGoalAngle; }

private:
    Engine::Routine Cycle();
    Engine::Routine SwingBack();
    void Sight();
    void SwingBody();
    void Sweep();

    bool firedLeft = false;
    bool rotateBack = false;
    bool canRotate = false;
    Engine::Ref<Engine::GameObject> currentEmitter;
    bool dead = false;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<HalvekGameplayManager> halvekGameplaymanagerRef;
    Engine::Ref<Engine::GameObject> targetObject;
    float currentTurretGoalAngle = 0.0f;
    bool changeTurretAngle = false;
    float turretSpeed = 0.008f;
    float intMod = 0.0f, speedMod = 0.0f, pauseMod = 0.0f;
    Engine::RoutineHandle cycleProcess;
};

}  // namespace Halvek
