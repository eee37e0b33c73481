/*
 * Teleports a car on entry and covers the jump with a black screen. OnVolumeEnter does the move
 * itself and Fade handles only the picture, so the move does not depend on a screen being set.
 */
#include "episodes/corvane/car/ChangePlayerPosition.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"
#include "episodes/corvane/car/CarController.h"
#include "episodes/corvane/car/CarRespawnMove.h"

namespace Corvane::Car {

void ChangePlayerPosition::OnCreate() {
    timeline = Engine::Handle<Engine::Timeline>(GetGameObject().Root().GetComponent<Engine::Timeline>());
}

void ChangePlayerPosition::OnVolumeEnter(Engine::Collider& other) {
    Engine::GameObject& object = other.GetGameObject();
    auto* car = object.GetComponent<CarController>();
    auto* collider = object.GetComponent<Engine::Collider>();
    const CarRespawnPosition* to = respawnPosition.Get();
    // The car needs its CarController and a collider on the same object; if either or the respawn
    // point is absent, neither the move nor the fade happens.
    if (!car || !collider || !to) return;
    carController = Engine::Handle<CarController>(car);
    carCollider = Engine::Handle<Engine::Collider>(collider);
    MoveToRespawn(object, *to);
    StartRoutine(Fade());
}

Engine::Routine ChangePlayerPosition::Fade() {
    Engine::Image* screen = blackScreen.Get();
    if (!screen) co_return;
    screen->CrossFadeAlpha(1.0f, 0.0f, true);
    co_await Engine::WaitForSeconds{0.3, timeline.Get()};
    // Looked up again because the image may have been destroyed during the wait.
    if (Engine::Image* still = blackScreen.Get()) still->CrossFadeAlpha(0.0f, 0.3f, false);
}

}  // namespace Corvane::Car
