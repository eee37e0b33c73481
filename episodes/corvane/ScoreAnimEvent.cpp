/*
 * Adds one to the manager's bridge collision count by reading it and writing it back. CallNamed
 * routes the matching name here and passes others to the base class; without a manager nothing is
 * counted, yet the name still reports as handled.
 */
#include "episodes/corvane/ScoreAnimEvent.h"

#include "engine/core/GameObject.h"
#include "episodes/corvane/CorvaneGameManager.h"

namespace Corvane {

void ScoreAnimEvent::OnCreate() {
    // The manager component on the referenced manager's own object.
    if (const CorvaneGameManager* referenced = GameManager.Get())
        GameManager = referenced->GetGameObject().GetComponent<CorvaneGameManager>();
}

void ScoreAnimEvent::IncrementScoreBridgeCollision() {
    if (CorvaneGameManager* manager = GameManager.Get()) manager->SetBridgeCollisions(manager->BridgeCollisions() + 1);
}

bool ScoreAnimEvent::CallNamed(std::string_view name) {
    if (name != "IncrementScoreBridgeCollision") return Component::CallNamed(name);
    IncrementScoreBridgeCollision();
    return true;
}

}  // namespace Corvane
