#pragma once
// A Skarnid's named sounds, fired at the sound cue's position object; the hover loop is stopped by
// its sound group at this object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Common::Scripts::Audio {
class SoundCueEvent;
}

namespace Kestamir {

class SkarnidAudioController : public Engine::Component {
public:
    static constexpr const char* HoverLoopEvent = "KT_Skarnid_Hover_Loop_Event";
    static constexpr const char* HoverLoopGroup = "KT_Skarnid_Hover_Loop_01";
    static constexpr const char* GunFireEvent = "KT_Skarnid_Gun_Fire_Event";
    static constexpr const char* TakeDamageEvent = "KT_Skarnid_Take_Damage_Event";
    static constexpr const char* DeathEvent = "KT_Skarnid_Death_Event";

    Engine::Ref<Common::Scripts::Audio::SoundCueEvent> soundCueEvent;

    void PlayAudioHoverLoop() { Play(HoverLoopEvent); }
    void StopAudioHoverLoop();
    void PlayAudioGunFire() { Play(GunFireEvent); }
    void PlayAudioTakeDamage() { Play(TakeDamageEvent); }
    void PlayAudioDeath() { Play(DeathEvent); }

private:
    void Play(const char* eventName) const;
};

}  // namespace Kestamir
