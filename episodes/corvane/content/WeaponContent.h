#pragma once
// The player car's two weapons built by code, for any scene that has the car: a turret that turns
// with the head, carrying the machine gun (two barrels, their spin, the hit ray that scores gun
// kills, the firing sound) and the cannon (its shell emitter, sound and reload ring), the two
// reticles, and the pools of shells, muzzle flashes and hit impacts beside the car.
//
// The shells fly on a layer of their own that never touches the player's car, so a shell leaving
// the muzzle of a car at speed is not caught by the car behind it.
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Engine {
class AudioSource;
class GameObject;
class Image;
class Scene;
}  // namespace Engine
namespace QuorvexVR::Application::Game {
class PhysicalProjectileEmitter;
class RayBasedProjectile;
}  // namespace QuorvexVR::Application::Game
namespace QuorvexVR::Application::Pools {
class Pool;
}
class CannonReticleCooldown;
namespace Corvane {
class CorvaneGameManager;
class SVraycast;
}
namespace Corvane::Car {
class CarMinigunControl;
}
namespace Corvane::Car::Input {
class CorvaneGazeHandler;
class CorvaneWeaponToggle;
}  // namespace Corvane::Car::Input

namespace Corvane::Content {

struct WeaponTuning {
    float machineGunFireRate = 0.1f;  // seconds between the barrels' shots
    float spinSpeed = 1.0f;
    float cannonFireRate = 1.5f;      // seconds between shells
    int shellDamage = 70;             // an enemy car's whole health
    float shellSpeed = 120.0f;        // metres per second, once out of the muzzle
    int shells = 4;
    int effects = 8;                  // of each kind of effect
};

class WeaponContent {
public:
    static constexpr const char* ShellLayer = "Player Shells";

    struct Weapons {
        Engine::Handle<Engine::GameObject> turret;
        Engine::Handle<Car::CarMinigunControl> aim;
        Engine::Handle<Car::Input::CorvaneWeaponToggle> machineGunToggle;
        Engine::Handle<Car::Input::CorvaneWeaponToggle> cannonToggle;
        Engine::Handle<Car::Input::CorvaneGazeHandler> machineGun;
        Engine::Handle<QuorvexVR::Application::Game::RayBasedProjectile> barrelLeft;
        Engine::Handle<QuorvexVR::Application::Game::RayBasedProjectile> barrelRight;
        Engine::Handle<SVraycast> hitRay;
        Engine::Handle<Engine::AudioSource> machineGunSound;
        Engine::Handle<QuorvexVR::Application::Game::PhysicalProjectileEmitter> cannon;
        Engine::Handle<Engine::AudioSource> cannonSound;
        Engine::Handle<Engine::GameObject> machineGunReticle;
        Engine::Handle<Engine::GameObject> cannonReticle;
        Engine::Handle<Engine::GameObject> reloadRing;
        Engine::Handle<CannonReticleCooldown> reload;
        Engine::Handle<QuorvexVR::Application::Pools::Pool> shells;
        Engine::Handle<QuorvexVR::Application::Pools::Pool> muzzleFlashes;
        Engine::Handle<QuorvexVR::Application::Pools::Pool> hitImpacts;
    };

    // Mounts the weapons on `car` (the player's, with its timeline on its root) in `scene`.
    static Weapons Build(Engine::Scene& scene, Engine::GameObject& car, CorvaneGameManager* manager,
                         const WeaponTuning& tuning = {});

private:
    static void BuildPools(Engine::Scene& scene, Engine::GameObject& car, Weapons& weapons, const WeaponTuning& tuning);
    static void BuildShell(Engine::GameObject& pool, int index, CorvaneGameManager* manager, const WeaponTuning& tuning);
    static void BuildMachineGun(Weapons& weapons, CorvaneGameManager* manager, const WeaponTuning& tuning);
    static void BuildCannon(Weapons& weapons, const WeaponTuning& tuning);
    static void BuildReticles(Weapons& weapons);
    static void BindEffects(Weapons& weapons);
};

}  // namespace Corvane::Content
