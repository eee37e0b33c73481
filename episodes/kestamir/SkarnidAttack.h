#pragma once
// A Skarnid's gun. While the player is inside its volume it shoots in bursts at a point just above
// the player's origin: a burst of `fireTime`, a pause of 0.8 to 1.0 times `approxFireRate` while the
// model looks towards the player, a firing animation chosen at random, and 0.25 s later the next
// burst. One burst routine at a time: entering again replaces the running one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class GameObject;
class LineRenderer;
class Timeline;
}  // namespace Engine

namespace QuorvexVR::Application::Game {
class RayBasedProjectile;
}

class SkarnidAnimController;

namespace Kestamir {

class KestamirGameManager;
class SkarnidAudioController;
class SkarnidHealth;

class SkarnidAttack : public Engine::Component {
public:
    enum class lookDir : int { look_forward = 0, look_left = 1, look_right = 2 };
    static constexpr float TurnTime = 0.25f;

    // Scene settings.
    Engine::Ref<QuorvexVR::Application::Game::RayBasedProjectile> rayBasedProjectile;
    Engine::Ref<KestamirGameManager> kestamirGameManager;
    float approxFireRate = 2.0f;
    float fireTime = 1.2f;
    Engine::Ref<Engine::GameObject> emitterPoint;
    float adjustTargetHeight = 0.83f;
    float adjustTargetCenter = 0.06f;
    Engine::Ref<SkarnidAudioController> audio;

    void OnCreate() override;
    void OnVolumeEnter(Engine::Collider& col) override;
    void OnVolumeExit(Engine::Collider& col) override;

    Engine::GameObject* Target() const { return target.Get(); }
    bool Engaged() const { return trackTarget.IsRunning(); }
    bool Firing() const { return firing; }

private:
    Engine::Routine TrackTarget();
    void StartFire();
    void StopFire();

    Engine::Handle<Engine::GameObject> target;
    Engine::RunState<Engine::Handle<SkarnidAnimController>> animController;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RunState<Engine::Handle<SkarnidHealth>> health;
    Engine::RunState<Engine::Handle<Engine::LineRenderer>> lineRenderer;
    Engine::RoutineHandle trackTarget;
    bool firing = false;
};

}  // namespace Kestamir
