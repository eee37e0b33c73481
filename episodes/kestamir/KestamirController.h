#pragma once
// The player's flight, on the player's physics body: each physics step the body flies at its
// cruising speed where the head looks, unless the head looks more than 90 degrees away from the
// level's forward direction, and then it hovers. A swipe gives a boost that adds speed for a while;
// every hit slows the flight for a few seconds; the body never rises above its height cap. Every
// timer reads the body's timeline, so the flight stands still while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineSlot.h"
#include "engine/math/Math.h"

namespace Engine {
class ParticleSystem;
class Rigidbody;
class Timeline;
class GameObject;
}  // namespace Engine

namespace QuorvexVR::Application::Game {
class ObjectHealth;
}

namespace Kestamir {

class KestamirAudioController;
class KestamirGameManager;
class KestamirHand;

class KestamirController : public Engine::Component {
public:
    // Scene settings.
    Engine::Ref<KestamirGameManager> kestamirGameManager;
    float targetVelocity = 100.0f;
    float maxHeight = 30.0f;
    Engine::Ref<Engine::GameObject> cameraTransform;
    float boostMax = 50.0f;
    float boostTime = 2.0f;
    float boostSlowDownTime = 0.4f;
    float secondsOfDamage = 3.0f;
    float onDamagedSpeedChange = 3.0f;
    float minDamagedSpeed = 20.0f;
    Engine::Ref<Engine::ParticleSystem> fxBoost;
    Engine::Ref<Engine::ParticleSystem> fxHitImpact;
    Engine::Ref<KestamirHand> leftHand, rightHand;
    Engine::Ref<KestamirAudioController> audioController;

    void OnCreate() override;
    void StartMovement();
    void StopMovement();
    void ActivateBoost();
    void StopBoost() { StopBoost(boostProcess.IsRunning()); }
    void OnHealthDamage();
    void OnEnvironmentCollision();

    Engine::Vector3 RotationCalculation();
    void ForwardMovementCalculation(const Engine::Vector3& dir);
    static float Wrap(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }
    static Engine::Vector3 GetSignedAngle(const Engine::Vector3& euler) {
        return {Wrap(euler.x), Wrap(euler.y), Wrap(euler.z)};
    }

    bool MovementActive() const { return movementActive; }
    bool Boosting() const { return boostProcess.IsRunning(); }
    float ActivateBoostVelocity() const { return activateBoostVelocity; }
    float DamageSlowVelocity() const { return damageSlowVelocity; }
    const Engine::Vector3& NewForward() const { return newForward; }

private:
    Engine::Routine FlightProcessing();
    Engine::Routine BoostVelocity();
    Engine::Routine DamageLifetime();
    // Ends a boost; `running` says whether one counts as running (the boost routine's own end does).
    void StopBoost(bool running);
    double StepDelta() const;

    Engine::RunState<Engine::Handle<QuorvexVR::Application::Game::ObjectHealth>> objectHealth;
    Engine::RunState<Engine::Handle<Engine::Rigidbody>> rigidbodyComponent;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    float damageSlowVelocity = 0.0f;
    float activateBoostVelocity = 0.0f;
    Engine::RoutineHandle flightProcess;
    Engine::RoutineHandle boostProcess;
    float secsPassedSinceBoostActivated = 0.0f;
    bool movementActive = false;
    // Set while the refill writes the health back: that write reports damage again, and it is no hit.
    bool refillingHealth = false;
    Engine::RoutineSlot damageLifetimeEnumerator;
    Engine::Vector3 newForward{0.0f, 0.0f, 0.0f};
};

}  // namespace Kestamir
