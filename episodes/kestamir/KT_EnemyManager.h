#pragma once
// The flying episode's enemy settings: the speed every enemy flies at (world units per physics
// step), the catch-up factor behind the player's view, the flying time after which enemies escape,
// and the player they measure against.
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace Kestamir {

class KT_EnemyManager : public Common::Singleton<KT_EnemyManager> {
public:
    static constexpr const char* EscapeTag = "WaypointEscape";

    float baseEnemySpeed = 0.625f;
    float baseCatchUpSpeedMult = 2.0f;
    int baseEnemyHealth = 20;
    float timeToEscape = 30.0f;
    int maxEscapedEnemies = 10;
    float mediumEnemyMult = 1.5f;
    float hardEnemyMult = 2.25f;
    float currentEnemySpeed = 0.625f;
    int currentEnemyHealth = 20;
    float currentEnemyFireRate = 3.0f;
    Engine::Ref<Engine::GameObject> playerTransform;

    void OnBegin() override;
    void UpdateDifficulty(float multiplier);

    const std::vector<Engine::Handle<Engine::GameObject>>& EscapePoints() const { return escapePoints; }
    float CurrentCatchUpSpeedMult() const { return baseCatchUpSpeedMult; }
    float TimeToEscape() const { return timeToEscape; }
    int MaxEscapedEnemies() const { return maxEscapedEnemies; }
    float MediumEnemyMult() const { return mediumEnemyMult; }
    float HardEnemyMult() const { return hardEnemyMult; }
    float CurrentEnemySpeed() const { return currentEnemySpeed; }
    int CurrentEnemyHealth() const { return currentEnemyHealth; }
    float CurrentEnemyFireRate() const { return currentEnemyFireRate; }
    Engine::GameObject* PlayerTransform() const { return playerTransform.Get(); }

private:
    std::vector<Engine::Handle<Engine::GameObject>> escapePoints;
};

}  // namespace Kestamir
