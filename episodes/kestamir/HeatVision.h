#pragma once
// The player's heat-vision beam, fired from the eyes through the centre of the view while a trigger
// or the touchpad is held. Every `damageApplyTime` of aim on the same enemy burns one tick of damage
// scaled by the press; a short look at the sky keeps the count, a look at anything else restarts it.
// A stun from the scene hides the beam for a stretch of held-beam time.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {
class Camera;
class GameObject;
class Timeline;
}  // namespace Engine

namespace QuorvexVR::Application::Input {
class InputType;
class PressArgs;
namespace ControllerInputs {
class TouchpadA;
class TriggerA;
class TriggerB;
}  // namespace ControllerInputs
}  // namespace QuorvexVR::Application::Input

namespace Kestamir {

class KestamirAudioController;
class KestamirGameManager;
class SkarnidHealth;

class HeatVision : public Engine::Component {
public:
    static inline const Engine::Vector3 CameraCenter{0.5f, 0.5f, 0.0f};

    // Scene settings.
    float heatBeamDistance = std::numeric_limits<float>::infinity();
    std::uint32_t raycastLayer = 0;
    float baseDamage = 10.0f;
    float damageMultiplier = 10.0f;
    float maxAmplitude = 1.0f;
    float damageApplyTime = 0.5f;
    float stunTimeOnDamage = 0.0f;
    Engine::Ref<Engine::GameObject> leftBeam, rightBeam;
    Engine::Ref<KestamirAudioController> audioController;

    float Amplitude = 0.0f;
    bool HeatVisionActive = false;

    float MaxAmplitude() const { return maxAmplitude; }
    float Damage() const { return Amplitude * (damageMultiplier * baseDamage); }

    void Init(KestamirGameManager* manager);
    void EnableHeatVision();
    void DisableHeatVision();
    void OnTriggerUpdated(QuorvexVR::Application::Input::InputType& sender, QuorvexVR::Application::Input::PressArgs& pressArgs);
    void OnTouchpadPress(QuorvexVR::Application::Input::InputType& sender, QuorvexVR::Application::Input::PressArgs& pressArgs);
    void ActivateHeatVision();
    void HeatVisionStopped();
    void ApplyStunToHeatVision() { currentStunTime = 0.0f; }
    void OnTeardown() override;

    bool Burning() const { return heatVisionProcess.IsRunning(); }
    bool IsStunned() const { return isStunned; }
    bool TouchpadPressed() const { return touchpadPressed; }
    SkarnidHealth* CurrentTargetHealth() const { return currentTargetHealth.Get(); }
    const Engine::Ray& ActiveRay() const { return activeRay; }

private:
    Engine::Routine HeatVisionProcessing();
    bool InputHeld() const;

    Engine::Handle<SkarnidHealth> currentTargetHealth;
    Engine::Handle<KestamirGameManager> kestamirGameManager;
    Engine::Ray activeRay;
    Engine::Handle<SkarnidHealth> activeHealth;
    Engine::RaycastHit raycastHit;
    Engine::RoutineHandle heatVisionProcess;
    Engine::Handle<Engine::Timeline> timelineComponent;
    Engine::Handle<Engine::Camera> playerCamera;
    QuorvexVR::Application::Input::ControllerInputs::TriggerA* triggerA = nullptr;
    QuorvexVR::Application::Input::ControllerInputs::TriggerB* triggerB = nullptr;
    QuorvexVR::Application::Input::ControllerInputs::TouchpadA* touchpadA = nullptr;
    float currentStunTime = 0.0f;
    bool touchpadPressed = false;
    bool isStunned = false;
    Engine::Subscription triggerAUpdated, triggerBUpdated, touchpadUpdated;
};

}  // namespace Kestamir
