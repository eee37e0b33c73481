#pragma once
// The turret episode's gameplay hub, one per level scene: the episode's object pools, the score
// keeper, the object whose timeline everything waits on, and the flags that say whether play has
// started, is over or is in the boss phase. It mirrors the framework's pause into the audio
// middleware and runs the end of play, once per level: the score is saved, and two seconds of the
// episode's timeline later sound and input stop, its children are hidden and the level quits.
#include <vector>

#include "common/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/blocks/Pool.h"
#include "framework/game/GameManager.h"

namespace Engine {
class Timeline;
}

namespace Halvek {

class HalvekGameManager;
class HalvekScoreManager;

class HalvekGameplayManager : public Common::Singleton<HalvekGameplayManager> {
public:
    using Pool = QuorvexVR::Application::Pools::Pool;

    static constexpr float EndOfPlaySeconds = 2.0f;

    // The framework game manager's IsPaused as of this frame's Tick.
    bool IsPaused = false;
    // Scene settings.
    // The arm whose cannon the gaze fires.
    Engine::Ref<Engine::GameObject> WeaponHolder;
    // From BeginGame until the end of play; player input and drone group activation require it.
    bool GameStarted = false;
    Engine::Ref<Pool> EnemyProjectilePool;
    Engine::Ref<Pool> TurretProjectilePool;
    Engine::Ref<Pool> SwarmControllerPool;
    Engine::Ref<Pool> DronePool;
    Engine::Ref<Pool> DroneShieldPool;
    Engine::Ref<Pool> PlayerBeamPlayerProjectilePool;
    Engine::Ref<Pool> PlayerWhiteNoisePlayerProjectilePool;
    Engine::Ref<Pool> WhiteNoiseFXPool;
    Engine::Ref<Pool> DeathObjectPool;
    Engine::Ref<Pool> HitImpactPoolPlayerProjectile;
    Engine::Ref<Pool> HitImpactPoolEnemyProjectile;
    Engine::Ref<Pool> DroneMuzzleFlashPool;
    Engine::Ref<HalvekScoreManager> ScoreManager;
    Engine::Ref<HalvekGameManager> HalvekGameManagerRef;
    // The object whose timeline the whole episode waits on and reads its frame time from.
    Engine::Ref<Engine::GameObject> TimelineWatch;
    // A further game-manager reference that no behaviour reads.
    Engine::Ref<QuorvexVR::Application::Game::GameManager> TimeManager;
    // Hidden when the player loses.
    std::vector<Engine::Ref<Engine::GameObject>> DisablePlayerLose;
    Engine::Ref<Engine::GameObject> FormationListHolder;
    // Set at the end of play; enemies and spawners stop acting once it is.
    bool GameIsOver = false;
    bool BossPhase = false;

    void OnBegin() override;
    void Tick() override;
    void OnTeardown() override;

    void BossPhaseSet(bool state) { BossPhase = state; }
    // The end of play, `dead` for a loss; only the first call of a level acts.
    void GameOver(bool dead);

    // The timeline of TimelineWatch, taken at start.
    Engine::Timeline* GetTimeline() const;

private:
    // The end-of-play routine GameOver starts.
    Engine::Routine ReturnToHub();

    Engine::Ref<Engine::Timeline> timeline;
    bool reportedEmptyLoseEntry = false;
};

}  // namespace Halvek
