#pragma once
// Writes the end-of-level menu's steps into a headless run's transcript: the result it shows with the
// buttons it offers, the hero's result line and the button chosen. (The briefing writes its own.)
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subscription.h"

namespace Common::UI {
class UIScoringMenu;
}

namespace Velmora::App {

class MenuTranscript final : public Engine::Component {
public:
    MenuTranscript() = default;

    void OnBegin() override;
    void Tick() override;
    void OnTeardown() override;

private:
    // The menu comes with its scene: it is looked for once a scene has loaded, not every frame.
    void SceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);
    void FollowScoringMenu(Common::UI::UIScoringMenu& menu);
    void Pressed(const std::string& menu, const std::string& button);

    Engine::RunState<Engine::Handle<Common::UI::UIScoringMenu>> scoringMenu;
    Engine::RunState<bool> scoringButtons;
    std::vector<Engine::Subscription> scoringSubscriptions;
    Engine::Subscription sceneLoaded;
};

}  // namespace Velmora::App
