#pragma once
// The single-controller hands: touchpad strokes raise and lower the shield in human form and, in the
// goddess form, fire the area attack after a wind-up; fast sideways fist movements play punches. On a
// two-controller layout the animators, head-following and fist tracking are switched off, and strokes
// still set the shield flag and fire the area attack.
#include "common/Singleton.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineSlot.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/orthelle/SwipeDirection.h"
#include "framework/input/ReticleSystem/Hand.h"

namespace Orthelle {
class OrthelleManager;
}
namespace Orthelle::QX {
class Boosh;
class QXManager;
class WeaponMovement;
}  // namespace Orthelle::QX

namespace Orthelle::Prototype {

class FistSpeedTracker;

class QXMobileHandsController : public Common::Singleton<QXMobileHandsController> {
public:
    static constexpr double BooshWindUp = 0.525;

    Engine::Handle<Engine::Timeline> Timeline;
    Engine::Handle<OrthelleManager> GameManagerRef;
    Engine::Handle<QX::Boosh> BooshRef;
    Engine::Vector3 MobileHandsPosition{0.0f};
    Engine::Handle<Engine::GameObject> RightSword;
    Engine::Handle<Engine::GameObject> LeftSword;
    Engine::Handle<Engine::Animator> LeftHandAnim;
    Engine::Handle<Engine::Animator> RightHandAnim;
    Engine::Handle<Engine::Animator> FistsAnim;
    Engine::Handle<QX::WeaponMovement> LeftHandWepMov;
    Engine::Handle<QX::WeaponMovement> RightHandWepMov;
    Engine::Handle<QX::WeaponMovement> FistsWepMov;
    Engine::Handle<FistSpeedTracker> FistSpeedTrackL;
    Engine::Handle<FistSpeedTracker> FistSpeedTrackR;

    bool IsBlocking() const { return isBlocking; }
    void SetIsBlocking(bool value) { isBlocking = value; }
    const Engine::RoutineSlot& DelayedBooshEnumerator() const { return delayedBoosh; }

    void CheckSwipe(SwipeDirection direction);
    void CheckFistAttack(SwipeDirection punchDirection);
    Engine::Routine DelayedBoosh();

    void OnActivate() override;
    void OnDeactivate() override;

private:
    using Hand = QuorvexVR::Application::Input::ReticleSystem::Hand;
    static void Play(Engine::Handle<Engine::Animator>& animator, const char* state);
    static void SetSpeed(Engine::Handle<Engine::Animator>& animator, float speed);

    bool isBlocking = false;
    Hand preferredHand = Hand::Right;
    Engine::Handle<QX::QXManager> qxManagerRef;
    Engine::RoutineSlot delayedBoosh;
    Engine::Subscription swipeMade;
};

}  // namespace Orthelle::Prototype
