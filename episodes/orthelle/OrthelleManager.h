#pragma once
// The arena's game manager: plugs the match into the level flow, releases the intro enemies when the
// player presses start in the briefing, starts the defence when the briefing has closed, and saves the
// scores when the match ends. The match ends once: the first ending decides the result, and any later
// one (a tower outro after a win, an enemy removed after a loss) leaves it alone.
#include "common/input/HandController.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "framework/game/GameManager.h"
#include "framework/input/ReticleSystem/Hand.h"

namespace Engine {
class GameObject;
}

namespace Orthelle::QX {
class QXManager;
class ScoreManager;
class SpawnManager;
}  // namespace Orthelle::QX

namespace Orthelle {

class OrthelleManager : public QuorvexVR::Application::Game::GameManager {
public:
    using Hand = QuorvexVR::Application::Input::ReticleSystem::Hand;

    OrthelleManager();

    Engine::Handle<Common::Input::HandController> leftHandController;
    Engine::Handle<Common::Input::HandController> rightHandController;
    Engine::Handle<QX::QXManager> qxManagerRef;
    Engine::Handle<QX::ScoreManager> scoreManagerRef;
    Engine::Handle<QX::SpawnManager> spawnManagerRef;

    // Scene-bound listeners of the end of the match, fired after the quit.
    Engine::BindableEvent<>& OnGameQuit() { return gameQuit; }
    void SetOnGameQuit(const Engine::BindableEvent<>& value) { gameQuit = value; }

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void InitializeLevelElements() override;
    void BeginGame() override;
    void GameQuit() override;

    // Ends the match with its result, once: the first call sets Win of the level's score record and
    // quits; later calls do nothing and return false.
    bool EndMatch(bool win);
    bool MatchEnded() const { return matchEnded; }

    // Briefing notifications.
    void TransitionedIntoScene();
    void StartSkarnidIntro();

    Hand setHandControllers(Engine::GameObject& hand);

    // Notification points for the weapons and enemies; the arena reacts to none of them yet.
    void HooksSwordSwing(Engine::GameObject*, float) {}
    void HooksSwordAttack(Engine::GameObject*, float) {}
    void HooksDashAttack(Engine::GameObject*) {}
    void HooksShieldAttack(Engine::GameObject*) {}
    void HooksShieldIsHit(Engine::GameObject*, bool, bool) {}
    void HooksBareFistedPunchAttack(Engine::GameObject*, float) {}
    void HooksBoosh(Engine::GameObject*, Engine::GameObject*) {}
    void HooksPlayerBodyIsHit(bool, bool) {}

private:
    Engine::BindableEvent<> gameQuit;
    bool matchEnded = false;
    bool savedScores = false;
    Engine::Subscription transitionFadedOut, startClicked;
};

}  // namespace Orthelle
