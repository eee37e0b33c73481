/*
 * Keeps the camera on its own object enabled only while the world has no other main camera,
 * checking on activation and again after every scene load or unload.
 */
#include "common/content/MenuCamera.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace Common::Content {

void MenuCamera::OnActivate() {
    Engine::SceneManager& scenes = GetWorld().GetSceneManager();
    loaded = scenes.SceneLoaded.Subscribe(
        Engine::Delegate<Engine::Scene&, Engine::LoadSceneMode>::Bind<&MenuCamera::SceneLoaded>(this));
    unloaded = scenes.SceneUnloaded.Subscribe(Engine::Delegate<Engine::Scene&>::Bind<&MenuCamera::SceneUnloaded>(this));
    Follow();
}

void MenuCamera::OnDeactivate() {
    // Without the subscriptions the camera simply keeps the state the last check gave it.
    loaded.Reset();
    unloaded.Reset();
}

void MenuCamera::SceneLoaded(Engine::Scene&, Engine::LoadSceneMode) { Follow(); }

void MenuCamera::SceneUnloaded(Engine::Scene&) { Follow(); }

void MenuCamera::Follow() {
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    if (!camera) return;
    // Off, then on again only if that leaves the world without a main camera.
    camera->SetEnabled(false);
    // With this camera off, a main camera found here has to be another one.
    if (!GetWorld().MainCamera()) camera->SetEnabled(true);
}

}  // namespace Common::Content
