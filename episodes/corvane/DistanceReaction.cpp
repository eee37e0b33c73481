/*
 * Turns the distance between two objects into a pair of alternating events. Enter and Leave flip
 * two flags that Tick reads back, so staying on one side of the range fires nothing more and a
 * leave needs an earlier enter. OnCreate looks up both managers beforehand, because Tick takes its
 * distance-free branch only when the game manager was found.
 */
#include "episodes/corvane/DistanceReaction.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/car/QD_corvaneSceneManager.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/InputManager.h"

void DistanceReaction::OnCreate() {
    corvaneGameManager = Engine::Handle<Corvane::CorvaneGameManager>(GetWorld().FindObjectOfType<Corvane::CorvaneGameManager>());
    qdSceneManagerRef = Engine::Handle<Corvane::Car::QD_corvaneSceneManager>(
        GetWorld().FindObjectOfType<Corvane::Car::QD_corvaneSceneManager>());
}

void DistanceReaction::Enter() {
    didInRangeOnce = true;
    didLeaveRangeOnce = false;
    withinRange.Invoke();
}

void DistanceReaction::Leave() {
    didInRangeOnce = false;
    didLeaveRangeOnce = true;
    LeaveRange.Invoke();
}

void DistanceReaction::Tick() {
    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* input = application ? application->InputManager() : nullptr;
    if (corvaneGameManager.Get() && input && input->ShouldUseMobileOffset()) {
        // Leave sets this flag, so the body below runs once and later frames stop here.
        if (didLeaveRangeOnce) return;
        Enter();
        Leave();
        if (auto* settings = qdSceneManagerRef.Get()) settings->canSteer = true;
        return;
    }
    const Engine::GameObject* a = objectA.Get();
    const Engine::GameObject* b = objectB.Get();
    if (!a || !b) return;
    currentRange = Engine::Vector::Distance(a->GetTransform().Position(), b->GetTransform().Position());
    // Both tests are strict, so at exactly the range neither holds and the state is kept: with
    // Below and a range of 2, 1.9 enters, 2.0 changes nothing and 2.1 leaves.
    const bool inside = checkRange == CheckRange::Below ? currentRange < distanceRange : currentRange > distanceRange;
    const bool outside = checkRange == CheckRange::Below ? currentRange > distanceRange : currentRange < distanceRange;
    if (inside && !didInRangeOnce) Enter();
    else if (outside && didInRangeOnce && !didLeaveRangeOnce) Leave();
}
