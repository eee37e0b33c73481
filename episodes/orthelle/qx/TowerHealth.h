#pragma once
// The crystal tower's health: takes the enemies' blows, passes through its damage states with their
// voice-over, and when destroyed ends the match as a loss after its outro. It also keeps the enemies
// crowding its volume and whether the player stands next to it, which the enemies' movement reads.
#include <vector>

#include "common/Singleton.h"
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldLocal.h"
#include "engine/render/TextMesh.h"
#include "engine/timecontrol/Timeline.h"

namespace Orthelle {
class OrthelleManager;
}

namespace Orthelle::QX {

class QXManager;
class DemiGoddess;

class TowerHealth : public Common::Singleton<TowerHealth> {
public:
    using CrystalEvent = Engine::Event<const std::vector<Engine::Handle<Engine::GameObject>>&>;
    using TowerDeadEvent = Engine::Event<>;
    // Class-level: the enemies in the tower's volume changed; the tower was destroyed.
    // Enemies are named by their objects; their transforms are a step away.
    static inline const Engine::WorldLocal<CrystalEvent> EnemiesNearCrystalUpdated;
    static inline const Engine::WorldLocal<TowerDeadEvent> TowerDied;

    static constexpr int DestroyedState = 4;

    Engine::Handle<OrthelleManager> OrthelleManagerRef;
    Engine::Handle<Engine::TextMesh> HealthDisplay;
    int MaxHealth = 1000;
    float DamageReduction = 0.0f;
    float PlayerInRangeDistance = 3.0f;
    float WaitToFireEndWipe = 4.5f;
    // One object per state: intact, 75 %, 50 %, 25 %, destroyed.
    std::vector<Engine::Handle<Engine::GameObject>> TowerStates;

    int CurrentHealth() const { return currentHealth; }
    void SetCurrentHealth(int value) { currentHealth = value; }
    bool TowerDestroyed() const { return towerDestroyed; }
    bool PlayerCloseToTower() const { return playerCloseToTower; }
    int NumEnemiesNearby() const { return numEnemiesNearby; }
    int CurrentState() const { return currentState; }
    float Distance() const { return distance; }
    const std::vector<Engine::Handle<Engine::GameObject>>& EnemiesNearby() const { return enemiesNearby; }

    void TakeDamage(int amount);
    void CheckCurrentTowerState();
    void UpdateTowerState(int state);
    void ResetEnemyCount(int wave);

    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;
    void Tick() override;
    void OnVolumeEnter(Engine::Collider& other) override;
    void OnVolumeExit(Engine::Collider& other) override;

private:
    Engine::Routine WaitForOutro();
    void ShowText(const std::string& text);
    void PlaySound(std::string_view eventName);
    // The enemy (the object carrying its movement) when `other` belongs to one; none otherwise.
    static Engine::GameObject* EnemyOf(Engine::Collider& other);

    int currentHealth = 0;
    bool towerDestroyed = false;
    bool playerCloseToTower = false;
    int numEnemiesNearby = 0;
    int currentState = 0;
    float distance = 10.0f;
    Engine::Handle<Engine::GameObject> enemy;
    std::vector<Engine::Handle<Engine::GameObject>> enemiesNearby;
    Engine::Handle<Engine::Timeline> timeline;
    Engine::Handle<Common::Scripts::Audio::SoundCueEvent> soundCueEvent;
    Engine::Handle<QXManager> qxManagerRef;
    Engine::Handle<DemiGoddess> demiGoddessRef;
    Engine::Subscription newWave;
};

}  // namespace Orthelle::QX
