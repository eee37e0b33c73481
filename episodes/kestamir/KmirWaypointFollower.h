#pragma once
// Flies an enemy along the path graph: about `currentSpeed` world units per physics step along the
// current segment whatever its shape, twice as fast while behind the player's view, choosing a branch
// at random at every node and, once its flying time is up, the escape branches. When the path ends
// the enemy's health takes it off the field (and counts the escape when it was escaping).
//
// A pooled enemy starts each life afresh at its spawn node: at the start of a segment chosen there,
// its smoothing at rest, its escape reported at most once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Engine {
class CapsuleCollider;
class Timeline;
class TrailRenderer;
class GameObject;
}  // namespace Engine

class SkarnidAnimController;

namespace Kestamir {

class KestamirGameManager;
class KmirBranchingWaypoint;
class KT_EnemyManager;
class SkarnidAudioController;
class SkarnidHealth;

class KmirWaypointFollower : public Engine::Component {
public:
    static constexpr const char* EscapeTag = "WaypointEscape";
    static constexpr const char* FinishTag = "Finish";
    // The smoothing that carries the enemy towards its point on the curve.
    static constexpr float PositionSmoothTime = 0.25f;
    static constexpr float AnimationVelocityScale = 0.02f;

    // Scene settings.
    Engine::Ref<SkarnidAudioController> audio;
    Engine::Ref<Engine::CapsuleCollider> capsuleCollider;
    Engine::Ref<Engine::TrailRenderer> trail;
    Engine::Ref<KestamirGameManager> kestamirGameManager;

    Engine::Handle<KmirBranchingWaypoint> currentWaypoint;
    float normalSpeed = 1.0f;
    float currentSpeed = 1.0f;
    float catchUpSpeed = 2.0f;
    float currentPosition = 0.0f;
    int currentPath = 0;
    Engine::Vector3 currentDerivative{0.0f};
    Engine::Handle<Engine::GameObject> playerTransform;
    Engine::Vector3 refVel{0.0f};
    bool escapeTimeUp = false;
    bool isEscaping = false;
    bool hasReachedEndPoint = false;
    float timeFlying = 0.0f;

    void OnCreate() override;
    void OnActivate() override;
    void OnBegin() override;
    void PhysicsTick() override;

    void SpawnAt(KmirBranchingWaypoint* spawnPt);
    void OnSpawn();
    void OnEscaping();
    void OnEscaped();
    void OnTransitionExit();
    void pickPath(int amount);
    void moveAlongPath();

    bool EscapeActivated() const { return escapeActivated; }

private:
    Engine::RunState<Engine::Handle<KT_EnemyManager>> enemyManager;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RunState<Engine::Handle<SkarnidHealth>> health;
    Engine::RunState<Engine::Handle<SkarnidAnimController>> animController;
    // The path's end is handed to the health once a life: an enemy that is not pooled stays in the
    // scene, and handing it on every step would count one escape over and over.
    bool escapeActivated = false;
};

}  // namespace Kestamir
