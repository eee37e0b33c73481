/*
 * Turns start, stop and switch requests into pooled shots, with one routine handle, weaponProcess,
 * shared by firing and heat cool-down so that the two do not overlap. StartFiring gives the handle
 * to FiringRoutine, which looks up the weapon in hand each round and calls FireWeapon. When the
 * handle is idle and heat remains, Tick gives it to HeatCoolDown; isCoolDownActive tells the two
 * uses apart. StopFiring ends either one and books the delayed calls that re-arm Basic and Sonic.
 * OnBegin supplies the timeline and the first pool.
 */
#include "episodes/halvek/HalvekWeapon.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekProjectile.h"
#include "framework/blocks/PoolMember.h"

namespace Halvek {

namespace {

// SwitchWeapon picks by these positions, while firing goes by the entry's own weaponType, so the
// list order and the types must agree.
constexpr int BasicIndex = 0;
constexpr int SonicIndex = 1;
constexpr int ElectricIndex = 2;

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool value) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(value);
}

}  // namespace

void HalvekWeapon::OnCreate() {
    if (weapons.size() >= 2) {
        currentWeapon = BasicIndex;
        return;
    }
    // currentWeapon stays at -1, for which CurrentWeapon() is none, and StartFiring then returns
    // at once. The flag keeps ChooseWeapon from logging the same problem again.
    reportedTooFewWeapons = true;
    Engine::Log::ErrorFormat("HalvekWeapon on {0} has {1} weapons; it needs Basic and Sonic and does not fire.", Name(),
                             weapons.size());
}

void HalvekWeapon::OnBegin() {
    if (!emitter) Engine::Log::Error("HalvekWeapon: Start(): emitter is null");
    currentCoolDownRate = normalCoolDownRate;
    weaponActive = true;
    halvekGameplaymanagerRef.Reset(HalvekGameplayManager::Instance());
    HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get();
    timeline.Reset(gameplay ? gameplay->GetTimeline() : nullptr);
    if (!timeline && gameplay && gameplay->TimelineWatch)
        timeline.Reset(gameplay->TimelineWatch->GetComponent<Engine::Timeline>());
    currentProjectilPool = gameplay ? gameplay->PlayerBeamPlayerProjectilePool : Engine::Ref<QuorvexVR::Application::Pools::Pool>();
}

void HalvekWeapon::OnTeardown() { weaponProcess.Stop(); }

// The two cool-down names are the strings StopFiring passes to Invoke; change them in both places
// together.
bool HalvekWeapon::CallNamed(std::string_view name) {
    if (name == "StopFiring") StopFiring();
    else if (name == "BasicBlastCoolDown") BasicBlastCoolDown();
    else if (name == "SonicCoolDown") SonicCoolDown();
    else return Component::CallNamed(name);
    return true;
}

const HalvekWeaponStats* HalvekWeapon::GetWeaponAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(weapons.size())) return nullptr;
    return &weapons[static_cast<std::size_t>(index)];
}

void HalvekWeapon::ShowArm(ArmState state) {
    SetActive(wristGunArm, state != ArmState::Sonic);
    SetActive(whiteNoiseArm, state == ArmState::Sonic);
    SetActive(shieldArm, state == ArmState::Shield);
}

void HalvekWeapon::SetShooting(bool value) {
    if (Engine::Animator* animator = WeaponAnimator.Get()) animator->SetBool("shooting", value);
}

void HalvekWeapon::ShowToggleObject(bool value) {
    if (const HalvekWeaponStats* weapon = CurrentWeapon()) SetActive(weapon->toggleObject, value);
}

void HalvekWeapon::PlayPulse(Common::HapticFeedback* left, Common::HapticFeedback* right) {
    if (!useHaptic) return;
    if (Common::HapticFeedback* pattern = IsLeftHand ? left : right) pattern->ActivateHaptic();
}

void HalvekWeapon::StartFiring() {
    if (overHeated || !CurrentWeapon()) return;
    currentCoolDownRate = normalCoolDownRate;
    if (Holds(WeaponType::Basic)) {
        if (BasicBlastRecharge) {
            BasicBlastRecharge = false;
            BasicBlastIncrease = 0.0f;
        }
        currentSpreadAmount = 0.0f;
    } else if (Holds(WeaponType::Heavy) && !rocketActive) {
        return;
    }
    // This may be the heat cool-down; clearing the flag lets IsFiring() count the new routine.
    weaponProcess.Stop();
    isCoolDownActive = false;
    weaponProcess = StartRoutine(FiringRoutine());
    playerStartFiring.Invoke();
}

Engine::Routine HalvekWeapon::FiringRoutine() {
    for (;;) {
        if (overHeated) co_return;
        if (!weaponActive) co_await Engine::NextFrame{};
        const HalvekWeaponStats* weapon = CurrentWeapon();
        if (!weapon) co_return;
        const float fireRate = weapon->fireRate;
        switch (weapon->weaponType) {
            case WeaponType::Basic:
                SetShooting(true);
                PlayPulse(hapticLeftGun.Get(), hapticRightGun.Get());
                FireWeapon();
                co_await Engine::WaitForSeconds{fireRate, timeline.Get()};
                SetShooting(false);
                break;
            case WeaponType::Sonic:
                // An unarmed Sonic is checked again every frame, so a held trigger fires soon
                // after SonicCoolDown re-arms it.
                if (!SonicActive) break;
                PlayPulse(hapticLeftWhite.Get(), hapticRightWhite.Get());
                FireWeapon();
                whiteNoiseSound.Invoke();
                ChargeSoundProcess();
                co_await Engine::WaitForSeconds{fireRate, timeline.Get()};
                break;
            case WeaponType::Heavy:
                if (!rocketActive) break;
                // The last shot still leaves: with RocketShotsMax at 3, the third one disarms the
                // weapon, starts the re-arm wait and is then fired.
                if (++rocketShots >= RocketShotsMax) {
                    rocketActive = false;
                    StartRoutine(RocketCoolDown());
                }
                FireWeapon();
                co_await Engine::WaitForSeconds{fireRate, timeline.Get()};
                break;
            case WeaponType::Electric: break;
        }
        ShowToggleObject(false);
        // Gives up the frame even when the case above broke off without a wait; otherwise the loop
        // would spin without returning control.
        co_await Engine::NextFrame{};
    }
}

// No handle is kept for it, so StopFiring does not cancel it and the rockets re-arm even after
// firing has stopped.
Engine::Routine HalvekWeapon::RocketCoolDown() {
    co_await Engine::WaitForSeconds{rocketCoolDown, timeline.Get()};
    rocketShots = 0;
    rocketActive = true;
}

Engine::Routine HalvekWeapon::SonicChargeSound() {
    co_await Engine::WaitForSeconds{SonicChargeSoundSeconds, timeline.Get()};
    whiteNoiseChargeSound.Invoke();
}

void HalvekWeapon::ChargeSoundProcess() { StartRoutine(SonicChargeSound()); }

void HalvekWeapon::FireWeapon() {
    const HalvekWeaponStats* weapon = CurrentWeapon();
    QuorvexVR::Application::Pools::Pool* pool = currentProjectilPool.Get();
    Engine::GameObject* from = emitter.Get();
    if (!weapon || !pool || !from) return;
    // A pool with every projectile out gives none: the shot is skipped.
    Engine::GameObject* shot = pool->Spawn(from->GetTransform().Position(), from->GetTransform().Rotation());
    if (!shot) return;
    auto* projectile = shot->GetComponent<HalvekProjectile>();
    if (!projectile) {
        // Nothing would ever return it: it goes back at once rather than stay out for good.
        if (auto* member = shot->GetComponent<QuorvexVR::Application::Pools::PoolMember>(); member && member->Pool())
            member->Pool()->DeSpawn(*member);
        return;
    }
    projectile->ApplyProjectileValues(weapon->weaponType, weapon->damageValue);
    if (projectile->wType == WeaponType::Basic) {
        // The spread widens before the shot is turned. With a rate of 0.5 and a maximum of 2, the
        // limits run 0.5, 1, 1.5, 2 and stay at 2. A rate that does not divide the maximum can
        // pass it once, by less than a step.
        if (currentSpreadAmount < weapon->maxRadialSpread) currentSpreadAmount += weapon->spreadIncreasRate;
        const float aroundX = Engine::Random::Range(-currentSpreadAmount, currentSpreadAmount);
        const float aroundY = Engine::Random::Range(-currentSpreadAmount, currentSpreadAmount);
        shot->GetTransform().Rotate(Engine::Vector3(aroundX, aroundY, 0.0f));
    }
    ShowToggleObject(true);
}

void HalvekWeapon::StopFiring() {
    SetShooting(false);
    ShowToggleObject(false);
    // This also ends a heat cool-down; with the flag cleared below, Tick starts another if heat
    // remains.
    weaponProcess.Stop();
    weaponProcess = {};
    isCoolDownActive = false;
    // BasicBlastLock allows one pending call at a time, so repeated stops do not book more.
    if (Holds(WeaponType::Basic) && !BasicBlastLock) {
        BasicBlastLock = true;
        Invoke("BasicBlastCoolDown", basicBlastCoolDown);
    }
    // Letting go does not beat the fire rate: with a fireRate of 1.2, a trigger pulled again 0.3 s
    // after release fires about 0.9 s later.
    if (Holds(WeaponType::Sonic) && SonicActive) {
        SonicActive = false;
        Invoke("SonicCoolDown", CurrentWeapon()->fireRate);
    }
    playerStopFiring.Invoke();
    // Drops a StopFiring call that is still pending, which would cut the next burst short.
    if (interruptFireLimit) {
        CancelInvoke("StopFiring");
        interruptFireLimit = false;
    }
}

void HalvekWeapon::BasicBlastCoolDown() {
    BasicBlastRecharge = true;
    BasicBlastLock = false;
}

// Within this class, the shield comes down on a switch to Basic or Sonic.
void HalvekWeapon::SetShield() {
    ShowArm(ArmState::Shield);
    SetActive(ShieldObject, true);
    ShieldActive = true;
}

bool HalvekWeapon::ChooseWeapon(int index) {
    // The index is checked before anything changes, so a refused choice keeps the weapon in hand.
    // The message is logged once per arm.
    if (!GetWeaponAtIndex(index)) {
        if (!reportedTooFewWeapons)
            Engine::Log::ErrorFormat("HalvekWeapon on {0} has no weapon {1}; the choice is ignored.", Name(), index);
        reportedTooFewWeapons = true;
        return false;
    }
    currentWeapon = index;
    return true;
}

void HalvekWeapon::SwitchWeapon(WeaponType wType) {
    HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get();
    switch (wType) {
        case WeaponType::Basic:
            if (!ChooseWeapon(BasicIndex)) break;
            ShowArm(ArmState::Basic);
            currentProjectilPool = gameplay ? gameplay->PlayerBeamPlayerProjectilePool : currentProjectilPool;
            SetActive(ShieldObject, false);
            StopFiring();
            ShieldActive = false;
            break;
        case WeaponType::Sonic:
            if (!ChooseWeapon(SonicIndex)) break;
            ShowArm(ArmState::Sonic);
            currentProjectilPool = gameplay ? gameplay->PlayerWhiteNoisePlayerProjectilePool : currentProjectilPool;
            SetActive(ShieldObject, false);
            // Sonic is already in hand here, so StopFiring disarms it; arming must therefore come
            // after this call.
            StopFiring();
            ShieldActive = false;
            // A chosen Sonic fires at once, whatever re-arming was pending.
            SonicActive = true;
            break;
        case WeaponType::Electric: ChooseWeapon(ElectricIndex); break;
        case WeaponType::Heavy: break;
    }
    if (Engine::AudioSource* audio = WeaponSwitchAudio.Get()) audio->Play();
}

void HalvekWeapon::DwellFiring() {
    CancelInvoke("StopFiring");
    const HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get();
    if (gameplay && gameplay->IsPaused) return;
    StartFiring();
    StartRoutine(StopFiringAfter(GazeFiringSeconds, true));
}

void HalvekWeapon::TimedStopFiring(State inboundState) {
    if (inboundState == State::Idle) StartRoutine(StopFiringAfter(StopFiringTimer, false));
}

// Has a routine of its own because StartFiring stops whatever weaponProcess holds, which would
// cancel the wait.
Engine::Routine HalvekWeapon::StopFiringAfter(float seconds, bool logWait) {
    if (logWait) Engine::Log::Info("WAITING FOR COLLDOWN");
    co_await Engine::WaitForSeconds{seconds, timeline.Get()};
    StopFiring();
}

void HalvekWeapon::CheckToVent() {
    if (canVent) FullWeaponVent();
}

// Drops all heat at once and lifts the overheat block, whether firing or cooling was under way.
// Firing does not resume by itself.
void HalvekWeapon::FullWeaponVent() {
    weaponProcess.Stop();
    currentHeatValue = 0;
    currentVenttValue = 0;
    HitObject.Reset();
    overHeated = false;
    canVent = false;
    isCoolDownActive = false;
}

// Ends the routine only; the events, the animator and the re-arming belong to StopFiring.
void HalvekWeapon::ClearWeaponProcess() {
    weaponProcess.Stop();
    weaponProcess = {};
}

// Cooling starts only when no routine holds the handle. The flag set here outlasts the cool-down
// until StartFiring, StopFiring or FullWeaponVent clears it.
void HalvekWeapon::Tick() {
    if (weaponProcess.IsRunning() || currentHeatValue <= 0 || isCoolDownActive) return;
    isCoolDownActive = true;
    currentCoolDownRate = overHeated ? overHeatedCoolDownRate : normalCoolDownRate;
    weaponProcess = StartRoutine(HeatCoolDown());
}

// Heat 5 with a reduction of 2 goes to 3, 1 and then -1, which becomes 0 after the third wait. The
// overheat block lifts only at zero. heatReductionValue must be positive, or the loop does not end
// by itself.
Engine::Routine HalvekWeapon::HeatCoolDown() {
    while (currentHeatValue > 0) {
        co_await Engine::WaitForSeconds{currentCoolDownRate, timeline.Get()};
        currentHeatValue -= heatReductionValue;
        if (currentHeatValue <= 0) {
            currentHeatValue = 0;
            overHeated = false;
        }
    }
}

}  // namespace Halvek
