#pragma once
// The machine gun: its two barrels' ray weapons in continuous fire, the barrels' spin, and the start
// and stop events the scene hangs the gun's sound and the hit ray on. While FireToggle is set (the
// cannon is selected) starting does nothing.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Animator;
class Timeline;
}  // namespace Engine
namespace QuorvexVR::Application::Game {
class RayBasedProjectile;
}
namespace Corvane {
class CorvaneGameManager;
}

namespace Corvane::Car::Input {

class CorvaneGazeHandler : public Engine::Component {
public:
    CorvaneGazeHandler() = default;

    Engine::Ref<QuorvexVR::Application::Game::RayBasedProjectile> RayBasedProjectileLeft, rayBasedProjectileRight;
    Engine::Ref<Engine::Animator> animator;
    // Seconds of the spin's ease.
    float delay = 0.5f;
    // The barrels' "Spin" while firing.
    float spinSpeed = 1.0f;
    Engine::BindableEvent<> firingStart, firingStop;
    Engine::Ref<CorvaneGameManager> corvaneGameManager;
    bool FireToggle = false;

    static int SpinHash();
    bool IsFiring() const { return isFiring; }

    void StartFiring();
    void StopFiring();
    // Eases "Spin" from `start` to `finish` over `delay` seconds of the timeline, then rests it at 0.
    Engine::Routine Spin(float start, float finish);

    void OnCreate() override;

private:
    void SetSpin(float value) const;

    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RunState<bool> isFiring;
};

}  // namespace Corvane::Car::Input
