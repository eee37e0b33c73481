/*
 * Runs a destination's side of a teleport. It listens to one Teleport's Activated event, drives
 * the animator from it and, when the arc is released on its own object, marks the teleport as
 * moving and starts PerformTeleport. That routine fades the vignette in, calls TeleportPlayer,
 * fades out and lifts the mark. The moving flag and the vignette's enabled flag change together in
 * SetTeleportEnumerator, which OnDeactivate also uses to end an unfinished move.
 */
#include "framework/input/Teleport/TeleportLocation.h"

#include <algorithm>

#include "engine/core/World.h"
#include "framework/input/Teleport/Teleport.h"

namespace QuorvexVR::Application::Input::Teleport {

// The order must match LocationStates, whose values 0 to 3 index this table.
const std::array<int, 4>& TeleportLocation::TriggerIds() {
    static const std::array<int, 4> ids{Engine::Animator::StringToHash("Normal"), Engine::Animator::StringToHash("Highlighted"),
                                        Engine::Animator::StringToHash("Pressed"), Engine::Animator::StringToHash("Disabled")};
    return ids;
}

void TeleportLocation::SetTeleport(Teleport* value) {
    if (teleport.Get() == value) return;
    activatedSubscription.Reset();
    teleport.Reset(value);
    if (value)
        activatedSubscription = value->Activated.Subscribe(
            Teleport::TeleportActivated::Bind<&TeleportLocation::TeleportOnActivated>(this));
}

void TeleportLocation::SetScreenEffectsProfile(Engine::PostProcessingProfilePtr value) {
    screenEffectsProfile = std::move(value);
    // The profile's settings are kept so that SetFade changes the intensity alone and writes the
    // rest back as it was.
    if (screenEffectsProfile) vignetteSettings = screenEffectsProfile->vignette.GetSettings();
}

void TeleportLocation::SetFade(float value) {
    if (!screenEffectsProfile) return;
    vignetteSettings.intensity = value;
    screenEffectsProfile->vignette.SetSettings(vignetteSettings);
}

// A new routine replaces a running one; an empty value only stops it and turns the vignette off.
void TeleportLocation::SetTeleportEnumerator(std::optional<Engine::Routine> value) {
    if (moving) {
        if (screenEffectsProfile) screenEffectsProfile->vignette.enabled = false;
        teleportEnumerator.Stop();
    }
    teleportEnumerator = {};
    moving = value.has_value();
    if (screenEffectsProfile) screenEffectsProfile->vignette.enabled = value.has_value();
    if (value) teleportEnumerator = StartRoutine(std::move(*value));
}

void TeleportLocation::SetState(LocationStates value) {
    if (value == state) return;
    state = value;
    const int index = static_cast<int>(state);
    // Total has no trigger, so the range check keeps it from indexing past the table.
    if (auto* a = animator.Get(); a && index >= 0 && index < static_cast<int>(TriggerIds().size()))
        a->SetTrigger(TriggerIds()[static_cast<std::size_t>(index)]);
}

void TeleportLocation::TeleportOnActivated(bool active, const Engine::RaycastHit* hitInfo) {
    SetState(active ? LocationStates::Normal : LocationStates::Disabled);
    // Every bound destination hears the release, but only the one that was hit goes on to move the
    // player.
    if (active || !hitInfo || hitInfo->GetGameObject() != &GetGameObject()) return;
    Teleport* owner = teleport.Get();
    if (!owner) return;
    const Engine::RaycastHit hit = *hitInfo;  // the setter below clears the trace's copy
    owner->SetIsTeleporting(true);
    SetTeleportEnumerator(PerformTeleport(hit));
}

// The hit is taken by value because the routine outlives the caller's local copy.
Engine::Routine TeleportLocation::PerformTeleport(Engine::RaycastHit hitInfoValue) {
    if (screenEffectsProfile) screenEffectsProfile->vignette.enabled = true;
    SetFade(0.0f);
    float elapsed = 0.0f;
    for (;;) {
        const float frame = static_cast<float>(GetWorld().GetTime().deltaTime);
        // Tested before the frame time is added, so the full fade is shown for one frame and the
        // move comes in the next.
        if (elapsed >= FadeSeconds) {
            SetFade(1.0f);
            TeleportPlayer(hitInfoValue);
            // The frame of the move already counts towards the fade-out: a frame of 0.02 seconds
            // starts it 0.02 below FadeSeconds.
            elapsed = std::max(0.0f, FadeSeconds - frame);
            SetFade(elapsed * 4.0f);
            co_await Engine::NextFrame{};
            break;
        }
        elapsed = std::min(FadeSeconds, elapsed + frame);
        // The factor 4 gives full intensity at 0.25 seconds; 0.1 seconds gives 0.4.
        SetFade(std::clamp(elapsed * 4.0f, 0.0f, 1.0f));
        co_await Engine::NextFrame{};
    }
    while (elapsed > 0.0f) {
        const float frame = static_cast<float>(GetWorld().GetTime().deltaTime);
        elapsed = std::max(0.0f, elapsed - frame);
        SetFade(elapsed * 4.0f);
        co_await Engine::NextFrame{};
    }
    SetFade(0.0f);
    if (Teleport* owner = teleport.Get()) owner->SetIsTeleporting(false);
    // Must stay last: moving is still true here, so the setter stops this very routine.
    SetTeleportEnumerator(std::nullopt);
}

void TeleportLocation::OnCreate() { animator.Reset(GetComponent<Engine::Animator>()); }

void TeleportLocation::OnDeactivate() {
    if (auto* a = animator.Get()) a->SetTrigger(TriggerIds()[static_cast<std::size_t>(LocationStates::Disabled)]);
    // The engine ends this object's routines with it; a move cut short would leave the teleport
    // "moving" for good, so end it here.
    if (moving) {
        SetTeleportEnumerator(std::nullopt);
        if (Teleport* owner = teleport.Get()) owner->SetIsTeleporting(false);
    }
}

// Drops the subscription, so the teleport no longer calls this object.
void TeleportLocation::OnTeardown() { SetTeleport(nullptr); }

}  // namespace QuorvexVR::Application::Input::Teleport
