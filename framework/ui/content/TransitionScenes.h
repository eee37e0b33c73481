#pragma once
// Scene content of the transition scenes: "Loading" (the initial loading canvas with its language
// source), "LoadGame" (a level's loading menu) and "EndGame" (the scoring menu). Each menu fades a
// background canvas group through an animator whose "On" flag starts the fade in and clearing it the
// fade out; the loading and scoring menus' clips make the protocol reports as clip events.
#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneRegistry.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace QuorvexVR::Application::UI::Content {

class TransitionScenes {
public:
    static constexpr const char* LoadingSceneName = "Loading";
    static constexpr const char* LoadGameSceneName = "LoadGame";
    static constexpr const char* EndGameSceneName = "EndGame";
    // Seconds of each fade at animator speed 1.
    static constexpr float FadeSeconds = 0.5f;

    static void Register(Engine::SceneRegistry& registry);

    static void BuildLoading(Engine::Scene& scene);
    static void BuildLoadGame(Engine::Scene& scene);
    static void BuildEndGame(Engine::Scene& scene);

    // "On" fades the canvas group at `backgroundPath` in and out. With `reportByEvents`, the end of
    // the fade in reports finished-in, and the fade out reports started-out at its start and
    // finished-out at its end.
    static std::shared_ptr<const Engine::AnimatorController> FadeController(const std::string& backgroundPath,
                                                                            bool reportByEvents, float seconds);
    // The languages and terms the game ships.
    static void FillLanguageSource(Engine::GameObject& object);
};

}  // namespace QuorvexVR::Application::UI::Content
