#pragma once
// In the hub: on its start, after a won episode, fires the returning hero's own event list. The win
// mark is cleared once its event has fired, so the hero is welcomed back once: a later return to the
// hub without a new win (from a briefing's home button, say) fires nothing.
#include "common/game/VelmoraGame.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace QuorvexVR::Application {
class ApplicationManager;
}

namespace Common::Game {

struct HeroRecord;

class RecentSceneListener : public Engine::Component {
public:
    struct ReturnEvent {
        Engine::BindableEvent<> returnToVarnholdEvent;
    };
    struct HeroReturnEvents {
        ReturnEvent ThalvorEvent;
        ReturnEvent CorvaneEvent;
        ReturnEvent HalvekEvent;
        ReturnEvent ZephranEvent;
        ReturnEvent OrthelleEvent;
        ReturnEvent KestamirEvent;
    };

    HeroReturnEvents heroReturnEvent;
    VelmoraGame previousHero = VelmoraGame::Varnhold;
    Engine::Handle<QuorvexVR::Application::ApplicationManager> applicationManager;

    void CheckLastScene(VelmoraGame heroGame);
    // The hero's own entry of `heroReturnEvent`.
    ReturnEvent& EventOf(const HeroRecord& hero);

    void OnBegin() override;
};

}  // namespace Common::Game
