/*
 * Sends a car that enters the volume through a fade to black, a move and a fade back, all run by
 * the Respawn routine. OnCreate prepares the screen and the timeline that the routine waits on.
 * Objects without a CarUserControl are ignored.
 */
#include "episodes/corvane/car/CarOutOfWorldRespawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"
#include "episodes/corvane/car/CarRespawnBlackScreen.h"
#include "episodes/corvane/car/CarRespawnMove.h"
#include "episodes/corvane/car/CarUserControl.h"

namespace Corvane::Car {

void CarOutOfWorldRespawn::OnCreate() {
    // This replaces a blackScreen set beforehand, even with null when the scene has no marker.
    if (useDirection) {
        auto* marker = GetWorld().FindObjectOfType<CarRespawnBlackScreen>();
        carRespawnBlackScreen = Engine::Handle<CarRespawnBlackScreen>(marker);
        blackScreen = marker ? marker->GetComponent<Engine::Image>() : nullptr;
    }
    if (Engine::Image* screen = blackScreen.Get()) screen->CrossFadeAlpha(0.0f, 0.0f, true);
    timeline = Engine::Handle<Engine::Timeline>(GetGameObject().Root().GetComponent<Engine::Timeline>());
}

void CarOutOfWorldRespawn::OnVolumeEnter(Engine::Collider& other) {
    Engine::GameObject& object = other.GetGameObject();
    auto* driver = object.GetComponent<CarUserControl>();
    if (!driver) return;
    playerUserController = Engine::Handle<CarUserControl>(driver);
    // The dot product compares facing, not velocity: a car turned 60 degrees from the volume's
    // forward gives 0.5 and passes, one at 90 degrees or more gives 0 or less and is respawned.
    if (useDirection && Engine::Vector::Dot(object.GetTransform().Forward(), GetTransform().Forward()) > 0.0f) return;
    StartRoutine(Respawn(Engine::Handle<Engine::GameObject>(&object)));
}

Engine::Routine CarOutOfWorldRespawn::Respawn(Engine::Handle<Engine::GameObject> car) {
    if (Engine::Image* screen = blackScreen.Get()) screen->CrossFadeAlpha(1.0f, 0.3f, true);
    co_await Engine::WaitForSeconds{0.3, timeline.Get()};
    if (Engine::GameObject* object = car.Get())
        if (const CarRespawnPosition* to = respawnPosition.Get()) MoveToRespawn(*object, *to);
    // Runs even if the car or the respawn point vanished during the wait, otherwise the screen
    // would stay black.
    if (Engine::Image* screen = blackScreen.Get()) screen->CrossFadeAlpha(0.0f, 0.3f, true);
}

}  // namespace Corvane::Car
