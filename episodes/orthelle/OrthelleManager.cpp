/*
 * Steers a match from briefing to result through the arena's singletons, each checked before use.
 * Briefing events arrive through subscriptions held between activation and deactivation. The intro
 * enemies are released either on the start click or in BeginGame, depending on the QXManager's
 * settings. Every ending passes through GameQuit, which closes the match, saves scores and tells
 * the listeners.
 */
#include "episodes/orthelle/OrthelleManager.h"

#include "common/game/VelmoraScore.h"
#include "common/time/VelmoraClockController.h"
#include "common/ui/pausing/CountDown.h"
#include "engine/core/GameObject.h"
#include "episodes/orthelle/prototype/DashArc.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "episodes/orthelle/qx/SpawnManager.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/TimeManager.h"
#include "framework/game/AudioManager.h"

namespace Orthelle {

OrthelleManager::OrthelleManager() = default;

void OrthelleManager::OnCreate() {
    GameManager::OnCreate();
    if (auto* application = ApplicationManager())
        if (auto* audio = application->AudioManager()) audio->ApplyMuteSettings(false);
}

void OrthelleManager::InitializeLevelElements() {
    GameManager::InitializeLevelElements();
    if (Engine::GlobalClock* level = Common::Time::VelmoraClockController::LevelClockOf(ApplicationManager()))
        level->SetLocalTimeScale(1.0f);
}

void OrthelleManager::OnActivate() {
    using Briefing = Common::UI::Pausing::CountDown;
    transitionFadedOut = Briefing::TransitionFadedOut.In(GetWorld()).Subscribe(
        Engine::Delegate<>::Bind<&OrthelleManager::TransitionedIntoScene>(this));
    startClicked = Briefing::StartClicked.In(GetWorld()).Subscribe(
        Engine::Delegate<>::Bind<&OrthelleManager::StartSkarnidIntro>(this));
}

// Dropping the subscriptions here keeps briefing events from reaching a deactivated manager.
void OrthelleManager::OnDeactivate() {
    transitionFadedOut.Reset();
    startClicked.Reset();
}

void OrthelleManager::TransitionedIntoScene() {
    if (QX::QXManager* qx = QX::QXManager::Instance()) qx->beginAmbientSound();
}

void OrthelleManager::StartSkarnidIntro() {
    QX::QXManager* qx = QX::QXManager::Instance();
    // This condition and the one in BeginGame exclude each other, so the two paths don't both
    // release the intro enemies.
    if (qx && !qx->SkipIntro && qx->IntroDuringCountdown) qx->EnableIntroEnemies();
}

void OrthelleManager::BeginGame() {
    QX::QXManager* qx = QX::QXManager::Instance();
    if (!qx) return;
    if (Prototype::DashArc* dash = Prototype::DashArc::Instance()) dash->EnableDashing(true);
    // Skipping the intro starts spawning and the timer at once; otherwise the enemies are released
    // here, unless the start click was meant to do it.
    if (qx->SkipIntro) {
        if (QX::SpawnManager* spawns = QX::SpawnManager::Instance()) spawns->beginSpawning();
        qx->beginTimer();
    } else if (!qx->IntroDuringCountdown) {
        qx->EnableIntroEnemies();
    }
}

bool OrthelleManager::EndMatch(bool win) {
    if (matchEnded) return false;
    // The result must be written before GameQuit, which saves the scores and notifies listeners.
    GetScore<Common::Game::VelmoraScore>().Win = win;
    GameQuit();
    return true;
}

void OrthelleManager::GameQuit() {
    // Set first, so that an EndMatch call made during the quit returns false. A direct GameQuit
    // also closes the match, leaving Win as it was.
    matchEnded = true;
    if (Prototype::DashArc* dash = Prototype::DashArc::Instance()) dash->SetDashEnabled(false);
    // Scores are saved once even if GameQuit runs again; the base quit and the event below are
    // repeated.
    if (!savedScores) {
        savedScores = true;
        if (QX::ScoreManager* score = QX::ScoreManager::Instance()) score->SaveScores();
    }
    GameManager::GameQuit();
    gameQuit.Invoke();
}

OrthelleManager::Hand OrthelleManager::setHandControllers(Engine::GameObject& hand) {
    // A hand already registered keeps its stored side without being asked for its active hand
    // again.
    if (auto* left = leftHandController.Get(); left && &left->GetGameObject() == &hand) return Hand::Left;
    if (auto* right = rightHandController.Get(); right && &right->GetGameObject() == &hand) return Hand::Right;
    auto* controller = hand.GetComponent<Common::Input::HandController>();
    if (!controller) return Hand::None;
    // A new controller replaces the one stored for its side; any other value is returned without
    // storing anything.
    if (controller->ActiveHand() == Hand::Left) leftHandController.Reset(controller);
    else if (controller->ActiveHand() == Hand::Right) rightHandController.Reset(controller);
    return controller->ActiveHand();
}

}  // namespace Orthelle
