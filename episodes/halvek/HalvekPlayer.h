#pragma once
// The turret episode's one player: turns the controller into the two arm cannons' actions (fire,
// stop, raise the shield, choose the Basic beam or the Sonic cannon), keeps the hit points, takes
// the enemies' damage, ends the game when the hit points run out, switches them with the scene's
// difficulty events, and marks enemy shots out of view with off-screen indicators. The arms act
// through their HalvekWeapon; the player only decides when.
//
// Two input layouts, chosen once at start: the single-controller layout, where each hand's touchpad
// swipes choose and its click fires, and the two-controller layout, where each trigger fires and
// each touchpad is a radial weapon selector. Input acts only while play has started and the game is
// not paused.
#include <vector>

#include "common/HapticFeedback.h"
#include "common/input/HandController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/WorldLocal.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/OffScreenIndicator.h"
#include "episodes/halvek/WeaponType.h"
#include "framework/input/InputType.h"
#include "framework/input/PressArgs.h"
#include "framework/input/TouchSwipeArgs.h"

namespace Engine {
class Timeline;
class Transform;
}  // namespace Engine

namespace QuorvexVR::Application::Input::Providers {
class PressedInput;
class TouchpadInput;
}  // namespace QuorvexVR::Application::Input::Providers

namespace Halvek {

class HalvekEnemy;
class HalvekEnemyProjectile;
class HalvekGameManager;
class HalvekGameplayManager;
class HalvekWeapon;
class UIHalvekWeaponSwitch;

namespace UI {
class DamageUIRadial;
class VignetteHealthController;
}  // namespace UI

class HalvekPlayer : public Engine::Component {
public:
    using InputType = QuorvexVR::Application::Input::InputType;
    using PressArgs = QuorvexVR::Application::Input::PressArgs;
    using TouchSwipeArgs = QuorvexVR::Application::Input::TouchSwipeArgs;
    using Haptic = Engine::Ref<Common::HapticFeedback>;

    // Slots of the radial selector.
    static constexpr int BasicSlot = 0;
    static constexpr int ShieldSlot = 1;
    static constexpr int SonicSlot = 2;
    // Below this the health is critical.
    static constexpr int CriticalHitPoints = 20;

    // The current world's registered player; none when no world runs.
    static HalvekPlayer* Instance() {
        const Engine::Handle<HalvekPlayer>* slot = instance.FoundInCurrent();
        return slot ? slot->Get() : nullptr;
    }

    // Scene settings no behaviour of the episode depends on.
    bool HeadTiltEnabled = false;
    bool InputHoldToFire = false;
    bool SingleTapShield = false;
    int ShotsPerBurst = 0;
    // The arm cannons.
    Engine::Ref<HalvekWeapon> RightHalvekWeapon;
    Engine::Ref<HalvekWeapon> LeftHalvekWeapon;
    // Enemy shots find the dodge volume by its name; this reference is for the scene.
    Engine::Ref<Engine::CapsuleCollider> DodgeCollider;
    std::vector<Engine::Ref<Engine::GameObject>> PlayerTargetAreas;
    Engine::Ref<HalvekGameManager> halvekGameManager;
    // The arms' pose followers.
    Engine::Ref<Common::Input::HandController> rightHandController;
    Engine::Ref<Common::Input::HandController> leftHandController;
    Engine::Ref<Engine::AudioSource> PlayerHitSound;
    float TiltActiveRange = 0.0f;
    int HitPointMax = 100;
    int CurrentHp = 100;
    // Set by the gauge and the vignette when they start.
    Engine::Ref<UI::DamageUIRadial> HalvekDamageUIRadial;
    Engine::Ref<UI::VignetteHealthController> HalvekVignetteHealthController;
    std::vector<Engine::Ref<HalvekEnemy>> MeleeEnemiesInRange;
    // The live enemy shots, which register themselves.
    std::vector<Engine::Ref<HalvekEnemyProjectile>> EnemyProjectilesInRange;
    // Arrows towards tracked objects; enemy shots read it too.
    Engine::Ref<Engine::OffScreenIndicator> OSIndicator;
    // The next damage plays the heavy sound.
    bool hitByCannon = false;
    // Raised on every damage call, before the hit points change.
    Engine::BindableEvent<> damageIndicator;
    Engine::BindableEvent<> DoAtDeath;
    Engine::BindableEvent<> playerDamageSound, playerHeavyDamageSound;
    Engine::BindableEvent<> playerBeamLoopSound, playerBeamEndSound;
    Engine::BindableEvent<> shieldDeploySound, shieldAwaySound;
    // Raised once, when the hit points first fall below CriticalHitPoints.
    Engine::BindableEvent<> playerHealthCritical;
    Engine::BindableEvent<> weaponSwitchSound, whiteNoiseEquipSound, whiteNoiseUnequipSound;
    bool leftArmFiring = false;
    bool rightArmFiring = false;
    Haptic hapticLeftGun, hapticRightGun, hapticLeftSwitch, hapticRightSwitch, hapticLeftWhite, hapticRightWhite,
        hapticLeftSelect, hapticRightSelect, hapticLeftDroneShotMe, hapticRightDroneShotMe, hapticLeftTurretShotMe,
        hapticRightTurretShotMe, hapticLeftBossShotMe, hapticRightBossShotMe, hapticLeftNodeDestroyed,
        hapticRightNodeDestroyed, hapticLeftFloorOpen, hapticRightFloorOpen;
    // The hit points of the difficulty modes and of god mode.
    int hpMod1 = 207;
    int hpMod2 = 70;
    int hpMod3 = 99999;
    bool useHaptic = false;
    float SlowDownRate = 1.0f;
    float headTilt = 0.0f;
    bool shieldOn = false;
    bool tiltLock = false;
    bool criticalInvoked = false;
    int currentWeaponValue = 0;
    // The radial selector already gave its feedback for the highlighted slot.
    bool leftWeaponSelectionHilighted = false;
    bool rightWeaponSelectionHilighted = false;
    Engine::Ref<UIHalvekWeaponSwitch> rightWeaponSwitchUI;
    Engine::Ref<UIHalvekWeaponSwitch> leftWeaponSwitchUI;

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;
    void OnTeardown() override;

    void TakeDamage(int damageValue);
    void SetHitByCannon(bool state) { hitByCannon = state; }
    void RestoreHealth() { CurrentHp = HitPointMax; }
    // Scene difficulty events: 1 and 2 set their hit points; any other mode changes nothing.
    void ModeChange(int thisMode);
    void GodMode() { CurrentHp = hpMod3; }
    void HapticDroneHit();
    void HapticTurretHit();
    void HapticBossHit();
    void HapticNodeDestroyed();
    void HapticFloorOpens();
    void AddEnemyProjectileToList(HalvekEnemyProjectile& projectile);
    void RemoveEnemyProjectileFromList(HalvekEnemyProjectile& projectile);
    void AddMeleeEnemyToList(HalvekEnemy& enemy);
    void RemoveMeleeEnemyFromList(HalvekEnemy& enemy);
    // Stops each arm that fires with its shield down, right first; an arm behind its shield is left
    // alone.
    void DisableInput();

    // The single-controller layout was chosen at start (input bound by it).
    bool UsesSingleControllerLayout() const { return singleControllerLayout; }
    Engine::Timeline* GetTimeline() const { return timeline.Get(); }

    // Input handlers.
    void RightTriggerAction(InputType& sender, PressArgs& args);
    void LeftTriggerAction(InputType& sender, PressArgs& args);
    void RightTouchpadAction(InputType& sender, PressArgs& args);
    void LeftTouchpadAction(InputType& sender, PressArgs& args);
    void RightHandSwipeUp(InputType& sender, TouchSwipeArgs& args);
    void RightHandSwipeLeft(InputType& sender, TouchSwipeArgs& args);
    void RightHandSwipeRight(InputType& sender, TouchSwipeArgs& args);
    void LeftHandSwipeUp(InputType& sender, TouchSwipeArgs& args);
    void LeftHandSwipeLeft(InputType& sender, TouchSwipeArgs& args);
    void LeftHandSwipeRight(InputType& sender, TouchSwipeArgs& args);
    void RightTouchedPressedStartAction(InputType& sender, PressArgs& args);
    void LeftTouchedPressedStartAction(InputType& sender, PressArgs& args);
    void RightTouchedPressedEndAction(InputType& sender, PressArgs& args);
    void LeftTouchedPressedEndAction(InputType& sender, PressArgs& args);

private:
    // What one arm's handlers act on.
    struct Arm {
        HalvekWeapon* weapon;
        bool& isFiring;
        bool isOtherFiring;
        Common::HapticFeedback* switchPulse;
        Common::HapticFeedback* selectPulse;
        UIHalvekWeaponSwitch* selector;
        bool& highlighted;
        // Which selector slot the pad's left and right sectors choose on this hand.
        int leftSectorSlot;
        int rightSectorSlot;
    };
    Arm RightArm();
    Arm LeftArm();

    bool GateOpen() const;
    void BindSingleControllerLayout();
    void BindTwoControllerLayout();
    void UpdateOffScreenIndicators();
    void PlayPair(Common::HapticFeedback* left, Common::HapticFeedback* right);

    void DoTriggerPressed(bool pressed, Arm& arm);
    void StopFiring(Arm& arm);
    void CheckToStopFiring(Arm& arm);
    void ClickPressed(Arm arm);
    void ClickReleased(Arm arm);
    void SwipeUp(Arm arm);
    void SwipeToWeapon(Arm arm, WeaponType type);
    void TriggerAction(Arm arm, bool pressed);
    void TouchpadAction(Arm arm, const PressArgs& args, bool leftHand);
    void SelectorHighlight(Arm& arm, int slot);
    void SelectorChoose(Arm& arm, int slot, bool leftHand);
    void Pulse(Common::HapticFeedback* pattern);

    static inline const Engine::WorldLocal<Engine::Handle<HalvekPlayer>> instance;

    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<HalvekGameplayManager> halvekGameplaymanagerRef;
    QuorvexVR::Application::Input::Providers::PressedInput* triggerA = nullptr;
    QuorvexVR::Application::Input::Providers::PressedInput* triggerB = nullptr;
    QuorvexVR::Application::Input::Providers::TouchpadInput* touchpadA = nullptr;
    QuorvexVR::Application::Input::Providers::TouchpadInput* touchpadB = nullptr;
    bool singleControllerLayout = false;
    std::vector<Engine::Subscription> inputSubscriptions;
};

}  // namespace Halvek
