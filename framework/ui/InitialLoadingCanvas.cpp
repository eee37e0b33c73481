/*
 * Turns the background's alpha and the download state into the transition reports of the base
 * menu. The setters only flip flags, while Tick does the waiting: in until the download completes,
 * then idle, then out in two stages. Both waiting in and idling may bring up the loading
 * indicator, which must have faded again before the menu reports itself out.
 */
#include "framework/ui/InitialLoadingCanvas.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/DownloadManager.h"
#include "framework/app/LocalizationManager.h"
#include "framework/ui/UIManager.h"

namespace QuorvexVR::Application::UI::Loading {

namespace {

UIManager* Ui(Application::ApplicationManager* application) {
    return application ? application->UIManager() : nullptr;
}

}  // namespace

void InitialLoadingCanvas::OnCreate() {
    TransitionMenu::OnCreate();
    animator.Reset(GetComponent<Engine::Animator>());
    if (auto* a = animator.Get()) a->speed = Engine::Application::IsEditor() ? editorSpeed : deviceSpeed;
}

void InitialLoadingCanvas::SetShowing(bool value) {
    TransitionMenu::SetShowing(value);
    if (auto* a = animator.Get()) {
        a->SetBool(OnHash, value);
        a->SetBool(LoadingHash, value);
    }
}

void InitialLoadingCanvas::SetCanTransitionOut(bool value) {
    // A repeated value must not hide the menu again; only the change to true starts the fade-out.
    if (value == TransitionMenu::CanTransitionOut()) return;
    TransitionMenu::SetCanTransitionOut(value);
    if (!value) return;
    SetTransitionObject(nullptr);
    SetShowing(false);
}

float InitialLoadingCanvas::BackgroundAlpha() const {
    const auto* group = backgroundCanvasGroup.Get();
    // Without a canvas group the background counts as fully faded, so neither stage of the way out
    // can hang on it.
    return group ? group->alpha : 0.0f;
}

void InitialLoadingCanvas::UpdateLoadingIndicator() {
    UIManager* ui = Ui(GetApplicationManager());
    if (!ui || ui->LoadingIndicatorIsShowing()) return;
    // Until the menu is in, transitionedInTime is 0 and the delay runs from the clock's zero. Once
    // in at 12 s, the indicator can show from 15 s.
    if (Engine::Time::RealtimeSinceStartup() - transitionedInTime < LoadingIndicatorDelay) return;
    ui->SetLoadingIndicatorCamera(loadingCamera.Get());
    ui->SetLoadingIndicatorIsShowing(true);
}

void InitialLoadingCanvas::Tick() {
    auto* application = GetApplicationManager();
    if (WaitingToTransitionIn()) {
        UpdateLoadingIndicator();
        if (application && application->DownloadManager() && application->DownloadManager()->IsDownloadComplete) {
            transitionedInTime = Engine::Time::RealtimeSinceStartup();
            SendFinishedTransitionIn();
        }
        return;
    }
    if (!WaitingToStartTransitionOut() && !WaitingToFinishTransitionOut()) {
        UpdateLoadingIndicator();
        return;
    }
    UIManager* ui = Ui(application);
    if (WaitingToStartTransitionOut()) {
        if (ui) ui->SetLoadingIndicatorIsShowing(false);
        // The start is reported once the fade is under way: an alpha of 0.96 still waits, 0.94
        // reports. The finish is left to a later tick.
        if (BackgroundAlpha() < 0.95f) SendStartedTransitionOut();
        return;
    }
    // The indicator fades by itself, so removing it before it stops showing would cut that short.
    if (BackgroundAlpha() <= 0.0f && (!ui || !ui->LoadingIndicatorIsShowing())) {
        if (ui) {
            ui->SetLoadingIndicatorCamera(nullptr);
            ui->SetLoadingIndicatorAlive(false);
        }
        if (auto* source = languageSource.Get(); source && application && application->LocalizationManager())
            application->LocalizationManager()->SetLanguageSource(*source);
        SendFinishedTransitionOut();
    }
}

}  // namespace QuorvexVR::Application::UI::Loading
