#pragma once
// Counts each contact with an object of the tag `tagged` as a cannon hit for the manager, with its
// reaction; without a manager it does neither.
#include <string>

#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Corvane {
class CorvaneGameManager;
}

namespace Corvane::Car::Health {

class CannonCollisionCheck : public Engine::Component {
public:
    CannonCollisionCheck() = default;

    Engine::BindableEvent<> hitReaction;
    std::string tagged;
    Engine::Ref<CorvaneGameManager> corvaneGameManager;

    void OnContactEnter(const Engine::Collision& collision) override;
};

}  // namespace Corvane::Car::Health
