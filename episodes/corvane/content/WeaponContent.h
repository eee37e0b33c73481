#pragma once
// The player car's two weapons built by code, for any scene that has the car: a turret that turns
// with the head, carrying the machine gun (two barrels, their spin, the hit ray that scores gun
// kills, the firing sound) and the cannon (its shell emitter, sound and reload ring), the two
// reticles, and the pools of shells, muzzle flashes and hit impacts beside the car.
//
// The shells fly on a layer of their own that never touches the player's car, so a shell leaving
// the muzzle of a car at speed is not caught by the car behind it.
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
class SVraycast;
class CannonReticleCooldown;
namespace Corvane {
class CorvaneGameManager;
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
        Engine::GameObject* turret = nullptr;
        Car::CarMinigunControl* aim = nullptr;
        Car::Input::CorvaneWeaponToggle* machineGunToggle = nullptr;
        Car::Input::CorvaneWeaponToggle* cannonToggle = nullptr;
        Car::Input::CorvaneGazeHandler* machineGun = nullptr;
        QuorvexVR::Application::Game::RayBasedProjectile* barrelLeft = nullptr;
        QuorvexVR::Application::Game::RayBasedProjectile* barrelRight = nullptr;
        SVraycast* hitRay = nullptr;
        Engine::AudioSource* machineGunSound = nullptr;
        QuorvexVR::Application::Game::PhysicalProjectileEmitter* cannon = nullptr;
        Engine::AudioSource* cannonSound = nullptr;
        Engine::GameObject* machineGunReticle = nullptr;
        Engine::GameObject* cannonReticle = nullptr;
        Engine::GameObject* reloadRing = nullptr;
        CannonReticleCooldown* reload = nullptr;
        QuorvexVR::Application::Pools::Pool* shells = nullptr;
        QuorvexVR::Application::Pools::Pool* muzzleFlashes = nullptr;
        QuorvexVR::Application::Pools::Pool* hitImpacts = nullptr;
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
