#pragma once
// The car level's game manager: the track timer, the kill-multiplier chain {1, 2, 4, 6, 8}, bridge
// collisions counted at most once a second, the enemy cars' start two seconds into the briefing
// countdown, the play-area pause, and at the end the shared score record and the save slot.
//
// Scores are processed once, when the game first quits: a second GameQuit would put the same score
// into the hero's table again. The player's health share counts in 0..1 of its total (none for a
// total of 0 or less, or once the car has died), as a death refills the health it is read from.
//
// Input is held back (the button input muted) from creation until play begins, and again under the
// pause menu and once the game quits, and so are the first two weapon toggles under the player's car;
// the pause also pauses and mutes the sound, unless the player's mute preference holds it.
#include <array>
#include <string>
#include <vector>

#include "engine/core/BindableEvent.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"
#include "episodes/corvane/car/CarUserControl.h"
#include "framework/game/GameManager.h"

namespace Engine {
class GameObject;
class Timeline;
}  // namespace Engine

namespace QuorvexVR::Application::Game {
class ObjectHealth;
}

namespace Corvane::Car {
class CorvaneButtonInput;
class QD_corvaneSceneManager;
}
namespace Corvane::Car::Ai {
class CarAiControl;
}
namespace Corvane::Car::Input {
class CorvaneWeaponToggle;
}

namespace Corvane {

class CorvaneGameManager : public QuorvexVR::Application::Game::GameManager {
public:
    static constexpr int GunKillPoints = 25225;
    static constexpr int RamKillPoints = 50550;
    static constexpr int BridgeCollisionPoints = -4350;
    static constexpr float FullHealthPoints = 196500.0f;
    static constexpr std::array<int, 5> MultiplierChain{1, 2, 4, 6, 8};

    CorvaneGameManager() = default;

    // Editor-set.
    Engine::Ref<Engine::GameObject> buttonInputController;
    float multiplier2time = 3.0f;
    float multiplier4time = 3.0f;
    float multiplier6time = 3.0f;
    float multiplier8time = 3.0f;
    float baseCompletionTime = 90.0f;
    float perSecondBonus = 500.0f;
    std::vector<Engine::Ref<Engine::GameObject>> distanceCheckers;
    int PointsForBoostingOverRamp = 0;
    int PointsForCannonKills = 0;
    int PointsForMachineGunKills = 0;
    // The player's driving component.
    Engine::Ref<Car::CarUserControl> CarUserControl;
    // The enemy cars, six slots the scene fills.
    std::array<Engine::Ref<Car::Ai::CarAiControl>, 6> carAiControls;
    Engine::Ref<Car::QD_corvaneSceneManager> qdCorvaneSceneManager;
    Engine::BindableEvent<> countDownStarted;

    // Running sums of the points per ramp boost, cannon kill and machine-gun kill.
    int CurrentPointsForBoostingOverRamp = 0;
    int CurrentPointsForCannonKills = 0;
    int CurrentPointsForMachineGunKills = 0;

    int RamKills() const { return ramKills; }
    void SetRamKills(int value) { ramKills = value; }
    int GunKills() const { return gunKills; }
    void SetGunKills(int value) { gunKills = value; }
    int CannonKills() const { return cannonKills; }
    void SetCannonKills(int value) { cannonKills = value; }
    int CrashesThroughDestructible() const { return crashesThroughDestructible; }
    void SetCrashesThroughDestructible(int value) { crashesThroughDestructible = value; }
    int RampBoosts() const { return rampBoosts; }
    void SetRampBoosts(int value) { rampBoosts = value; }
    int BridgeCollisions() const { return bridgeCollisions; }
    void SetBridgeCollisions(int value) { bridgeCollisions = value; }
    int EnemyRemainCount() const { return enemyRemainCount; }
    void SetEnemyRemainCount(int value) { enemyRemainCount = value; }

    int Multiplier() const { return multiplier; }
    float TotalTrackTime() const { return totalTrackTime; }
    bool TotalTrackTimerOn() const { return totalTrackTimerOn; }
    const std::string& CurrentGameplayTime() const { return currentGameplayTime; }
    const std::string& Playtime() const { return playtime; }
    int TotalEnemyKills() const { return totalEnemyKills; }
    int CurrentScore() const { return currentScore; }
    QuorvexVR::Application::Game::ObjectHealth* PlayerHealth() const { return playerHealth.Get(); }
    // The weapon toggles found under the player's car when the manager was created.
    const std::vector<Engine::Handle<Car::Input::CorvaneWeaponToggle>>& CorvaneWeaponToggles() const {
        return corvaneWeaponToggles;
    }

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;
    void InitializeLevelElements() override;
    void CountDownStarted() override;
    void BeginGame() override;
    void GameQuit() override;

    void Win();
    void Lose();
    void OutOfAreaPause(bool currentlyOut);
    void PauseGame(bool pause);
    void IncrementScoreBridgeCollision();
    void IncrementGunKills();
    void IncrementRamKills();
    void IncreaseMultiplier() { MultiplierCheck(); }
    void ScoreProcessing();
    void StartScoreChecking() { ScoreProcessing(); }
    void SetAiDriving(bool driving);
    // Lets the player drive, whatever `state` says.
    void BeginDriving(bool state);

    // Hooks for the scene's own use; they do nothing themselves.
    void HooksTurnSteeringWheelLeftRight(float) {}
    void HooksVehicleRotation(const Engine::Quaternion&) {}
    void HooksVehicleVelocity(const Engine::Vector3&) {}
    void HooksStartFiringMachineGun(float) {}
    void HooksStartFiringCannon(float) {}
    void HooksStopFiringMachineGun() {}
    void HooksStopFiringCannon() {}
    void HooksHittingEnvironment() {}
    void HooksHitByEnemies() {}
    void HooksBoost() {}
    void HooksCarrierDefeated() {}

    int CalculateBaseScore() const;
    int CalculateNegatives() const;
    int CalculateOtherBonus() const;
    int CalculateTimeBonus() const;

private:
    void OnGamePaused(bool paused);
    void PauseUnPauseAudio(bool paused);
    void SetUpInput();
    void DisableInput();
    void EnableInput();
    void SetWeaponsDisabled(bool disabled);
    Car::CorvaneButtonInput* ButtonInput() const;
    void MultiplierCheck();
    void ScoringUpdate();
    void ProcessScores();
    float TimelineDelta() const;
    static std::string FormatTrackTime(float seconds);
    Engine::Routine CollisionCheckTimer();
    Engine::Routine MultiplierTimer(float duration);
    Engine::Routine WaitForSeconds(int seconds);

    Engine::RunState<int> multiplier{1};
    Engine::RunState<int> ramKills{0};
    Engine::RunState<int> gunKills{0};
    Engine::RunState<int> cannonKills{0};
    Engine::RunState<int> crashesThroughDestructible{0};
    Engine::RunState<int> rampBoosts{0};
    Engine::RunState<int> bridgeCollisions{0};
    Engine::RunState<std::string> playtime;
    Engine::RunState<int> enemyRemainCount{0};
    Engine::RunState<int> totalEnemyKills{0};
    Engine::RunState<float> currentMultiplierTimer{0.0f};
    Engine::RunState<std::array<float, 4>> multiplierCountdownList;
    Engine::RunState<int> currentMultiplierListPosition{0};
    Engine::RunState<int> gameplayMinutes{0};
    Engine::RunState<int> gameplaySeconds{0};
    Engine::RunState<std::string> currentGameplayTime;
    Engine::RunState<bool> totalTrackTimerOn;
    Engine::RunState<float> totalTrackTime{0.0f};
    Engine::RunState<bool> canUnpauseFromOutOfArea;
    Engine::RunState<bool> multiplyOver;
    Engine::RunState<bool> doingBridgeCollisionCheck;
    Engine::RunState<int> gunKillScore{0};
    Engine::RunState<int> ramKillScore{0};
    Engine::RunState<int> currentScore{0};
    Engine::RoutineHandle lastRoutine;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RunState<Engine::Handle<Car::CorvaneButtonInput>> corvaneButtonInput;
    Engine::RunState<std::vector<Engine::Handle<Car::Input::CorvaneWeaponToggle>>> corvaneWeaponToggles;
    Engine::RunState<Engine::Handle<QuorvexVR::Application::Game::ObjectHealth>> playerHealth;
    // The player's car died: its health reads full again, but no share of it is earned.
    Engine::RunState<bool> playerDied;
    Engine::RunState<bool> scoresProcessed;
    Engine::Subscription pauseSubscription;
    Engine::Subscription deathSubscription;
};

}  // namespace Corvane
