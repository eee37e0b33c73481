#pragma once
// The player's only way to move in the arena: a dash to where the player looks. Holding the touchpad
// click shows where the dash would land; releasing it dashes there in half a second, straight to a
// surface point (a ground dash) or straight to a point in the air and then down a ballistic arc whose
// landing was found in advance. Enemies carried on the weapons during a ground dash shorten it. A
// respawn cancels any dash and fades the view to black and back around the move to the respawn point.
#include "common/Singleton.h"
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"
#include "framework/input/InputType.h"
#include "framework/input/PressArgs.h"
#include "framework/input/Providers/TouchpadInput.h"

namespace Orthelle {
class OrthelleManager;
}
namespace Orthelle::QX {
class QXManager;
class QXPauseHandler;
class PlayerHealth;
}  // namespace Orthelle::QX

namespace Orthelle::Prototype {

class DashArc : public Common::Singleton<DashArc> {
public:
    using DashType = Engine::Event<>;
    // Class-level: one per run.
    static inline const Engine::WorldLocal<DashType> DashStarted;
    static inline const Engine::WorldLocal<DashType> StraightDashEnded;
    static inline const Engine::WorldLocal<DashType> ArcDashEnded;
    static inline const Engine::WorldLocal<DashType> EndDashEffects;

    Engine::Handle<OrthelleManager> GameManagerRef;
    float g = 9.81f;
    float dt = 0.05f;
    float DashTime = 0.5f;
    float DashDistance = 20.0f;
    float VelMult = 150.0f;
    int ArcAccuracy = 200;
    float DashTolerance = 2.0f;
    Engine::Handle<Engine::GameObject> Speedlines;
    Engine::Handle<Engine::GameObject> LandingIcon;
    Engine::Vector3 RespawnPosition{1.5f, -1.1f, -22.5f};
    Engine::Handle<Engine::Image> FadeImage;
    bool ToggleDeltaTime = false;

    void EnableDashing(bool enabled);
    Engine::Routine WaitToEnableDash();
    bool DashEnabled() const { return dashEnabled; }
    void SetDashEnabled(bool value) { dashEnabled = value; }
    bool IsDashing() const { return isDashing; }
    bool GroundDash() const { return groundDash; }
    void SetGroundDash(bool value) { groundDash = value; }
    bool ShowingPreview() const { return showDashPreview; }
    bool HasTarget() const { return !noDashTarget; }
    bool IsRespawning() const { return respawn; }
    const Engine::Vector3& TargetPos() const { return targetPos; }
    const Engine::Vector3& FinalDashPos() const { return finalDashPos; }
    const Engine::Vector3& PlayerStartPos() const { return playerStartPos; }

    void ShowStraightPreview(QuorvexVR::Application::Input::InputType& sender, QuorvexVR::Application::Input::PressArgs& pressArgs);
    void DoDash();
    void DecreaseDash();
    void DoRespawn();
    void QuickOn();
    void QuickOff();
    void CalculateStraightSegment();
    void CalculateCurvedSegment();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;
    void Tick() override;

private:
    using Touchpad = QuorvexVR::Application::Input::Providers::TouchpadInput;

    void SetTarget(const Engine::Vector3& point);
    bool Dashing() const { return canDash || canArcDash; }
    void StraightPhase(float delta);
    void ArcPhase(float delta);
    void PlaceMarker();
    void Fade(float delta);
    float PhysicsStep() const;

    Engine::Handle<QX::QXManager> qxManagerRef;
    Engine::Handle<QX::QXPauseHandler> pauseHandler;
    Engine::Handle<QX::PlayerHealth> playerHealth;
    Engine::Handle<Engine::Timeline> timeline;
    Engine::Handle<Common::Scripts::Audio::SoundCueEvent> soundCueEvent;
    Engine::Handle<Engine::ParticleSystem> speedlinesParticles;
    Engine::Handle<Engine::GameObject> endPositionPreview;
    Touchpad* touchpadA = nullptr;
    Touchpad* touchpadB = nullptr;
    bool shouldUseMobileOffset = false;
    Engine::Subscription pressA, pressB, swordHit, shieldHit;

    bool dashEnabled = false;
    bool showDashPreview = false;
    bool isDashing = false;
    bool canDash = false;
    bool canArcDash = false;
    bool noDashTarget = true;
    bool groundDash = false;
    bool respawn = false;
    bool fadeIn = false;

    Engine::Vector3 fwd{0.0f}, startPos{0.0f}, playerStartPos{0.0f}, targetPos{0.0f}, dashOffset{0.0f};
    Engine::Vector3 endDashPos{0.0f}, finalDashPos{0.0f}, dashDifference{0.0f}, adjustedDashDifference{0.0f}, vel{0.0f};
    float vx = 0.0f, vy = 0.0f, vz = 0.0f, posX = 0.0f, posY = 0.0f, posZ = 0.0f, angle = 0.0f, t = 0.0f;
    int numDashHits = 0;
    float dashHitMultiplier = 0.0f;
};

}  // namespace Orthelle::Prototype
