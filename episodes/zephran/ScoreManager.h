#pragma once
// An older score keeper the scene can drive on its own, on engine time: after a five-second
// countdown it adds points for every second of running, times a multiplier that climbs to x2, x4
// and x8 the longer the runner goes without a collision; a collision sends the multiplier back to
// x1 and costs a penalty when the final score is worked out. Its counters are the class's own and
// last the whole run.
#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Text;
}

namespace Zephran {

class ScoreManager : public Common::Singleton<ScoreManager> {
public:
    static inline int collisionCount = 0;
    int collisionPenaltyMultiplier = 25;
    static inline float currentPlayerScore = 0.0f;
    static inline int finalPlayerScore = 0;
    Engine::Ref<Engine::Text> finalScoreUI;
    Engine::Ref<Engine::Text> multiplierUI;
    static inline int scoreMultiplier = 1;
    int scoreIncrement = 250;
    float firstMultiplierWait = 15.0f;
    float secondMultiplierWait = 25.0f;
    float thirdMultiplierWait = 35.0f;
    static inline float sinceLastCollision = 0.0f;
    static inline bool startScoring = false;

    void OnBegin() override { ResetScore(); }
    void PhysicsTick() override;
    void ResetScore();
    void PlayerCollided();
    void CalculateFinalScore();

private:
    Engine::Routine Countdown();
    Engine::Routine Multiplier();
    void ShowMultiplier(const char* text);

    Engine::RoutineHandle countdown, multiplier;
};

}  // namespace Zephran
