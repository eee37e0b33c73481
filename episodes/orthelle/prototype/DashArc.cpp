/*
 * Aims, runs and cancels the dash as a small state machine that Tick advances on the timeline's
 * clock. A held click sets showDashPreview, and the target is then recomputed every tick until a
 * dash runs; release hands it to DoDash, which starts the straight phase. That phase either ends
 * on a surface or hands over to the arc phase, whose landing the preview has already found. Shield
 * and sword hits shorten the dash through events, while DoRespawn stops both phases and leaves the
 * move to Fade. OnBegin must have found a timeline, or Tick does nothing.
 */
#include "episodes/orthelle/prototype/DashArc.h"

#include <algorithm>
#include <cmath>

#include "common/HelperClass.h"
#include "common/TakeTimeline.h"
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/Physics.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/prototype/ShieldRagdoll.h"
#include "episodes/orthelle/prototype/SwordRagdoll.h"
#include "episodes/orthelle/qx/ArenaRules.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/QXPauseHandler.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/TouchpadA.h"
#include "framework/input/ControllerInputs/TouchpadB.h"
#include "framework/input/InputManager.h"

namespace Orthelle::Prototype {

namespace {

constexpr float IntroDashDelay = 4.75f;
constexpr float DownRayLength = 100.0f;
constexpr float ArcSampleRay = 2.0f;
constexpr float ArcDownRay = 0.5f;
constexpr float ArcLandingReach = 1.0f;
constexpr float StraightArrival = 0.05f;
// How close the fade's colour must come to black or clear to count as there. Lerping by a share of
// the distance only approaches its end, so an exact comparison could keep the fade going for ever.
constexpr float FadeTolerance = 0.004f;
const Engine::Vector3 HiddenMarker{0.0f, -500.0f, 0.0f};

bool Tagged(const Engine::RaycastHit& hit, const char* tag) {
    const Engine::GameObject* object = hit.GetGameObject();
    return object && object->CompareTag(tag);
}

bool NearColor(const Engine::Color& a, const Engine::Color& b) {
    return std::abs(a.r - b.r) <= FadeTolerance && std::abs(a.g - b.g) <= FadeTolerance &&
           std::abs(a.b - b.b) <= FadeTolerance && std::abs(a.a - b.a) <= FadeTolerance;
}

}  // namespace

void DashArc::OnActivate() {
    using namespace QuorvexVR::Application::Input;
    OrthelleManager* manager = GameManagerRef.Get();
    auto* application = manager ? manager->ApplicationManager() : nullptr;
    InputManager* input = application ? application->InputManager() : nullptr;
    if (input) {
        touchpadA = input->GetInput<ControllerInputs::TouchpadA>();
        touchpadB = input->GetInput<ControllerInputs::TouchpadB>();
        shouldUseMobileOffset = input->ShouldUseMobileOffset();
    }
    using PressHandler = Engine::Delegate<InputType&, PressArgs&>;
    // The single controller is the preferred hand's, and only that hand's controls report: its pad is
    // B for a left-handed player.
    const bool leftHanded = input && input->PreferredHand() == ReticleSystem::Hand::Left;
    // Two controllers bind both pads to the same handler; a single controller binds A or B, never
    // both.
    if (touchpadA && !(shouldUseMobileOffset && leftHanded))
        pressA = touchpadA->PressedUpdated.Subscribe(PressHandler::Bind<&DashArc::ShowStraightPreview>(this));
    if (touchpadB && (!shouldUseMobileOffset || leftHanded))
        pressB = touchpadB->PressedUpdated.Subscribe(PressHandler::Bind<&DashArc::ShowStraightPreview>(this));
    shieldHit = ShieldRagdoll::ShieldEnemyHit.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&DashArc::DecreaseDash>(this));
    swordHit = SwordRagdoll::SwordEnemyHit.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&DashArc::DecreaseDash>(this));
    dashEnabled = false;
    qxManagerRef.Reset(QX::QXManager::Instance());
    const int maxEnemies = qxManagerRef ? qxManagerRef->maxDashEnemies : -1;
    // The share of a dash that one hit takes away: a maxDashEnemies of 4 gives 0.25. With -1, 0 or
    // no manager the share is 0, so hits leave the length alone and nothing is divided by zero.
    dashHitMultiplier = maxEnemies == -1 || maxEnemies == 0 ? 0.0f : 1.0f / static_cast<float>(maxEnemies);
    if (Engine::GameObject* icon = LandingIcon.Get()) {
        endPositionPreview.Reset(icon);
        icon->SetActive(false);
    }
}

void DashArc::OnDeactivate() {
    shieldHit.Reset();
    swordHit.Reset();
    pressA.Reset();
    pressB.Reset();
    if (!shouldUseMobileOffset) {
        touchpadA = nullptr;
        touchpadB = nullptr;
    }
}

void DashArc::OnBegin() {
    playerHealth.Reset(QX::PlayerHealth::Instance());
    pauseHandler.Reset(QX::QXPauseHandler::Instance());
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Named));
    soundCueEvent.Reset(GetComponent<Common::Scripts::Audio::SoundCueEvent>());
    if (Engine::GameObject* lines = Speedlines.Get()) speedlinesParticles.Reset(lines->GetComponent<Engine::ParticleSystem>());
    playerStartPos = GetTransform().Position();
    targetPos = playerStartPos;
}

void DashArc::EnableDashing(bool enabled) {
    const QX::QXManager* qx = qxManagerRef.Get();
    if (enabled && qx && qx->IntroActive()) {
        // During the intro the request is only scheduled; dashEnabled keeps its value until the
        // wait is over.
        StartRoutine(WaitToEnableDash());
        return;
    }
    dashEnabled = enabled;
}

Engine::Routine DashArc::WaitToEnableDash() {
    co_await Engine::WaitForSeconds{IntroDashDelay, timeline.Get()};
    // The component may have been switched off during the wait, so its state is read again here.
    dashEnabled = IsActiveAndEnabled();
}

void DashArc::ShowStraightPreview(QuorvexVR::Application::Input::InputType&, QuorvexVR::Application::Input::PressArgs& pressArgs) {
    const QX::QXPauseHandler* pause = pauseHandler.Get();
    const QX::PlayerHealth* health = playerHealth.Get();
    // This holds for presses and releases alike, so a click let go during a pause starts no dash.
    if (!dashEnabled || (pause && pause->GameIsPaused()) || (health && health->Dead)) return;
    if (pressArgs.IsPressed) {
        // Only the first press arms the preview; from then on Tick does the aiming.
        if (!showDashPreview) {
            showDashPreview = true;
            QuickOn();
        }
    } else if (!isDashing) {
        DoDash();
    }
}

void DashArc::QuickOn() {
    if (Engine::GameObject* preview = endPositionPreview.Get(); preview && !preview->ActiveSelf()) preview->SetActive(true);
}

// Hides the marker and also moves it far down, so that switching it on again does not show it at
// the old landing point before PlaceMarker has run.
void DashArc::QuickOff() {
    Engine::GameObject* preview = endPositionPreview.Get();
    if (!preview || !preview->ActiveSelf()) return;
    preview->SetActive(false);
    preview->GetTransform().SetPosition(HiddenMarker);
}

// Accepts a surface point as the end of a ground dash. The groundDash flag makes
// CalculateStraightSegment stop before the arc and makes StraightPhase end the whole dash on
// arrival.
void DashArc::SetTarget(const Engine::Vector3& point) {
    targetPos = point;
    noDashTarget = false;
    QuickOn();
    groundDash = true;
}

// The step length that scales the launch velocity: frame time capped at 0.01 s with
// ToggleDeltaTime, the fixed step otherwise. It is 0 without a timeline, which makes the caller
// skip the arc.
float DashArc::PhysicsStep() const {
    const Engine::Timeline* clock = timeline.Get();
    if (!clock) return 0.0f;
    if (ToggleDeltaTime) return std::clamp(static_cast<float>(clock->DeltaTime()), 0.0f, 0.01f);
    return static_cast<float>(clock->FixedDeltaTime());
}

// Casts a ray along the gaze and sorts the result into a ground dash or a flight with an arc. The
// rig's position is read again each time because Tick stops calling this once a dash runs, so the
// last preview fixes where the dash starts.
void DashArc::CalculateStraightSegment() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    const Engine::Transform& eye = camera->GetTransform();
    fwd = eye.Forward();
    startPos = eye.Position();
    playerStartPos = GetTransform().Position();

    const auto hit = Engine::Physics::Raycast(startPos, fwd, DashDistance);
    // A distance of exactly 0 counts as no hit, here and in the downward casts.
    const bool hits = hit && hit->distance != 0.0f;
    if (hits && hit->distance < DashDistance) {
        if (Tagged(*hit, "Wall") || Tagged(*hit, "Tower")) {
            // Stops one unit short and looks for a surface below that point: a wall 12 units away
            // puts it 11 units along the gaze.
            dashOffset = fwd * (hit->distance - 1.0f);
            targetPos = startPos + dashOffset;
            const auto down = Engine::Physics::Raycast(targetPos, Engine::Vector::Down(), DownRayLength);
            if (down && down->distance != 0.0f && !Tagged(*down, "Tower")) {
                SetTarget(down->point);
            } else {
                noDashTarget = true;
                QuickOff();
            }
        } else {
            dashOffset = fwd * hit->distance;
            SetTarget(startPos + dashOffset);
        }
    } else if (!hits) {
        dashOffset = fwd * DashDistance;
        targetPos = startPos + dashOffset;
        // Nothing lies ahead within reach, so the end is a point in the air. With the default
        // DashTolerance of 2, a floor 1.5 units below it is dashed to directly, while one 5 units
        // below calls for an arc.
        const auto down = Engine::Physics::Raycast(targetPos, Engine::Vector::Down(), DownRayLength);
        if (!down || down->distance == 0.0f || Tagged(*down, "Tower")) {
            QuickOff();
            noDashTarget = true;
            groundDash = false;
        } else if (down->distance <= DashTolerance) {
            SetTarget(down->point);
        } else {
            groundDash = false;
        }
    }
    if (groundDash) return;

    const float step = PhysicsStep();
    // A step of no time (the game paused) gives no arc rather than an infinite one.
    if (!(step > 0.0f)) return;
    // DashTime / step is the number of steps in the dash. With the defaults and a step of 0.02 s
    // that is 25, so 20 units give 20 / 25 * 150 = 120.
    vel = (targetPos - playerStartPos) / (DashTime / step) * VelMult;
    endDashPos = targetPos;
    const Engine::Vector3 horizontal(fwd.x, 0.0f, fwd.z);
    // A gaze straight up or down has no horizontal part; the length test below then avoids a
    // division by zero.
    const float lengths = glm::length(horizontal) * glm::length(fwd);
    angle = lengths > 0.0f ? Engine::Vector::Dot(horizontal, fwd) / lengths : 0.0f;
    vx = vel.x * std::cos(angle);
    vy = vel.y * std::sin(angle);
    vz = vel.z * std::cos(angle);
    CalculateCurvedSegment();
}

// Follows the fall from endDashPos in steps of dt and stops at the first hit; the defaults cover
// 200 * 0.05 = 10 s. It must not run during a dash, because it changes vy and finalDashPos, which
// ArcPhase is using.
void DashArc::CalculateCurvedSegment() {
    if (isDashing) return;
    Engine::Vector3 o(0.0f);
    Engine::Vector3 previous(0.0f);
    for (int i = 0; i < ArcAccuracy; ++i) {
        o.x += vx * dt;
        // vy is lowered only after the step has used it. From vy = 0 the first step drops about
        // 0.0123 and leaves vy at -0.4905.
        o.y += vy * dt - 0.5f * g * dt * dt;
        o.z += vz * dt;
        vy -= g * dt;
        const Engine::Vector3 sample = endDashPos + o;
        // Looks up to 2 units from the sample first, then half a unit straight down, so a path
        // passing just above a floor still finds it.
        auto hit = Engine::Physics::Raycast(sample, sample - previous, ArcSampleRay);
        if (!hit) hit = Engine::Physics::Raycast(sample, Engine::Vector::Down(), ArcDownRay);
        if (!hit) {
            previous = sample;
            continue;
        }
        // The first thing hit decides: a tower or wall refuses the dash instead of letting the
        // search go on behind it.
        if (Tagged(*hit, "Tower") || Tagged(*hit, "Wall")) {
            QuickOff();
            noDashTarget = true;
            return;
        }
        finalDashPos = hit->point;
        QuickOn();
        noDashTarget = false;
        return;
    }
}

void DashArc::DoDash() {
    // noDashTarget starts out true, so a release before any target was found does nothing.
    if (noDashTarget || !showDashPreview) return;
    t = 0.0f;
    // DecreaseDash scales this full vector, so the vector and the hit count start afresh with each
    // ground dash.
    if (groundDash) {
        numDashHits = 0;
        dashDifference = targetPos - playerStartPos;
        adjustedDashDifference = dashDifference;
    }
    canDash = true;
    isDashing = true;
    if (auto* lines = speedlinesParticles.Get()) lines->Play();
    DashStarted.In(GetWorld()).Raise();
    if (auto* cue = soundCueEvent.Get()) cue->Play("QX_Dash");
}

void DashArc::DecreaseDash() {
    ++numDashHits;
    // Scales the full length, not the already shortened one. With a share of 0.25, a 20-unit dash
    // becomes 15 after one hit and 10 after two; the clamp keeps a fifth hit from turning it
    // backwards.
    adjustedDashDifference = dashDifference * Engine::Mathf::Clamp01(1.0f - static_cast<float>(numDashHits) * dashHitMultiplier);
    targetPos = playerStartPos + adjustedDashDifference;
    if (Engine::GameObject* preview = endPositionPreview.Get()) preview->GetTransform().SetPosition(targetPos);
}

// Drops both phases at once and raises EndDashEffects, not the events of a normal arrival. The rig
// stays where it is until Fade moves it.
void DashArc::DoRespawn() {
    respawn = true;
    canDash = false;
    canArcDash = false;
    isDashing = false;
    showDashPreview = false;
    QuickOff();
    if (auto* lines = speedlinesParticles.Get()) lines->Stop();
    EndDashEffects.In(GetWorld()).Raise();
}

void DashArc::StraightPhase(float delta) {
    Engine::Transform& rig = GetTransform();
    // Arrival is tested before moving, so the end is raised on the tick after the one that reached
    // the target.
    if (::HelperClass::nearlyEqual(rig.Position(), targetPos, StraightArrival)) {
        StraightDashEnded.In(GetWorld()).Raise();
        canDash = false;
        if (groundDash) {
            if (auto* lines = speedlinesParticles.Get()) lines->Stop();
            isDashing = false;
            showDashPreview = false;
            QuickOff();
        } else {
            posX = posY = posZ = 0.0f;
            // The preview's walk along the arc has used vy up, so the launch value is worked out
            // again; vx and vz were left unchanged.
            vy = vel.y * std::sin(angle);
            canArcDash = true;
        }
        return;
    }
    // t is the share of the dash done: with the default DashTime, a tick of 0.1 s adds 0.2.
    t += delta / DashTime;
    rig.SetPosition(Engine::Vector::Lerp(playerStartPos, targetPos, t));
}

// Repeats the preview's fall with the frame's own step. Under constant gravity this sum gives the
// same curve for any step length, so the rig follows the path whose landing was found.
void DashArc::ArcPhase(float delta) {
    posX += delta * vx;
    posY += delta * vy - 0.5f * g * delta * delta;
    posZ += delta * vz;
    vy -= delta * g;
    Engine::Transform& rig = GetTransform();
    // A tick can carry the rig past the exact landing point, so coming within one unit is enough
    // and the rig is then set on it.
    if (glm::length(rig.Position() - finalDashPos) <= ArcLandingReach) {
        ArcDashEnded.In(GetWorld()).Raise();
        canArcDash = false;
        isDashing = false;
        if (auto* lines = speedlinesParticles.Get()) lines->Stop();
        rig.SetPosition(finalDashPos);
        showDashPreview = false;
        QuickOff();
        return;
    }
    rig.SetPosition(endDashPos + Engine::Vector3(posX, posY, posZ));
}

void DashArc::PlaceMarker() {
    Engine::GameObject* preview = endPositionPreview.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!preview || !camera) return;
    Engine::Transform& marker = preview->GetTransform();
    // Measured to where the marker stood before this call. The scale is 1 up to 10 units away, 2.5
    // at 25 and 3 from 30 on.
    const float k = std::clamp(0.1f * glm::length(GetTransform().Position() - marker.Position()), 1.0f, 3.0f);
    marker.SetLocalScale({k, 1.0f, k});
    const Engine::Vector3 euler = camera->GetTransform().EulerAngles();
    if (groundDash) {
        marker.SetPositionAndRotation(targetPos, Engine::Quat::Euler(0.0f, euler.y, 0.0f));
    } else if (!noDashTarget) {
        marker.SetPositionAndRotation(finalDashPos, Engine::Quat::Euler(euler.x - 10.0f, euler.y, 0.0f));
    }
}

void DashArc::Fade(float delta) {
    Engine::Image* image = FadeImage.Get();
    if (!image) {
        // Nothing to fade: the move still happens, at once.
        if (!fadeIn) GetTransform().SetPosition(RespawnPosition);
        respawn = fadeIn = false;
        return;
    }
    if (!fadeIn) {
        // At 0.02 s a tick, this covers a fifth of the remaining way to black; the way back, at
        // half the rate, covers a tenth.
        image->color = QX::ArenaRules::LerpColor(image->color, Engine::Color::Black(), delta * 10.0f);
        if (NearColor(image->color, Engine::Color::Black())) {
            image->color = Engine::Color::Black();
            // The rig jumps only once the view is black, so the player does not see the move.
            GetTransform().SetPosition(RespawnPosition);
            fadeIn = true;
        }
    } else {
        image->color = QX::ArenaRules::LerpColor(image->color, Engine::Color::Clear(), delta * 5.0f);
        if (NearColor(image->color, Engine::Color::Clear())) {
            image->color = Engine::Color::Clear();
            respawn = false;
            fadeIn = false;
        }
    }
}

void DashArc::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    if (!clock) return;
    const float delta = static_cast<float>(clock->DeltaTime());
    // Aiming stops while a phase runs, which keeps the start, target and landing fixed for that
    // dash.
    if (showDashPreview && !Dashing()) CalculateStraightSegment();
    // The straight phase comes first, so the arc it hands over to begins in the same tick.
    if (canDash) StraightPhase(delta);
    if (canArcDash) ArcPhase(delta);
    // Runs after the aiming and the phases, so the marker takes this tick's target and holds still
    // during a dash.
    if (!Dashing()) PlaceMarker();
    if (respawn) Fade(delta);
}

}  // namespace Orthelle::Prototype
