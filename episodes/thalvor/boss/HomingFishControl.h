#pragma once
// One homing rocket fish of a swarm. Taken from its pool and set up by the spawner, it drifts onto its
// idle point, turns towards the player while it waits there, launches, flies at the player until it
// is near and then hovers in front of the player, facing it. Close enough, it hits the player; passed,
// timed out or struck by the trident, it bursts for the player's points. Either way it goes back to
// its pool. It steps once a rendered frame: its speed is in world units per frame.
//
// A fish dies once per flight: a second kill (the trident and the flight in one frame, or a fish
// already back in its pool) does nothing, so it is never scored or returned twice.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"
#include "episodes/thalvor/eventssystem/PlayerWasHitEvent.h"

namespace Engine {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace Engine

namespace Common::Scripts::Audio {
class SoundCueEvent;
}

namespace Thalvor::EventsSystem {
class GamePausedEvent;
class WorldShiftEvent;
}  // namespace Thalvor::EventsSystem

namespace Thalvor::Boss {

class BossMovement;
class HomingFishSpawner;

class HomingFishControl : public Engine::Component {
public:
    static constexpr const char* SwimSound = "TH_RocketFishSwim";
    static constexpr const char* SwimState = "swim";
    // Seconds of hovering a launch allows.
    static constexpr float HoverSeconds = 5.0f;

    enum Phase : int { Idle = 0, Aiming = 1, Launched = 2, Hovering = 3 };

    float idleTimer = 0.0f;
    float idleTimerRef = 0.0f;
    float aimingTimer = 0.0f;
    float aimingTimerRef = 0.0f;
    float homingTimer = 0.0f;
    int phase = Idle;
    Engine::Quaternion randomStartRot{1.0f, 0.0f, 0.0f, 0.0f};
    float startDistance = 0.0f;
    Engine::Ref<Engine::GameObject> currentTargetObject;
    Engine::Vector3 currentTarget{0.0f};
    Engine::Ref<BossMovement> bossMovement;
    Engine::Ref<HomingFishSpawner> spawner;
    float speedMultiplier = 1.2f;
    float speedDeltaMultiplier = 0.1f;
    Engine::Ref<Engine::Animator> anim;
    float knockBackDur = 1.0f;
    float knockbackSpeed = 1.0f;
    float knockbackSpeedChange = 1.0f;
    Engine::Ref<Engine::GameObject> idleLocation;
    float speed = 0.0f;
    Engine::Vector3 moveVector{0.0f};
    bool escaped = false;
    float randomRot = 0.0f;
    float minDistance = 20.0f;
    float allowanceDist = 150.0f;
    Engine::Ref<Common::Scripts::Audio::SoundCueEvent> audioEvent;
    EventsSystem::PlayerWasHitEvent hitEvent;
    bool bPaused = false;
    Engine::Ref<Engine::Rigidbody> rigid;

    // Launch set-up, once the spawner has filled the fish's fields.
    void init();
    void Tick() override;
    // Ends the fish; `damagePlayer` false scores it for the player (the trident, a passed or timed-out
    // fish), true as a hit on the player.
    virtual void Kill(bool damagePlayer);
    bool Killed() const { return killed; }

    void OnActivate() override;
    void OnDeactivate() override;
    void HandleWorldShift(const EventsSystem::WorldShiftEvent& ev);
    void HandleGamePaused(const EventsSystem::GamePausedEvent& ev);

private:
    void Gather(float deltaTime, const Engine::Vector3& aim);
    void Launch(float phaseSpeed, const Engine::Vector3& aim, const Engine::Vector3& camera);
    void Hover(float deltaTime, float phaseSpeed, const Engine::Vector3& aim, const Engine::Vector3& camera);
    void TurnTowards(const Engine::Vector3& aim, float phaseSpeed);

    Engine::RunState<bool> killed;
    Engine::Subscription worldShift, gamePaused;
};

}  // namespace Thalvor::Boss
