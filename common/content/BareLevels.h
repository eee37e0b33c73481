#pragma once
// A bare level scene per game index: a camera rig with the level's audio listener and exactly one
// game manager. Registered under the catalogue's level scene names, so the hub's and the episodes'
// own scenes replace them when they register later.
namespace Engine {
class Scene;
class SceneRegistry;
}  // namespace Engine

namespace Common::Content {

class BareLevels {
public:
    static void Register(Engine::SceneRegistry& registry);
    static void Build(Engine::Scene& scene, int gameIndex);
};

}  // namespace Common::Content
