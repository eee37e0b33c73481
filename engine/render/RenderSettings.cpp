/*
 * Keeps one settings entry per scene, made with defaults on first request, and falls back to a
 * spare set while no scene is active.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace Engine {

SceneRenderSettings& RenderSettings::Active() { return World::Current()->GetSubsystem<RenderSettings>().ForActiveScene(); }

SceneRenderSettings& RenderSettings::ForActiveScene() {
    Scene* active = world->GetSceneManager().GetActiveScene();
    return active ? For(*active) : noScene;
}

// The reference points into the vector, so use it before the next call: growing the list or
// erasing an entry can move it.
SceneRenderSettings& RenderSettings::For(Scene& scene) {
    for (auto& [owner, settings] : scenes)
        if (owner.Get() == &scene) return settings;
    // Entries of scenes that are gone are reused before the list grows.
    for (auto& entry : scenes)
        if (!entry.first) {
            entry = {Handle<Scene>(&scene), SceneRenderSettings{}};
            return entry.second;
        }
    scenes.emplace_back(Handle<Scene>(&scene), SceneRenderSettings{});
    return scenes.back().second;
}

// Matches only while the handle still resolves to the scene; an entry whose handle has already
// emptied is left for For to reuse.
void RenderSettings::SceneUnloading(World&, Scene& scene) {
    scenes.erase(std::remove_if(scenes.begin(), scenes.end(), [&](const auto& e) { return e.first.Get() == &scene; }),
                 scenes.end());
}

}  // namespace Engine
