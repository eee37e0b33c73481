#pragma once
// An older score keeper the scene can drive on its own, on engine time: after a five-second
// countdown it adds points for every second of running, times a multiplier that climbs to x2, x4
// and x8 the longer the runner goes without a collision; a collision sends the multiplier back to
// x1 and costs a penalty when the final score is worked out. Its counters are the class's own and
// last the whole run.
#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldLocal.h"

namespace Engine {
class Text;
}

namespace Zephran {

class ScoreManager : public Common::Singleton<ScoreManager> {
public:
    // The static fields keep their values across scene loads, for the whole run (the world's).
    static inline const Engine::WorldLocal<int> collisionCount{0};
    int collisionPenaltyMultiplier = 25;
    static inline const Engine::WorldLocal<float> currentPlayerScore{0.0f};
    static inline const Engine::WorldLocal<int> finalPlayerScore{0};
    Engine::Ref<Engine::Text> finalScoreUI;
    Engine::Ref<Engine::Text> multiplierUI;
    static inline const Engine::WorldLocal<int> scoreMultiplier{1};
    int scoreIncrement = 250;
    float firstMultiplierWait = 15.0f;
    float secondMultiplierWait = 25.0f;
    float thirdMultiplierWait = 35.0f;
    static inline const Engine::WorldLocal<float> sinceLastCollision{0.0f};
    static inline const Engine::WorldLocal<bool> startScoring{false};

    void OnBegin() override { ResetScore(); }
    void PhysicsTick() override;
    void ResetScore();
    void PlayerCollided();
    void CalculateFinalScore();

private:
    // This world's value of one of the run's fields above.
    template <class T>
    T& Run(const Engine::WorldLocal<T>& field) {
        return field.In(GetWorld());
    }
    Engine::Routine Countdown();
    Engine::Routine Multiplier();
    void ShowMultiplier(const char* text);

    Engine::RoutineHandle countdown, multiplier;
};

}  // namespace Zephran
