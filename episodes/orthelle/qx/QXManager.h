#pragma once
// The arena's match state: the tunables the weapons read, the living enemies, the intro, the game
// timer, the periodic check that removes enemies stranded outside the arena walls, the kill meter
// toward the goddess form and the win condition.
#include <vector>

#include "common/Singleton.h"
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/orthelle/PlayerForm.h"

namespace Orthelle {
class OrthelleManager;
}

namespace Orthelle::QX {

class ScoreManager;

class QXManager : public Common::Singleton<QXManager> {
public:
    using EnemyList = std::vector<Engine::Handle<Engine::GameObject>>;
    using QXManagerEvent = Engine::Event<const EnemyList&>;
    using QXTransformEvent = Engine::Event<>;
    using QXGoddessEvent = Engine::Event<int>;

    // Class-level: one per run, heard by whichever level's components are attached.
    static inline const Engine::WorldLocal<QXManagerEvent> EnemiesUpdated;
    static inline const Engine::WorldLocal<QXTransformEvent> TransformationReady;
    static inline const Engine::WorldLocal<QXTransformEvent> GameEnding;
    static inline const Engine::WorldLocal<QXGoddessEvent> GoddessMeterUpdated;

    // Scene content.
    EnemyList IntroEnemies;
    Engine::Handle<OrthelleManager> OrthelleManagerRef;

    // Tunables.
    bool SkipIntro = false;
    bool IntroDuringCountdown = true;
    int GameWinTimer = 300;
    int killsNeededForDemiGoddess = 12;
    int demiGoddessDuration = 20;
    float transformationDuration = 1.5f;
    float ShieldDashDotThreshold = 0.7f;
    float meleeSpeedThreshold = 3.0f;
    float meleeSpeedRagdollThreshold = 5.0f;
    float shieldSpeedThreshold = 2.0f;
    float shieldSpeedRagdollThreshold = 4.0f;
    int maxDashEnemies = 2;
    int swordDamage = 25;
    int swordDashDamage = 25;
    int shieldDashDamage = 15;
    int booshDamage = 50;
    int punchDamage = 35;
    float enemyCheckInterval = 1.0f;
    Engine::Vector3 checkOrigin{0.0f, 20.0f, 0.0f};
    bool UseNewRagdolling = true;
    bool wepsFollowCamRotation = false;

    // Match state.
    const EnemyList& Enemies() const { return enemies; }
    void SetEnemies(EnemyList value) { enemies = std::move(value); }
    PlayerForm CurrentForm() const { return currentForm; }
    void SetCurrentForm(PlayerForm value) { currentForm = value; }
    bool CanTransition() const { return canTransition; }
    void SetCanTransition(bool value) { canTransition = value; }
    bool IntroActive() const { return introActive; }
    void SetIntroActive(bool value) { introActive = value; }
    float GameTimer() const { return gameTimer; }
    void SetGameTimer(float value) { gameTimer = value; }
    bool GameTimerFinished() const { return gameTimerFinished; }
    void SetGameTimerFinished(bool value) { gameTimerFinished = value; }
    bool GameTimerRunning() const { return beginGameTimer; }
    int CurrentHumanKillCount() const { return currentHumanKillCount; }

    void addEnemy(Engine::GameObject& go);
    void removeEnemy(Engine::GameObject& go, bool dyingFromBoosh, bool dyingFromPunch);
    void EnableIntroEnemies();
    void beginTimer() { beginGameTimer = true; }
    void FillDemiGoddessMeter();
    void ResetDemiGoddessMeter();
    void beginAmbientSound();
    // The wall check's test: an enemy at `position` stands more than 6 m beyond a "Wall" on the ray
    // from the arena's axis at height 20.
    bool IsStranded(const Engine::Vector3& position) const;

    void OnActivate() override;
    void OnBegin() override;
    void Tick() override;

private:
    Engine::Routine SpawnIntroEnemies();
    void ScheduleFirstWave();
    void CheckForStrandedEnemy();

    EnemyList enemies;
    PlayerForm currentForm = PlayerForm::human;
    bool canTransition = false;
    bool introActive = true;
    float gameTimer = 0.0f;
    bool gameTimerFinished = false;
    bool beginGameTimer = false;
    float t = 0.0f;
    int currentHumanKillCount = 0;
    Engine::Handle<Engine::Timeline> timeline;
    Engine::Handle<Common::Scripts::Audio::SoundCueEvent> soundCueEvent;
    Engine::Handle<ScoreManager> scoreManager;
};

}  // namespace Orthelle::QX
