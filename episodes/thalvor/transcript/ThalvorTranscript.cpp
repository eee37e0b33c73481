/*
 * Gathers the story from two sides: bus events are logged or remembered as they arrive, while Tick
 * polls the swimmer and the track builder for changes that it finds by comparing them with the
 * last tick. HandleGameBegun finds both objects and clears the remembered state, so until a game
 * has begun Tick has nothing to follow. The escape and left-behind flags set by the handlers are
 * read later, when the manager reports that play has quit, to give the reason for the ending.
 */
#include "episodes/thalvor/transcript/ThalvorTranscript.h"

#include "common/game/HeroTable.h"
#include "common/game/LevelEnd.h"
#include "common/game/VelmoraScore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "episodes/thalvor/environment/LevelBuilder.h"
#include "episodes/thalvor/environment/LevelModule.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/eventssystem/BossEscapeEvent.h"
#include "episodes/thalvor/eventssystem/EndDemoSequenceEvent.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/GameBeginEvent.h"
#include "episodes/thalvor/eventssystem/PhaseChangeEvent.h"
#include "episodes/thalvor/eventssystem/WorldShiftEvent.h"
#include "episodes/thalvor/player/PlayerControl.h"

namespace Thalvor::Transcript {

void ThalvorTranscript::OnActivate() {
    EventsSystem::EventsJunction& bus = EventsSystem::EventsJunction::instance(GetWorld());
    gameBegun = bus.Listen<&ThalvorTranscript::HandleGameBegun>(this);
    phaseChange = bus.Listen<&ThalvorTranscript::HandlePhaseChange>(this);
    worldShift = bus.Listen<&ThalvorTranscript::HandleWorldShift>(this);
    bossEscape = bus.Listen<&ThalvorTranscript::HandleBossEscape>(this);
    endSequence = bus.Listen<&ThalvorTranscript::HandleEndSequence>(this);
}

void ThalvorTranscript::OnDeactivate() {
    gameBegun.Reset();
    phaseChange.Reset();
    worldShift.Reset();
    bossEscape.Reset();
    endSequence.Reset();
}

void ThalvorTranscript::HandleGameBegun(const EventsSystem::GameBeginEvent&) {
    // Builder and swimmer are looked up once for each game; clearing the newest module and the
    // count makes the next module seen number one.
    builder.Reset(GetWorld().FindObjectOfType<Environment::LevelBuilder>());
    newest.Reset();
    laid = 0;
    swimmer.Reset(GetWorld().FindObjectOfType<Player::PlayerControl>());
    dashing = knockedBack = false;
    dashTime = 0.0f;
    escaped = leftBehind = over = false;
}

void ThalvorTranscript::HandlePhaseChange(const EventsSystem::PhaseChangeEvent& ev) {
    Engine::Log::InfoFormat("Underwater: phase {0} begins.", ev.currentPhase);
}

void ThalvorTranscript::HandleWorldShift(const EventsSystem::WorldShiftEvent& ev) {
    // The sign is turned round for reading: a shift of -500 along z is written as 500 units.
    Engine::Log::InfoFormat("Underwater: the world shifts back {0:.0f} units.", -ev.shiftAmount.z);
}

void ThalvorTranscript::HandleBossEscape(const EventsSystem::BossEscapeEvent&) {
    // Only remembered here as a cause; the line on how play ended waits until Tick sees the
    // manager quit.
    escaped = true;
    Engine::Log::Info("Underwater: the creature got away.");
}

// The boss indicator ends play as a loss (the last step) when the creature is too far ahead.
void ThalvorTranscript::HandleEndSequence(const EventsSystem::EndDemoSequenceEvent& ev) {
    if (ev.sequenceStep == 2) leftBehind = true;
}

// The builder keeps no count of its own; the newest module changing is a module laid.
void ThalvorTranscript::Tick() {
    // A dash begins when the swimmer starts dashing, or its dash time starts over.
    if (const Player::PlayerControl* swim = swimmer.Get()) {
        // A dash time lower than last tick's means a new dash began without a gap: 0.4 followed by
        // 0.1 while still dashing is logged as a second dash. The remembered values must be
        // updated after these comparisons, or no change would ever show.
        if (swim->dashing && (!dashing || swim->dashTimeT < dashTime)) Engine::Log::Info("Underwater: the swimmer dashes.");
        if (swim->KnockedBack() && !knockedBack) Engine::Log::Info("Underwater: the swimmer is knocked back.");
        dashing = swim->dashing;
        dashTime = swim->dashTimeT;
        knockedBack = swim->KnockedBack();
        // Play is won only by the trident's shockwave at the finale.
        if (ThalvorGameManager* manager = swim->thalvorGameManager.Get(); manager && manager->CalledGameQuit() && !over) {
            // Latched so that the ending is told once for each game, though the check is made on
            // every tick.
            over = true;
            const bool won = manager->GetScore<Common::Game::VelmoraScore>().Win;
            // The first reason that fits is given: a win outranks both flags, and an escape
            // outranks being left behind when both were set.
            Common::Game::LevelEnd::TellPlayOver(Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Thalvor), won,
                                                 won         ? "the trident's shockwave brought the creature down"
                                                 : escaped    ? "the creature got away"
                                                 : leftBehind ? "the creature drew too far ahead"
                                                              : "play stopped before the finale");
        }
    }
    const Environment::LevelBuilder* track = builder.Get();
    // The returns from here on end the whole tick, so the swimmer's part has to stay above them.
    if (!track || track->currentModules.empty()) return;
    const Engine::Handle<Environment::LevelModule>& last = track->currentModules.back();
    if (last == newest) return;
    newest = last;
    // Counting before the test puts the line on the tenth, twentieth and thirtieth module, not on
    // the first.
    if (++laid % ModulesPerLine == 0)
        Engine::Log::InfoFormat("Underwater: {0} track modules laid, {1} live.", laid, track->currentModules.size());
}

}  // namespace Thalvor::Transcript
