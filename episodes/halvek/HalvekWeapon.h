#pragma once
// An arm cannon on one of the player's forearms: two selectable weapons, the Basic beam (a fast
// stream of pooled projectiles whose random spread widens while the trigger is held) and the Sonic
// cannon (slower shots that pass through enemies), and a shield. The player decides when it fires,
// stops, switches and raises the shield; the gaze fires it in bursts. Its waits run on the episode's
// timeline; the delayed calls that re-arm the weapons run on engine time.
#include <string_view>
#include <vector>

#include "common/HapticFeedback.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "episodes/halvek/HalvekWeaponStats.h"
#include "framework/blocks/Pool.h"
#include "framework/input/ReticleSystem/State.h"

namespace Engine {
class Timeline;
class Transform;
}  // namespace Engine

namespace Halvek {

class HalvekGameplayManager;

class HalvekWeapon : public Engine::Component {
public:
    using State = QuorvexVR::Application::Input::ReticleSystem::State;

    static constexpr float GazeFiringSeconds = 2.25f;
    // The Sonic shot's recharge sound follows it after this long.
    static constexpr float SonicChargeSoundSeconds = 1.08f;

    // Scene settings.
    // Cleared by a full vent; nothing else uses it.
    Engine::Ref<Engine::GameObject> HitObject;
    // Its boolean "shooting" follows the Basic shots.
    Engine::Ref<Engine::Animator> WeaponAnimator;
    Engine::Ref<Engine::AudioSource> WeaponSwitchAudio;
    Engine::Ref<Engine::GameObject> BasicWeaponObj, HeavyWeaponObj, SonicWeaponObj;
    // Shown while the shield is up.
    Engine::Ref<Engine::GameObject> ShieldObject;
    int RocketShotsMax = 0;
    float rocketCoolDown = 6.0f;
    float BasicBlastFireRateIncrease = 0.01f;
    float BasicBlastFireMax = 1.0f;
    float basicBlastCoolDown = 1.5f;
    float BasicBlastIncrease = 0.0f;
    bool BasicBlastRecharge = false;
    bool BasicBlastLock = false;
    float StopFiringTimer = 0.75f;
    // The Sonic weapon may fire.
    bool SonicActive = true;
    bool interruptFireLimit = false;
    int rocketShots = 0;
    bool isCoolDownActive = false;
    // Where projectiles leave the arm.
    Engine::Ref<Engine::GameObject> emitter;
    // Basic, Sonic and, when used, Electric, in that order.
    std::vector<HalvekWeaponStats> weapons;
    bool overHeated = false;
    int heatReductionValue = 2;
    int currentHeatValue = 0;
    float currentCoolDownRate = 0.0f;
    float normalCoolDownRate = 0.0f;
    float overHeatedCoolDownRate = 0.0f;
    int ventReductionValue = 1;
    int currentVenttValue = 0;
    float ventCoolDownRate = 0.1f;
    bool canVent = false;
    // Degrees of the current Basic spread.
    float currentSpreadAmount = 0.0f;
    Engine::BindableEvent<> playerStartFiring, playerStopFiring;
    Engine::BindableEvent<> whiteNoiseSound, whiteNoiseChargeSound;
    bool ShieldActive = false;
    bool useHaptic = false;
    bool IsLeftHand = false;
    Engine::Ref<Common::HapticFeedback> hapticLeftGun, hapticRightGun, hapticLeftWhite, hapticRightWhite;
    // The arm models: Basic gun, Sonic cannon, shield mount.
    Engine::Ref<Engine::GameObject> wristGunArm, whiteNoiseArm, shieldArm;

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;
    void OnTeardown() override;
    bool CallNamed(std::string_view name) override;

    // Starts (or restarts) the firing routine; nothing while overheated.
    void StartFiring();
    void StopFiring();
    // Raises the shield; firing and the weapon in hand stay as they are.
    void SetShield();
    void SwitchWeapon(WeaponType wType);
    // A burst of gaze firing that ends 2.25 s of the timeline later.
    void DwellFiring();
    // Scene-bound to a reticle's state: on Idle, stops firing StopFiringTimer seconds later.
    void TimedStopFiring(State inboundState);
    void ChargeSoundProcess();
    void CheckToVent();
    void FullWeaponVent();
    void ClearWeaponProcess();
    // None for an index outside the list.
    const HalvekWeaponStats* GetWeaponAtIndex(int index) const;
    void WeaponRotationSwitch(bool) {}
    bool RocketActive() const { return rocketActive; }
    void SetRocketActive(bool value) { rocketActive = value; }
    bool WeaponActive() const { return weaponActive; }
    void SetWeaponActive(bool value) {
        if (weaponActive != value) weaponActive = value;
    }
    void BasicBlastCoolDown();
    void SonicCoolDown() { SonicActive = true; }

    // The weapon in hand; none when the scene gave the arm too few weapons.
    const HalvekWeaponStats* CurrentWeapon() const { return GetWeaponAtIndex(currentWeapon); }
    bool Holds(WeaponType type) const { return CurrentWeapon() && CurrentWeapon()->weaponType == type; }
    // The firing routine runs (not the heat cool-down).
    bool IsFiring() const { return weaponProcess.IsRunning() && !isCoolDownActive; }
    QuorvexVR::Application::Pools::Pool* CurrentProjectilePool() const { return currentProjectilPool.Get(); }

private:
    enum class ArmState { Basic, Sonic, Shield };

    void ShowArm(ArmState state);
    void FireWeapon();
    void SetShooting(bool value);
    void ShowToggleObject(bool value);
    void PlayPulse(Common::HapticFeedback* left, Common::HapticFeedback* right);
    bool ChooseWeapon(int index);
    Engine::Routine FiringRoutine();
    Engine::Routine HeatCoolDown();
    Engine::Routine RocketCoolDown();
    Engine::Routine SonicChargeSound();
    Engine::Routine StopFiringAfter(float seconds, bool logWait);

    // Index into weapons of the weapon in hand.
    int currentWeapon = -1;
    Engine::RoutineHandle weaponProcess;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<HalvekGameplayManager> halvekGameplaymanagerRef;
    Engine::Ref<QuorvexVR::Application::Pools::Pool> currentProjectilPool;
    bool rocketActive = true;
    bool weaponActive = true;
    bool reportedTooFewWeapons = false;
};

}  // namespace Halvek
