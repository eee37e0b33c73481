/*
 * Turns input events into arm cannon actions and keeps the player's health. Each handler builds a
 * fresh Arm, a short-lived bundle of references and pointers for one hand, so both hands run
 * through the same code. GateOpen decides whether most actions may run, and the weapon then does
 * the work while this class raises sounds and haptic pulses. The firing flags are shared by both
 * layouts and by DisableInput. OnBegin must have run before input does anything, since it finds
 * the gameplay manager and binds one of the two layouts. Damage arrives separately through
 * TakeDamage, and Tick only refreshes the off-screen indicators.
 */
#include "episodes/halvek/HalvekPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/VRIndicatorManager.h"
#include "episodes/halvek/HalvekEnemy.h"
#include "episodes/halvek/HalvekEnemyProjectile.h"
#include "episodes/halvek/HalvekGameManager.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekScoreManager.h"
#include "episodes/halvek/HalvekWeapon.h"
#include "episodes/halvek/UIHalvekWeaponSwitch.h"
#include "episodes/halvek/ui/VignetteHealthController.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/TouchpadA.h"
#include "framework/input/ControllerInputs/TouchpadB.h"
#include "framework/input/ControllerInputs/TriggerA.h"
#include "framework/input/ControllerInputs/TriggerB.h"
#include "framework/input/InputManager.h"

namespace Halvek {

namespace Controls = QuorvexVR::Application::Input::ControllerInputs;

// ---------------------------------------------------------------------------------------------------
// Life

void HalvekPlayer::OnCreate() {
    // The slot belongs to this world, so the first player to be created here wins. A later one
    // destroys its own object and leaves the slot as it was, which keeps Instance() pointing at
    // the first.
    Engine::Handle<HalvekPlayer>& slot = instance.In(GetWorld());
    if (HalvekPlayer* registered = slot.Get(); registered && registered != this) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    slot.Reset(this);
}

// Sets up in order of need: the timeline and hit points come first, so they are set even when a
// missing game manager ends the method early. The hand controllers need the game manager to
// initialize, and input is reached through it as well.
void HalvekPlayer::OnBegin() {
    halvekGameplaymanagerRef.Reset(HalvekGameplayManager::Instance());
    if (HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get()) {
        // The timeline sits on the gameplay manager's watch object. Without that object the
        // reference is emptied, so GetTimeline() can return null and callers have to allow for it.
        Engine::GameObject* watch = gameplay->TimelineWatch.Get();
        timeline.Reset(watch ? watch->GetComponent<Engine::Timeline>() : nullptr);
    }
    CurrentHp = HitPointMax;
    HalvekGameManager* game = halvekGameManager.Get();
    if (!game) {
        Engine::Log::Error("HalvekPlayer: Start(): halvekGameManager is null");
        return;
    }
    // A hand that fails to initialize is only logged. The method carries on, so input is still
    // bound for both hands.
    if (!rightHandController || !rightHandController->Initialize(game))
        Engine::Log::Error("HalvekPlayer: Start(): rightHandController did not initialize correctly");
    if (!leftHandController || !leftHandController->Initialize(game))
        Engine::Log::Error("HalvekPlayer: Start(): leftHandController did not initialize correctly");
    auto* application = game->ApplicationManager();
    auto* input = application ? application->InputManager() : nullptr;
    // Without an input provider neither layout is bound: the player exists and can take damage,
    // but no handler is ever subscribed.
    if (!input || !input->GetProvider()) return;
    // The choice is made here once and kept in singleControllerLayout. The single-controller
    // branch fetches no triggers, so triggerA and triggerB stay null there and must not be used by
    // code that serves both layouts.
    singleControllerLayout = input->ShouldUseMobileOffset();
    if (singleControllerLayout) {
        touchpadA = input->GetInput<Controls::TouchpadA>();
        touchpadB = input->GetInput<Controls::TouchpadB>();
        BindSingleControllerLayout();
    } else {
        triggerA = input->GetInput<Controls::TriggerA>();
        triggerB = input->GetInput<Controls::TriggerB>();
        touchpadA = input->GetInput<Controls::TouchpadA>();
        touchpadB = input->GetInput<Controls::TouchpadB>();
        BindTwoControllerLayout();
    }
}

void HalvekPlayer::BindSingleControllerLayout() {
    using Swipe = Engine::Delegate<InputType&, TouchSwipeArgs&>;
    using Press = Engine::Delegate<InputType&, PressArgs&>;
    // Touchpad A drives the right hand and touchpad B the left. The subscriptions are kept in
    // inputSubscriptions because the handlers are bound to this object, and OnTeardown has to drop
    // them before it goes away.
    auto& subs = inputSubscriptions;
    subs.push_back(touchpadA->TouchSwipedUp.Subscribe(Swipe::Bind<&HalvekPlayer::RightHandSwipeUp>(this)));
    subs.push_back(touchpadA->TouchSwipedLeft.Subscribe(Swipe::Bind<&HalvekPlayer::RightHandSwipeLeft>(this)));
    subs.push_back(touchpadA->TouchSwipedRight.Subscribe(Swipe::Bind<&HalvekPlayer::RightHandSwipeRight>(this)));
    subs.push_back(touchpadB->TouchSwipedUp.Subscribe(Swipe::Bind<&HalvekPlayer::LeftHandSwipeUp>(this)));
    subs.push_back(touchpadB->TouchSwipedLeft.Subscribe(Swipe::Bind<&HalvekPlayer::LeftHandSwipeLeft>(this)));
    subs.push_back(touchpadB->TouchSwipedRight.Subscribe(Swipe::Bind<&HalvekPlayer::LeftHandSwipeRight>(this)));
    // In this layout press and release arrive as two separate events, so each has its own handler
    // and neither needs to read IsPressed.
    subs.push_back(touchpadA->PressStarted.Subscribe(Press::Bind<&HalvekPlayer::RightTouchedPressedStartAction>(this)));
    subs.push_back(touchpadB->PressStarted.Subscribe(Press::Bind<&HalvekPlayer::LeftTouchedPressedStartAction>(this)));
    subs.push_back(touchpadA->PressEnded.Subscribe(Press::Bind<&HalvekPlayer::RightTouchedPressedEndAction>(this)));
    subs.push_back(touchpadB->PressEnded.Subscribe(Press::Bind<&HalvekPlayer::LeftTouchedPressedEndAction>(this)));
}

void HalvekPlayer::BindTwoControllerLayout() {
    using Press = Engine::Delegate<InputType&, PressArgs&>;
    // One event per control reports both states here, so the handlers tell a press from a release
    // by args.IsPressed. A is again the right hand and B the left.
    auto& subs = inputSubscriptions;
    subs.push_back(triggerA->PressedUpdated.Subscribe(Press::Bind<&HalvekPlayer::RightTriggerAction>(this)));
    subs.push_back(triggerB->PressedUpdated.Subscribe(Press::Bind<&HalvekPlayer::LeftTriggerAction>(this)));
    subs.push_back(touchpadA->PressedUpdated.Subscribe(Press::Bind<&HalvekPlayer::RightTouchpadAction>(this)));
    subs.push_back(touchpadB->PressedUpdated.Subscribe(Press::Bind<&HalvekPlayer::LeftTouchpadAction>(this)));
}

void HalvekPlayer::OnTeardown() {
    // Only the registered player empties the slot. A duplicate that OnCreate destroyed also passes
    // through here, and without the comparison it would unregister the real player.
    if (Engine::Handle<HalvekPlayer>& slot = instance.In(GetWorld()); slot.Get() == this) slot.Reset();
    // The subscriptions go first, so no handler is left bound to a player that is being torn down.
    // The input pointers are borrowed from the input manager, so they are cleared and not deleted.
    inputSubscriptions.clear();
    triggerA = triggerB = nullptr;
    touchpadA = touchpadB = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Arms

HalvekPlayer::Arm HalvekPlayer::RightArm() {
    // The values follow the field order of Arm. Both isFiring and highlighted are references into
    // the player, so a handler's writes last beyond the event, while isOtherFiring is a copy of
    // the left arm's flag taken now. The last two values give the pad's left half to Basic and its
    // right half to Sonic.
    return Arm{RightHalvekWeapon.Get(), rightArmFiring, leftArmFiring, hapticRightSwitch.Get(), hapticRightSelect.Get(),
               rightWeaponSwitchUI.Get(), rightWeaponSelectionHilighted, BasicSlot, SonicSlot};
}

HalvekPlayer::Arm HalvekPlayer::LeftArm() {
    // Mirrors RightArm: the other arm is now the right one, and the pad halves are swapped, so
    // Sonic is on the left and Basic on the right.
    return Arm{LeftHalvekWeapon.Get(), leftArmFiring, rightArmFiring, hapticLeftSwitch.Get(), hapticLeftSelect.Get(),
               leftWeaponSwitchUI.Get(), leftWeaponSelectionHilighted, SonicSlot, BasicSlot};
}

// True only when both managers are present, play has started and the game is not paused. A missing
// manager therefore closes the gate instead of causing a null access.
bool HalvekPlayer::GateOpen() const {
    const HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get();
    const HalvekGameManager* game = halvekGameManager.Get();
    return gameplay && gameplay->GameStarted && game && !game->IsPaused();
}

void HalvekPlayer::Pulse(Common::HapticFeedback* pattern) {
    if (useHaptic && pattern) pattern->ActivateHaptic();
}

// Expects a weapon, which the callers have checked. A release goes straight to StopFiring even if
// the arm was not marked as firing.
void HalvekPlayer::DoTriggerPressed(bool pressed, Arm& arm) {
    if (!pressed) {
        StopFiring(arm);
        return;
    }
    arm.weapon->StartFiring();
    arm.isFiring = true;
    // Only the Basic beam has a looping sound, so starting the Sonic cannon raises nothing here.
    if (arm.weapon->Holds(WeaponType::Basic)) playerBeamLoopSound.Invoke();
}

void HalvekPlayer::StopFiring(Arm& arm) {
    arm.weapon->StopFiring();
    arm.isFiring = false;
    // The end sound waits for the last arm. With both arms on Basic and firing, releasing the
    // right one finds isOtherFiring true and stays silent; releasing the left one then finds it
    // false and raises the sound.
    if (!arm.isOtherFiring && arm.weapon->Holds(WeaponType::Basic)) playerBeamEndSound.Invoke();
}

void HalvekPlayer::CheckToStopFiring(Arm& arm) {
    // Acts only on an arm that is behind its shield and still marked as firing. Testing the flag
    // keeps repeated events from stopping the weapon and raising the end sound again.
    if (arm.weapon->ShieldActive && arm.isFiring) StopFiring(arm);
}

void HalvekPlayer::DisableInput() {
    // Each Arm is copied by the loop, but isFiring is a reference, so clearing it reaches the
    // player's own flag. The weapon is stopped directly and not through the StopFiring helper, so
    // no beam end sound is raised.
    for (Arm arm : {RightArm(), LeftArm()}) {
        if (!arm.weapon || arm.weapon->ShieldActive) continue;
        arm.weapon->StopFiring();
        arm.isFiring = false;
    }
}

// ---------------------------------------------------------------------------------------------------
// Single-controller layout: swipes choose, the click fires.

void HalvekPlayer::ClickPressed(Arm arm) {
    if (!arm.weapon) return;
    // With the shield up no shot starts, and the other branch only stops an arm that is still
    // marked as firing.
    if (!arm.weapon->ShieldActive && GateOpen()) DoTriggerPressed(true, arm);
    else CheckToStopFiring(arm);
}

void HalvekPlayer::ClickReleased(Arm arm) {
    if (!arm.weapon) return;
    if (!arm.weapon->ShieldActive && GateOpen()) StopFiring(arm);
    else CheckToStopFiring(arm);
}

void HalvekPlayer::SwipeUp(Arm arm) {
    if (!arm.weapon || !GateOpen()) return;
    // Firing ends before the shield goes up, so the arm is never marked as firing behind a shield
    // it has just raised. The check for a raised shield comes after this, so a repeated swipe up
    // gives no second sound or pulse.
    if (arm.isFiring) StopFiring(arm);
    if (arm.weapon->ShieldActive) return;
    arm.weapon->SetShield();
    shieldDeploySound.Invoke();
    Pulse(arm.switchPulse);
}

void HalvekPlayer::SwipeToWeapon(Arm arm, WeaponType type) {
    if (!arm.weapon || !GateOpen()) return;
    // Must come before SwitchWeapon: StopFiring asks the weapon what it holds to decide on the
    // beam end sound, and after the switch it would be asking about the new weapon.
    if (arm.isFiring) StopFiring(arm);
    // Read before SwitchWeapon, because the shield sound below depends on the state before the
    // switch.
    const bool shieldWasUp = arm.weapon->ShieldActive;
    // Choosing the weapon already held does nothing while the shield is down. With the shield up
    // the same choice goes on to SwitchWeapon, so a player on Basic can swipe to Basic to get from
    // the shield back to the gun.
    if (arm.weapon->Holds(type) && !shieldWasUp) return;
    arm.weapon->SwitchWeapon(type);
    Pulse(arm.switchPulse);
    if (shieldWasUp) shieldAwaySound.Invoke();
}

void HalvekPlayer::RightTouchedPressedStartAction(InputType&, PressArgs&) { ClickPressed(RightArm()); }
void HalvekPlayer::LeftTouchedPressedStartAction(InputType&, PressArgs&) { ClickPressed(LeftArm()); }
void HalvekPlayer::RightTouchedPressedEndAction(InputType&, PressArgs&) { ClickReleased(RightArm()); }
void HalvekPlayer::LeftTouchedPressedEndAction(InputType&, PressArgs&) { ClickReleased(LeftArm()); }
void HalvekPlayer::RightHandSwipeUp(InputType&, TouchSwipeArgs&) { SwipeUp(RightArm()); }
void HalvekPlayer::LeftHandSwipeUp(InputType&, TouchSwipeArgs&) { SwipeUp(LeftArm()); }
void HalvekPlayer::RightHandSwipeLeft(InputType&, TouchSwipeArgs&) { SwipeToWeapon(RightArm(), WeaponType::Basic); }
void HalvekPlayer::LeftHandSwipeLeft(InputType&, TouchSwipeArgs&) { SwipeToWeapon(LeftArm(), WeaponType::Basic); }
void HalvekPlayer::RightHandSwipeRight(InputType&, TouchSwipeArgs&) { SwipeToWeapon(RightArm(), WeaponType::Sonic); }
void HalvekPlayer::LeftHandSwipeRight(InputType&, TouchSwipeArgs&) { SwipeToWeapon(LeftArm(), WeaponType::Sonic); }

// ---------------------------------------------------------------------------------------------------
// Two-controller layout: the trigger fires, the touchpad is a radial selector.

void HalvekPlayer::TriggerAction(Arm arm, bool pressed) {
    if (!arm.weapon) return;
    if (!arm.weapon->ShieldActive && GateOpen()) DoTriggerPressed(pressed, arm);
    else CheckToStopFiring(arm);
}

void HalvekPlayer::RightTriggerAction(InputType&, PressArgs& args) { TriggerAction(RightArm(), args.IsPressed); }
void HalvekPlayer::LeftTriggerAction(InputType&, PressArgs& args) { TriggerAction(LeftArm(), args.IsPressed); }
void HalvekPlayer::RightTouchpadAction(InputType&, PressArgs& args) { TouchpadAction(RightArm(), args, false); }
void HalvekPlayer::LeftTouchpadAction(InputType&, PressArgs& args) { TouchpadAction(LeftArm(), args, true); }

// Handles the radial selector in two phases: while the pad is pressed it shows the selector and
// previews a slot, and on release it hides the selector and commits the slot under the last
// position. The selector is optional, and weapon changes work without it.
void HalvekPlayer::TouchpadAction(Arm arm, const PressArgs& args, bool leftHand) {
    if (!arm.weapon || !GateOpen()) return;
    if (leftHand && arm.selector) arm.selector->active = false;
    const float x = args.Position.x;
    const float y = args.Position.y;
    // The upper quarter is the shield; below it the pad's halves choose the hand's weapons.
    int slot = x < 0.0f ? arm.leftSectorSlot : arm.rightSectorSlot;
    // The shield sector is the wedge between the two upper diagonals, edges included. A touch at
    // (0.3, 0.8) passes since -0.8 <= 0.3 <= 0.8 and gives the shield; (-0.6, 0.2) fails since
    // -0.6 < -0.2 and stays in the left half, which is Basic on the right hand and Sonic on the
    // left. The exact centre (0, 0) also counts as shield.
    if (y >= 0.0f && -y <= x && x <= y) slot = ShieldSlot;
    if (args.IsPressed) {
        if (arm.selector) {
            arm.selector->active = true;
            arm.selector->updateLineTarget(args.Position);
            // The old slot has to be compared before it is overwritten on the next line. Moving to
            // another slot clears the flag, which allows SelectorHighlight to give its feedback
            // once for the new slot.
            if (arm.selector->highlightedWeapon != slot) arm.highlighted = false;
            arm.selector->highlightedWeapon = slot;
        }
        SelectorHighlight(arm, slot);
    } else {
        if (arm.selector) arm.selector->active = false;
        // Firing stops before the choice is applied, so the beam end sound is decided by the
        // weapon that was firing.
        if (arm.isFiring) StopFiring(arm);
        SelectorChoose(arm, slot, leftHand);
    }
}

// Gives the preview feedback once per highlighted slot. A slot that matches what the arm already
// uses returns before the flag is set, so it stays silent. For example, with Basic held and the
// shield down, sliding from the Basic half to the Sonic half raises the switch and equip sounds
// and one pulse, and further events on Sonic do nothing.
void HalvekPlayer::SelectorHighlight(Arm& arm, int slot) {
    if (arm.highlighted) return;
    const bool shieldDown = !arm.weapon->ShieldActive;
    switch (slot) {
        case ShieldSlot:
            if (!shieldDown) return;
            weaponSwitchSound.Invoke();
            break;
        case BasicSlot:
            // Basic counts as already in use only with the shield down. Behind the shield it is a
            // real change, so it gets feedback even though the arm holds it.
            if (arm.weapon->Holds(WeaponType::Basic) && shieldDown) return;
            weaponSwitchSound.Invoke();
            whiteNoiseUnequipSound.Invoke();
            break;
        default:
            if (arm.weapon->Holds(WeaponType::Sonic) && shieldDown) return;
            weaponSwitchSound.Invoke();
            whiteNoiseEquipSound.Invoke();
            break;
    }
    arm.highlighted = true;
    Pulse(arm.selectPulse);
}

// Commits the slot on release. The shield is handled first and returns, so what remains is a
// choice between the two weapons. activeWeapon is written after the weapon has been told, to keep
// the selector in step with the arm.
void HalvekPlayer::SelectorChoose(Arm& arm, int slot, bool leftHand) {
    const bool shieldWasUp = arm.weapon->ShieldActive;
    if (slot == ShieldSlot) {
        if (shieldWasUp) {
            if (leftHand && arm.selector) arm.selector->activeWeapon = ShieldSlot;
            return;
        }
        arm.weapon->SetShield();
        shieldDeploySound.Invoke();
        Pulse(arm.switchPulse);
        if (arm.selector) arm.selector->activeWeapon = ShieldSlot;
        return;
    }
    const WeaponType type = slot == BasicSlot ? WeaponType::Basic : WeaponType::Sonic;
    // The same rule as for swipes: picking the held weapon is a change only when it replaces a
    // raised shield.
    if (arm.weapon->Holds(type) && !shieldWasUp) return;
    arm.weapon->SwitchWeapon(type);
    Pulse(arm.switchPulse);
    if (shieldWasUp) shieldAwaySound.Invoke();
    if (arm.selector) arm.selector->activeWeapon = slot;
}

// ---------------------------------------------------------------------------------------------------
// Health

void HalvekPlayer::TakeDamage(int damageValue) {
    // Zero means dead. Further hits are ignored, so death and game over are not raised again by
    // later shots.
    if (CurrentHp == 0) return;
    if (hitByCannon) {
        // The flag covers one hit only. SetHitByCannon(true) has to be called before the damage it
        // describes, and clearing it here returns the next hit to the normal sound.
        hitByCannon = false;
        playerHeavyDamageSound.Invoke();
    } else {
        playerDamageSound.Invoke();
    }
    damageIndicator.Invoke();
    CurrentHp -= damageValue;
    // Every hit that counts resets the score multiplier, whatever its size.
    if (HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get())
        if (HalvekScoreManager* score = gameplay->ScoreManager.Get()) score->SetPointMultiplierToDefault();
    // Clamping to exactly 0 is what makes the check at the top work. With 15 points left and 20
    // damage the sum is -5, which becomes 0 before listeners and the vignette see it.
    if (CurrentHp <= 0) {
        CurrentHp = 0;
        DoAtDeath.Invoke();
        if (HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get()) gameplay->GameOver(true);
    }
    if (Engine::AudioSource* sound = PlayerHitSound.Get()) sound->Play();
    // A scene without the vignette shows nothing.
    if (UI::VignetteHealthController* vignette = HalvekVignetteHealthController.Get())
        vignette->UpdateVignette(static_cast<float>(CurrentHp));
    // The limit itself is not critical: a hit from 30 to 20 raises nothing, while one from 25 to
    // 15 does. criticalInvoked then holds back the event on later hits.
    if (CurrentHp < CriticalHitPoints && !criticalInvoked) {
        playerHealthCritical.Invoke();
        criticalInvoked = true;
    }
}

// Sets the current points only and leaves HitPointMax alone. It has to come after OnBegin, which
// would otherwise overwrite the value with HitPointMax.
void HalvekPlayer::ModeChange(int thisMode) {
    if (thisMode == 1) CurrentHp = hpMod1;
    else if (thisMode == 2) CurrentHp = hpMod2;
}

// Either side may be missing; the other still plays.
void HalvekPlayer::PlayPair(Common::HapticFeedback* left, Common::HapticFeedback* right) {
    if (!useHaptic) return;
    if (left) left->ActivateHaptic();
    if (right) right->ActivateHaptic();
}

void HalvekPlayer::HapticDroneHit() { PlayPair(hapticLeftDroneShotMe.Get(), hapticRightDroneShotMe.Get()); }
void HalvekPlayer::HapticTurretHit() { PlayPair(hapticLeftTurretShotMe.Get(), hapticRightTurretShotMe.Get()); }
void HalvekPlayer::HapticBossHit() { PlayPair(hapticLeftBossShotMe.Get(), hapticRightBossShotMe.Get()); }
void HalvekPlayer::HapticNodeDestroyed() { PlayPair(hapticLeftNodeDestroyed.Get(), hapticRightNodeDestroyed.Get()); }
void HalvekPlayer::HapticFloorOpens() { PlayPair(hapticLeftFloorOpen.Get(), hapticRightFloorOpen.Get()); }

// ---------------------------------------------------------------------------------------------------
// Lists and indicators

void HalvekPlayer::AddEnemyProjectileToList(HalvekEnemyProjectile& projectile) {
    // Compares by object address, so adding the same shot twice leaves one entry and a single
    // removal is enough.
    const bool listed = std::any_of(EnemyProjectilesInRange.begin(), EnemyProjectilesInRange.end(),
                                    [&](const auto& p) { return p.Get() == &projectile; });
    if (!listed) EnemyProjectilesInRange.emplace_back(&projectile);
}

void HalvekPlayer::RemoveEnemyProjectileFromList(HalvekEnemyProjectile& projectile) {
    // Removing a shot that is not listed is harmless, so callers need not check first.
    std::erase_if(EnemyProjectilesInRange, [&](const auto& p) { return p.Get() == &projectile; });
}

void HalvekPlayer::AddMeleeEnemyToList(HalvekEnemy& enemy) {
    const bool listed = std::any_of(MeleeEnemiesInRange.begin(), MeleeEnemiesInRange.end(),
                                    [&](const auto& e) { return e.Get() == &enemy; });
    if (!listed) MeleeEnemiesInRange.emplace_back(&enemy);
}

void HalvekPlayer::RemoveMeleeEnemyFromList(HalvekEnemy& enemy) {
    std::erase_if(MeleeEnemiesInRange, [&](const auto& e) { return e.Get() == &enemy; });
}

void HalvekPlayer::Tick() { UpdateOffScreenIndicators(); }

// Finds where the line from the player to each shot crosses the plane through the indicators'
// centre, and compares that point with the indicator radius. With the player at the origin, the
// centre at (0, 0, 2) and a shot in direction (0.6, 0, 0.8), the normal is (0, 0, -1), facing is
// -0.8 and the distance is -2 / -0.8 = 2.5. The crossing (1.5, 0, 2) lies 1.5 from the centre, so
// a radius of 1 calls for an indicator.
void HalvekPlayer::UpdateOffScreenIndicators() {
    Engine::OffScreenIndicator* indicator = OSIndicator.Get();
    Engine::IndicatorManager* any = indicator ? indicator->indicatorManager.Get() : nullptr;
    auto* manager = any ? any->As<Engine::VRIndicatorManager>() : nullptr;
    Engine::GameObject* parent = manager ? manager->indicatorsParentObj.Get() : nullptr;
    // The chain of references above may break at any link, including a manager that is not the VR
    // kind. Each break ends in a null parent, so this one check covers them all.
    if (!parent) return;
    const Engine::Vector3 centre = parent->GetTransform().Position();
    const Engine::Vector3 origin = GetTransform().Position();
    const Engine::Vector3 normal = Engine::Vector::Normalize(origin - centre);
    for (const auto& entry : EnemyProjectilesInRange) {
        HalvekEnemyProjectile* projectile = entry.Get();
        // An entry can be empty when its shot no longer exists, so it is skipped.
        if (!projectile) continue;
        Engine::Transform& target = projectile->GetTransform();
        const Engine::Vector3 direction = Engine::Vector::Normalize(target.Position() - origin);
        // Where the line of sight to the shot crosses the indicators' plane, in front of the player.
        const float facing = Engine::Vector::Dot(normal, direction);
        // A line of sight almost parallel to the plane has no usable crossing, and this also keeps
        // the division below away from zero.
        if (std::abs(facing) < 1e-6f) continue;
        const float distance = Engine::Vector::Dot(normal, centre - origin) / facing;
        if (distance < 0.0f) continue;
        const Engine::Vector3 crossing = origin + direction * distance;
        if (Engine::Vector::Distance(crossing, centre) > manager->radius) {
            indicator->AddIndicator(target, 0);
            return;
        }
        indicator->RemoveIndicator(target);
    }
}

}  // namespace Halvek
