#include "common/game/RecentSceneListener.h"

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
    record->SimulationWin = false;
    CheckLastScene(previousHero);
}

void RecentSceneListener::CheckLastScene(VelmoraGame heroGame) {
    switch (heroGame) {
        case VelmoraGame::Halvek: heroReturnEvent.HalvekEvent.returnToVarnholdEvent.Invoke(); break;
        case VelmoraGame::Corvane: heroReturnEvent.CorvaneEvent.returnToVarnholdEvent.Invoke(); break;
        case VelmoraGame::Thalvor: heroReturnEvent.ThalvorEvent.returnToVarnholdEvent.Invoke(); break;
        case VelmoraGame::Zephran: heroReturnEvent.ZephranEvent.returnToVarnholdEvent.Invoke(); break;
        case VelmoraGame::Orthelle: heroReturnEvent.OrthelleEvent.returnToVarnholdEvent.Invoke(); break;
        case VelmoraGame::Kestamir: heroReturnEvent.KestamirEvent.returnToVarnholdEvent.Invoke(); break;
        default: break;
    }
}

}  // namespace Common::Game
