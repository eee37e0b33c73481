/*
 * Moves stuck cars by two separate paths that share respawnPosition. On the contact path,
 * OnContactEnter stores the car, its collider and the start time, and OnContactStay measures
 * against them. On the volume path, OnVolumeStay queues a slow car in pending and starts
 * VolumeRespawn, which moves it under a black screen and takes it off the list again.
 */
#include "episodes/corvane/car/CarRespawn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"
#include "episodes/corvane/car/CarController.h"
#include "episodes/corvane/car/CarRespawnMove.h"
#include "episodes/corvane/car/CarUserControl.h"
#include "framework/game/GameManager.h"

namespace Corvane::Car {

void CarRespawn::OnCreate() {
    timeline = Engine::Handle<Engine::Timeline>(GetGameObject().Root().GetComponent<Engine::Timeline>());
    gameManager = Engine::Handle<QuorvexVR::Application::Game::GameManager>(
        GetWorld().FindObjectOfType<QuorvexVR::Application::Game::GameManager>());
    // Room for four cars without reallocation; it is not a limit.
    pending.reserve(4);
}

// Falls back to engine time when the root object has no timeline, so the contact wait still works.
float CarRespawn::TimelineTime() const {
    const Engine::Timeline* clock = timeline.Get();
    return static_cast<float>(clock ? clock->Time() : Engine::Time::Now());
}

bool CarRespawn::GamePaused() const {
    const auto* manager = gameManager.Get();
    return manager && manager->IsPaused();
}

void CarRespawn::OnContactEnter(const Engine::Collision& collision) {
    Engine::Rigidbody* body = collision.GetRigidbody();
    CarController* car = body ? body->GetComponent<CarController>() : nullptr;
    carController = Engine::Handle<CarController>(car);
    if (!car) return;
    carCollider = Engine::Handle<Engine::Collider>(collision.GetCollider());
    lastOkTime = TimelineTime();
}

void CarRespawn::OnContactStay(const Engine::Collision& collision) {
    CarController* car = carController.Get();
    const CarRespawnPosition* to = respawnPosition.Get();
    Engine::Collider* collider = carCollider.Get();
    if (!car || !to || !collider || collision.GetCollider() != collider) return;
    // With waitTime 0.5 and a contact begun at 10.0, the first contact step later than 10.5 moves
    // the car.
    if (TimelineTime() > lastOkTime + waitTime) MoveToRespawn(car->GetGameObject(), *to);
}

void CarRespawn::OnVolumeStay(Engine::Collider& other) {
    Engine::GameObject& object = other.GetGameObject();
    auto* car = object.GetComponent<CarController>();
    auto* driver = object.GetComponent<CarUserControl>();
    // Checked before any fade, so the screen does not go black when there is nowhere to move the
    // car.
    if (!car || !driver || !respawnPosition.Get()) return;
    carController = Engine::Handle<CarController>(car);
    carUserController = Engine::Handle<CarUserControl>(driver);
    if (car->CurrentSpeed() > 5.0f || GamePaused()) return;
    const Engine::Handle<Engine::GameObject> handle(&object);
    // This handler repeats while the car stays inside. At 0.02 s a step, the 0.3 s fade would
    // otherwise start about 15 routines for one car.
    if (std::find(pending.begin(), pending.end(), handle) != pending.end()) return;
    // Listed before the routine starts, because the routine is what removes the entry.
    pending.push_back(handle);
    StartRoutine(VolumeRespawn(handle));
}

// An entry left behind would make OnVolumeStay refuse that car from then on, as the routine that
// erases it has ended.
void CarRespawn::OnDeactivate() {
    // Deactivating ends the routines, so nothing is under way any more.
    pending.clear();
}

Engine::Routine CarRespawn::VolumeRespawn(Engine::Handle<Engine::GameObject> car) {
    if (Engine::Image* screen = blackScreen.Get()) screen->CrossFadeAlpha(1.0f, 0.3f, true);
    co_await Engine::WaitForSeconds{0.3, timeline.Get()};
    if (Engine::GameObject* object = car.Get())
        if (const CarRespawnPosition* to = respawnPosition.Get()) MoveToRespawn(*object, *to);
    // Erased whether or not the move took place, so the same car can be queued again.
    pending.erase(std::remove(pending.begin(), pending.end(), car), pending.end());
    if (Engine::Image* screen = blackScreen.Get()) screen->CrossFadeAlpha(0.0f, 0.3f, false);
}

}  // namespace Corvane::Car
