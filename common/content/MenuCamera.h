#pragma once
// The end-of-level menu's own head, a camera tagged "MainCamera" that serves only while no other
// scene brings one. The level behind the menu takes its camera along when it unloads, so the menu
// needs one of its own; but the next level (Next or Replay) or the hub (Home) loads while the menu is
// still there, and its start-up must find its own camera as the main one, not this one that goes with
// the menu a frame later. So the camera steps aside whenever a scene loads beside it with a main camera
// of its own, and comes back when the last such scene unloads while the menu is still up.
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace Engine {
class Scene;
enum class LoadSceneMode;
}  // namespace Engine

namespace Common::Content {

class MenuCamera final : public Engine::Component {
public:
    MenuCamera() = default;

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void SceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);
    void SceneUnloaded(Engine::Scene& scene);
    void Follow();

    Engine::Subscription loaded;
    Engine::Subscription unloaded;
};

}  // namespace Common::Content
