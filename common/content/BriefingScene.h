#pragma once
// Scene content of "LoadGame", the loading scene of every level: the briefing countdown on a
// head-following panel with one page per hero (the running hero's page carries the inverted-controls
// toggles and instruction pictures), Play, Home and the hidden go button, the transition cube, the
// mission voice-over players, the countdown sounds, the scene's listener and its mute snapshot.
//
// The briefing's animator: "on" brings the page in over PanelSeconds and takes it out again, each
// end reported by "TransitionPoint(1)" or "TransitionPoint(0)"; "showCountDown" plays the countdown,
// whose last event is "Go".
#include <memory>

#include "engine/animation/AnimatorController.h"

namespace Engine {
class Scene;
class SceneRegistry;
}  // namespace Engine

namespace Common::Content {

class BriefingScene {
public:
    static constexpr const char* SceneName = "LoadGame";
    static constexpr const char* MenuName = "Briefing";
    static constexpr float PanelSeconds = 0.5f;
    static constexpr float CountDownSeconds = 3.0f;
    static constexpr float PlayDwellSeconds = 1.5f;
    static constexpr float HomeDwellSeconds = 1.5f;
    static constexpr float ToggleDwellSeconds = 1.0f;
    static constexpr float MissionVODelay = 0.5f;
    static constexpr const char* InvertedYawKey = "Zephran.InvertedYaw";
    static constexpr const char* InvertedRollKey = "Zephran.InvertedRoll";

    // Replaces the framework's stand-in of the same name.
    static void Register(Engine::SceneRegistry& registry);
    static void Build(Engine::Scene& scene);
    static std::shared_ptr<const Engine::AnimatorController> Controller();
};

}  // namespace Common::Content
