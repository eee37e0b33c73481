#pragma once
// Scene content of the hub, "Varnhold": the player rig and camera, the hub manager with its log-in
// controller, reticle templates and teleport, the teleport floors, the intro and gaze log-in, the
// console (Orvicon) with its start-up and home button sets, the information markers, the suits, the
// signal lamp, the link opener and the console's widgets, and the listener that welcomes a hero back.
//
// Buttons are console buttons a reticle dwells on; the log-in button and the six launch buttons carry
// the names below, so a player (or the autopilot) finds them by looking through the scene.
#include <string>

namespace Engine {
class Scene;
class SceneRegistry;
}  // namespace Engine

namespace Varnhold::Content {

class VarnholdScene {
public:
    static constexpr const char* SceneName = "Varnhold";
    static constexpr const char* LoginButtonName = "Log In";
    static constexpr const char* LinkButtonName = "News";
    static constexpr const char* Link = "https://velmora.example/news";
    static constexpr float IntroSeconds = 4.0f;
    static constexpr float LaunchDwellSeconds = 1.5f;
    static constexpr float LoginDwellSeconds = 2.0f;

    // "Launch {hero}" for a game index of an episode (1 to 6); "" otherwise.
    static std::string LaunchButtonName(int gameIndex);

    static void Register(Engine::SceneRegistry& registry);
    static void Build(Engine::Scene& scene);
};

}  // namespace Varnhold::Content
