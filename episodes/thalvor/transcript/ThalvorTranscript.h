#pragma once
// Writes the underwater level's story into a headless run's transcript: each phase entered, each
// world shift, every tenth track module laid (with how many are live), each dash and knock-back of
// the swimmer, the boss getting away, and how play ended and why. It follows the episode bus, the
// track builder and the swimmer of the level being played.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"

namespace Thalvor::Environment {
class LevelBuilder;
class LevelModule;
}  // namespace Thalvor::Environment

namespace Thalvor::Player {
class PlayerControl;
}

namespace Thalvor::EventsSystem {
class BossEscapeEvent;
class EndDemoSequenceEvent;
class GameBeginEvent;
class PhaseChangeEvent;
class WorldShiftEvent;
}  // namespace Thalvor::EventsSystem

namespace Thalvor::Transcript {

class ThalvorTranscript final : public Engine::Component {
public:
    static constexpr int ModulesPerLine = 10;

    void OnActivate() override;
    void OnDeactivate() override;
    void Tick() override;

    void HandleGameBegun(const EventsSystem::GameBeginEvent&);
    void HandlePhaseChange(const EventsSystem::PhaseChangeEvent& ev);
    void HandleWorldShift(const EventsSystem::WorldShiftEvent& ev);
    void HandleBossEscape(const EventsSystem::BossEscapeEvent&);
    void HandleEndSequence(const EventsSystem::EndDemoSequenceEvent& ev);

private:
    Engine::Subscription gameBegun, phaseChange, worldShift, bossEscape, endSequence;
    Engine::Handle<Environment::LevelBuilder> builder;
    Engine::Handle<Environment::LevelModule> newest;
    int laid = 0;
    Engine::Handle<Player::PlayerControl> swimmer;
    bool dashing = false, knockedBack = false;
    float dashTime = 0.0f;
    // How play is ending, as the bus tells it: the boss got away, or drew too far ahead.
    bool escaped = false, leftBehind = false, over = false;
};

}  // namespace Thalvor::Transcript
