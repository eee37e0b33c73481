/*
 * Turns each enemy sound method into a named event on the cue component found at activation.
 * Without that component the play calls do nothing.
 */
#include "episodes/orthelle/EnemyAudioControl.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/core/GameObject.h"

namespace Orthelle {

void EnemyAudioControl::OnActivate() { soundCueEvent.Reset(GetComponent<Common::Scripts::Audio::SoundCueEvent>()); }

void EnemyAudioControl::OnBegin() { soundCueEvent.Reset(GetComponent<Common::Scripts::Audio::SoundCueEvent>()); }

void EnemyAudioControl::Play(const char* eventName) {
    if (auto* cue = soundCueEvent.Get()) cue->Play(eventName);
}

void EnemyAudioControl::PlayAudioSpawn() { Play("QX_Skarnid_Spawn"); }
void EnemyAudioControl::PlayAudioTakeFlight() { Play("Skarnid_Take_Flight"); }
void EnemyAudioControl::PlayAudioHoverLoop() { Play("QX_Skarnid_Hover_Loop"); }
void EnemyAudioControl::PlayAudioKnockedDown() { Play("Skarnid_Knocked_Down"); }

void EnemyAudioControl::StopAudioHoverLoop() {
    // Stopping goes by group, whose name differs from the event that starts the loop, so the two
    // strings must be kept in step separately.
    Engine::AudioMiddleware::Get().StopBusOn(HoverLoopGroup, GetGameObject());
}

}  // namespace Orthelle
