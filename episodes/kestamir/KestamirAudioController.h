/*
 * Gives the player's sounds fixed names and one method each, so callers need no event names. The
 * play methods all pass through one private Play, while the heat-vision loop has its own way to
 * stop.
 */
#pragma once
// The player's named sounds, fired at the sound cue's position object; the heat-vision loop is
// stopped by its sound group at this object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Common::Scripts::Audio {
class SoundCueEvent;
}

namespace Kestamir {

class KestamirAudioController : public Engine::Component {
public:
    // The names are passed on as plain text, so a misspelt one still compiles.
    static constexpr const char* FlightLoopEvent = "KT_Kestamir_Flight_Loop_Event";
    static constexpr const char* BoostEvent = "KT_Kestamir_Boost_Event";
    static constexpr const char* EscapingEvent = "KT_Skarnid_Escaping_Event";
    static constexpr const char* TakeDamageEvent = "KT_Kestamir_Take_Damage_Event";
    static constexpr const char* RockCollisionEvent = "KT_Rock_Collision_Event";
    static constexpr const char* LevelTransitionEvent = "KT_Level_Transition_Event";
    static constexpr const char* HeatVisionEvent = "KT_Kestamir_Heat_Vision_Event";
    // A sound group, not an event: stopping goes by this name, while starting goes by
    // HeatVisionEvent.
    static constexpr const char* HeatVisionLoopGroup = "KT_Heat_Vision_Loop_01";

    Engine::Ref<Common::Scripts::Audio::SoundCueEvent> soundCueEvent;

    void PlayFlightLoop() { Play(FlightLoopEvent); }
    void PlayAudioBoost() { Play(BoostEvent); }
    void PlayAudioEscaping() { Play(EscapingEvent); }
    void PlayAudioTakeDamage() { Play(TakeDamageEvent); }
    void PlayAudioRockSmash() { Play(RockCollisionEvent); }
    void PlayAudioLevelTransition() { Play(LevelTransitionEvent); }
    void PlayAudioHeatVisionLoop() { Play(HeatVisionEvent); }
    void StopAudioHeatVisionLoop();

private:
    // The single place where the cue reference is checked.
    void Play(const char* eventName) const;
};

}  // namespace Kestamir
