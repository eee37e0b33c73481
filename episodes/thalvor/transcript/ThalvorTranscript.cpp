#include "episodes/thalvor/transcript/ThalvorTranscript.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "episodes/thalvor/environment/LevelBuilder.h"
#include "episodes/thalvor/environment/LevelModule.h"
#include "episodes/thalvor/eventssystem/BossEscapeEvent.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/GameBeginEvent.h"
#include "episodes/thalvor/eventssystem/PhaseChangeEvent.h"
#include "episodes/thalvor/eventssystem/WorldShiftEvent.h"

namespace Thalvor::Transcript {

void ThalvorTranscript::OnActivate() {
    EventsSystem::EventsJunction& bus = EventsSystem::EventsJunction::instance();
    gameBegun = bus.Listen<&ThalvorTranscript::HandleGameBegun>(this);
    phaseChange = bus.Listen<&ThalvorTranscript::HandlePhaseChange>(this);
    worldShift = bus.Listen<&ThalvorTranscript::HandleWorldShift>(this);
    bossEscape = bus.Listen<&ThalvorTranscript::HandleBossEscape>(this);
}

void ThalvorTranscript::OnDeactivate() {
    gameBegun.Reset();
    phaseChange.Reset();
    worldShift.Reset();
    bossEscape.Reset();
}

void ThalvorTranscript::HandleGameBegun(const EventsSystem::GameBeginEvent&) {
    builder.Reset(GetWorld().FindObjectOfType<Environment::LevelBuilder>());
    newest.Reset();
    laid = 0;
}

void ThalvorTranscript::HandlePhaseChange(const EventsSystem::PhaseChangeEvent& ev) {
    Engine::Log::InfoFormat("Underwater: phase {0} begins.", ev.currentPhase);
}

void ThalvorTranscript::HandleWorldShift(const EventsSystem::WorldShiftEvent& ev) {
    Engine::Log::InfoFormat("Underwater: the world shifts back {0:.0f} units.", -ev.shiftAmount.z);
}

void ThalvorTranscript::HandleBossEscape(const EventsSystem::BossEscapeEvent&) { Engine::Log::Info("Underwater: the creature got away."); }

// The builder keeps no count of its own; the newest module changing is a module laid.
void ThalvorTranscript::Tick() {
    const Environment::LevelBuilder* track = builder.Get();
    if (!track || track->currentModules.empty()) return;
    const Engine::Handle<Environment::LevelModule>& last = track->currentModules.back();
    if (last == newest) return;
    newest = last;
    if (++laid % ModulesPerLine == 0)
        Engine::Log::InfoFormat("Underwater: {0} track modules laid, {1} live.", laid, track->currentModules.size());
}

}  // namespace Thalvor::Transcript
