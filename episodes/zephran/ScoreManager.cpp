#include "episodes/zephran/ScoreManager.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace Zephran {

void ScoreManager::ResetScore() {
    currentPlayerScore = 0.0f;
    collisionCount = 0;
    sinceLastCollision = 0.0f;
    scoreMultiplier = 1;
    finalPlayerScore = 0;
    StopRoutine(countdown);
    countdown = StartRoutine(Countdown());
}

Engine::Routine ScoreManager::Countdown() {
    co_await Engine::WaitForSeconds{5.0};
    startScoring = true;
    StopRoutine(multiplier);
    multiplier = StartRoutine(Multiplier());
}

void ScoreManager::ShowMultiplier(const char* text) {
    if (Engine::Text* ui = multiplierUI.Get()) ui->text = text;
}

Engine::Routine ScoreManager::Multiplier() {
    scoreMultiplier = 1;
    ShowMultiplier("");
    co_await Engine::WaitForSeconds{firstMultiplierWait};
    scoreMultiplier = 2;
    ShowMultiplier("x2");
    co_await Engine::WaitForSeconds{secondMultiplierWait - firstMultiplierWait};
    scoreMultiplier = 4;
    ShowMultiplier("x4");
    co_await Engine::WaitForSeconds{thirdMultiplierWait - secondMultiplierWait};
    scoreMultiplier = 8;
    ShowMultiplier("x8");
}

void ScoreManager::PhysicsTick() {
    if (!startScoring) return;
    const auto dt = static_cast<float>(GetWorld().GetTime().fixedDeltaTime);
    sinceLastCollision += dt;
    currentPlayerScore += dt * static_cast<float>(scoreIncrement) * static_cast<float>(scoreMultiplier);
}

void ScoreManager::PlayerCollided() {
    ++collisionCount;
    sinceLastCollision = 0.0f;
    StopRoutine(multiplier);
    multiplier = StartRoutine(Multiplier());
}

void ScoreManager::CalculateFinalScore() {
    currentPlayerScore -= static_cast<float>(collisionPenaltyMultiplier) * static_cast<float>(collisionCount);
    finalPlayerScore = Engine::Mathf::RoundToInt(currentPlayerScore);
    if (Engine::Text* ui = finalScoreUI.Get()) ui->text = "Final Score: " + std::to_string(finalPlayerScore);
}

}  // namespace Zephran
