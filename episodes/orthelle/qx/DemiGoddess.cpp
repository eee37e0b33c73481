/*
 * Runs the cycle between the human and goddess forms. With controllers, the ready event lights the
 * bracers and holding both triggers starts Transform; on the mobile path the ready event itself
 * leads to MobileTransform. Each path waits out the change, sets the manager's form, raises
 * TransformComplete and hands demiRoutine to its cool-down, which waits for the form's duration
 * and then returns to human. isTransforming blocks new starts during the change and the return,
 * and the form held by QXManager decides which way the bracers fade.
 */
#include "episodes/orthelle/qx/DemiGoddess.h"

#include "common/TakeTimeline.h"
#include "engine/audio/AudioMiddleware.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/qx/ArenaRules.h"
#include "episodes/orthelle/qx/BracerBooshWatcher.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/TowerHealth.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/TriggerA.h"
#include "framework/input/ControllerInputs/TriggerB.h"
#include "framework/input/InputManager.h"

namespace Orthelle::QX {

namespace {
constexpr float MobileReadyWait = 0.5f;
constexpr double ReturnToHuman = 0.5;
constexpr double HapticPulseInterval = 3.0;
constexpr float DeathMusicFade = 1.0f;

void SetActive(Engine::Handle<Engine::GameObject>& object, bool on) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(on);
}

void StopPattern(Engine::Handle<Common::HapticFeedback>& haptic) {
    if (auto* h = haptic.Get()) h->StopHaptic();
}
void StartPattern(Engine::Handle<Common::HapticFeedback>& haptic) {
    if (auto* h = haptic.Get()) h->ActivateHaptic();
}
}  // namespace

void DemiGoddess::OnActivate() {
    using namespace QuorvexVR::Application::Input;
    qxManagerRef.Reset(QXManager::Instance());
    const QXManager* qx = qxManagerRef.Get();
    OrthelleManager* manager = qx ? qx->OrthelleManagerRef.Get() : nullptr;
    auto* application = manager ? manager->ApplicationManager() : nullptr;
    InputManager* input = application ? application->InputManager() : nullptr;
    // If any link in the chain to the input manager is missing, the mobile path is chosen, since
    // it needs no trigger to start the form.
    shouldUseMobileOffset = input ? input->ShouldUseMobileOffset() : true;
    if (input && !shouldUseMobileOffset) {
        triggerA = input->GetInput<ControllerInputs::TriggerA>();
        triggerB = input->GetInput<ControllerInputs::TriggerB>();
        using PressHandler = Engine::Delegate<InputType&, PressArgs&>;
        pressA = triggerA->PressedUpdated.Subscribe(PressHandler::Bind<&DemiGoddess::CheckCanTransform>(this));
        pressB = triggerB->PressedUpdated.Subscribe(PressHandler::Bind<&DemiGoddess::CheckCanTransform>(this));
    }
    ready = QXManager::TransformationReady.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&DemiGoddess::SwapHandMaterials>(this));
    playerDied = PlayerHealth::PlayerDied.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&DemiGoddess::PlayerTowerDied>(this));
    towerDied = TowerHealth::TowerDied.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&DemiGoddess::PlayerTowerDied>(this));
    // The end of the match is handled like a death: the music fades and the haptics and icon go
    // off.
    gameEnding = QXManager::GameEnding.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&DemiGoddess::PlayerTowerDied>(this));
    SetWatchers(false);
    SetActive(DemiGoddessIcon, false);
}

void DemiGoddess::OnDeactivate() {
    for (auto* s : {&pressA, &pressB, &ready, &playerDied, &towerDied, &gameEnding}) s->Reset();
    // The press subscriptions are released first, and only then are the triggers they came from
    // forgotten.
    triggerA = triggerB = nullptr;
}

void DemiGoddess::OnBegin() {
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Named));
    soundCueEvent.Reset(GetComponent<Common::Scripts::Audio::SoundCueEvent>());
}

void DemiGoddess::Sound(const char* eventName) {
    if (auto* cue = soundCueEvent.Get()) cue->Play(eventName);
}

void DemiGoddess::SetWatchers(bool on) {
    if (auto* w = BracerBooshWatcherL.Get()) w->SetEnabled(on);
    if (auto* w = BracerBooshWatcherR.Get()) w->SetEnabled(on);
}

// Reached from the ready event while still human, which fades the bracers in, and from Transform
// once the form is goddess, which fades them out. The mobile path has no bracers to fade and goes
// straight to transforming.
void DemiGoddess::SwapHandMaterials() {
    const QXManager* qx = qxManagerRef.Get();
    if (!qx) return;
    if (shouldUseMobileOffset) {
        AutoTransform();
    } else if (qx->CurrentForm() == PlayerForm::goddess) {
        fadeBracersOutEnumerator.Set(StartRoutine(FadeBracersOut()));
    } else {
        fadeBracersInEnumerator.Set(StartRoutine(FadeBracersIn()));
        SetActive(DemiGoddessIcon, true);
    }
}

void DemiGoddess::AutoTransform() {
    const QXManager* qx = qxManagerRef.Get();
    if (isTransforming || !qx || qx->CurrentForm() != PlayerForm::human || !qx->CanTransition()) return;
    demiRoutine.Set(StartRoutine(MobileTransform(MobileReadyWait)));
}

void DemiGoddess::CheckCanTransform(QuorvexVR::Application::Input::InputType&, QuorvexVR::Application::Input::PressArgs& pressArgs) {
    if (isTransforming) {
        triggerDownCounter = 0;
        return;
    }
    const QXManager* qx = qxManagerRef.Get();
    if (!qx || qx->CurrentForm() == PlayerForm::goddess || !qx->CanTransition()) return;
    if (!pressArgs.IsPressed) {
        triggerDownCounter = 0;
        return;
    }
    // The count covers both triggers, and a release sets it back to 0, so 2 means both are down
    // together. Pressing A and then B starts the change; pressing A, releasing it and pressing B
    // leaves the count at 1. Testing for exactly 2 keeps a further press from starting it again.
    if (++triggerDownCounter == 2) demiRoutine.Set(StartRoutine(Transform()));
}

// Using one slot means a new fade replaces the running one. It starts from the current volume, so
// a fade-out that interrupts a fade-in at 0.3 goes down from 0.3 without a jump.
void DemiGoddess::FadeTheme(float volume, float seconds) { themeFade.Set(StartRoutine(FadeThemeRoutine(volume, seconds))); }

Engine::Routine DemiGoddess::FadeThemeRoutine(float volume, float seconds) {
    const float from = themeVolume;
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        const Engine::Timeline* clock = timeline.Get();
        // A missing clock counts as the full time, so the loop ends after one pass instead of
        // running forever.
        elapsed += clock ? static_cast<float>(clock->DeltaTime()) : seconds;
        themeVolume = Engine::Mathf::Lerp(from, volume, seconds > 0.0f ? elapsed / seconds : 1.0f);
        co_await Engine::NextFrame{};
    }
    themeVolume = volume;
}

void DemiGoddess::BeginTransformationStep() {
    isTransforming = true;
    BeginTransformation.In(GetWorld()).Raise();
    SetActive(DemiGoddessIcon, false);
    Engine::AudioMiddleware::Get().StopBusOn(ThemeGroup, GetGameObject());
    // A fade still running would overwrite the zero on its next frame, so it is stopped before the
    // volume is reset for the new theme.
    themeFade.Stop();
    themeVolume = 0.0f;
    Sound("QX_Theme");
    FadeTheme(MusicFadeInVolume, MusicFadeInTime);
}

Engine::Routine DemiGoddess::Transform() {
    BeginTransformationStep();
    const QXManager* qx = qxManagerRef.Get();
    co_await Wait(qx ? qx->transformationDuration : 1.5f);
    // The manager is read again because it may have gone during the wait. The form has to change
    // before SwapHandMaterials, which picks its fade by the form, and before TransformComplete, so
    // that subscribers see the goddess form.
    if (QXManager* state = qxManagerRef.Get()) state->SetCurrentForm(PlayerForm::goddess);
    SwapHandMaterials();
    SetActive(FistR, true);
    SetActive(FistL, true);
    SetWatchers(true);
    TransformComplete.In(GetWorld()).Raise();
    isTransforming = false;
    // Forget this routine's own handle first: setting the slot would otherwise stop the caller.
    demiRoutine = Engine::RoutineSlot{};
    demiRoutine.Set(StartRoutine(DemiGoddessCooldown()));
}

Engine::Routine DemiGoddess::MobileTransform(float waitToTransform) {
    co_await Wait(waitToTransform);
    BeginTransformationStep();
    const QXManager* qx = qxManagerRef.Get();
    co_await Wait(qx ? qx->transformationDuration : 1.5f);
    if (QXManager* state = qxManagerRef.Get()) state->SetCurrentForm(PlayerForm::goddess);
    SetActive(MobileFists, true);
    // Remembers which hands were showing, so that the cool-down brings back those alone and leaves
    // the ones that were already hidden.
    mobileHandsOn.assign(MobileHands.size(), false);
    for (std::size_t i = 0; i < MobileHands.size(); ++i) {
        Engine::GameObject* hand = MobileHands[i].Get();
        mobileHandsOn[i] = hand && hand->ActiveSelf();
        if (mobileHandsOn[i]) hand->SetActive(false);
    }
    TransformComplete.In(GetWorld()).Raise();
    isTransforming = false;
    // The same hand-over as in Transform: the slot is emptied so that starting the cool-down does
    // not stop this routine.
    demiRoutine = Engine::RoutineSlot{};
    demiRoutine.Set(StartRoutine(MobileDemiGoddessCooldown()));
}

void DemiGoddess::EndFormStep() {
    // Raised before the form changes, so subscribers that ask the manager during this event still
    // see goddess.
    DemiGoddessEnded.In(GetWorld()).Raise();
    if (QXManager* qx = qxManagerRef.Get()) {
        qx->SetCurrentForm(PlayerForm::human);
        qx->ResetDemiGoddessMeter();
    }
}

Engine::Routine DemiGoddess::DemiGoddessCooldown() {
    const QXManager* qx = qxManagerRef.Get();
    co_await Wait(qx ? qx->demiGoddessDuration : 20);
    // Set again for the way back, so that no new transformation can start until the return to
    // human and its short pause are over.
    isTransforming = true;
    FadeTheme(0.0f, MusicFadeOutTime);
    SetActive(FistR, false);
    SetActive(FistL, false);
    SetWatchers(false);
    EndFormStep();
    co_await Wait(ReturnToHuman);
    Sound("QX_VO_LeavingDG");
    isTransforming = false;
}

Engine::Routine DemiGoddess::MobileDemiGoddessCooldown() {
    const QXManager* qx = qxManagerRef.Get();
    co_await Wait(qx ? qx->demiGoddessDuration : 20);
    isTransforming = true;
    FadeTheme(0.0f, MusicFadeOutTime);
    SetActive(MobileFists, false);
    // The second bound keeps the index inside the remembered flags if MobileHands has grown since
    // they were taken.
    for (std::size_t i = 0; i < MobileHands.size() && i < mobileHandsOn.size(); ++i)
        if (mobileHandsOn[i]) SetActive(MobileHands[i], true);
    EndFormStep();
    co_await Wait(ReturnToHuman);
    Sound("QX_VO_LeavingDG");
    isTransforming = false;
}

void DemiGoddess::SetBracerGlow(const Engine::Color& color) {
    for (auto& handle : PcHandMeshRenderers)
        if (Engine::MeshRenderer* renderer = handle.Get())
            for (auto& material : renderer->GetMaterials())
                if (material) material->SetColor("_EmissionColor", color);
}

Engine::Routine DemiGoddess::FadeBracers(Engine::Color from, Engine::Color to, float seconds) {
    float fade = 0.0f;
    while (fade < 1.0f) {
        const Engine::Timeline* clock = timeline.Get();
        // With a fade of 0.5 s, a 0.02 s frame adds 0.04, so it takes about 25 frames. A zero time
        // or a missing clock jumps to the end colour in one pass.
        fade += seconds > 0.0f && clock ? static_cast<float>(clock->DeltaTime()) / seconds : 1.0f;
        SetBracerGlow(ArenaRules::LerpColor(from, to, fade));
        co_await Engine::NextFrame{};
    }
}

Engine::Routine DemiGoddess::FadeBracersIn() {
    // The pulse loop runs on its own and goes on after the fade has finished, until FadeBracersOut
    // or PlayerTowerDied stops it.
    PlayHapticPulse();
    co_await FadeBracers(Engine::Color::Black(), GlowColor, BracerFadeInTime);
}

Engine::Routine DemiGoddess::FadeBracersOut() {
    StopPattern(HapticL);
    StopPattern(HapticR);
    // Stopping the patterns ends the pulse now playing; stopping the loop keeps the next one from
    // starting.
    hapticRoutine.Stop();
    co_await FadeBracers(GlowColor, Engine::Color::Black(), BracerFadeOutTime);
}

void DemiGoddess::PlayHapticPulse() {
    // Ends an earlier loop first, so that two never pulse at once.
    hapticRoutine.Stop();
    hapticRoutine.Set(StartRoutine(LoopHapticPulse()));
}

Engine::Routine DemiGoddess::LoopHapticPulse() {
    // One loop for as long as it is not stopped: restarting itself every pulse would stop the
    // routine that is doing the restarting.
    while (true) {
        StartPattern(HapticL);
        StartPattern(HapticR);
        co_await Wait(HapticPulseInterval);
    }
}

// Quiets the music, haptics and icon but leaves the form and demiRoutine alone, so a cool-down
// already waiting is not cut short here.
void DemiGoddess::PlayerTowerDied() {
    FadeTheme(0.0f, DeathMusicFade);
    StopPattern(HapticL);
    StopPattern(HapticR);
    SetActive(DemiGoddessIcon, false);
    hapticRoutine.Stop();
}

}  // namespace Orthelle::QX
