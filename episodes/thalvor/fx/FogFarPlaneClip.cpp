/*
 * Turns the scene's fog settings into a draw distance when the game-begin event arrives. The
 * subscription lasts from activation to deactivation, so an inactive component misses the event
 * and leaves the camera alone.
 */
#include "episodes/thalvor/fx/FogFarPlaneClip.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/GameBeginEvent.h"

namespace Thalvor::FX {

void FogFarPlaneClip::OnActivate() {
    gameBegun = EventsSystem::EventsJunction::instance(GetWorld()).Listen<&FogFarPlaneClip::HandleGameStart>(this);
}

void FogFarPlaneClip::OnDeactivate() { gameBegun.Reset(); }

void FogFarPlaneClip::HandleGameStart(const EventsSystem::GameBeginEvent&) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    const Engine::SceneRenderSettings& fog = GetWorld().GetSubsystem<Engine::RenderSettings>().For(GetGameObject().GetScene());
    // Exponential fog leaves exp(-density * distance) visible, so the distance is ln(1 / 0.0019),
    // about 6.27, over the density: 627 units at density 0.01. The squared mode squares the
    // product in the exponent, hence the root: about 250 units at the same density.
    const double opaque = std::log(1.0 / OpaqueVisibility);
    switch (fog.fogMode) {
        case Engine::FogMode::Linear: camera->farClipPlane = fog.fogEndDistance; break;
        case Engine::FogMode::Exponential:
            if (fog.fogDensity > 0.0f) camera->farClipPlane = static_cast<float>(opaque / fog.fogDensity);
            break;
        case Engine::FogMode::ExponentialSquared:
            if (fog.fogDensity > 0.0f) camera->farClipPlane = static_cast<float>(std::sqrt(opaque) / fog.fogDensity);
            break;
        default: break;
    }
}

}  // namespace Thalvor::FX
