/*
 * Drives the score with two routines and the physics step: Countdown opens scoring and starts
 * Multiplier, which raises the factor that PhysicsTick applies. PlayerCollided counts the hit and
 * starts the climb again, and CalculateFinalScore turns the total into the shown result.
 */
#include "episodes/zephran/ScoreManager.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace Zephran {

void ScoreManager::ResetScore() {
    Run(currentPlayerScore) = 0.0f;
    Run(collisionCount) = 0;
    Run(sinceLastCollision) = 0.0f;
    Run(scoreMultiplier) = 1;
    Run(finalPlayerScore) = 0;
    StopRoutine(countdown);
    countdown = StartRoutine(Countdown());
}

Engine::Routine ScoreManager::Countdown() {
    co_await Engine::WaitForSeconds{5.0};
    Run(startScoring) = true;
    // A climb already started by a collision during the countdown is replaced, so the waits are
    // timed from the moment scoring opens.
    StopRoutine(multiplier);
    multiplier = StartRoutine(Multiplier());
}

void ScoreManager::ShowMultiplier(const char* text) {
    if (Engine::Text* ui = multiplierUI.Get()) ui->text = text;
}

Engine::Routine ScoreManager::Multiplier() {
    Run(scoreMultiplier) = 1;
    ShowMultiplier("");
    co_await Engine::WaitForSeconds{firstMultiplierWait};
    Run(scoreMultiplier) = 2;
    ShowMultiplier("x2");
    // The waits are set as times from the start of the climb, so each step waits for the
    // difference: 15 seconds, then 10, then 10 with the defaults. They must be in rising order.
    co_await Engine::WaitForSeconds{secondMultiplierWait - firstMultiplierWait};
    Run(scoreMultiplier) = 4;
    ShowMultiplier("x4");
    co_await Engine::WaitForSeconds{thirdMultiplierWait - secondMultiplierWait};
    Run(scoreMultiplier) = 8;
    ShowMultiplier("x8");
}

void ScoreManager::PhysicsTick() {
    if (!Run(startScoring)) return;
    const auto dt = static_cast<float>(GetWorld().GetTime().fixedDeltaTime);
    Run(sinceLastCollision) += dt;
    // With the default increment of 250, a 0.02 second step adds 5 points at x1 and 40 at x8.
    Run(currentPlayerScore) += dt * static_cast<float>(scoreIncrement) * static_cast<float>(Run(scoreMultiplier));
}

void ScoreManager::PlayerCollided() {
    ++Run(collisionCount);
    Run(sinceLastCollision) = 0.0f;
    StopRoutine(multiplier);
    multiplier = StartRoutine(Multiplier());
}

void ScoreManager::CalculateFinalScore() {
    float& score = Run(currentPlayerScore);
    // Three collisions at the default 25 take 75 points, making 1000 into 925. The running score
    // itself is lowered, so this belongs once at the end of a run.
    score -= static_cast<float>(collisionPenaltyMultiplier) * static_cast<float>(Run(collisionCount));
    Run(finalPlayerScore) = Engine::Mathf::RoundToInt(score);
    if (Engine::Text* ui = finalScoreUI.Get()) ui->text = "Final Score: " + std::to_string(Run(finalPlayerScore));
}

}  // namespace Zephran
