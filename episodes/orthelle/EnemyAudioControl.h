#pragma once
// The named sounds of an arena enemy, fired through the sound cue component on its object; the hover
// loop is ended by stopping its sound group for the enemy.
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Orthelle {

class EnemyAudioControl : public Engine::Component {
public:
    static constexpr const char* HoverLoopGroup = "QX_Skarnid_Hover_Loop_01";

    EnemyAudioControl() = default;

    Engine::Ref<Common::Scripts::Audio::SoundCueEvent> soundCueEvent;

    void OnActivate() override;
    void OnBegin() override;

    void PlayAudioSpawn();
    void PlayAudioTakeFlight();
    void PlayAudioHoverLoop();
    void StopAudioHoverLoop();
    void PlayAudioKnockedDown();

private:
    void Play(const char* eventName);
};

}  // namespace Orthelle
