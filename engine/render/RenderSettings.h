#pragma once
// The render settings of the scenes: each scene keeps its own fog, and what the renderer draws with,
// and what game code reads and writes as "the scene's fog", are the settings of the active scene. A
// scene's settings go with it when it unloads, so a level's fog never reaches the scene after it.
// Headless nothing is drawn; the values are plain state for the code that reads them and for tests.
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace Engine {

class Scene;

// How fog thickens with distance: linearly between the start and end distances, or by
// e^-(density * distance) (Exponential) or e^-(density * distance)^2 (ExponentialSquared).
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct SceneRenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
};

class RenderSettings : public Subsystem {
public:
    explicit RenderSettings(World& world) : world(&world) {}

    // The current world's settings of its active scene.
    static SceneRenderSettings& Active();

    // The active scene's settings; a scene starts from the defaults above. Without any scene, one
    // set of settings stands in until a scene is active.
    SceneRenderSettings& ForActiveScene();
    SceneRenderSettings& For(Scene& scene);

    void SceneUnloading(World& world, Scene& scene) override;

private:
    World* world;
    std::vector<std::pair<Handle<Scene>, SceneRenderSettings>> scenes;
    SceneRenderSettings noScene;
};

}  // namespace Engine
