/*
 * On beginning, checks the active level's record for a win not yet answered and raises the return
 * event of the hero who won it.
 */
#include "common/game/RecentSceneListener.h"

#include "common/game/HeroTable.h"
#include "common/game/VelmoraActiveLevel.h"
#include "engine/core/World.h"
#include "framework/app/ApplicationManager.h"

namespace Common::Game {

void RecentSceneListener::OnBegin() {
    applicationManager.Reset(GetWorld().FindObjectOfType<QuorvexVR::Application::ApplicationManager>(true));
    auto* application = applicationManager.Get();
    auto* record = application ? dynamic_cast<VelmoraActiveLevel*>(application->ActiveLevel()) : nullptr;
    if (!record || !record->SimulationWin) return;
    previousHero = record->PreviousGame;
    // Cleared before the event is raised, so the same win is not announced again the next time a
    // listener begins.
    record->SimulationWin = false;
    CheckLastScene(previousHero);
}

void RecentSceneListener::CheckLastScene(VelmoraGame heroGame) {
    // A game without a hero raises nothing.
    if (const HeroRecord* hero = HeroTable::Find(heroGame)) EventOf(*hero).returnToVarnholdEvent.Invoke();
}

RecentSceneListener::ReturnEvent& RecentSceneListener::EventOf(const HeroRecord& hero) {
    // The order must match the hero table's, since the index is the game value minus one: Corvane,
    // at 2, takes Events[1].
    static constexpr HeroMembers<HeroReturnEvents, ReturnEvent> Events = {
        &HeroReturnEvents::HalvekEvent,  &HeroReturnEvents::CorvaneEvent,  &HeroReturnEvents::ThalvorEvent,
        &HeroReturnEvents::ZephranEvent, &HeroReturnEvents::OrthelleEvent, &HeroReturnEvents::KestamirEvent};
    return HeroMember(heroReturnEvent, Events, hero);
}

}  // namespace Common::Game
