/*
 * Starts a delayed routine that reports a hero's mission voice-over to the audio manager and plays
 * it unless the manager says it was already heard.
 */
#include "common/audio/AutoPlayMissionVO.h"

#include "engine/core/Log.h"
#include "framework/game/AudioManager.h"

namespace Common::Audio {

void AutoPlayMissionVO::PlayMissionVO(QuorvexVR::Application::ApplicationManager* applicationManager, int index) {
    // Checked before the routine starts, since the routine indexes the array without a check of
    // its own.
    if (index < 0 || index >= static_cast<int>(playMissionVO.size())) return;
    StartRoutine(MissionVO(Engine::Handle<QuorvexVR::Application::ApplicationManager>(applicationManager), index));
}

Engine::Routine AutoPlayMissionVO::MissionVO(Engine::Handle<QuorvexVR::Application::ApplicationManager> applicationManager,
                                              int index) {
    co_await Engine::WaitForSeconds{delay};
    // The manager is looked up again after the wait, so one destroyed during the delay ends the
    // routine quietly.
    auto* application = applicationManager.Get();
    if (!application) co_return;
    auto* audio = application->AudioManager();
    if (!audio) {
        Engine::Log::Error("The application object has no audio manager; the mission voice-over is skipped.");
        co_return;
    }
    // The index is handed over first because the question that follows takes none.
    audio->SetMissionVOAsPlayed(index);
    if (audio->CurrentLevelVOPlayed()) co_return;
    if (auto* player = playMissionVO[static_cast<std::size_t>(index)].Get()) player->PlayRandomClip();
    else Engine::Log::ErrorFormat("{0} on {1} has no voice player for hero {2}.", TypeName(), Name(), index + 1);
}

}  // namespace Common::Audio
