/*
 * Polls the framework's pause and runs the end of play, which passes from GameOver to the
 * ReturnToHub routine. OnBegin must run before others ask for the timeline, and before BeginGame
 * sets GameStarted, which it clears. GameIsOver is not reset here, so one manager ends play only
 * once.
 */
#include "episodes/halvek/HalvekGameplayManager.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/HalvekGameManager.h"
#include "episodes/halvek/HalvekPlayer.h"
#include "episodes/halvek/HalvekScoreManager.h"

namespace Halvek {

void HalvekGameplayManager::OnBegin() {
    GameStarted = false;
    Engine::GameObject* watch = TimelineWatch.Get();
    timeline.Reset(watch ? watch->GetComponent<Engine::Timeline>() : nullptr);
}

Engine::Timeline* HalvekGameplayManager::GetTimeline() const { return timeline.Get(); }

void HalvekGameplayManager::Tick() {
    const HalvekGameManager* game = HalvekGameManagerRef.Get();
    auto& audio = GetWorld().GetSubsystem<Engine::AudioMiddleware>();
    if (game && game->IsPaused()) {
        audio.PauseAll();
        // PauseAll repeats on each paused frame; this flag makes ResumeAll run just once, on the
        // first frame after.
        IsPaused = true;
    } else if (IsPaused) {
        audio.ResumeAll();
        IsPaused = false;
    }
}

void HalvekGameplayManager::OnTeardown() {
    // An end-of-play wait still pending must not resume on a manager being torn down.
    StopAllRoutines();
    Singleton::OnTeardown();
}

void HalvekGameplayManager::GameOver(bool dead) {
    if (GameIsOver) return;
    // Set before the rest, so a further call raised by the steps below returns at once.
    GameIsOver = true;
    if (dead) {
        for (const auto& entry : DisablePlayerLose) {
            if (Engine::GameObject* object = entry.Get()) {
                object->SetActive(false);
            } else if (!reportedEmptyLoseEntry) {
                reportedEmptyLoseEntry = true;
                Engine::Log::ErrorFormat("{0} on {1}: an object to hide when the player loses is missing; it is skipped.",
                                         TypeName(), Name());
            }
        }
    }
    // Saved before the routine below stops the time keeper.
    if (HalvekScoreManager* score = ScoreManager.Get()) score->SaveScores(dead);
    StartRoutine(ReturnToHub());
}

Engine::Routine HalvekGameplayManager::ReturnToHub() {
    GameStarted = false;
    if (HalvekScoreManager* score = ScoreManager.Get()) score->StopTimeKeeper();
    // On a timeline at half speed these 2 s last 4 s.
    co_await Engine::WaitForSeconds{EndOfPlaySeconds, timeline.Get()};
    auto& audio = GetWorld().GetSubsystem<Engine::AudioMiddleware>();
    audio.PauseAll();
    if (HalvekPlayer* player = HalvekPlayer::Instance()) player->DisableInput();
    // Deactivation hooks may move objects about; walk the children as they were.
    const std::vector<Engine::GameObject*> children = GetGameObject().Children();
    for (Engine::GameObject* child : children) child->SetActive(false);
    // Comes after the hiding, so sounds started by a deactivation are stopped too.
    audio.StopAll();
    if (HalvekGameManager* game = HalvekGameManagerRef.Get()) game->GameQuit();
}

}  // namespace Halvek
